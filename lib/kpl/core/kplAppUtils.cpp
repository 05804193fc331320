#include "kpl/core/kplAppUtils.h"

#include "kpl/core/kplLib.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace kpl {

int GetScaledFontSize(int aSize, int pixelsPerInch)
{
    if (pixelsPerInch == DESIGNED_PPI || pixelsPerInch <= 0)
        return aSize;
    // Halves to even, as the program's Round.
    return static_cast<int>(
        std::nearbyint(static_cast<double>(aSize) * DESIGNED_PPI / pixelsPerInch));
}

std::string AppPath(bool excludeSlash)
{
    std::string folder = ExcludeTrailingPathDelimiter(NormalizePath(Hooks().ProgramFolder()));
    if (excludeSlash)
        return folder;
    return IncludeTrailingPathDelimiter(folder);
}

std::string AppIniFilename()
{
    return AppPath(false) + ChangeFileExt(Hooks().ProgramName(), ".ini");
}

std::unique_ptr<TIniFile> GetAppIniFile()
{
    return std::make_unique<TIniFile>(AppIniFilename());
}

int MessageBoxDlg(const std::string& text, const std::string& caption, int flags)
{
    return Hooks().MessageBox(text, caption, flags);
}

bool ConfirmDlg(const std::string& text, const std::string& caption)
{
    return MessageBoxDlg(text, caption, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

int QuestionDlg(const std::string& text, const std::string& caption, int flags)
{
    return Hooks().Question(text, caption, flags);
}

TTempCursor::TTempCursor() : FActive(!IsWorkerThread())
{
    if (FActive)
        Hooks().BeginBusyCursor();
}

TTempCursor::~TTempCursor()
{
    if (FActive)
        Hooks().EndBusyCursor();
}

TTempCursor::TTempCursor(TTempCursor&& other) noexcept : FActive(other.FActive)
{
    other.FActive = false;
}

TTempCursor TempCursor()
{
    return TTempCursor();
}

bool CouldCreateFile(const std::string& aFileName, bool showErrorMessage)
{
    const std::string name = NormalizePath(aFileName);
    if (FileExists(name))
        return true;
    const int error = TryCreateFile(name);
    if (error == 0)
        return true;
    if (showErrorMessage) {
        // A long name is shown by its ends, so the box stays within the screen.
        const std::string shown = ElideMiddle(StringReplaceAll(aFileName, "'", "''"));
        // A name the system refuses as a name is the user's; any other failure (a read-only
        // folder, a full disk, no permission) is named as the system names it.
        std::string reason;
        if (error == ENAMETOOLONG)
            reason = "File name is too long";
        else if (error == EINVAL || error == EILSEQ || error == EISDIR || error == ENOENT)
            reason = "File name may contain illegal characters";
        else
            reason = std::strerror(error);
        MessageBoxDlg("Cannot create a file named: '" + shown + "'\r\n\r\n" + reason,
                      "Bad file name entered", MB_ICONERROR | MB_OK);
    }
    return false;
}

} // namespace kpl
