/*
 * Converts a small tag language into Qt rich text or plain text. A scan finds each '<' that
 * IsTagStart accepts, copies the text before it through AppendText, which escapes '<', '>' and
 * bare '&', and parses the tag body with ParseTag into an upper-case name, a closing flag and
 * attributes. MiniHtmlToRichText keeps a stack of opened tags with their closing text, so a
 * closing tag closes every tag opened after its match and anything still open is closed at the
 * end. Attribute values pass through SafeValue before they reach the output.
 */
#include "shell/views/MiniHtml.h"

#include "kpl/core/kplLib.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace zlv {

namespace {

// So "a < b" or "<3" stays text, and a '<' at the very end is never a tag.
bool IsTagStart(const std::string& s, std::size_t i)
{
    if (i + 1 >= s.size() || s[i] != '<')
        return false;
    const unsigned char c = static_cast<unsigned char>(s[i + 1]);
    return (std::isalpha(c) || c == '/') && s.find('>', i + 1) != std::string::npos;
}

struct TTag
{
    std::string Name; // upper case
    bool Closing = false;
    std::vector<std::pair<std::string, std::string>> Attrs; // names upper case
};

TTag ParseTag(const std::string& inner)
{
    TTag tag;
    std::size_t i = 0;
    // A leading '/' marks a closing tag: "/B" gives name B, closing.
    if (i < inner.size() && inner[i] == '/') {
        tag.Closing = true;
        ++i;
    }
    std::size_t start = i;
    // The name is letters and digits only: "font color=red" gives FONT and "br/" gives BR, with
    // the '/' skipped as a separator below.
    while (i < inner.size() && (std::isalnum(static_cast<unsigned char>(inner[i]))))
        ++i;
    tag.Name = kpl::UpperCase(inner.substr(start, i - start));
    while (i < inner.size()) {
        // Each pass consumes at least one character, since a stop at '=' or whitespace is consumed
        // below; this keeps the loop finite.
        while (i < inner.size() &&
               (std::isspace(static_cast<unsigned char>(inner[i])) || inner[i] == '/'))
            ++i;
        start = i;
        while (i < inner.size() && inner[i] != '=' &&
               !std::isspace(static_cast<unsigned char>(inner[i])))
            ++i;
        std::string name = kpl::UpperCase(inner.substr(start, i - start));
        std::string value;
        while (i < inner.size() && std::isspace(static_cast<unsigned char>(inner[i])))
            ++i;
        if (i < inner.size() && inner[i] == '=') {
            ++i;
            while (i < inner.size() && std::isspace(static_cast<unsigned char>(inner[i])))
                ++i;
            // A quoted value runs to the matching quote, which is skipped; an unterminated quote
            // takes the rest of the tag.
            if (i < inner.size() && (inner[i] == '"' || inner[i] == '\'')) {
                const char q = inner[i++];
                start = i;
                while (i < inner.size() && inner[i] != q)
                    ++i;
                value = inner.substr(start, i - start);
                if (i < inner.size())
                    ++i;
            } else {
                // An unquoted value runs to the next whitespace, as in size=3.
                start = i;
                while (i < inner.size() && !std::isspace(static_cast<unsigned char>(inner[i])))
                    ++i;
                value = inner.substr(start, i - start);
            }
        }
        // Empty names are dropped; a name without '=' is kept with an empty value.
        if (!name.empty())
            tag.Attrs.emplace_back(name, value);
    }
    return tag;
}

// Keeps only characters that cannot leave an attribute or a style value.
std::string SafeValue(const std::string& v)
{
    // Quotes, ';', ':', '<' and similar marks are removed, so "red;x:y" gives "redxy"; surrounding
    // blanks are trimmed.
    std::string out;
    for (char c : v)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '#' || c == ' ' || c == '-' ||
            c == '_' || c == ',' || c == '.')
            out += c;
    return kpl::Trim(out);
}

std::string ColorValue(const std::string& raw)
{
    // Matched case-insensitively: "clRed" is upper-cased and compared with the names in this
    // table.
    static const std::pair<const char*, const char*> names[] = {
        {"CLBLACK", "#000000"}, {"CLMAROON", "#800000"},  {"CLGREEN", "#008000"},
        {"CLOLIVE", "#808000"}, {"CLNAVY", "#000080"},    {"CLPURPLE", "#800080"},
        {"CLTEAL", "#008080"},  {"CLGRAY", "#808080"},    {"CLSILVER", "#C0C0C0"},
        {"CLRED", "#FF0000"},   {"CLLIME", "#00FF00"},    {"CLYELLOW", "#FFFF00"},
        {"CLBLUE", "#0000FF"},  {"CLFUCHSIA", "#FF00FF"}, {"CLAQUA", "#00FFFF"},
        {"CLWHITE", "#FFFFFF"}, {"CLGREY", "#808080"}};
    std::string v = SafeValue(raw);
    const std::string up = kpl::UpperCase(v);
    for (const auto& [n, hex] : names)
        if (up == n)
            return hex;
    if (!v.empty() && v[0] == '$' && v.size() == 7)
        return "#" + v.substr(5, 2) + v.substr(3, 2) + v.substr(1, 2);
    // Any other value passes as cleaned, such as "#FF8800" or "red".
    return v;
}

