/*
 * Drives report dialogs as a user would, finding controls by object name and sending keys and
 * clicks with QTest; reads PDF metadata through the pdfinfo tool; and swaps an environment
 * variable for a scope. A failed ASSERT ends the helper early and fails the test.
 */
#include "support/QtReportDialogs.h"

#include "support/TestSupport.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace zlv::test {

void typeIntoSaveDialog(QWidget* w, const QString& name)
{
    auto* fd = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(fd, nullptr);
    auto* edit = fd->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(edit, nullptr);
    // Selecting all first makes the typed name replace whatever the dialog proposed.
    edit->selectAll();
    QTest::keyClicks(edit, name);
    QTest::keyClick(edit, Qt::Key_Return);
}

void choosePdfFile(QWidget* w, const QString& pdf, QString* proposed)
{
    auto* dlg = qobject_cast<QPrintDialog*>(w);
    ASSERT_NE(dlg, nullptr) << "the printer set-up is the print dialog";
    auto* file = dlg->findChild<QLineEdit*>("filename");
    ASSERT_NE(file, nullptr);
    if (proposed)
        *proposed = file->text();
    // An empty name cancels, after the proposed file has been noted.
    if (pdf.isEmpty()) {
        QTest::keyClick(dlg, Qt::Key_Escape);
        return;
    }
    file->selectAll();
    QTest::keyClicks(file, pdf);
    auto* box = dlg->findChild<QDialogButtonBox*>();
    ASSERT_NE(box, nullptr);
    QPushButton* ok = box->button(QDialogButtonBox::Ok);
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
}

std::string pdfInfo(const std::filesystem::path& pdf, const std::string& field)
{
    const std::filesystem::path out = pdf.string() + ".info";
    const std::string command =
        "pdfinfo -enc UTF-8 '" + pdf.string() + "' >'" + out.string() + "' 2>/dev/null";
    // The output goes to a file beside the PDF; a missing pdfinfo or an unreadable file gives a
    // non-zero status and an empty answer.
    if (std::system(command.c_str()) != 0)
        return {};
    std::istringstream lines(readFile(out));
    const std::string key = field + ":";
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(key, 0) == 0) {
            // A line "Title:          Report" gives "Report"; a key followed only by spaces gives
            // an empty string.
            const std::size_t from = line.find_first_not_of(' ', key.size());
            return from == std::string::npos ? std::string() : line.substr(from);
        }
    return {};
}

TScopedEnv::TScopedEnv(const char* name, const char* value) : FName(name)
{
    // Whether the variable existed is kept, so that the destructor either restores the old value
    // or removes the variable again.
    if (const char* old = std::getenv(name)) {
        FHad = true;
        FOld = old;
    }
    if (value)
        ::setenv(name, value, 1);
    else
        ::unsetenv(name);
}

TScopedEnv::~TScopedEnv()
{
    if (FHad)
        ::setenv(FName.c_str(), FOld.c_str(), 1);
    else
        ::unsetenv(FName.c_str());
}

} // namespace zlv::test
