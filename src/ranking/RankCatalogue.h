#pragma once
#include "ranking/RankTypes.h"

namespace zlv {

// The class that computes a catalogue method's values.
enum class TRankMethodKind
{
    WinLoss,
    Weighted,
    Sos,
    Opponents,
    OpponentsOpponents,
    WinStreak,
    VoterPoll
};

// The poll a catalogue method is tied to (Voter = any voter poll: the empty set).
enum class TCatPoll
{
    None,
    Voter,
    AP,
    Coaches,
    Harris
};

// One group of the catalogue's tree; Parent is the index of the enclosing group, -1 for the root.
struct TRankCatalogueGroup
{
    int Parent;
    const char* Title;
};

// One row of the catalogue, in tree order.
struct TRankCatalogueEntry
{
    int MIdx;
    int Group;
    TRankMethodKind Kind;
    const char* DisplayName;
    const char* Name;
    const char* ShortName;
    TRMType RMType;
    TOppType OppType;
    const char* Flags; // G = AtGameDate, M = UsesMovLimit, P = UsesPollLimit
    TCatPoll Poll;
    bool ExcludedPro;
    bool Major;
    bool Sos;
};

constexpr int RankCatalogueGroupCount = 23;
constexpr int RankCatalogueCount = 89;
constexpr int RankCatalogueMajorGroup = 1;
constexpr int RankCatalogueWeightedGroup = 2;

extern const TRankCatalogueGroup RankCatalogueGroups[RankCatalogueGroupCount];
extern const TRankCatalogueEntry RankCatalogue[RankCatalogueCount];

} // namespace zlv
