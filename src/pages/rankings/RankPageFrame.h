/*
 * TRankPageFrame builds the widgets and keeps them in step with its TRankPageModel, which holds
 * the configuration names, the selection and the current view. The frame implements
 * TRankPageEvents privately, so only its own model can call the three hooks.
 */
#pragma once
// The Rankings page: the rank-method tree with its result panels, the rankings grid and the
// ranking graph, the chooser of named rank configurations with save, reload and delete, the
// button that clears every weight, and the "Rankings" menu.

#include "pages/rankings/RankPageModel.h"
#include "shell/app/AbstractPage.h"

#include <array>

class QAction;
class QComboBox;
class QMenu;
class QStackedWidget;
class QToolButton;

namespace zlv {

class TCriteriaFrame;
class TZlvRankingGraphFrame;
class TfZlvRankingGridFrame;

// The events base is private, so only FPage, given this pointer, reaches the hooks.
class TRankPageFrame : public TAbstractPage, private TRankPageEvents
{
    Q_OBJECT

public:
    explicit TRankPageFrame(QWidget* parent = nullptr);
    ~TRankPageFrame() override;

    void FormsOnCreateEvent(QWidget* aForm, QWidget* aParent) override;
    void OnBringInAFBSeason() override;
    void OnPageActivate() override;
    QMenu* PageMenu() const override { return RankingsMenu; }

    void FillConfigList(const std::string& configName);
    bool LoadGUICriteriaFile();
    void SetToDefaultView();
    void ShowView(int view);
    void RankPageTabChange();
    void SaveCurrentRankingConfiguration();
    void DeleteRankingConfigurations();
    void ClearAllWeights();
    const TRankPageModel& Model() const { return FPage; }

private:
    void ShowError(const std::string& error);
    void DoReport(int idx);
    void OnGraphActivated() override;
    void OnViewShown(TRankPageView view) override;
    void OnExpandCollapse() override;

    TCriteriaFrame* FCriteria = nullptr;
    TfZlvRankingGridFrame* FAllResultsGrid = nullptr;
    TZlvRankingGraphFrame* FGraphSheet = nullptr;

    // These are indexed by TRankPageView.
    std::array<QToolButton*, 3> ViewButtons{};
    QComboBox* ConfigNameList = nullptr;
    QToolButton* SaveConfigBtn = nullptr;
    QToolButton* ReloadConfigBtn = nullptr;
    QToolButton* ClearWeightsButton = nullptr;
    QToolButton* SosButton = nullptr;
    // The strip has one page per view.
    QStackedWidget* ButtonStrip = nullptr;
    // Index 0 is the method report and 1 the ZLV report.
    std::array<QToolButton*, 2> ReportButtons{};
    QToolButton* ClearTeamsButton = nullptr;
    QToolButton* MaximizeButton = nullptr;
    QToolButton* UndoZoomButton = nullptr;
    QStackedWidget* RRPageControl = nullptr;
    QMenu* RankingsMenu = nullptr;
    std::array<QAction*, 3> miViews{};
    QAction* miRefresh = nullptr;
    std::array<QAction*, 2> miReports{};
    QAction* miSaveConf = nullptr;
    QAction* miDeleteConf = nullptr;

    // Constructed with RR and this.
    TRankPageModel FPage;
    // This is set only while FillConfigList rebuilds the combo, so its change signal is ignored.
    bool FFilling = false;
};

} // namespace zlv
