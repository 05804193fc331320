#pragma once
// The method tree of the Rankings page without a window: the catalogue's groups and methods
// that apply to the season (no excluded method, no empty group), each cell's text and look,
// the groups "Optimal" opens, where a click on a cell leads, and the proxy method through
// which one edit reaches every method of a group.

#include "kpl/core/kplColor.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace zlv {

class TRankMethod;
class TRankMethodsGroup;
class TRankMethodsList;

inline constexpr int GroupNodeHeight = 28;
inline constexpr int MethodNodeHeight = 24;
// A node's height for a description textHeight pixels high: the usual height of its kind,
// higher when the description wraps onto more lines than that holds.
inline int RankNodeHeight(bool isMethod, int textHeight)
{
    return std::max(isMethod ? MethodNodeHeight : GroupNodeHeight, textHeight + 6);
}
inline constexpr kpl::TColor TreeBackColor = 0xFAFAFF;
inline constexpr kpl::TColor TreeHeaderColor = 0xF2F2F2;
inline constexpr kpl::TColor GroupWeightedColor = 0xE0EEE0;
inline constexpr kpl::TColor GroupUnweightedColor = 0xEEEEEE;

// Tree columns.
enum TRankTreeCol
{
    rtcDescription = 0,
    rtcWeightPerc = 1,
    rtcWeight = 2,
    rtcMov = 3,
    rtcPoll = 4
};
inline constexpr int RankTreeColCount = 5;
extern const char* const RankTreeHeaders[RankTreeColCount];

// The editor's three kinds of value (also the index of its pages).
enum TrmEditType
{
    trmWeight = 0,
    trmMov = 1,
    TrmPollLimit = 2
};

struct TNodeData
{
    bool IsMethod = false;
    TRankMethodsGroup* MethodGroup = nullptr;
    TRankMethod* RM = nullptr;
};

struct TRankTreeNode
{
    TNodeData Data;
    TRankTreeNode* Parent = nullptr;
    std::vector<std::unique_ptr<TRankTreeNode>> Children;
};

// How one cell is painted.
struct TRankCellLook
{
    kpl::TColor Font = 0;
    bool Bold = false;
    bool GroupFont = false;    // "Trebuchet MS" at size 12
    long long Background = -1; // -1: the tree's own
    bool WeightBar = false;    // the weight as a bar (Weight from 1 to 100)
    int Weight = 0;
    bool RaisedBox = false; // the cell can be clicked
    bool GroupIcon = false; // the cell edits the whole group
};

// The sum of the effective weights of a group's methods that apply to the season.
int GroupWeightSum(const TRankMethodsGroup* group);
// How many of a group's methods that apply to the season offer the cap / the poll limit.
int GroupMovCount(const TRankMethodsGroup* group);
int GroupPollCount(const TRankMethodsGroup* group);

class TRankTreeModel
{
public:
    // The tree of `rr`'s groups, pruned for the season `rr` was initialised with.
    void Build(const TRankMethodsList& rr);
    void Clear() { FRoots.clear(); }

    const std::vector<std::unique_ptr<TRankTreeNode>>& Roots() const { return FRoots; }
    // Every node, depth first.
    std::vector<const TRankTreeNode*> AllNodes() const;
    const TRankTreeNode* FindGroup(const std::string& title) const;
    const TRankTreeNode* FindMethod(const TRankMethod* method) const;

    static std::string Text(const TNodeData& data, int col);
    static TRankCellLook Look(const TNodeData& data, int col);
    // The group nodes "Optimal" leaves open: those whose methods carry weight.
    std::vector<const TRankTreeNode*> OptimalExpanded() const;

private:
    std::vector<std::unique_ptr<TRankTreeNode>> FRoots;
};

// Where a click on a cell leads.
struct TRankEditPlan
{
    bool Open = false;
    TrmEditType Type = trmWeight;
    TRankMethod* Method = nullptr;      // a method node
    TRankMethodsGroup* Group = nullptr; // a group node or the header (the whole list)
};
// `data` without a group or method stands for the whole list `rr` (the header).
TRankEditPlan PlanEdit(const TNodeData& data, int col, TRankMethodsList& rr);

// One edit of a whole group through a proxy method: the proxy's changes reach every method of
// the group that applies to the season, with automatic ranking off during the change and one
// run at the end.
class TRankGroupEdit
{
public:
    TRankGroupEdit(TRankMethodsList& rr, TRankMethodsGroup* group);
    ~TRankGroupEdit();
    TRankGroupEdit(const TRankGroupEdit&) = delete;
    TRankGroupEdit& operator=(const TRankGroupEdit&) = delete;

    TRankMethod* Proxy() const { return FProxy.get(); }
    TRankMethodsGroup* Group() const { return FGroup; }

private:
    TRankMethodsList& FRR;
    TRankMethodsGroup* FGroup;
    std::unique_ptr<TRankMethod> FProxy;
};

} // namespace zlv
