#pragma once
// The two small dialogs for named settings files of one folder and one extension (column
// layouts ".cds", rank configurations ".rcc"): naming the file to save, and deleting saved ones.
// Neither reads or writes the settings; the callers do, with the name they get back.

#include <QDialog>

#include <string>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace zlv {

// The typed name reduced to a bare file name (no folder part, never outside the folder) with
// the expected extension dropped when it was typed; dots stay ("Week 5.2" stays "Week 5.2").
std::string SettingsNameFromTyped(const std::string& typed, const std::string& ext);

class TSaveSettingsDialog : public QDialog
{
    Q_OBJECT
public:
    TSaveSettingsDialog(const std::string& caption, const std::string& label,
                        const std::string& path, const std::string& ext,
                        const std::string& currentSettings, QWidget* parent = nullptr);

    // The name as it will be used (see SettingsNameFromTyped).
    std::string SettingsName() const;
    // The file the name stands for.
    std::string SettingsFile() const;
    // Closes with OK when the name is usable (an existing file, or one that can be created);
    // otherwise shows why and stays open.
    bool TryAccept();
    void SetCentreOn(QWidget* window) { FCentreOn = window; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* cbLabel = nullptr;
    QLineEdit* NameEdit = nullptr;
    QListWidget* NameList = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    std::string FPath;
    std::string FExt;
    QWidget* FCentreOn = nullptr;
};

class TDeleteSettingsDialog : public QDialog
{
    Q_OBJECT
public:
    TDeleteSettingsDialog(const std::string& caption, const std::string& path,
                          const std::string& ext, const std::string& currentSettings,
                          QWidget* parent = nullptr);

    // Names of the saved files, sorted; the selected position is kept when it still exists.
    void FillList();
    // Deletes the selected file at once (nothing without a selection).
    void DeleteSelected();
    bool DidDeleteOne() const { return FDidDeleteOne; }
    // The window it is centred on when shown (at its final size); none leaves Qt's place.
    void SetCentreOn(QWidget* window) { FCentreOn = window; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QListWidget* ListBox1 = nullptr;
    QPushButton* cDeleteBtn = nullptr;
    QPushButton* BitBtn2 = nullptr;
    std::string FPath;
    std::string FExt;
    bool FDidDeleteOne = false;
    QWidget* FCentreOn = nullptr;
};

// True when the user confirmed a name; newSettings is then the name to save under, without
// folder and without the extension (also set when cancelled).
bool SaveSettingsAs(const std::string& aCaption, const std::string& aLabel,
                    const std::string& aPath, const std::string& aExt,
                    const std::string& currentSettings, std::string& newSettings);
// True when at least one file was deleted while the dialog was open.
bool DeleteSettings(const std::string& aCaption, const std::string& aPath, const std::string& aExt,
                    const std::string& currentSettings);

} // namespace zlv