void AppendText(std::string& out, const std::string& s, std::size_t from, std::size_t to)
{
    // An '&' stays an entity start only when up to ten letters, digits or '#' follow it and then
    // ';': "&nbsp;" is kept, while "A & B" and "&;" get "&amp;".
    for (std::size_t i = from; i < to; ++i) {
        const char c = s[i];
        if (c == '&') {
            std::size_t j = i + 1;
            while (j < to && j - i <= 10 &&
                   (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '#'))
                ++j;
            if (j < to && s[j] == ';' && j > i + 1)
                out += '&';
            else
                out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else {
            out += c;
        }
    }
}

} // namespace

bool IsMiniHtml(const std::string& text)
{
    // "2 < 3" gives false; a single accepted tag anywhere gives true.
    for (std::size_t i = text.find('<'); i != std::string::npos; i = text.find('<', i + 1))
        if (IsTagStart(text, i))
            return true;
    return false;
}

std::string MiniHtmlToRichText(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + 16);
    // Pairs of an opened tag's name and the text that closes it in the output.
    std::vector<std::pair<std::string, std::string>> open; // mini-HTML name, closing text
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t lt = text.find('<', i);
        std::size_t next = lt;
        // A '<' that is not a tag stays in the text and AppendText escapes it.
        while (next != std::string::npos && !IsTagStart(text, next))
            next = text.find('<', next + 1);
        if (next == std::string::npos) {
            AppendText(out, text, i, text.size());
            break;
        }
        AppendText(out, text, i, next);
        // A '>' exists here, since IsTagStart checked for one after next.
        const std::size_t gt = text.find('>', next);
        const TTag tag = ParseTag(text.substr(next + 1, gt - next - 1));
        i = gt + 1;
        if (tag.Closing) {
            // Searched from the newest open tag: "<B><I>x</B>" gives "<b><i>x</i></b>"; a closing
            // tag with no open match is dropped.
            for (std::size_t k = open.size(); k-- > 0;) {
                if (open[k].first == tag.Name) {
                    while (open.size() > k) {
                        out += open.back().second;
                        open.pop_back();
                    }
                    break;
                }
            }
            continue;
        }
        const std::string& n = tag.Name;
        if (n == "BR") {
            out += "<br/>";
        } else if (n == "HR") {
            out += "<hr/>";
        } else if (n == "B" || n == "I" || n == "U" || n == "S" || n == "SUB" || n == "SUP") {
            const std::string lower = kpl::LowerCase(n);
            out += "<" + lower + ">";
            open.emplace_back(n, "</" + lower + ">");
        } else if (n == "P") {
            std::string align;
            for (const auto& [a, v] : tag.Attrs)
                if (a == "ALIGN")
                    align = kpl::LowerCase(SafeValue(v));
            out += align.empty() ? "<p>" : "<p align=\"" + align + "\">";
            open.emplace_back(n, "</p>");
        } else if (n == "FONT") {
            std::string style;
            // A FONT tag without known attributes still opens a span, with an empty style.
            for (const auto& [a, v] : tag.Attrs) {
                if (a == "COLOR")
                    style += "color:" + ColorValue(v) + ";";
                else if (a == "BGCOLOR")
                    style += "background-color:" + ColorValue(v) + ";";
                else if (a == "FACE")
                    style += "font-family:'" + SafeValue(v) + "';";
                else if (a == "SIZE") {
                    // Non-numeric or non-positive sizes add nothing; size 3 gives
                    // "font-size:3pt;".
                    const int size = std::atoi(SafeValue(v).c_str());
                    if (size > 0)
                        style += "font-size:" + std::to_string(size) + "pt;";
                }
            }
            out += "<span style=\"" + style + "\">";
            open.emplace_back(n, "</span>");
        }
        // SHAD and unknown tags: dropped, their text stays.
    }
    // Tags still open are closed newest first.
    while (!open.empty()) {
        out += open.back().second;
        open.pop_back();
    }
    return out;
}

std::string MiniHtmlToPlainText(const std::string& text)
{
    std::string stripped;
    std::size_t i = 0;
    while (i < text.size()) {
        // A '<' that is not a tag is copied as text.
        if (IsTagStart(text, i)) {
            const std::size_t gt = text.find('>', i);
            const TTag tag = ParseTag(text.substr(i + 1, gt - i - 1));
            // Both "<BR>" and "<BR/>" parse as an opening BR; "</BR>" adds nothing.
            if (tag.Name == "BR" && !tag.Closing)
                stripped += ' ';
            i = gt + 1;
        } else {
            stripped += text[i++];
        }
    }
    static const std::pair<const char*, const char*> ents[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&nbsp;", " "}, {"&amp;", "&"}};
    // "&amp;" is replaced last, so "&amp;lt;" becomes "&lt;" and not "<".
    for (const auto& [e, r] : ents)
        stripped = kpl::StringReplaceAll(stripped, e, r);
    return stripped;
}

} // namespace zlv
