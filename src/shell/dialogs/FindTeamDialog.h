#pragma once
// "Find Team", which tracks the highlighted match of the typed text as the user moves through
// the matches, and "Choose tracked team", the pop-up of the teams tracked before.

#include "shell/dialogs/FindTeamModel.h"

#include <QDialog>

#include <functional>
#include <vector>

class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace kpl {
class TkplCheckListBox;
class TkplListBox;
} // namespace kpl

namespace zlv {

class TTeamFindDialog : public QDialog
{
    Q_OBJECT

public:
    // The level checks from the settings file (section "TeamFindDialog"), bounds likewise.
    TTeamFindDialog(TFBSeason& season, TTrackTeam* trackTeam, QWidget* parent = nullptr);
    // Erases the section and writes "Top", "Left" and the level checks.
    ~TTeamFindDialog() override;

    TTeamFindModel& Model() { return FModel; }
    // Checks exactly these levels (when there are any).
    void OverrideLevels(const TLevelsList& levels);
    // The team list and the (empty) match list, before showing.
    void Start();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* cSearchStr = nullptr;
    kpl::TkplListBox* TeamListBox = nullptr;
    kpl::TkplCheckListBox* cLevels = nullptr;
    QPushButton* cAllLevels = nullptr;
    QPushButton* cNoLevels = nullptr;
    QPushButton* OKBtn = nullptr;

    void ShowMatches();
    void ShowLevelChecks();

    TTeamFindModel FModel;
};

// Runs Find Team modally. With levels, exactly those are checked. Without a find event the
// tracked team is in find-team mode while the dialog is open.
void FindTeam(const TLevelsList& levels, std::function<void(TTeam*)> findEvent,
              QWidget* parent = nullptr);

class TTrackedTeamHistroyDialog : public QDialog
{
    Q_OBJECT

public:
    TTrackedTeamHistroyDialog(const std::vector<TTeam*>& teams, QWidget* parent = nullptr);

    TTeam* SelectedTeam() const;
    // "Clear" was pressed (the history was emptied).
    bool Cleared() const { return FCleared; }
    // Below `sender`, as high as its rows need (at most the work area).
    void PlaceBelow(QWidget* sender);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* BorderPanel = nullptr;
    QWidget* Panel1 = nullptr;
    QPushButton* ClearBtn = nullptr;
    QToolButton* CloseBtn = nullptr;
    kpl::TkplListBox* TeamListBox = nullptr;
    bool FCleared = false;
};

// Runs the history pop-up below `sender`; nothing when the history holds no team of the
// loaded season. On OK the chosen team becomes the tracked team.
void PickTracedTeamFromHistoryList(QWidget* sender);

} // namespace zlv
