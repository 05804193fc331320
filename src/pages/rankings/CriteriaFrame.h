#pragma once
// The methods view of the Rankings page: the tree of rank methods with their weight shares,
// weights, caps and poll limits (a click on a cell, or on the "Weight" header for every method,
// opens the editor), beside the focused method's results and the combined ranking.

#include "pages/rankings/RankTreeModel.h"
#include "shell/app/AbstractPage.h"
#include "shell/views/TreeCellPainter.h"

class QMenu;

namespace zlv {

class TRankMethodResultsFrame;
class TTeam;
class TTreeNode;
class TTreeView;
class TZlvResultsFrame;

class TCriteriaFrame : public TAbstractPageBaseFrame,
                       private TTreeCellSource,
                       private TTreeCellPainter
{
    Q_OBJECT

public:
    explicit TCriteriaFrame(QWidget* parent = nullptr);
    ~TCriteriaFrame() override;

    void FormsOnCreateEvent(QWidget* aForm, QWidget* aParent) override;
    void FormsOnDestroyEvent(QWidget* aForm) override;
    void OnBringInAFBSeason() override;
    void OnTabsheetActivate();
    // "Optimal": only the groups holding weighted methods open.
    void ExpandCollapse();
    // 0: the focused method's report, 1: the combined ranking's.
    void DoReport(int idx);
    void SosOptionsChanged();
    void EditMethod(const TNodeData& data, int col);
    void TrackTeamChanged(bool isActive, TTeam* aTeam);
    const TRankTreeModel& Model() const { return FModel; }
    TTreeNode* NodeOfMethod(const TRankMethod* method) const;
    TTreeNode* NodeOfGroup(const std::string& title) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TTreeView* RMTree = nullptr;
    QMenu* VTPopupMenu = nullptr;
    TRankMethodResultsFrame* FResultsGrid = nullptr;
    TZlvResultsFrame* FZlvGrid = nullptr;

    void CommonSetup();
    // Descriptions wrap where their column is too narrow for them; their nodes grow to show
    // every line.
    void FitNodeHeights();
    // The result panels' widths, planned once for the season and the frame's width, so that
    // the tree's columns stay put while lists fill them.
    void PlanResultWidths();
    int TreeLeastWidth() const;
    int FPlannedMost = -1;
    void OnDoRanking();
    // The tree's cells, from the rank tree model; the weights' bars painted.
    void CellText(const TTreeNode& node, int col, std::string& text) const override;
    void CellFont(const TTreeNode& node, int col, TGridFont& font) const override;
    void CellBackground(const TTreeNode& node, int col, kpl::TColor& background) const override;
    void AfterCellPaint(QPainter& painter, const TTreeCellPaint& cell, const TTreeNode& node,
                        int col) override;
    static const TNodeData& DataOf(const TTreeNode& node);

    TRankTreeModel FModel;
    TRankMethodsGroup* FEditingMethodGroup = nullptr;
};

} // namespace zlv
