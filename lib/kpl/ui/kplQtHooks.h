#pragma once
// The Qt implementations of the platform hooks: message box and question (QMessageBox), busy
// cursor (override cursor), sounds (QSoundEffect; a missing file is silent) and the file
// chooser (the folder-bound file dialog). InstallQtHooks() is called once at start-up, after
// the application object exists.

#include "kpl/core/kplHooks.h"

#include <QMessageBox>
#include <QPointer>
#include <QSoundEffect>

#include <map>
#include <string>
#include <vector>

namespace kpl {

// The buttons of a message box with these flags (IDOK, IDYES, ... in their order on screen),
// the default one and the one Escape answers (0 when Escape does nothing).
struct TMessageBoxButtons
{
    std::vector<int> Buttons;
    int DefaultButton = IDOK;
    int EscapeButton = IDOK;
};

TMessageBoxButtons MessageBoxButtonsOf(int flags);
QMessageBox::Icon MessageBoxIconOf(int flags);
QMessageBox::StandardButton StandardButtonOf(int id);

class TQtPlatformHooks : public TPlatformHooks
{
public:
    int MessageBox(const std::string& text, const std::string& caption, int flags) override;
    int Question(const std::string& text, const std::string& caption, int flags) override;
    // False under the offscreen and minimal platforms.
    bool CanAsk() override;
    void BeginBusyCursor() override;
    void EndBusyCursor() override;
    bool PlaySound(const std::string& filePath) override;
    std::string ChooseFile(TFileChooserMode mode, const std::string& folder,
                           const std::string& mask, const std::string& caption,
                           const std::string& defaultName) override;
    bool NumLockIsOn() override;
    void SetNumLock(bool turnOn) override;

private:
    std::map<std::string, QPointer<QSoundEffect>> FSounds;
};

// Installs the process-wide Qt hooks (idempotent); they stay in force until exit.
TQtPlatformHooks& InstallQtHooks();

} // namespace kpl
