#pragma once
// Platform hooks: the only way the Qt-free code reaches the desktop (message boxes, cursor,
// sounds, file chooser, clock, program folder, Num Lock). The shell installs Qt versions at
// start-up; tests install recording ones (tests/support/RecordingHooks.h).

#include <string>

namespace kpl {

// Message-box flags (Windows values): buttons, icon and default button.
inline constexpr int MB_OK = 0x0;
inline constexpr int MB_OKCANCEL = 0x1;
inline constexpr int MB_ABORTRETRYIGNORE = 0x2;
inline constexpr int MB_YESNOCANCEL = 0x3;
inline constexpr int MB_YESNO = 0x4;
inline constexpr int MB_RETRYCANCEL = 0x5;
inline constexpr int MB_ICONHAND = 0x10;
inline constexpr int MB_ICONERROR = 0x10;
inline constexpr int MB_ICONSTOP = 0x10;
inline constexpr int MB_ICONQUESTION = 0x20;
inline constexpr int MB_ICONEXCLAMATION = 0x30;
inline constexpr int MB_ICONWARNING = 0x30;
inline constexpr int MB_ICONASTERISK = 0x40;
inline constexpr int MB_ICONINFORMATION = 0x40;
inline constexpr int MB_DEFBUTTON1 = 0x000;
inline constexpr int MB_DEFBUTTON2 = 0x100;
inline constexpr int MB_DEFBUTTON3 = 0x200;
inline constexpr int MB_TYPEMASK = 0x00F;
inline constexpr int MB_ICONMASK = 0x0F0;
inline constexpr int MB_DEFMASK = 0xF00;

// Button identifiers returned by a message box.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// The identifier of the default button of a message box with these flags
// (MB_YESNO | MB_DEFBUTTON2 gives IDNO; an unknown button set gives IDOK).
int DefaultButtonOf(int flags);

enum class TFileChooserMode
{
    fcOpen,
    fcSave
};

// One set of platform services. Every member has a harmless default: message boxes and
// questions answer their default button, the cursor and sounds do nothing, the file chooser
// answers "cancelled" (empty), the clock is the system clock, the program folder is
// DefaultProgramFolder().
class TPlatformHooks
{
public:
    virtual ~TPlatformHooks() = default;

    // A notice or error; returns the button pressed (IDOK, ...).
    virtual int MessageBox(const std::string& text, const std::string& caption, int flags);
    // A question (Yes/No, Yes/No/Cancel, OK/Cancel ...); returns the button pressed.
    virtual int Question(const std::string& text, const std::string& caption, int flags);

    // Whether a question is seen and answered by someone; without a screen (the defaults, an
    // offscreen platform) no one can, and what would be asked is said on standard error.
    virtual bool CanAsk() { return false; }

    // The busy (hour-glass) cursor; calls nest, each Begin is matched by one End.
    virtual void BeginBusyCursor() {}
    virtual void EndBusyCursor() {}

    // Plays a sound file asynchronously; true when it was started.
    virtual bool PlaySound(const std::string& /*filePath*/) { return false; }

    // Lets the user choose a file in `folder` matching `mask` (e.g. "*.rcc"); `defaultName` is
    // the name offered first. Returns the chosen full path, or empty when cancelled.
    virtual std::string ChooseFile(TFileChooserMode mode, const std::string& folder,
                                   const std::string& mask, const std::string& caption,
                                   const std::string& defaultName);

    // Now as a day number (days since 30 Dec 1899, time as the fraction), local time.
    virtual double Now();

    // The program folder, without a trailing '/'.
    virtual std::string ProgramFolder();
    // The program file's bare name (e.g. "zlv"); the settings file is this name + ".ini".
    virtual std::string ProgramName();

    // The Num Lock key: reported off, and setting it does nothing, without a display.
    virtual bool NumLockIsOn() { return false; }
    virtual void SetNumLock(bool /*turnOn*/) {}
};

// The hooks in force (the defaults until some are installed). Never null.
TPlatformHooks& Hooks();
// Installs `hooks` (not owned; nullptr restores the defaults); returns the previous ones
// (nullptr when the defaults were in force).
TPlatformHooks* InstallHooks(TPlatformHooks* hooks);

// The default implementation, for hooks that override only some members.
TPlatformHooks& DefaultHooks();

// The system clock as a day number (what the default clock answers).
double SystemNow();
// The default program folder: the one kpl::SetProgramFolder set (kplProgramFolder.h), else
// $ZLV_HOME when set and not empty, else the executable's folder.
std::string DefaultProgramFolder();

// The running executable's path, read once (at the first call): a program file replaced while
// it runs (a package upgrade) keeps its name, not the kernel's "NAME (deleted)". Empty when it
// cannot be read.
std::string SelfExecutable();
// The path a link to a running executable names, without the kernel's " (deleted)" mark.
std::string ExecutableFromLink(const std::string& linkTarget);

} // namespace kpl
