/*
 * Supplies the tree's columns and each cell's text, font, background and editability for the
 * weights editor, and writes edits and checks into the season's conferences and teams. The
 * conference list is taken once at construction from the primary level. DoTree rebuilds the tree
 * from that list, with conferences sorted by average ranking weight and each conference's teams
 * sorted by weight. Edits and checks refresh the affected rows and mark a re-sort as due, and
 * DoTree clears that mark; each setting of the mark calls OnResortChanged. The model registers
 * itself as the tree's cell source and detaches in its destructor.
 */
#include "shell/dialogs/ConfTeamWeightsModel.h"

#include "kpl/core/kplFormat.h"
#include "kpl/core/kplLib.h"
#include "season/Conference.h"
#include "season/ConferenceUtils.h"
#include "season/Levels.h"
#include "season/Season.h"
#include "season/Sort.h"
#include "season/SortBase.h"
#include "season/Team.h"
#include "season/TeamUtils.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace zlv {

namespace {

// The conference's teams sorted by weight.
std::vector<TTeam*> TeamsByWeight(const TConference* conf)
{
    // The teams go into a TTeamList only to use its SortByIARankingWeight; the pointers are
    // returned in that order.
    TTeamList teams(false);
    for (TTeam* t : conf->AllMyTeams())
        teams.AddItem(t);
    teams.SortByIARankingWeight();
    return {teams.begin(), teams.end()};
}

} // namespace

TConfTeamWeightsModel::TConfTeamWeightsModel(TFBSeason& season, TTreeModel& tree)
    : FSeason(season), FTree(tree)
{
    // Without LC or a primary level, FConfList stays empty and the tree shows only its column
    // headers.
    if (FSeason.LC && FSeason.LC->PrimaryLevel())
        FSeason.GetConferencesAtThisLevel(FSeason.LC->PrimaryLevel(), FConfList);
    FTree.Columns = {{FirstHeader(FSeason.FBYear), TAlignment::taLeftJustify, 260, 0},
                     {"Def", TAlignment::taCenter, 50, 3},
                     {"Weight", TAlignment::taCenter, 60, 3}};
    FTree.ColumnsChanged();
    FTree.DefaultNodeHeight = 21;
    FTree.Background = WeightsBackground;
    FTree.SetCellSource(this);
}

TConfTeamWeightsModel::~TConfTeamWeightsModel()
{
    FTree.SetCellSource(nullptr);
}

void TConfTeamWeightsModel::CellBackground(const TTreeNode&, int, kpl::TColor& background) const
{
    background = WeightsBackground;
}

std::string TConfTeamWeightsModel::FirstHeader(int year)
{
    // For example, 2005 gives the "I-A" heading and 2006 the "FBS" one.
    return year < 2006 ? "I-A Conferences and Teams" : "FBS Conferences and Teams";
}

// Text is trimmed. Empty text, text with no digits, trailing characters or a value outside int all
// give oldWeight: " 42 " gives 42, "4x" gives oldWeight.
int TConfTeamWeightsModel::ParseWeight(const std::string& text, int oldWeight)
{
    const std::string t = kpl::Trim(text);
    if (t.empty())
        return oldWeight;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(t.c_str(), &end, 10);
    if (errno != 0 || end == t.c_str() || *end != '\0' || v < INT_MIN || v > INT_MAX)
        return oldWeight;
    return static_cast<int>(v);
}

TConference* TConfTeamWeightsModel::RowConference(const TTreeNode* node)
{
    if (!node)
        return nullptr;
    // A team row yields the team's own conference, so conference menu actions also work from a
    // team row; a null node gives null.
    if (node->Kind == wnTeam)
        return node->ObjectAs<TTeam>()->Conference();
    return node->ObjectAs<TConference>();
}

TTeam* TConfTeamWeightsModel::RowTeam(const TTreeNode* node)
{
    return node && node->Kind == wnTeam ? node->ObjectAs<TTeam>() : nullptr;
}

