// Reading and writing of the season file's records: items, teams, conferences, games and
// their opponents, polls with their ranked lists. The header and the list order are in
// SeasonFile.cpp.

#include "season/Conference.h"
#include "season/FBStream.h"
#include "season/Game.h"
#include "season/Levels.h"
#include "season/Poll.h"
#include "season/SeasonFile.h"
#include "season/TV.h"
#include "season/Team.h"
#include "season/ZLVItem.h"

#include "kpl/core/kplDate.h"
#include "kpl/core/kplLib.h"

#include <memory>
#include <string>
#include <vector>

namespace zlv {

namespace {

// Smallest sizes of records in any version: a bound on list counts against the bytes left.
constexpr std::size_t MinTeamConfBytes = 8;
constexpr std::size_t MinGameBytes = 8;
constexpr std::size_t MinRankedListBytes = 4;
constexpr std::size_t MinRankedTeamBytes = 6;
constexpr std::size_t MinStringBytes = 2;

const char* const NoneID = "xxx";

// Gives NoneID for a null team or an empty ID and the team's ID otherwise, so the written
// reference field is never empty.
std::string TeamIdOrNone(const TTeam* team)
{
    if (team == nullptr || team->UniqueID().empty())
        return NoneID;
    return team->UniqueID();
}

// The picture's bare file name for writing.
std::string PictureName(const std::string& graphic)
{
    // The folder part is dropped on writing; PicturePath joins the stored name to a folder from
    // the stream context on reading.
    return kpl::SafeFileName(kpl::ExtractFileName(graphic));
}

// The picture path for a name read from a file: reduced to a bare name, joined to its folder.
std::string PicturePath(const std::string& folder, const std::string& storedName)
{
    // The stored name goes through SafeFileName again on reading, so the path is always the given
    // folder plus a bare name.
    const std::string name = kpl::SafeFileName(storedName);
    // An empty name gives an empty path (no picture) rather than the folder alone.
    if (name.empty())
        return std::string();
    return folder + name;
}

// Any negative stored score becomes -1, for example -7 gives -1 and 0 stays 0.
// TOpponent::SaveToStream writes scores by the same rule.
std::int32_t ScoreAsRead(std::int32_t score)
{
    return score < 0 ? -1 : score;
}

// Files of version 2 or lower number the types in their own way: 1 is a bowl, 2 a conference
// championship, 3 pre-season, and anything else regular. Later files store the enum value itself,
// and an out-of-range value such as GameTypeCount reads as gtRegular.
TGameType GameTypeAsRead(std::int32_t stored, int version)
{
    if (version <= 2) {
        switch (stored) {
        case 1:
            return gtBowl;
        case 2:
            return gtConfChamp;
        case 3:
            return gtPreSeason;
        default:
            return gtRegular;
        }
    }
    if (stored < 0 || stored >= GameTypeCount)
        return gtRegular;
    return static_cast<TGameType>(stored);
}

TGameState GameStateAsRead(std::int32_t stored)
{
    // An out-of-range stored state reads as gsOK.
    if (stored < 0 || stored >= GameStateCount)
        return gsOK;
    return static_cast<TGameState>(stored);
}

// Gives items read without an ID a fresh one (suffix from the file's year), once the whole
// list is read so the look-ups see every stored ID.
template <class List, class T>
void AssignMissingIds(List& list, const std::vector<T*>& missing, int year)
{
    if (missing.empty())
        return;
    char suffix[8];
    // The suffix is the year's last two digits, kept non-negative: year 2023 gives "_23" and year
    // -5 gives "_95". The buffer holds '_', two digits and the terminator.
    std::snprintf(suffix, sizeof suffix, "_%02d", ((year % 100) + 100) % 100);
    for (T* item : missing) {
        std::string id;
        // Candidates are drawn until the list's UidIsNotUsed accepts one.
        do
            id = RandomUniqueIdCandidate(suffix);
        while (!list.UidIsNotUsed(id));
        item->SetUniqueID(id);
    }
}

} // namespace

// ---- item part ----

void TZLVItem::SaveToStream(TFBStream& s) const
{
    // The notes follow the ID, and ReadFromStream reads them only from version 8 on.
    s.WriteString(FUniqueID);
    s.WriteString(Notes());
}

void TZLVItem::ReadFromStream(TFBStream& s)
{
    // IDs are lower-cased on reading, and so are the ID references read by teams, opponents, games
    // and ranked teams.
    FUniqueID = kpl::LowerCase(s.ReadString());
    if (s.FileVersion() >= 8)
        SetNotes(s.ReadString());
}

// ---- team/conference part ----

void TTeamConfBase::SaveToStream(TFBStream& s) const
{
    // Written in the order that the version-7-and-later branch of ReadFromStream reads.
    TZLVItem::SaveToStream(s);
    s.WriteString(FName);
    s.WriteString(FSortStr);
    s.WriteString(FShortName);
    s.WriteInteger(FFBSRankingWeight);
}

void TTeamConfBase::ReadFromStream(TFBStream& s)
{
    // From version 7 on, a record starts with the item part. Older records start with a tag
    // integer, with the ID after the sort string and the short name only from version 5. The
    // ranking weight is stored from version 8.
    const int v = s.FileVersion();
    if (v >= 7) {
        TZLVItem::ReadFromStream(s);
        SetName(kpl::StripControlChars(s.ReadString()));
        SetSortStr(kpl::StripControlChars(s.ReadString()));
        FShortName = kpl::StripControlChars(s.ReadString());
        if (v >= 8)
            FFBSRankingWeight = s.ReadInteger();
    } else {
        SetTag(s.ReadInteger());
        SetName(kpl::StripControlChars(s.ReadString()));
        SetSortStr(kpl::StripControlChars(s.ReadString()));
        if (v < 2)
            s.ReadString(); // the old picture path; the picture name at the record's end wins
        SetUniqueID(kpl::LowerCase(s.ReadString()));
        if (v >= 5)
            FShortName = kpl::StripControlChars(s.ReadString());
    }
    // Called on both branches, once every name field has been set.
    ForgetInitials();
}

// ---- conference ----

void TConference::SaveToStream(TFBStream& s) const
{
    TTeamConfBase::SaveToStream(s);
    s.WriteString(FLongName);
    s.WriteBoolean(FIsIndependent);
    // The linked level's ID is written when there is a level whose ID is defined; otherwise the ID
    // read from the file is written back unchanged.
    std::int32_t levelId = FLevelID;
    if (FLevel != nullptr && FLevel->ID() != UndefinedLevelID)
        levelId = FLevel->ID();
    s.WriteInteger(levelId);
    // The division names are written as a count followed by the names; ReadFromStream reads them
    // back with ReadCount.
    s.WriteInteger(static_cast<std::int32_t>(FAllDivisionNames.size()));
    for (const auto& name : FAllDivisionNames)
        s.WriteString(name);
    s.WriteBoolean(FMajorTeamFlag);
    s.WriteString(PictureName(Graphic()));
}

void TConference::ReadFromStream(TFBStream& s)
{
    TTeamConfBase::ReadFromStream(s);
    FLongName = kpl::StripControlChars(s.ReadString());
    FIsIndependent = s.ReadBoolean();
    FLevelID = s.ReadInteger();
    // ReadCount checks the count against the bytes left, taking each name to need at least
    // MinStringBytes, so the reserve below uses a bounded count.
    const std::int32_t d = s.ReadCount(MinStringBytes);
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(d));
    for (std::int32_t i = 0; i < d; ++i)
        names.push_back(kpl::StripControlChars(s.ReadString()));
    SetDivisionNames(names);
    SetMajorTeamFlag(s.ReadBoolean());
    // The stored bare name is joined to the conference picture folder from the stream context.
    SetGraphic(PicturePath(s.Context().ConfPictureDir, s.ReadString()));
}

