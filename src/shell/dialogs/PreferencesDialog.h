#pragma once
// "Edit Preferences": the user's settings on five pages chosen from a tree, stored and saved
// on OK.

#include "shell/dialogs/PreferencesModel.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTreeWidget;

namespace zlv {

class TEditPreferencesDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TEditPreferencesDialog(QWidget* parent = nullptr);

    // Before showing: every box from Prefs, the page from ActivePageIdx.
    void LoadFromPrefs();
    // Whether the pictures box ended different from UseImages (set by OK).
    bool ImagesChanged() const { return FImagesChanged; }
    // The page shown (the tree's node).
    int PageIndex() const;
    // Sets every merge box to `value` ("All" / "None").
    void SetAllMergeBoxes(bool value);

    // OK: every preference from its box, saved at once.
    void accept() override;

private:
    QTreeWidget* TreeView = nullptr;
    QStackedWidget* PageControl = nullptr;
    std::array<QCheckBox*, PrefBoxCount> Boxes{};
    std::array<QCheckBox*, MergeBoxCount> MergeBoxes{};
    QGroupBox* tsMerge = nullptr;
    QListWidget* cPollsNotMerging = nullptr;
    QPushButton* AllButton = nullptr;
    QPushButton* NoneButton = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    QWidget* BuildMergePage();
    void FromModel();
    void ToModel();

    TEditPreferencesModel FModel;
    bool FImagesChanged = false;
};

// Runs the dialog; true on OK, with imagesChanged telling whether the pictures box changed.
bool EditPreferences(bool& imagesChanged, QWidget* parent = nullptr);

} // namespace zlv