void TConfTeamWeightsModel::AddTeamRows(TTreeNode* confNode, TConference* conf)
{
    for (TTeam* team : TeamsByWeight(conf)) {
        TTreeNode* n = FTree.AddNode(confNode, wnTeam, team);
        n->HasCheckBox = true;
        // The check box mirrors whether the team uses its own defined weight.
        n->Checked = team->UseDefinedFBSRankingWeight();
    }
}

void TConfTeamWeightsModel::DoTree()
{
    FTree.BeginUpdate();
    FTree.Clear();
    // FConfList itself is sorted in place, so the new order persists for CheckAll and later
    // rebuilds.
    SortItemPointers(FConfList, CompareConferenceAverageFBSRankingWeight);
    for (TConference* conf : FConfList) {
        TTreeNode* c = FTree.AddNode(nullptr, wnConference, conf);
        c->Expanded = true;
        AddTeamRows(c, conf);
    }
    FTree.EndUpdate();
    SetResortDue(false);
}

void TConfTeamWeightsModel::CellText(const TTreeNode& node, int col, std::string& text) const
{
    if (const TTeam* team = RowTeam(&node)) {
        switch (col) {
        case 0:
            text = team->Name();
            break;
        case 1:
            // A checked team shows ">>" here and its editable weight in column 2; an unchecked
            // team shows its stored defined weight here and its effective weight in column 2.
            text = team->UseDefinedFBSRankingWeight()
                       ? ">>"
                       : std::to_string(team->GetDefinedFBSRankingWeight());
            break;
        default:
            text = std::to_string(team->GetFBSRankingWeight());
        }
        return;
    }
    const TConference* conf = node.ObjectAs<TConference>();
    switch (col) {
    case 0:
        text = conf->GetLongName();
        break;
    case 1:
        text = std::to_string(conf->GetFBSRankingWeight());
        break;
    default:
        // The average is shown with one decimal and thousands separators, e.g. 1234.56 becomes
        // "1,234.6".
        text = kpl::FormatFloat("#,##0.0", CU.GetAverageFBSRankingWeight(conf));
    }
}

void TConfTeamWeightsModel::CellFont(const TTreeNode& node, int col, TGridFont& font) const
{
    // All cells are bold except an unchecked team's column 1, which is italic.
    font.Style = fsBold;
    if (const TTeam* team = RowTeam(&node)) {
        const bool own = team->UseDefinedFBSRankingWeight();
        switch (col) {
        case 0:
            font.Size = 11;
            font.Color = static_cast<kpl::TColor>(TTeamHelper::Color(team, tcPrimary));
            break;
        case 1:
            font.Size = 10;
            font.Style = own ? fsBold : fsItalic;
            font.Color = own ? rgbRed : rgbGray;
            break;
        default:
            font.Size = 10;
            font.Color = own ? rgbBlack : rgbBlue;
        }
        return;
    }
    font.Size = col == 0 ? 12 : 10;
    font.Color = col == 0 ? rgbBlack : col == 1 ? rgbBlue : rgbNavy;
}

bool TConfTeamWeightsModel::CanEdit(const TTreeNode& node, int col) const
{
    // A team's weight is editable only in column 2 and only while checked; a conference's own
    // weight is editable in column 1.
    if (const TTeam* team = RowTeam(&node))
        return col == 2 && team->UseDefinedFBSRankingWeight();
    return col == 1;
}

void TConfTeamWeightsModel::Edited(TTreeNode& node, int col, const std::string& text)
{
    // Rejects text for cells that are not editable now, e.g. a team's weight after its check was
    // cleared.
    if (!CanEdit(node, col))
        return;
    if (TTeam* team = RowTeam(&node)) {
        // Bad text writes back the team's defined weight. The parent row is refreshed because the
        // conference's average can change.
        team->SetFBSRankingWeight(ParseWeight(text, team->GetDefinedFBSRankingWeight()));
        FTree.NodeChanged(&node);
        FTree.NodeChanged(node.Parent());
    } else {
        auto* conf = node.ObjectAs<TConference>();
        conf->SetFBSRankingWeight(ParseWeight(text, conf->GetFBSRankingWeight()));
        // Every team that takes the conference's weight shows it.
        FTree.NodeChanged(nullptr);
    }
    SetResortDue(true);
}