void TConferenceList::ReadFromStream(TFBStream& s)
{
    const std::int32_t n = s.ReadCount(MinTeamConfBytes);
    std::vector<TConference*> missing;
    for (std::int32_t i = 0; i < n; ++i) {
        auto conf = std::make_unique<TConference>();
        conf->ReadFromStream(s);
        // AddItem takes ownership and returns the pointer the list keeps, which is used from here
        // on because conf has been moved.
        TConference* p = AddItem(std::move(conf));
        if (p->UniqueID().empty())
            missing.push_back(p);
    }
    // The IDs are assigned only after the whole list is read.
    AssignMissingIds(*this, missing, s.Context().Year);
}

// ---- team ----

void TTeam::SaveToStream(TFBStream& s) const
{
    TTeamConfBase::SaveToStream(s);
    s.WriteString(FNickname);
    // Only the two stored colours are written, each as an integer.
    s.WriteInteger(static_cast<std::int32_t>(StoredColors(0)));
    s.WriteInteger(static_cast<std::int32_t>(StoredColors(1)));
    s.WriteString(FCity);
    // The conference is written as its ID, or as NoneID when there is no conference or it has an
    // empty ID.
    if (FConference != nullptr && !FConference->UniqueID().empty())
        s.WriteString(FConference->UniqueID());
    else
        s.WriteString(NoneID);
    s.WriteInteger(FDivision);
    s.WriteBoolean(FMajorTeamFlag);
    s.WriteString(PictureName(Graphic()));
    s.WriteBoolean(FUseDefinedFBSRankingWeight);
    s.WriteBoolean(FNotEligibleForConfChamp);
    s.WriteBoolean(FNotEligibleForZLVRanking);
    s.WriteBoolean(FNotEligibleForBowlGame);
}

