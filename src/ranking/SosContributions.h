#pragma once
// What each team's game adds to a strength-of-schedule tally, read once per build of the
// season's index and shared by this thread's tally computations (SosTallies.cpp, SosRings.cpp).
// Slots are the places of the index's team games (TTeamEntry::GamesBegin + k).
#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

#include "season/WinLose.h"

namespace zlv {

class TSeasonIndex;

// What one team's game adds to a tally (TWinLossRecord::ProcessZLVGame from the team's side);
// Counts is false when it adds nothing.
struct TSosContribution
{
    long long Losses, Wins, Ties, PF, PA, MoV, WPA, WMoV, WW, WPF, WL;
    bool Counts;
};

// A contribution's nine non-negative fields packed in four words: losses, wins and ties in 21
// bits each; points for and against, weighted points for and against, weighted wins and
// losses in 32 bits each. Margins are the differences of the sums.
struct alignas(16) TSosPacked
{
    std::uint64_t W[4] = {};
    void Add(const TSosPacked& o, std::uint64_t mask)
    {
        for (int i = 0; i < 4; ++i)
            W[i] += o.W[i] & mask;
    }
    // Two words at a time: the sums of many targets at once.
    using TPair = std::uint64_t __attribute__((vector_size(16)));
    void Halves(TPair& low, TPair& high) const
    {
        std::memcpy(&low, W, sizeof low);
        std::memcpy(&high, W + 2, sizeof high);
    }
    void Add(const TPair& low, const TPair& high)
    {
        TPair a, b;
        Halves(a, b);
        a += low;
        b += high;
        std::memcpy(W, &a, sizeof a);
        std::memcpy(W + 2, &b, sizeof b);
    }
};

// A record's fields as plain integers, added with the overflow check of the records.
struct TSosFields
{
    int Losses = 0, Wins = 0, Ties = 0, PF = 0, PA = 0, MoV = 0;
    int WPA = 0, WMoV = 0, WW = 0, WPF = 0, WL = 0;

    static void Add(int& target, long long value)
    {
        const long long sum = static_cast<long long>(target) + value;
        if (sum > INT_MAX || sum < INT_MIN)
            throw EIntOverflow();
        target = static_cast<int>(sum);
    }
    void Store(TWeightedWinLossRecord& r) const;
};

class TSosContributions
{
public:
    struct TSlot
    {
        int Opp;  // the team's opponent; the index's team count stands for none
        int Game; // the index's game count stands for none
    };
    // A slot's game as of the reference date.
    enum : unsigned char
    {
        slCounts = 1, // scored, and adds to a tally
        slStops = 2,  // not scored, its day is past, canceled or postponed
        slWaits = 4,  // not scored, its day is to come
    };

    // Brings the tables up to date with the index: the slots of the games whose entries
    // changed since, or all of them when the index was rebuilt.
    void Refresh(const TSeasonIndex& index);
    // Each slot's contribution, of the index last refreshed (read on first use).
    const std::vector<TSosContribution>& Contributions();
    // The packed sums as a record's fields (they fit: see Packable).
    static void Store(const TSosPacked& sum, TWeightedWinLossRecord& wl);
    // Sums of `terms` contributions stay inside the packed fields and the records' range.
    bool SumsFit(std::uint64_t terms) const
    {
        return terms < (1u << 21) && terms <= static_cast<std::uint64_t>(INT_MAX / MaxStep);
    }

    std::vector<TSosPacked> Packed;
    std::vector<TSlot> Slots;
    std::vector<unsigned char> State;
    long long MaxStep = 1; // the largest value any contribution adds to a field
    bool Packable = false; // every contribution packs
    // Every game of two real teams is once in each of their lists.
    bool Paired = false;
    bool ScoredNotOK = false; // a scored game of two real teams is canceled or postponed

private:
    static bool Read(const TSeasonIndex& index, int team, int k, TSosContribution& c,
                     unsigned char& state);
    static bool Pack(const TSosContribution& c, TSosPacked& into);
    void ReadAll(const TSeasonIndex& index);
    void ReadGames(const TSeasonIndex& index, const std::vector<int>& games);
    // Reads the slot into the tables, counting its flags.
    void ReadSlot(const TSeasonIndex& index, int team, int k);
    void Uncount(size_t slot);

    // By slot: the largest value the contribution adds to a field, whether it does not pack,
    // whether its game is scored but canceled or postponed.
    enum : unsigned char
    {
        sfLoose = 1,
        sfScoredNotOK = 2,
    };
    std::vector<long long> FStep;
    std::vector<unsigned char> FFlags;
    size_t FLooseCount = 0;
    size_t FScoredNotOKCount = 0;

    const TSeasonIndex* FIx = nullptr;
    std::uint64_t FVersion = 0;
    std::uint64_t FLayoutVersion = 0;
    std::vector<int> FChanged;
    std::vector<TSosContribution> Contrib;
    std::uint64_t FContribVersion = 0;
    std::vector<unsigned char> FHeld;
};

// This thread's tables.
TSosContributions& SosContributions();

} // namespace zlv
