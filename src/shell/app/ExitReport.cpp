/*
 * Routes failed saves either straight to an error message box or, between BeginExitReport and
 * EndExitReport, into a kept list. The list lives on the heap and is never freed, and a file-local
 * flag says whether the report is open. TellExitReport then writes each kept text to standard
 * error and, unless quiet, shows it in a box captioned "Not Saved".
 */
#include "shell/app/ExitReport.h"

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplHooks.h"

#include <cstdio>

namespace zlv {

namespace {

bool GExitReportOpen = false;
// Made on first use and never destroyed: an end through exit() still saves after the static
// destructors ran.
std::vector<std::string>& ExitReportTexts()
{
    static auto& texts = *new std::vector<std::string>;
    return texts;
}

} // namespace

void ReportFailedSave(const std::string& text, const std::string& caption)
{
    if (GExitReportOpen)
        ExitReportTexts().push_back(text);
    else
        kpl::MessageBoxDlg(text, caption, kpl::MB_OK | kpl::MB_ICONERROR);
}

void BeginExitReport()
{
    ExitReportTexts().clear();
    GExitReportOpen = true;
}

std::vector<std::string> EndExitReport()
{
    GExitReportOpen = false;
    std::vector<std::string> texts;
    // Swapping empties the kept list and hands its texts to the caller, so a second EndExitReport
    // returns nothing.
    texts.swap(ExitReportTexts());
    return texts;
}

void TellExitReport(const std::vector<std::string>& texts, bool quietly)
{
    for (const std::string& text : texts) {
        std::fputs((text + "\n").c_str(), stderr);
        if (!quietly)
            kpl::MessageBoxDlg(text, "Not Saved", kpl::MB_OK | kpl::MB_ICONERROR);
    }
}

} // namespace zlv
