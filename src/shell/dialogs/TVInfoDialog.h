#pragma once
// "Edit TV Information": the television networks that games refer to, added, renamed,
// re-pictured and deleted in place; the list is written to the master file when it closes.

#include "shell/dialogs/TVInfoModel.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace kpl {
class TkplListBox;
}

namespace zlv {

class TEditTVInfoDialog : public QDialog
{
    Q_OBJECT

public:
    // Bounds from section "EditTVInfoDialog".
    TEditTVInfoDialog(TFBSeason* loadedSeason, QWidget* parent = nullptr);
    // Writes "Top" and "Left".
    ~TEditTVInfoDialog() override;

    TEditTVInfoModel& Model() { return FModel; }
    // Sorts the list, fills the rows and shows the first network.
    void Start();
    // Shows a network for editing (the one shown before keeps its edits).
    void SetTVData(TTV* tv);
    // Loads `fileName` as the shown network's picture (the picture button's choice).
    void PictureChosen(const std::string& fileName);

    void accept() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    kpl::TkplListBox* cTVList = nullptr;
    QWidget* EditPanel = nullptr;
    QLineEdit* cName = nullptr;
    QLineEdit* cGraphicFilename = nullptr;
    QToolButton* cGetGraphicButton = nullptr;
    QPushButton* cClearTime = nullptr;
    QLabel* Image = nullptr;
    QPushButton* cNew = nullptr;
    QPushButton* cDelete = nullptr;
    QPushButton* OKBtn = nullptr;

    void FillList();
    void SelectRow(int row);
    void NewClick();
    void DeleteClick();
    void GetGraphicClick();
    void ClearPictureClick();
    // The edit fields into the model, and the model's network into the window.
    void StoreFields();
    void ShowFields();

    TEditTVInfoModel FModel;
};

// Runs the editor on the loaded season's networks (the master list when none is loaded), then
// writes the sorted list to "TV/TVInfo.tvd"; a failed write is reported with the file's name.
void EditTVInformation(TFBSeason* loadedSeason, QWidget* parent = nullptr);

} // namespace zlv
