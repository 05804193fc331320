/*
 * Keeps a conference's level, names, divisions and member teams, calling Changed for what caches
 * read and Edited for the long name. Division names and division team lists are kept apart:
 * NumberOfDivisions counts names, while lookups also check the index against the lists, which can
 * outnumber the names after SetNumberOfDivisions.
 */
#include "season/Conference.h"

#include <algorithm>
#include <stdexcept>

#include "kpl/core/kplLib.h"
#include "season/Levels.h"
#include "season/Season.h"
#include "season/SortBase.h"

namespace zlv {

TConference::TConference() = default;

TConference::~TConference() = default;

void TConference::SetLevel(TLevel* level)
{
    // A null level clears the link but keeps the old FLevelID.
    FLevel = level;
    Changed();
    if (level)
        FLevelID = level->ID();
}

std::string TConference::GetLongName() const
{
    // The trim only decides the fallback; a non-blank long name comes back untrimmed.
    return kpl::Trim(FLongName).empty() ? Name() : FLongName;
}

std::string TConference::NameAndLongGame() const
{
    if (FLongName.empty())
        return Name();
    return Name() + " - " + FLongName;
}

void TConference::MakeDivisionLists(int n)
{
    // Each list takes the same false argument as FAllMyTeams, and every existing division
    // membership is dropped.
    FDivisionTeams.clear();
    for (int i = 0; i < n; ++i)
        FDivisionTeams.push_back(std::make_unique<TTeamList>(false));
}

void TConference::SetNumberOfDivisions(int n)
{
    // Any other count is ignored without Changed. The names are emptied while n lists are made, so
    // NumberOfDivisions is 0 until AddDivision supplies names; AddDivision reuses those lists and
    // appends one only once the names outnumber them.
    if (n != 0 && n != 2 && n != 3 && n != 4)
        return;
    FAllDivisionNames.clear();
    MakeDivisionLists(n);
    Changed();
}

void TConference::AddDivision(const std::string& name)
{
    FAllDivisionNames.push_back(name);
    Changed();
    while (FDivisionTeams.size() < FAllDivisionNames.size())
        FDivisionTeams.push_back(std::make_unique<TTeamList>(false));
}

void TConference::CopyDivisionNames(const TConference& source)
{
    SetDivisionNames(source.FAllDivisionNames);
}

void TConference::SetDivisionNames(const std::vector<std::string>& names)
{
    FAllDivisionNames = names;
    Changed();
    // The division lists are remade empty, so teams stay in FAllMyTeams but leave every division
    // until added again.
    MakeDivisionLists(static_cast<int>(names.size()));
}

std::string TConference::GetDivisionName(int i) const
{
    if (i < 0 || i >= NumberOfDivisions())
        return "";
    return FAllDivisionNames[static_cast<std::size_t>(i)];
}

void TConference::AddTeam(TTeam* team)
{
    if (!team)
        return;
    Changed();
    FAllMyTeams.AddItem(team);
    const int d = team->Division();
    // A team always joins FAllMyTeams, but joins a division list only when its Division index is
    // valid for both the names and the lists.
    if (HasDivisions() && d >= 0 && d < NumberOfDivisions() &&
        d < static_cast<int>(FDivisionTeams.size()))
        FDivisionTeams[static_cast<std::size_t>(d)]->AddItem(team);
}

void TConference::RemoveTeam(TTeam* team)
{
    Changed();
    FAllMyTeams.Remove(team);
    for (auto& list : FDivisionTeams)
        list->Remove(team);
}

void TConference::ClearAllTeams()
{
    Changed();
    FAllMyTeams.Clear();
    // One list per name, so lists made beyond the names are dropped.
    MakeDivisionLists(NumberOfDivisions());
}

TTeam* TConference::GetDivisionTeam(int d, int i) const
{
    if (d < 0 || d >= NumberOfDivisions() || d >= static_cast<int>(FDivisionTeams.size()))
        return nullptr;
    return FDivisionTeams[static_cast<std::size_t>(d)]->GetTeam(i);
}

TTeamList* TConference::GetDivisionTeams(int d) const
{
    // The names are checked first, so with no names this returns null even when lists exist.
    if (!HasDivisions())
        return nullptr;
    if (d < 0 || d >= static_cast<int>(FDivisionTeams.size()))
        throw std::out_of_range("Range check error: division index " + std::to_string(d));
    return FDivisionTeams[static_cast<std::size_t>(d)].get();
}

int TConference::NumberInDivision(int d) const
{
    if (d < 0 || d >= static_cast<int>(FDivisionTeams.size()))
        return 0;
    return FDivisionTeams[static_cast<std::size_t>(d)]->Count();
}

int TConference::NumberOfMajorTeams() const
{
    int n = 0;
    for (const TTeam* team : FAllMyTeams)
        if (team->GetIsMajorTeam())
            ++n;
    return n;
}

bool TConference::IsPossibleMajorConference() const
{
    return FLevel && FLevel->Priority() == 1 && !FIsIndependent;
}

void TConference::SetMajorConference(bool value)
{
    if (IsPossibleMajorConference())
        FMajorTeamFlag = value;
    // Changed is called even when the flag is not stored.
    Changed();
}

void TConference::SetFBSRankingWeight(std::int32_t value)
{
    // The level rule applies on both store and read, so a read reflects a later level change.
    FFBSRankingWeight = WeightAtLevel(FLevel, value);
    Changed();
}

std::int32_t TConference::GetFBSRankingWeight() const
{
    return WeightAtLevel(FLevel, FFBSRankingWeight);
}

bool TConferenceList::GetConferenceWithUniqueId(const std::string& id, TConference*& found,
                                                bool sortFirst)
{
    found = GetItemWithUniqueID(id, sortFirst);
    return found != nullptr;
}

TConference* TConferenceList::CreateNewConference(TLevel* level)
{
    auto conference = std::make_unique<TConference>();
    conference->SetLevel(level);
    // SetLevel keeps the old ID for a null level, so the ID is set to 0 here in that case.
    conference->SetLevelID(level ? level->ID() : 0);
    TConference* c = conference.get();
    // The raw pointer and the unique ID are taken before ownership moves into the list.
    AssignUniqueId(c);
    AddItem(std::move(conference));
    return c;
}

void TConferenceList::SortByLevel()
{
    Sort(CompareConferenceLevel);
}

void TConferenceList::SortByMajorTeam()
{
    Sort(CompareConferenceMajorTeam);
}

} // namespace zlv
