#pragma once
// "Visible Grid Columns": chooses which columns of a configurable grid are shown and in which
// order, and keeps named column layouts (".cds") of the grid. The lists and their rules are a
// TVisibleColumnsModel; Cancel puts the column definitions back as they were at opening.

#include "kpl/ui/kplListBox.h"
#include "shell/dialogs/VisibleColumnsModel.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace zlv {

class TColDefList;
class TVisibleGridColDialog;

// One of the two lists: owner-drawn, several selected, drag and drop through the model.
class TColumnListBox : public kpl::TkplListBox
{
    Q_OBJECT
public:
    TColumnListBox(TVisibleGridColDialog* dialog, TColumnList which, QWidget* parent);
    TColumnList Which() const { return FWhich; }
    // The drag's data: which list and the index of the dragged item.
    static QMimeData* DragData(TColumnList from, int index);

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool Decode(const QMimeData* data, TColumnList& from, int& index) const;
    TVisibleGridColDialog* FDialog;
    TColumnList FWhich;
};

class TVisibleGridColDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TVisibleGridColDialog(TColDefList& colList, QWidget* parent = nullptr);
    ~TVisibleGridColDialog() override;

    TVisibleColumnsModel& Model() { return *FModel; }

    // Both lists from the model, selections included, and the buttons' states.
    void Refresh();
    // The saved layouts of the grid's folder; `selected` is chosen when present.
    void FillSavedSettingsList(const std::string& selected);
    // A drop from a list onto another (or the same) at a place; false when refused.
    bool DropItem(TColumnList from, int fromIndex, TColumnList to, int toIndex);

    void done(int r) override;

private:
    QLabel* SrcLabel = nullptr;
    QLabel* DstLabel = nullptr;
    TColumnListBox* cAvailable = nullptr;
    TColumnListBox* cSelected = nullptr;
    QToolButton* IncludeBtn = nullptr;
    QToolButton* IncAllBtn = nullptr;
    QToolButton* ExcludeBtn = nullptr;
    QToolButton* ExAllBtn = nullptr;
    QToolButton* UpBtn = nullptr;
    QToolButton* DownBtn = nullptr;
    QPushButton* cReset = nullptr;
    QComboBox* cSavedSettingsList = nullptr;
    QToolButton* SaveSettingsBtn = nullptr;
    QToolButton* ReloadSettingsBtn = nullptr;
    QToolButton* DeleteSettingsBtn = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    TColumnListBox* ListOf(TColumnList which) const;
    void ListSelectionChanged(TColumnList which);
    void ChooseSavedSettings(int index);
    void SaveSettings();
    void DeleteSavedSettings();

    TColDefList& FColList;
    std::unique_ptr<TVisibleColumnsModel> FModel;
    bool FRefreshing = false;
};

// Runs the dialog for the grid's column definitions; true when closed with OK (the lists are
// then applied to the definitions, which the grid rebuilds its columns from). The dialog is
// centred on the parent's window.
bool SelectGridVisibleColumns(TColDefList& aColList, QWidget* parent = nullptr);

} // namespace zlv
