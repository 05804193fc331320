#pragma once
// The opponent picker: chooses the team for one side of a game from the season's teams by
// level, optionally only those free in the game's week, narrowed by typed letters, the other
// side's conference mates first and "<no opponent>" last. Made once and reused; told about
// every season load.

#include "shell/editors/EditOpponentModel.h"

#include <QDialog>

#include <array>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QToolButton;
class QWidget;

namespace kpl {
class TkplCheckListBox;
class TkplListBox;
} // namespace kpl

namespace zlv {

class TGame;
class TSeasonListenerGuard;
class TTeam;

class TEditOpponentDlg : public QDialog
{
    Q_OBJECT

public:
    explicit TEditOpponentDlg(QWidget* parent = nullptr);
    // Erases its section "EditOpponentDlg" and writes its five keys.
    ~TEditOpponentDlg() override;

    // Modal, placed below owner. On entry newOpponent is the team on the side being chosen.
    // True when the user confirmed another team, which newOpponent then holds (the
    // placeholder for no opponent); false on Cancel or when the same team was confirmed.
    bool GetOpponent(QWidget* owner, TTeam*& newOpponent, TGame* aGame);
    // The level list of the loaded season, all checked.
    void OnBringInAFBSeason();

    void BuildOpponentList();
    void BuildAndKeepLetter();
    void SetSearchStr(const std::string& text);
    void AppendSearchStr(const std::string& text);
    void ClearSearchStr();
    void SearchStrBackSpace();
    void SetAllLevels(bool how);
    void SyncLetterControls();
    // Letter tab i: 0..25 the letters, 26 next entry, 27 clear the search.
    void LetterClicked(int index);

    TEditOpponentModel& Model() { return FModel; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    QLabel* dLabel = nullptr;
    QLineEdit* cSearchStr = nullptr;
    QToolButton* ShowLettersButton = nullptr;
    QWidget* LettersPanel = nullptr;
    std::array<QToolButton*, 28> Letters{};
    QPushButton* LevelsButton = nullptr;
    QPushButton* AvailabilityButton = nullptr;
    QStackedWidget* OptionsPages = nullptr;
    kpl::TkplCheckListBox* cLevels = nullptr;
    QPushButton* AllButton = nullptr;
    QPushButton* ClearButton = nullptr;
    QCheckBox* cConfTeamsToTop = nullptr;
    QButtonGroup* cSortTeamList = nullptr;
    QCheckBox* cOnlyAvailableTeams = nullptr;
    QCheckBox* cPlayAgain = nullptr;
    kpl::TkplListBox* cOpponents = nullptr;
    QPushButton* cClear = nullptr;
    QPushButton* bOk = nullptr;
    QPushButton* cCancel2 = nullptr;

    void FillList();
    void ShowOptionsToControls();
    void LevelsToControls();
    void AvailabilityClicked();

    TEditOpponentModel FModel;
    std::unique_ptr<TSeasonListenerGuard> FListener;
    bool FFilling = false;
};

// The one opponent picker (made at start-up; none before).
extern TEditOpponentDlg* EditOpponentDlg;

} // namespace zlv
