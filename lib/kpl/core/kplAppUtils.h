#pragma once
// The non-visual half of the window helpers: where the program and its settings file live,
// the message box (through the platform hooks), the busy-cursor guard, testing a file name.

#include "kpl/core/kplHooks.h"
#include "kpl/core/kplIniFile.h"

#include <algorithm>
#include <memory>
#include <string>

namespace kpl {

// Ends the object p points to now, before any other owner (a window's Qt parent) would, then
// clears p. A window that writes its settings when destroyed is ended this way on shutdown.
template <class T> void FreeAndNil(T*& p)
{
    std::unique_ptr<T>{p}.reset();
    p = nullptr;
}

// The resolution the windows are designed at.
inline constexpr int DESIGNED_PPI = 96;

// A font size designed at 96 dpi for a screen of pixelsPerInch: aSize at 96 dpi (or an unknown
// resolution), else Round(aSize * 96 / ppi) (halves to even).
int GetScaledFontSize(int aSize, int pixelsPerInch);

// The program folder, with a trailing '/' unless excludeSlash.
std::string AppPath(bool excludeSlash = false);
// The settings file: the program folder + the program name + ".ini".
std::string AppIniFilename();
// A new settings-file object on AppIniFilename(); made anew on every call.
std::unique_ptr<TIniFile> GetAppIniFile();

// The modal message box for every error and question; returns the button pressed.
int MessageBoxDlg(const std::string& text, const std::string& caption, int flags);
// "Are you sure ...?": Yes and No with the warning icon, No the default; true for Yes.
bool ConfirmDlg(const std::string& text, const std::string& caption);
// A question through the hooks' Question; returns the button pressed.
int QuestionDlg(const std::string& text, const std::string& caption,
                int flags = MB_YESNO | MB_ICONQUESTION);

// Busy-cursor guard: begins the busy cursor when made, ends it when destroyed (also when an
// exception leaves the scope). Guards nest. Movable, not copyable.
class TTempCursor
{
public:
    TTempCursor();
    ~TTempCursor();
    TTempCursor(TTempCursor&& other) noexcept;
    TTempCursor& operator=(TTempCursor&&) = delete;
    TTempCursor(const TTempCursor&) = delete;
    TTempCursor& operator=(const TTempCursor&) = delete;

private:
    bool FActive = true;
};

// The hour-glass cursor until the returned guard goes away:
// `auto busy = kpl::TempCursor();`
[[nodiscard]] TTempCursor TempCursor();

// True when the file exists, or when it could be created (it is removed again at once).
// Otherwise false, after the message "Cannot create a file named: '...'" (caption
// "Bad file name entered") when showErrorMessage.
bool CouldCreateFile(const std::string& aFileName, bool showErrorMessage);

// Reverses a list in place.
template <class List> void ReverseList(List& list)
{
    std::reverse(list.begin(), list.end());
}

} // namespace kpl