void TConfTeamWeightsModel::Checked(TTreeNode& node)
{
    if (TTeam* team = RowTeam(&node)) {
        // The tree has already toggled node.Checked; the team follows it.
        team->SetUseDefinedFBSWeight(node.Checked);
        FTree.NodeChanged(&node);
        FTree.NodeChanged(node.Parent());
        SetResortDue(true);
    }
}

TWeightsMenu TConfTeamWeightsModel::Menu(const TTreeNode* focused)
{
    TWeightsMenu m;
    m.Conference = RowConference(focused);
    // With no conference, the captions keep a blank where the name goes, e.g. "Check all  teams".
    const std::string shortName = m.Conference ? m.Conference->GetShortName() : "";
    m.Sort = "Sort " + shortName;
    m.Check = "Check all " + shortName + " teams";
    m.Uncheck = "Uncheck all " + shortName + " teams";
    return m;
}

TTreeNode* TConfTeamWeightsModel::ConferenceNode(const TConference* conf) const
{
    // A linear search of the top-level rows by object pointer; null when the conference has no
    // row.
    for (int i = 0; i < FTree.RootCount(); ++i)
        if (FTree.Root(i)->Object == conf)
            return FTree.Root(i);
    return nullptr;
}

void TConfTeamWeightsModel::SortConference(TConference* conf)
{
    TTreeNode* c = ConferenceNode(conf);
    if (!c)
        return;
    const std::vector<TTeam*> teams = TeamsByWeight(conf);
    // When the team count no longer matches the rows, the whole tree is rebuilt. Otherwise the
    // existing rows are reused in the new order, each taking a team and its check state, and the
    // re-sort flag is left as it was.
    if (static_cast<int>(teams.size()) != c->ChildCount()) {
        DoTree();
        return;
    }
    FTree.BeginUpdate();
    for (int i = 0; i < c->ChildCount(); ++i) {
        TTreeNode* row = c->Child(i);
        row->Object = teams[static_cast<std::size_t>(i)];
        row->Checked = teams[static_cast<std::size_t>(i)]->UseDefinedFBSRankingWeight();
    }
    FTree.EndUpdate();
}

void TConfTeamWeightsModel::CheckConference(TConference* conf, bool value)
{
    if (!conf)
        return;
    // Every team of the conference is updated even if it has no row; all rows are then refreshed
    // because conference averages can change.
    for (TTeam* t : conf->AllMyTeams())
        t->SetUseDefinedFBSWeight(value);
    if (TTreeNode* c = ConferenceNode(conf))
        for (int i = 0; i < c->ChildCount(); ++i)
            c->Child(i)->Checked = value;
    FTree.NodeChanged(nullptr);
    SetResortDue(true);
}

void TConfTeamWeightsModel::CheckAll(bool value)
{
    FTree.BeginUpdate();
    // Only conferences in FConfList are changed, inside a single BeginUpdate and EndUpdate pair.
    for (TConference* conf : FConfList) {
        for (TTeam* t : conf->AllMyTeams())
            t->SetUseDefinedFBSWeight(value);
        if (TTreeNode* c = ConferenceNode(conf))
            for (int i = 0; i < c->ChildCount(); ++i)
                c->Child(i)->Checked = value;
    }
    FTree.EndUpdate();
    SetResortDue(true);
}

void TConfTeamWeightsModel::SetResortDue(bool value)
{
    // The callback fires on every call, even when the value does not change.
    FResortDue = value;
    OnResortChanged();
}

} // namespace zlv
