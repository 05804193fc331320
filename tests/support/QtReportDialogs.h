#pragma once
// The dialogs a report preview opens, used as a user does: a file name typed into the save
// dialog, a PDF file chosen in the printer set-up; and what a printed PDF file says of itself.

#include <QString>

#include <filesystem>
#include <string>

class QWidget;

namespace zlv::test {

// Types `name` into the open save dialog `w` (a QFileDialog) and accepts it with Enter.
void typeIntoSaveDialog(QWidget* w, const QString& name);
// In the open printer set-up `w` (a QPrintDialog): notes the proposed file in `proposed`, then
// prints to the PDF file `pdf` with OK (or cancels with Escape when it is empty).
void choosePdfFile(QWidget* w, const QString& pdf, QString* proposed = nullptr);
// A field of the PDF file's information as pdfinfo (poppler-utils) prints it, e.g. "Title";
// empty when pdfinfo is missing or the file has no such field.
std::string pdfInfo(const std::filesystem::path& pdf, const std::string& field);

// Sets (or, with nullptr, removes) an environment variable for its lifetime.
class TScopedEnv
{
public:
    TScopedEnv(const char* name, const char* value);
    ~TScopedEnv();
    TScopedEnv(const TScopedEnv&) = delete;
    TScopedEnv& operator=(const TScopedEnv&) = delete;

private:
    std::string FName;
    bool FHad = false;
    std::string FOld;
};

} // namespace zlv::test
