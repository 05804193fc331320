#pragma once
// Saves that fail while the program ends (the settings file, the team editor's colours): the
// windows are going, so each failure is kept and told once they are gone.

#include <string>
#include <vector>

namespace zlv {

// Reports a failed save: while an exit report is open the text is kept for it; otherwise it
// is shown at once in an error message box with this caption.
void ReportFailedSave(const std::string& text, const std::string& caption);

// Opens the exit report (nothing kept yet).
void BeginExitReport();
// Closes the exit report and returns what was kept, in order.
std::vector<std::string> EndExitReport();
// Tells the user what was kept: each text in an error message box, unless `quietly` (a
// termination signal ends the program), and always on standard error.
void TellExitReport(const std::vector<std::string>& texts, bool quietly);

} // namespace zlv