void TTeam::ReadFromStream(TFBStream& s)
{
    const int v = s.FileVersion();
    TTeamConfBase::ReadFromStream(s);
    FNickname = kpl::StripControlChars(s.ReadString());
    SetColors(0, static_cast<TColor>(s.ReadInteger()));
    SetColors(1, static_cast<TColor>(s.ReadInteger()));
    FCity = kpl::StripControlChars(s.ReadString());
    // Before version 7 the conference reference is an integer; from version 7 on it is a
    // lower-case ID string. Either way it is only stored through SetIoInt or SetIoStr here and is
    // not linked.
    if (v < 7)
        SetIoInt(s.ReadInteger());
    else
        SetIoStr(kpl::LowerCase(s.ReadString()));
    FDivision = s.ReadInteger();
    SetMajorTeamFlag(s.ReadBoolean());
    SetGraphic(PicturePath(s.Context().TeamPictureDir, s.ReadString()));
    // Flags missing from older files (the weight flag before version 8, the eligibility flags
    // before version 11) keep the values the team was constructed with.
    if (v >= 8)
        FUseDefinedFBSRankingWeight = s.ReadBoolean();
    if (v >= 11) {
        FNotEligibleForConfChamp = s.ReadBoolean();
        FNotEligibleForZLVRanking = s.ReadBoolean();
        FNotEligibleForBowlGame = s.ReadBoolean();
    }
}

void TTeamList::ReadFromStream(TFBStream& s)
{
    const std::int32_t n = s.ReadCount(MinTeamConfBytes);
    std::vector<TTeam*> missing;
    for (std::int32_t i = 0; i < n; ++i) {
        auto team = std::make_unique<TTeam>();
        team->ReadFromStream(s);
        TTeam* p = AddItem(std::move(team));
        if (p->UniqueID().empty())
            missing.push_back(p);
    }
    AssignMissingIds(*this, missing, s.Context().Year);
}

// ---- games ----

void TOpponent::SaveToStream(TFBStream& s) const
{
    // The score uses the same rule as ScoreAsRead: any negative value is written as -1.
    s.WriteString(TeamIdOrNone(FTeam));
    s.WriteInteger(FScore < 0 ? -1 : FScore);
}

void TOpponent::ReadFromStream(TFBStream& s)
{
    // Same version rule as the team's conference reference: an integer before version 7, a
    // lower-case ID string from version 7 on.
    if (s.FileVersion() < 7)
        SetIoInt(s.ReadInteger());
    else
        SetIoStr(kpl::LowerCase(s.ReadString()));
    FScore = ScoreAsRead(s.ReadInteger());
}

void TGame::SaveToStream(TFBStream& s) const
{
    TZLVItem::SaveToStream(s);
    s.WriteDate(FGameDate);
    s.WriteDate(FGameTime);
    s.WriteBoolean(FIsNeutralSite);
    s.WriteBoolean(FNonConferenceGame);
    s.WriteInteger(FGameType);
    s.WriteString(FTitle);
    s.WriteInteger(FGameState);
    // The linked TV's ID is written when there is one; otherwise FUnlinkedTVID is written back.
    s.WriteString(FTV != nullptr ? FTV->UniqueID() : FUnlinkedTVID);
    FVTObj->SaveToStream(s);
    FHTObj->SaveToStream(s);
}

void TGame::ReadFromStream(TFBStream& s)
{
    const int v = s.FileVersion();
    TZLVItem::ReadFromStream(s);
    // Layout before version 4: both team references as integers, one date-time, the neutral flag,
    // an ignored boolean, both scores, the type and the title. There is no state, notes or TV
    // reference.
    if (v < 4) {
        FVTObj->SetIoInt(s.ReadInteger());
        FHTObj->SetIoInt(s.ReadInteger());
        // One date-time per game in these files: its day is the game day, its time of day
        // (when there is one) the kick-off.
        const TDateTime when = s.ReadDate();
        // For example, a value with a fractional part gives its date plus a kick-off time. When
        // TimeOf gives 0 the kick-off becomes -1. A negative value gives date 0 and kick-off -1.
        FGameDate = when < 0 ? 0 : kpl::DateOf(when);
        const TDateTime time = when < 0 ? 0 : kpl::TimeOf(when);
        FGameTime = time > 0 ? time : -1;
        FIsNeutralSite = s.ReadBoolean();
        // Read only to keep the stream position; the value is dropped.
        s.ReadBoolean();
        FVTObj->SetScore(ScoreAsRead(s.ReadInteger()));
        FHTObj->SetScore(ScoreAsRead(s.ReadInteger()));
        FGameType = GameTypeAsRead(s.ReadInteger(), v);
        FTitle = s.ReadString();
        // Files without the flag set it by comparing the game's ID with a fixed string.
        FNonConferenceGame = UniqueID() == "11_q1n";
        return;
    }
    // From version 4 on, the date and the kick-off are stored as separate values.
    FGameDate = s.ReadDate();
    FGameTime = s.ReadDate();
    FIsNeutralSite = s.ReadBoolean();
    if (v >= 10)
        FNonConferenceGame = s.ReadBoolean();
    else
        FNonConferenceGame = UniqueID() == "11_q1n";
    FGameType = GameTypeAsRead(s.ReadInteger(), v);
    FTitle = s.ReadString();
    // Versions 4 to 6 keep the opponents right after the title, while version 7 and later keep
    // them after the TV reference. Each version reads them exactly once.
    if (v < 7) {
        FVTObj->ReadFromStream(s);
        FHTObj->ReadFromStream(s);
    }
    if (v >= 5)
        FGameState = GameStateAsRead(s.ReadInteger());
    // Notes are stored here in versions 5 to 7 and in the item part from version 8 on, so each
    // version has at most one place for them (none before version 5).
    if (v >= 5 && v <= 7)
        SetNotes(s.ReadString());
    if (v >= 7) {
        // The TV reference is kept as a lower-case ID through SetIoStr.
        SetIoStr(kpl::LowerCase(s.ReadString()));
        FVTObj->ReadFromStream(s);
        FHTObj->ReadFromStream(s);
    }
}

