#pragma once
// The grids' and labels' mini-HTML (<B>, <I>, <U>, <S>, <FONT color= face= size= bgcolor=>,
// <BR>, <SHAD>, <P>, <SUB>, <SUP>, <HR>) translated into Qt rich text. <SHAD> becomes plain;
// unknown tags are dropped (their text stays); colour names such as "clRed" become "#RRGGBB";
// a bare "&" becomes "&amp;"; every opened tag is closed. Only the tags above come out, with
// attribute values reduced to letters, digits and a few marks: no image, link, style sheet or
// other markup that would make a view load a resource.

#include <string>

namespace zlv {

// True when the text holds something that looks like a tag ("<" then a letter or "/", and a
// later ">").
bool IsMiniHtml(const std::string& text);

// Qt rich text (UTF-8) for the mini-HTML text.
std::string MiniHtmlToRichText(const std::string& text);

// The text without its tags, entities decoded, "<BR>" as one blank (for measuring and export).
std::string MiniHtmlToPlainText(const std::string& text);

} // namespace zlv
