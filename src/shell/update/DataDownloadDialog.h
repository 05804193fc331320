#pragma once
// The update dialog: chooses the source (the update server or a file on disk) and the action
// (replace or merge), then runs the data-file update and shows its log. Settings in section
// "DataDownloadDialog"; the work itself is done by TDataUpdate.

#include "shell/update/DataUpdate.h"

#include <QDialog>

#include <exception>
#include <functional>
#include <memory>
#include <string>

class QButtonGroup;
class QCheckBox;
class QPushButton;
class QStackedWidget;
class QTextEdit;

namespace kpl {
class TIniFile;
}

namespace zlv {

// The go-ahead event: true when the update may go on (the season was saved and closed).
using TGoEvent = std::function<bool(QObject* sender)>;

class TDataDownloadDialog : public QDialog, private TDataUpdateHost
{
    Q_OBJECT

public:
    TDataDownloadDialog(QWidget* parent, const TDataUpdateSetup& setup, THttpClient& client);
    ~TDataDownloadDialog() override;

    TGoEvent FOnGo;
    // The prompt for a local file, started in the given folder; empty when cancelled. A file
    // dialog that can change folders unless replaced (tests).
    std::function<std::string(const std::string& folder)> ChooseLocalFile;

    bool Working() const { return FWorking; }
    bool Success() const { return FSuccess; }
    TDataUpdate& Update() { return *FUpdate; }
    // An error that escaped the work (rethrown by UpdateDataset once the dialog is closed).
    std::exception_ptr Failure() const { return FFailure; }

    void OKButtonClick();
    void ResetButtonClick();
    void AddLogLine(const std::string& line);

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The update's log lines, repaints and sounds.
    void Log(const std::string& line) override;
    void Step() override;
    void Sound(const std::string& name) override;
    void ExitOnSuccessClick(bool checked);
    // Ends the request under way at once; with `close` the dialog closes once the work has
    // ended.
    void CancelWork(bool close);

    QStackedWidget* Pages = nullptr;
    QWidget* tsSetup = nullptr;
    QWidget* tsWork = nullptr;
    QButtonGroup* cSource = nullptr;
    QButtonGroup* cAction = nullptr;
    QPushButton* ResetButton = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QTextEdit* RichEdit = nullptr;
    QCheckBox* cExitOnSuccess = nullptr;
    QPushButton* DoneButton = nullptr;
    QPushButton* StopButton = nullptr;

    THttpClient& FClient;
    std::unique_ptr<kpl::TIniFile> FIni;
    std::unique_ptr<TDataUpdate> FUpdate;
    bool FWorking = false;
    bool FSuccess = false;
    bool FCloseWhenDone = false;
    std::exception_ptr FFailure;
};

// Runs the dialog for the loaded season, placed just below `sender`; nothing without a loaded
// season. An error escaping the work is rethrown after the dialog has closed.
void UpdateDataset(QWidget* sender, const TGoEvent& goEvent);

} // namespace zlv
