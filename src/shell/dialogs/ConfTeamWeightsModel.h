#pragma once
// The conference and team weights editor without its window: the tree of the primary level's
// conferences with their teams, each cell's text, font and editability, the weights typed in,
// the teams' own-weight checks, the pop-up menu's conference commands and whether a re-sort is
// due.

#include "shell/views/TreeModel.h"

#include <string>
#include <vector>

namespace zlv {

class TConference;
class TFBSeason;
class TTeam;

inline constexpr const char* EditConfTeamWeightsSection = "EditConfTeamWeightsDialog";
inline constexpr kpl::TColor WeightsBackground = 0xF2F2F2;

// The kinds of the tree's nodes.
enum TWeightsNodeKind
{
    wnConference = 0,
    wnTeam = 1
};

// The pop-up menu's conference items.
struct TWeightsMenu
{
    TConference* Conference = nullptr; // none: the items are disabled
    std::string Sort;
    std::string Check;
    std::string Uncheck;
};

class TConfTeamWeightsModel : private TTreeCellSource
{
public:
    // Becomes the tree's cell source and sets its columns.
    TConfTeamWeightsModel(TFBSeason& season, TTreeModel& tree);
    // Leaves the tree (which may outlive the model).
    ~TConfTeamWeightsModel() override;
    TConfTeamWeightsModel(const TConfTeamWeightsModel&) = delete;
    TConfTeamWeightsModel& operator=(const TConfTeamWeightsModel&) = delete;

    // "FBS Conferences and Teams", "I-A Conferences and Teams" before 2006.
    static std::string FirstHeader(int year);
    // A typed weight: its integer, the old weight when it is not one.
    static int ParseWeight(const std::string& text, int oldWeight);

    // The conferences of the primary level and its sub-levels.
    const std::vector<TConference*>& Conferences() const { return FConfList; }
    // Empties and rebuilds the tree: conferences by average team weight, each with its teams
    // by weight, every check from its team, everything expanded; no re-sort due.
    void DoTree();
    // Whether some change has not been followed by a sort (the re-sort button).
    bool ResortDue() const { return FResortDue; }

    // The conference a row stands for (a team row: its team's conference).
    static TConference* RowConference(const TTreeNode* node);
    static TTeam* RowTeam(const TTreeNode* node);

    // The pop-up menu for the focused row (none: the conference items are disabled).
    static TWeightsMenu Menu(const TTreeNode* focused);
    // Sorts one conference's teams by weight; its rows take them in the new order (the whole
    // tree is rebuilt when the rows and the teams do not match).
    void SortConference(TConference* conf);
    // Every team of one conference, or of every listed one, takes the flag.
    void CheckConference(TConference* conf, bool value);
    void CheckAll(bool value);

    // Called after every change that makes a re-sort due, and after a sort.
    kpl::THeldSlot<void()> OnResortChanged;

private:
    void CellText(const TTreeNode& node, int col, std::string& text) const override;
    void CellFont(const TTreeNode& node, int col, TGridFont& font) const override;
    void CellBackground(const TTreeNode& node, int col, kpl::TColor& background) const override;
    bool CanEdit(const TTreeNode& node, int col) const override;
    void Edited(TTreeNode& node, int col, const std::string& text) override;
    void Checked(TTreeNode& node) override;
    void AddTeamRows(TTreeNode* confNode, TConference* conf);
    TTreeNode* ConferenceNode(const TConference* conf) const;
    void SetResortDue(bool value);

    TFBSeason& FSeason;
    TTreeModel& FTree;
    std::vector<TConference*> FConfList;
    bool FResortDue = false;
};

} // namespace zlv