void TGameList::ReadFromStream(TFBStream& s)
{
    // Games missing an ID get one only after the whole list is read, as with teams and
    // conferences.
    const std::int32_t n = s.ReadCount(MinGameBytes);
    std::vector<TGame*> missing;
    for (std::int32_t i = 0; i < n; ++i) {
        auto game = std::make_unique<TGame>();
        game->ReadFromStream(s);
        TGame* p = Add(std::move(game), false);
        if (p->UniqueID().empty())
            missing.push_back(p);
    }
    AssignMissingIds(*this, missing, s.Context().Year);
}

// ---- polls ----

void TRankedTeam::SaveToStream(TFBStream& s) const
{
    // The rank and points follow the team reference, in the order TRankedTeam::ReadFromStream
    // reads them.
    s.WriteString(TeamIdOrNone(FTeam));
    s.WriteInteger(FRank);
    s.WriteFloat(FPoints);
}

void TRankedTeam::ReadFromStream(TFBStream& s)
{
    if (s.FileVersion() < 7)
        SetIoInt(s.ReadInteger());
    else
        SetIoStr(kpl::LowerCase(s.ReadString()));
    FRank = s.ReadInteger();
    FPoints = s.ReadFloat();
}

void TRankedList::ReadFromStream(TFBStream& s)
{
    // A ranked list is stored as its date, a count and the entries. Each entry is constructed with
    // this list.
    FRankDate = s.ReadDate();
    const std::int32_t n = s.ReadCount(MinRankedTeamBytes);
    for (std::int32_t i = 0; i < n; ++i) {
        auto entry = std::make_unique<TRankedTeam>(this);
        entry->ReadFromStream(s);
        Add(std::move(entry));
    }
    // Called once after every entry has been added, not once per entry.
    InvalidateLookup();
}

// Reads the part of a poll that follows the poll type: the ascending flag, then a counted run of
// ranked lists, each constructed with the poll.
void ReadPollBody(TPoll& poll, TFBStream& s)
{
    poll.SetAscending(s.ReadBoolean());
    const std::int32_t n = s.ReadCount(MinRankedListBytes);
    for (std::int32_t i = 0; i < n; ++i) {
        auto list = std::make_unique<TRankedList>(&poll);
        list->ReadFromStream(s);
        poll.AddItem(std::move(list));
    }
}

void TPoll::ReadFromStream(TFBStream& s)
{
    const std::int32_t type = s.ReadInteger();
    // An out-of-range stored type reads as ptAP.
    FPollType = (type >= 0 && type < PollTypeCount) ? static_cast<TPollType>(type) : ptAP;
    ReadPollBody(*this, s);
}

void TPoll::SaveToStream(TFBStream& s) const
{
    // Each ranked list's date, count and entries are written inline here, in the order
    // TRankedList::ReadFromStream reads them.
    s.WriteInteger(FPollType);
    s.WriteBoolean(FAscending);
    s.WriteInteger(Count());
    for (const TRankedList* list : *this) {
        s.WriteDate(list->RankDate());
        s.WriteInteger(list->Count());
        for (const TRankedTeam* entry : *list)
            entry->SaveToStream(s);
    }
}

void TPollList::SaveToStream(TFBStream& s) const
{
    // The poll count comes first, then each poll with its type.
    s.WriteInteger(Count());
    for (const TPoll* poll : *this)
        poll->SaveToStream(s);
}

} // namespace zlv
