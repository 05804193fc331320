/*
 * Builds an owned tree of rank-method groups and methods from a methods list, leaving out excluded
 * methods and any group that ends up empty. It then answers the tree view's per-cell questions:
 * the text, how the cell is painted, and which editor a click opens. Nodes live on the heap behind
 * unique_ptr, so Parent pointers and the pointers AllNodes returns stay valid until the next Build
 * or Clear. TRankGroupEdit ties a proxy method to a group so that a weight or limit change on the
 * proxy is copied to that group's applicable methods.
 */
#include "pages/rankings/RankTreeModel.h"

#include "ranking/RankMethodsLst.h"
#include "shell/views/GridData.h"

#include <functional>

namespace zlv {

const char* const RankTreeHeaders[RankTreeColCount] = {"Ranking Method Description", "Wgh %",
                                                       "Weight", "MoV", "Poll"};

namespace {

// Looks only at a group's own methods, counting those that are present, not excluded and pass
// pred. A null group counts 0.
template <typename F> int CountApplicable(const TRankMethodsGroup* group, F&& pred)
{
    int n = 0;
    if (group == nullptr)
        return 0;
    for (int i = 0; i < group->Count(); ++i) {
        const TRankMethod* m = group->GetMethod(i);
        if (m != nullptr && !m->IsExcluded() && pred(m))
            ++n;
    }
    return n;
}

// group must be non-null. A group with subgroups gets only subgroup children, each kept only if it
// has children of its own. A group without subgroups gets one node per applicable method, so a
// branch whose methods are all excluded vanishes.
std::unique_ptr<TRankTreeNode> BuildGroup(TRankMethodsGroup* group, TRankTreeNode* parent)
{
    auto node = std::make_unique<TRankTreeNode>();
    node->Data.MethodGroup = group;
    node->Parent = parent;
    if (group->NumberOfSubGroups() > 0) {
        for (int i = 0; i < group->NumberOfSubGroups(); ++i) {
            // node.get() stays valid after node is moved out, because moving a unique_ptr does not
            // move the heap node it owns.
            auto child = BuildGroup(group->GetSubGroups(i), node.get());
            if (!child->Children.empty())
                node->Children.push_back(std::move(child));
        }
    } else {
        for (int i = 0; i < group->Count(); ++i) {
            TRankMethod* m = group->GetMethod(i);
            if (m == nullptr || m->IsExcluded())
                continue;
            auto child = std::make_unique<TRankTreeNode>();
            child->Data.IsMethod = true;
            child->Data.RM = m;
            child->Parent = node.get();
            node->Children.push_back(std::move(child));
        }
    }
    return node;
}

// Visits in pre-order: each node before its children, and siblings in list order.
void Walk(const std::vector<std::unique_ptr<TRankTreeNode>>& nodes,
          const std::function<void(const TRankTreeNode&)>& f)
{
    for (const auto& n : nodes) {
        f(*n);
        Walk(n->Children, f);
    }
}

} // namespace

// Only the group's own applicable methods count: a null group gives 0, and an excluded method adds
// nothing even if it carries weight.
int GroupWeightSum(const TRankMethodsGroup* group)
{
    int sum = 0;
    if (group == nullptr)
        return 0;
    for (int i = 0; i < group->Count(); ++i)
        if (const TRankMethod* m = group->GetMethod(i); m != nullptr && !m->IsExcluded())
            sum += m->GetWeight();
    return sum;
}

int GroupMovCount(const TRankMethodsGroup* group)
{
    return CountApplicable(group, [](const TRankMethod* m) { return m->UsesMovLimit(); });
}

int GroupPollCount(const TRankMethodsGroup* group)
{
    return CountApplicable(group, [](const TRankMethod* m) { return m->UsesPollLimit(); });
}

// Only rr's top-level subgroups become roots, with a null Parent. A root that ends up with no
// children is dropped.
void TRankTreeModel::Build(const TRankMethodsList& rr)
{
    FRoots.clear();
    for (int i = 0; i < rr.NumberOfSubGroups(); ++i) {
        auto node = BuildGroup(rr.GetSubGroups(i), nullptr);
        if (!node->Children.empty())
            FRoots.push_back(std::move(node));
    }
}

std::vector<const TRankTreeNode*> TRankTreeModel::AllNodes() const
{
    std::vector<const TRankTreeNode*> out;
    Walk(FRoots, [&](const TRankTreeNode& n) { out.push_back(&n); });
    return out;
}

const TRankTreeNode* TRankTreeModel::FindGroup(const std::string& title) const
{
    // Scans every node, so with duplicate titles the first in depth-first order wins.
    for (const TRankTreeNode* n : AllNodes())
        if (!n->Data.IsMethod && n->Data.MethodGroup->Title() == title)
            return n;
    return nullptr;
}

const TRankTreeNode* TRankTreeModel::FindMethod(const TRankMethod* method) const
{
    for (const TRankTreeNode* n : AllNodes())
        if (n->Data.IsMethod && n->Data.RM == method)
            return n;
    return nullptr;
}

std::string TRankTreeModel::Text(const TNodeData& data, int col)
{
    if (!data.IsMethod)
        return col == rtcDescription && data.MethodGroup != nullptr ? data.MethodGroup->Title()
                                                                    : std::string();
    const TRankMethod* m = data.RM;
    switch (col) {
    case rtcDescription:
        return m->DisplayName();
    case rtcWeightPerc:
        return m->WeightPercAsText(false) + "  ";
    case rtcWeight:
        // Only a weight of 0 or less shows text ("0"). A positive weight shows no text because
        // Look draws it as a bar.
        return m->GetWeight() <= 0 ? "0" : "";
    case rtcMov:
        return m->MovLimitAsText();
    case rtcPoll:
        return m->PollLimitAsText();
    default:
        return {};
    }
}

TRankCellLook TRankTreeModel::Look(const TNodeData& data, int col)
{
    TRankCellLook look;
    // A method counts as used when its weight is above 0. Weight 0 gives a plain black name and
    // silver values; weight 5 gives a bold blue name and black values.
    if (data.IsMethod) {
        const TRankMethod* m = data.RM;
        const bool used = m->GetWeight() > 0;
        if (col == rtcDescription) {
            look.Font = used ? rgbBlue : rgbBlack;
            look.Bold = used;
        } else {
            look.Font = used ? rgbBlack : rgbSilver;
        }
        // The weight cell is always clickable, which matches PlanEdit opening the weight editor
        // for any method.
        if (col == rtcWeight) {
            look.RaisedBox = true;
            look.WeightBar = used;
            look.Weight = m->GetWeight();
        }
        if (col == rtcMov)
            look.RaisedBox = m->UsesMovLimit();
        if (col == rtcPoll)
            look.RaisedBox = m->UsesPollLimit();
        return look;
    }
    look.Background =
        GroupWeightSum(data.MethodGroup) > 0 ? GroupWeightedColor : GroupUnweightedColor;
    if (col == rtcDescription) {
        look.Font = rgbBlack;
        look.Bold = true;
        look.GroupFont = true;
    }
    // The group icon always shows in the weight column. In the MoV or Poll column it shows only
    // when more than one applicable method uses that limit, so a group with a single MoV method
    // gets none.
    look.GroupIcon = col == rtcWeight || (col == rtcMov && GroupMovCount(data.MethodGroup) > 1) ||
                     (col == rtcPoll && GroupPollCount(data.MethodGroup) > 1);
    return look;
}

std::vector<const TRankTreeNode*> TRankTreeModel::OptimalExpanded() const
{
    std::vector<const TRankTreeNode*> out;
    // A group qualifies on its own methods' weights alone, and its ancestors are listed only if
    // they qualify themselves.
    for (const TRankTreeNode* n : AllNodes())
        if (!n->Data.IsMethod && GroupWeightSum(n->Data.MethodGroup) > 0)
            out.push_back(n);
    return out;
}

TRankEditPlan PlanEdit(const TNodeData& data, int col, TRankMethodsList& rr)
{
    TRankEditPlan plan;
    // Only columns 2 to 4 open an editor. The description and percentage columns return a plan
    // with Open false.
    if (col < rtcWeight || col > rtcPoll)
        return plan;
    // The column minus rtcWeight gives the edit type: 2 is trmWeight, 3 is trmMov and 4 is
    // TrmPollLimit.
    const auto type = static_cast<TrmEditType>(col - rtcWeight);
    if (data.IsMethod) {
        TRankMethod* m = data.RM;
        if (type == trmWeight || (type == trmMov && m->UsesMovLimit()) ||
            (type == TrmPollLimit && m->UsesPollLimit())) {
            plan.Open = true;
            plan.Type = type;
            plan.Method = m;
        }
        return plan;
    }
    // Unlike GroupIcon, group clicks open all three editors. A null MethodGroup stands for the
    // header, which edits all of rr.
    plan.Open = true;
    plan.Type = type;
    plan.Group = data.MethodGroup != nullptr ? data.MethodGroup : &rr;
    return plan;
}

TRankGroupEdit::TRankGroupEdit(TRankMethodsList& rr, TRankMethodsGroup* group)
    : FRR(rr), FGroup(group), FProxy(TRankMethod::CreateForGroupEdit())
{
    // group must be non-null unless it is rr. The proxy offers a limit only when more than one
    // applicable method uses it, the same test GroupIcon uses.
    FProxy->SetName(group == &rr ? "All Rank Methods" : group->GetRecursiveTitle());
    FProxy->SetUsesMovLimit(GroupMovCount(group) > 1);
    FProxy->SetUsersPollLimit(GroupPollCount(group) > 1);
    FProxy->SetOnRankMethodEvent(
        [this](TRankMethod* proxy, TRMEvent event) {
            // Other events are ignored. The loop writes only the group's own methods, and weights
            // are copied from the proxy's StoredWeight.
            if (event != reWeight && event != reMovLimit && event != rePollLimit)
                return;
            FRR.SetAutoRanking(false, false);
            // Only the methods that apply to the season: the hidden ones keep their values.
            for (int i = 0; i < FGroup->Count(); ++i) {
                TRankMethod* m = FGroup->GetMethod(i);
                if (m == nullptr || m->IsExcluded())
                    continue;
                if (event == reWeight)
                    m->SetWeight(proxy->StoredWeight());
                else if (event == reMovLimit)
                    m->SetMovLimit(proxy->MovLimit());
                else
                    m->SetPollLimit(proxy->PollLimit());
            }
            FRR.SetAutoRanking(true, true);
        },
        this);
}

TRankGroupEdit::~TRankGroupEdit()
{
    // Unregisters the handler stored under this key, before the FProxy member is destroyed.
    FProxy->ReleaseOnRankMethodEvent(this);
}

} // namespace zlv
