#pragma once
// TEditTeamDialog, the team editor (names, conference and division, city, notes, colours and
// logo, eligibility, and the team's schedule on a tab of its own), and the dialog that chooses
// how team lists write team names.

#include "season/Team.h"
#include "shell/editors/EditTeamModel.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace zlv {

class TFBSeason;
class TfScheduleGridFrame;

class TEditTeamDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TEditTeamDialog(QWidget* parent = nullptr);
    ~TEditTeamDialog() override;

    // Edits the team (aFBS none: the loaded season); every field is written back when the
    // window closes, however it closes. True when it closed with OK.
    bool EditTeam(TTeam* aTeam, TFBSeason* aFBS, bool suppresScheduleTab);

    // The fields as the window shows them.
    TEditTeamFields Fields() const;
    TTeam* Team() const { return FTeam; }

    // The custom colours' file ("ZLVColors.dat" in the program's folder).
    static std::string ColorsFileName();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTabWidget* PageControl = nullptr;
    QLineEdit* eName = nullptr;
    QLineEdit* eNickname = nullptr;
    QLineEdit* eSortName = nullptr;
    QLineEdit* eCity = nullptr;
    QLineEdit* eNote = nullptr;
    QLineEdit* eUniqueID = nullptr;
    QComboBox* cbConference = nullptr;
    QWidget* DivisionPanel = nullptr;
    QComboBox* cbDivision = nullptr;
    QCheckBox* cIsMajorTeam = nullptr;
    TfScheduleGridFrame* fTeamGames = nullptr;
    QPushButton* bAddHome = nullptr;
    QPushButton* bAddAway = nullptr;
    QPushButton* bConfigureColumns = nullptr;
    QLineEdit* eGraphicFile = nullptr;
    QPushButton* bOpenGraphic = nullptr;
    QPushButton* bClearGraphic = nullptr;
    QPushButton* Shape1 = nullptr;
    QPushButton* Shape2 = nullptr;
    QLabel* Image = nullptr;
    QCheckBox* cNotEligibleConfChamp = nullptr;
    QCheckBox* cNotEligibleBowl = nullptr;
    QCheckBox* cNotEligibleZlv = nullptr;
    QPushButton* bOK = nullptr;

    void FillDivisions(int selected);
    void UpdateCaption();
    void SetSwatch(int tag, TColor color);
    void PickColor(int tag);
    void LoadPicture(const std::string& fileName);
    void PickPicture();
    void ImageClicked(const QPoint& pos, bool secondary);

    TFBSeason* FFBS = nullptr;
    TTeam* FTeam = nullptr;
    int FPageIdx = 0;
    bool FCheckUid = false;
    bool FColorsUnreadable = false; // the colours file is there but could not be read
    TConferenceEntries FEntries;
    TColor FColors[2] = {0, 0};
    std::string FPicture;
    bool FPictureChanged = false;
};

// The editor of the run (made on first use).
extern TEditTeamDialog* EditTeamDialog;
// EditTeamDialog->EditTeam, the editor made first on `parent`'s window when needed.
bool EditTeam(TTeam* aTeam, TFBSeason* aFBS, bool suppresScheduleTab, QWidget* parent);
// The editor made at start-up and freed at shutdown (it writes its settings as it goes).
void CreateTeamEditor(QWidget* mainForm);
void DestroyTeamEditor();

class TTeamDisplayTypeDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TTeamDisplayTypeDialog(TNameDisplayType current, QWidget* parent = nullptr);
    TNameDisplayType Selected() const;

private:
    QRadioButton* FChoices[5] = {};
};

// Shows the display-type dialog with the current type selected; the type selected when it
// closes (however it closes) is returned in currentType.
void SetTeamDisplayType(TNameDisplayType& currentType, QWidget* parent);

} // namespace zlv
