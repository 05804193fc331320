/*
 * Implements three win/loss records. The base record counts wins, losses, ties and points. One
 * subclass can project unplayed games as wins or losses for bowl eligibility. The other also
 * weights each result by ranking weights. Every counter grows through CheckedAdd, which throws
 * EIntOverflow instead of wrapping a 32-bit int. The subclasses' AssignRecord and AddRecord reject
 * a source of another class before changing anything. AddRecord sums into a copy, so a failing sum
 * leaves the record unchanged.
 */
#include "season/WinLose.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <stdexcept>
#include <typeinfo>

#include "kpl/core/kplFormat.h"
#include "season/Game.h"
#include "season/Levels.h"
#include "season/Preferences.h"
#include "season/Season.h"
#include "season/Team.h"

namespace zlv {

namespace {

std::string WinsLossesText(int wins, int losses, int ties, bool pad)
{
    // Summed in long long so large counts cannot wrap; no games, or a non-positive total, gives
    // empty text.
    if (wins + static_cast<long long>(losses) + ties <= 0)
        return "";
    const std::string w = std::to_string(wins);
    const std::string l = std::to_string(losses);
    std::string text = w + "-" + l;
    // With ties the text is "w-l-t" and is never padded.
    if (ties > 0)
        return text + "-" + std::to_string(ties);
    // Padding evens the text around the dash: 9 wins and 10 losses give " 9-10", and 10 wins and 9
    // losses give "10-9 ".
    if (pad) {
        if (w.size() < l.size())
            text = std::string(l.size() - w.size(), ' ') + text;
        else if (w.size() > l.size())
            text += std::string(w.size() - l.size(), ' ');
    }
    return text;
}

} // namespace

// ---------------------------------------------------------------- TWinLossRecord

void TWinLossRecord::ThrowOverflow()
{
    throw EIntOverflow();
}

void TWinLossRecord::Clear()
{
    FLosses = FWins = FTies = 0;
    FPointsFor = FPointsAgainst = FMarginOfVictory = 0;
}

void TWinLossRecord::ProcessGame(const TGame* game, const TTeam* team, int capMoV)
{
    if (!game || !team || !game->HasScores())
        return;
    CountScoredGame(game, team, capMoV);
}

void TWinLossRecord::CountScoredGame(const TGame* game, const TTeam* team, int capMoV)
{
    // MyScore raises for a team in neither role before anything is counted.
    CountScores(game->MyScore(team), game->TheirScore(team), capMoV);
}

bool TWinLossRecord::IsWinningRecord() const
{
    return FWins > FLosses;
}

bool TWinLossRecord::IsLosingRecord() const
{
    return FWins < FLosses;
}

void TWinLossRecord::AssignRecord(const TWinLossRecord& source)
{
    FLosses = source.FLosses;
    FWins = source.FWins;
    FTies = source.FTies;
    FPointsFor = source.FPointsFor;
    FPointsAgainst = source.FPointsAgainst;
    FMarginOfVictory = source.FMarginOfVictory;
}

void TWinLossRecord::AddRecord(const TWinLossRecord& source)
{
    // Add into a copy first so that an overflow leaves this record as it was.
    TWinLossRecord r(*this);
    CheckedAdd(r.FLosses, source.FLosses);
    CheckedAdd(r.FWins, source.FWins);
    CheckedAdd(r.FTies, source.FTies);
    CheckedAdd(r.FPointsFor, source.FPointsFor);
    CheckedAdd(r.FPointsAgainst, source.FPointsAgainst);
    CheckedAdd(r.FMarginOfVictory, source.FMarginOfVictory);
    // Qualified so that a subclass override, which would reject this plain TWinLossRecord copy
    // with EInvalidCast, is not dispatched. Only the base counters are written.
    TWinLossRecord::AssignRecord(r);
}

int TWinLossRecord::NumberOfGames() const
{
    // Summed in long long and range-checked before narrowing to int.
    const long long n = static_cast<long long>(FWins) + FLosses + FTies;
    if (n > INT_MAX || n < INT_MIN)
        throw EIntOverflow();
    return static_cast<int>(n);
}

int TWinLossRecord::NumberOverOrUnder500() const
{
    // For example, 7 wins and 3 losses give 4, and 3 wins and 7 losses give -4.
    const long long n = static_cast<long long>(FWins) - FLosses;
    if (n > INT_MAX || n < INT_MIN)
        throw EIntOverflow();
    return static_cast<int>(n);
}

double TWinLossRecord::Percentage() const
{
    const int n = NumberOfGames();
    if (n <= 0)
        return 0;
    // A tie counts half a win: 7-3-2 gives (7 + 1) / 12, about 0.667.
    return (FWins + FTies / 2.0) / n;
}

std::string TWinLossRecord::PercentageAsText() const
{
    // Without games the text is empty rather than a formatted zero.
    if (NumberOfGames() <= 0)
        return "";
    return kpl::FormatFloat("#.000", Percentage());
}

std::string TWinLossRecord::WinsAndLossesAsText(bool pad) const
{
    return WinsLossesText(FWins, FLosses, FTies, pad);
}

std::string TWinLossRecord::PointsForAndAgainstAsText() const
{
    if (NumberOfGames() <= 0)
        return "";
    return std::to_string(FPointsFor) + "-" + std::to_string(FPointsAgainst);
}

double TWinLossRecord::AverageMarginOfVictory() const
{
    const int n = NumberOfGames();
    // These averages are 0 when there are no games.
    return n <= 0 ? 0.0 : static_cast<double>(FMarginOfVictory) / n;
}

double TWinLossRecord::AveragePointsFor() const
{
    const int n = NumberOfGames();
    return n <= 0 ? 0.0 : static_cast<double>(FPointsFor) / n;
}

double TWinLossRecord::AveragePointsAgainst() const
{
    const int n = NumberOfGames();
    return n <= 0 ? 0.0 : static_cast<double>(FPointsAgainst) / n;
}

std::string TWinLossRecord::AverageMarginOfVictoryAsText() const
{
    return kpl::FormatFloat("##0.00", AverageMarginOfVictory());
}

int TWinLossRecord::ProcessZLVGame(const TGame* game, const TTeam* team)
{
    // Without a current season the data is treated as college data.
    return ProcessZLVGame(game, team, !FBS || FBS->DatafileType == dtCollege);
}

int TWinLossRecord::ProcessZLVGame(const TGame* game, const TTeam* team, bool collegeData)
{
    int code = 0;
    // Only wins of college data are screened. With team priority 2, the result is code 1 and
    // nothing is counted. Losses, ties and every non-college game are counted.
    if (collegeData && game && team && game->IWin(team)) {
        if (LevelPriority(team) != 1)
            code = 1;
        else if (LevelPriority(game->MyOpponent(team)) != 1)
            code = 2;
    }
    if (code == 0)
        ProcessGame(game, team, 0);
    return code;
}

// ---------------------------------------------------------------- TBowlEligibleWinLossRecord

void TBowlEligibleWinLossRecord::Clear()
{
    TWinLossRecord::Clear();
    FWins1A = FWinsNot1A = FSch1A = 0;
}

bool TBowlEligibleWinLossRecord::IsWinningRecord() const
{
    // An even 6-6 record also counts as winning, besides having more wins than losses.
    return Wins() > Losses() || (Wins() == 6 && Losses() == 6);
}

void TBowlEligibleWinLossRecord::AssignRecord(const TWinLossRecord& source)
{
    // The class check comes before any field is copied.
    const auto* src = dynamic_cast<const TBowlEligibleWinLossRecord*>(&source);
    if (!src)
        throw EInvalidCast();
    TWinLossRecord::AssignRecord(source);
    FWins1A = src->FWins1A;
    FWinsNot1A = src->FWinsNot1A;
    FSch1A = src->FSch1A;
}

void TBowlEligibleWinLossRecord::AddRecord(const TWinLossRecord& source)
{
    if (!dynamic_cast<const TBowlEligibleWinLossRecord*>(&source))
        throw EInvalidCast();
    // Only the base counters are added; Wins1A, WinsNot1A and Sch1A keep their own values.
    TWinLossRecord::AddRecord(source);
}

void TBowlEligibleWinLossRecord::ProcessBEGame(const TGame* game, const TTeam* team, int state)
{
    if (!game || !team || !BEGameTypes.Contains(game->GameType()))
        return;
    // Canceled and postponed games and games against no real opponent are neither projected
    // nor counted.
    if (game->GameState() != gsOK || !game->HasOpponents())
        return;
    // The game as projected, without a copy of it: a game not played by the original
    // reference date becomes a win (state above 0) or a loss (below 0) of the team.
    const bool home = game->IsHomeTeam(team);
    // A team that is home is never also tested as the visitor.
    const bool visitor = !home && game->IsVisitor(team);
    const double ref = zlv::RefDate();
    std::int32_t homeScore = game->HomeScore();
    std::int32_t visitorScore = game->VisitorScore();
    const double day = game->GameDate();
    // Projects a game dated after OrgRefDate whether or not it has scores. A game on OrgRefDate
    // itself is projected only when it has no scores at the reference date.
    if (state != 0 && day >= FOrgRefDate && (day != FOrgRefDate || !game->HasScores(ref))) {
        // The team gets 1 for a projected win and 0 for a loss, and the opponent the other value.
        // For example, state 1 with the team at home gives 1-0.
        const std::int32_t mine = state < 0 ? 0 : 1;
        if (home) {
            homeScore = mine;
            visitorScore = 1 - mine;
        } else if (visitor) {
            visitorScore = mine;
            homeScore = 1 - mine;
        }
    }
    // Whether the game counts is judged on the scores as possibly projected, at the reference
    // date.
    const bool scored = game->HasScoresWith(homeScore, visitorScore, ref);
    if (scored) {
        if (!home && !visitor)
            throw std::logic_error("TGame.MyScore");
        const std::int32_t my = home ? homeScore : visitorScore;
        const std::int32_t their = home ? visitorScore : homeScore;
        CountScores(my, their, 0);
        // A win over a priority-1 opponent adds to Wins1A. Other wins raise WinsNot1A to at most
        // 1, so two such wins still leave it at 1.
        if (my > their) {
            if (LevelPriority(game->MyOpponent(team)) == 1)
                CheckedAdd(FWins1A, 1);
            else if (FWinsNot1A < 1)
                CheckedAdd(FWinsNot1A, 1);
            // Losses and ties of scored games fall through, but the !scored test below adds
            // nothing for them.
            return;
        }
    }
    // With real results only, each unscored game against a priority-1 opponent from OrgRefDate on
    // adds to Sch1A.
    if (state == 0 && day >= FOrgRefDate && !scored && LevelPriority(game->MyOpponent(team)) == 1)
        CheckedAdd(FSch1A, 1);
}

// ---------------------------------------------------------------- TWeightedWinLossRecord

void TWeightedWinLossRecord::Clear()
{
    TWinLossRecord::Clear();
    FWeightedPointsAgainst = FWeightedMarginOfVictory = FWeightedWins = 0;
    FWeightedPointsFor = FWeightedLosses = FWeightedTies = 0;
}

void TWeightedWinLossRecord::ProcessGame(const TGame* game, const TTeam* team, int capMoV)
{
    if (!game || !team || !game->HasScores())
        return;
    CountScoredGame(game, team, capMoV);
    const TTeam* opp = game->MyOpponent(team);
    // The opponent's ranking weight; 0 when there is no opponent.
    const long long w = opp ? opp->GetFBSRankingWeight() : 0;
    const int myScore = game->MyScore(team);
    const int theirScore = game->TheirScore(team);
    // A win adds the weight and a loss adds 101 minus it. For a tie with weight 40, wins gain 20
    // and losses gain max(30, 1) = 30.
    if (myScore > theirScore)
        CheckedAdd(FWeightedWins, w);
    else if (myScore < theirScore)
        CheckedAdd(FWeightedLosses, 101 - w);
    else {
        CheckedAdd(FWeightedWins, w / 2);
        CheckedAdd(FWeightedLosses, std::max<long long>((101 - w) / 2, 1));
    }
    // Points are scaled by the other side's weight. At 21-14 with opponent weight 50 and own
    // weight 80, points for gain 1050, against 1120 and margin -70, each capped by capMoV when it
    // is above 0.
    const long long e = static_cast<long long>(myScore) * w;
    const long long h = static_cast<long long>(theirScore) * team->GetFBSRankingWeight();
    AddPoints(FWeightedPointsFor, FWeightedPointsAgainst, FWeightedMarginOfVictory, e, h, capMoV);
}

bool TWeightedWinLossRecord::IsWinningRecord() const
{
    return FWeightedWins > FWeightedLosses;
}

bool TWeightedWinLossRecord::IsLosingRecord() const
{
    return FWeightedWins < FWeightedLosses;
}

void TWeightedWinLossRecord::AssignRecord(const TWinLossRecord& source)
{
    const auto* src = dynamic_cast<const TWeightedWinLossRecord*>(&source);
    if (!src)
        throw EInvalidCast();
    TWinLossRecord::AssignRecord(source);
    FWeightedPointsAgainst = src->FWeightedPointsAgainst;
    FWeightedMarginOfVictory = src->FWeightedMarginOfVictory;
    FWeightedWins = src->FWeightedWins;
    FWeightedPointsFor = src->FWeightedPointsFor;
    FWeightedLosses = src->FWeightedLosses;
    FWeightedTies = src->FWeightedTies;
}

void TWeightedWinLossRecord::AddRecord(const TWinLossRecord& source)
{
    const auto* src = dynamic_cast<const TWeightedWinLossRecord*>(&source);
    if (!src)
        throw EInvalidCast();
    // The work is done on a copy, so an overflow in any sum leaves this record untouched.
    TWeightedWinLossRecord r;
    r.AssignRecord(*this);
    // Qualified so that the base counters are added without re-entering this override.
    r.TWinLossRecord::AddRecord(source);
    CheckedAdd(r.FWeightedPointsAgainst, src->FWeightedPointsAgainst);
    CheckedAdd(r.FWeightedMarginOfVictory, src->FWeightedMarginOfVictory);
    CheckedAdd(r.FWeightedWins, src->FWeightedWins);
    CheckedAdd(r.FWeightedPointsFor, src->FWeightedPointsFor);
    CheckedAdd(r.FWeightedLosses, src->FWeightedLosses);
    CheckedAdd(r.FWeightedTies, src->FWeightedTies);
    AssignRecord(r);
}

int TWeightedWinLossRecord::WeightedNumberOfGames() const
{
    // Summed in long long and range-checked before narrowing.
    const long long n = static_cast<long long>(FWeightedWins) + FWeightedLosses + FWeightedTies;
    if (n > INT_MAX || n < INT_MIN)
        throw EIntOverflow();
    return static_cast<int>(n);
}

double TWeightedWinLossRecord::WeightedPercentage() const
{
    return WeightedPercentage(Prefs->UseWeightedWLFudgeFactor);
}

double TWeightedWinLossRecord::WeightedPercentage(bool fudgeFactor) const
{
    const int n = WeightedNumberOfGames();
    if (n <= 0)
        return 0;
    if (fudgeFactor)
        return (FWeightedWins + FWeightedTies / 2.0 + 0.05) / (n + 0.1);
    return (FWeightedWins + FWeightedTies / 2.0) / n;
}

std::string TWeightedWinLossRecord::WeightedPercentageAsText() const
{
    // Empty text when there are no weighted games.
    if (WeightedNumberOfGames() <= 0)
        return "";
    return kpl::FormatFloat("#.000", WeightedPercentage());
}

std::string TWeightedWinLossRecord::WeightedWinsAndLossesAsText(bool pad) const
{
    // Same text rules as the plain record, applied to the weighted counters.
    return WinsLossesText(FWeightedWins, FWeightedLosses, FWeightedTies, pad);
}

} // namespace zlv
