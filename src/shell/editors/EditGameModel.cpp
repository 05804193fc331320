/*
 * Keeps the state of one game-editor session. BeginAdd or BeginEdit builds the game the controls
 * change: a fresh TGame when adding, or a copy of the season's game when editing. It also
 * remembers the season and a mark of its lists. Commit or Cancel ends the session and calls Reset.
 * Commit either moves the new game into the season, or copies the working values back onto the
 * season's game and relinks it with its teams; Cancel takes back what the season gained since the
 * mark. The other queries read the working game to build the caption, the matchup word, the week
 * listing and the calendar marks.
 */
#include "shell/editors/EditGameModel.h"

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplDate.h"
#include "season/Game.h"
#include "season/MiscUtils.h"
#include "season/Season.h"
#include "season/Team.h"
#include "season/TeamUtils.h"
#include "season/Utilities.h"
#include "shell/editors/GameDialogsModel.h"

#include <algorithm>

namespace zlv {

namespace {

// True for an empty string or one made only of spaces, tabs and line breaks, so TitleOK treats a
// title of spaces as missing.
bool IsBlank(const std::string& s)
{
    return s.find_first_not_of(" \t\r\n") == std::string::npos;
}

// Lists the game in its visitor's and home team's game lists.
void LinkToTeams(TGame* game)
{
    if (TTeam* v = game->Visitor())
        v->AddToGameList(game, true);
    // A home team that is also the visitor was already handled above, so the game goes into that
    // team's list only once.
    if (TTeam* h = game->HomeTeam(); h && h != game->Visitor())
        h->AddToGameList(game, true);
}

// Commit calls this before overwriting a game, so LinkToTeams can later list it under whatever
// teams the new values hold.
void UnlinkFromTeams(TGame* game)
{
    if (TTeam* v = game->Visitor())
        v->RemoveFromGameList(game);
    if (TTeam* h = game->HomeTeam())
        h->RemoveFromGameList(game);
}

} // namespace

TEditGameModel::TEditGameModel() = default;
TEditGameModel::~TEditGameModel() = default;

// Falls back while the date is still -1: the team's last added date, then its last scheduled
// game's date, then the season's first game date, then the reference date. The result is moved to
// the primary day of its game week (7 for pro data, 6 otherwise), then forward one week at a time
// past weeks the team already plays in.
double TEditGameModel::GetInitialDate(const TFBSeason& season, const TTeam* team)
{
    double d = team ? team->LastGameDateAdded() : -1;
    if (d == -1 && team && team->LastScheduledGame())
        d = team->LastScheduledGame()->GameDate();
    if (d == -1)
        d = season.GameList.FirstGameDate();
    if (d == -1)
        d = season.RefDate();
    const int primaryDay = season.DatafileType == dtPro ? 7 : 6;
    double w = MU.PrimaryDayOfGameWeek(d, primaryDay);
    // At most a season of weeks ahead, so a team with games in every week cannot loop.
    for (int i = 0; i < 60 && team && TTeamHelper::HasGameInWeek(team, w); ++i)
        w += 7;
    return w;
}

bool TEditGameModel::BeginAdd(TFBSeason& season, TTeam* team, int location, TGameType type,
                              double date)
{
    Reset();
    FSeason = &season;
    FAdding = true;
    FListsMark = MarkSeasonLists(season);
    FTeam = team;
    // Taking the lists mark before this call lets Cancel take back a null opponent that is made on
    // demand here.
    TTeam* placeholder = season.GetNullOpponent();
    FGame = std::make_unique<TGame>();
    FGame->SetVisitor(team ? team : placeholder);
    FGame->SetHomeTeam(placeholder);
    // Swapping after both sides are set puts the team at home and the placeholder on the visitor's
    // side.
    if (location != 0)
        FGame->SwapHomeAndVisitor();
    // With no team, the placeholder's dates drive the proposed date.
    FGame->SetGameDateRaw(date == -1 ? GetInitialDate(season, team ? team : placeholder) : date);
    FGame->SetGameType(type);
    // A bowl starts as neutral site, and every type but Regular starts as non-conference, matching
    // TypeChecksNeutral and TypeChecksNonConference.
    FGame->SetIsNeutralSite(type == gtBowl);
    FGame->SetNonConferenceGame(type != gtRegular);
    return true;
}

bool TEditGameModel::BeginEdit(TFBSeason& season, TGame* game, TTeam* team)
{
    Reset();
    // Copying needs the season's U, so without it no session starts.
    if (!game || !season.U)
        return false;
    FSeason = &season;
    FAdding = false;
    FListsMark = MarkSeasonLists(season);
    FTeam = team;
    FOriginal = game;
    FGame = std::make_unique<TGame>();
    // The controls work only on this copy, so the season's game and its teams' lists stay
    // untouched until Commit.
    if (!season.U->CopyGame(game, FGame.get())) {
        Reset();
        return false;
    }
    return true;
}

void TEditGameModel::Cancel()
{
    // Only an active session undoes additions; after Commit has already reset, this only resets
    // again.
    if (Active() && FSeason)
        TakeBackAdditions(*FSeason, FListsMark);
    Reset();
}

void TEditGameModel::Reset()
{
    // FSeason and FTeam stay set; only the game, the original and the adding flag are cleared,
    // which makes Active() false.
    FListsMark = {};
    FGame.reset();
    FOriginal = nullptr;
    FAdding = false;
}

TGame* TEditGameModel::Commit()
{
    if (!FGame || !FSeason)
        return nullptr;
    if (FAdding) {
        // Storing the date on the team makes its next GetInitialDate start from this game.
        TTeam* dateOwner = FTeam ? FTeam : FSeason->GetNullOpponent();
        dateOwner->SetLastGameDateAdded(FGame->GameDate());
        // The ID must be assigned here, because FGame is empty after the move below.
        FSeason->GameList.AssignUniqueId(FGame.get());
        TGame* added = FSeason->AddThisGame(std::move(FGame), true);
        const double gameDay = kpl::DateOf(added->GameDate());
        const double ref = kpl::DateOf(FSeason->RefDate());
        // Example: reference day 100, today 110, game on day 105: the reference moves to 105. A
        // game on day 95 leaves it at 100.
        if (ref < kpl::DateOf(kpl::Today()) && ref < gameDay)
            FSeason->SetRefDate(added->GameDate());
        Reset();
        return added;
    }
    TGame* original = FOriginal;
    if (!original || !FSeason->U) {
        Reset();
        return nullptr;
    }
    // Kept to put the game back as it was when the copy fails.
    TGame backup;
    if (!FSeason->U->CopyGame(original, &backup)) {
        Reset();
        return nullptr;
    }
    // Unlinking first removes the game from its old teams' lists, in case the edit changed a team.
    UnlinkFromTeams(original);
    bool ok = FSeason->U->CopyGame(FGame.get(), original);
    if (!ok)
        FSeason->U->CopyGame(&backup, original);
    LinkToTeams(original);
    // Rebuilt because the edit may have changed the game's date.
    FSeason->GameList.BuildGameDatesList();
    Reset();
    return ok ? original : nullptr;
}

std::string TEditGameModel::Caption() const
{
    if (FAdding || !FGame)
        return "Add Game";
    // The season's game supplies the name, so the caption keeps the name from before the edits.
    const TGame* named = FOriginal ? FOriginal : FGame.get();
    return "Edit Game: " + named->GetGameNormalName(dtName, true);
}

std::string TEditGameModel::MatchupWord() const
{
    if (!FGame)
        return " at ";
    // Non-conference wins over neutral site: a game with both flags reads " plays ".
    if (FGame->NonConferenceGame())
        return " plays ";
    return FGame->IsNeutralSite() ? " vs " : " at ";
}

TTeam* TEditGameModel::SideTeam(TGameSide side) const
{
    if (!FGame)
        return nullptr;
    return side == TGameSide::Visitor ? FGame->Visitor() : FGame->HomeTeam();
}

bool TEditGameModel::SideEnabled(TGameSide side) const
{
    // Example: opened for team T with T as visitor, the visitor side is disabled and the home side
    // enabled; with no FTeam both sides are enabled.
    return !FTeam || SideTeam(side) != FTeam;
}

void TEditGameModel::SetSideTeam(TGameSide side, TTeam* team)
{
    if (!FGame || !team)
        return;
    if (side == TGameSide::Visitor)
        FGame->SetVisitor(team);
    else
        FGame->SetHomeTeam(team);
}

void TEditGameModel::SwapTeams()
{
    if (FGame)
        FGame->SwapHomeAndVisitor();
}

std::string TEditGameModel::GamesInWeekHtml(double date) const
{
    std::vector<TGame*> games;
    if (FGame) {
        // Placeholder sides are skipped, and a game the two teams share is listed only once.
        for (const TTeam* team : {FGame->Visitor(), FGame->HomeTeam()}) {
            if (!IsReal(team))
                continue;
            std::vector<TGame*> week;
            TTeamHelper::HasGameInWeek(team, week, date);
            for (TGame* g : week)
                if (std::find(games.begin(), games.end(), g) == games.end())
                    games.push_back(g);
        }
    }
    if (games.empty())
        return "No games scheduled";
    // A stable sort keeps the collection order for games on the same date.
    std::stable_sort(games.begin(), games.end(),
                     [](const TGame* a, const TGame* b) { return a->GameDate() < b->GameDate(); });
    std::string html;
    for (const TGame* g : games) {
        if (!html.empty())
            html += "<HR>";
        const std::string name = MU.TextToHTML(g->GetGameNormalName(dtName, false));
        // Matched by UniqueID because when editing FGame is a copy, not the listed game itself.
        if (FGame && g->UniqueID() == FGame->UniqueID())
            html += "<B><I>" + name + "</I></B>";
        else
            html += name;
    }
    return html;
}

bool TEditGameModel::TitleOK(TGameType type, const std::string& title, std::string& caption,
                             std::string& text)
{
    // Only post-season types need a title, and any non-blank title passes.
    if (!PostSeasonGames.Contains(type) || !IsBlank(title))
        return true;
    caption = "This game requires a title";
    text = std::string(GameTypesText[type]) +
           " games must have a title.\r\n\r\nPlease enter a title before saving the game.";
    return false;
}

std::vector<TEditGameModel::TMark> TEditGameModel::CalendarMarks() const
{
    std::vector<TMark> marks;
    if (!FGame)
        return marks;
    std::vector<TGameDayMark> days;
    AddTeamGameDayMarks(FGame->Visitor(), days);
    // Skipped when home and visitor are the same team, so its days are not marked twice.
    if (FGame->HomeTeam() != FGame->Visitor())
        AddTeamGameDayMarks(FGame->HomeTeam(), days);
    for (const TGameDayMark& d : days)
        marks.push_back({d.Date, d.Color, d.Priority, d.Bracket});
    // The game's own date is added last, with colour 0xFF0000, priority 2 and bracket 1.
    marks.push_back({FGame->GameDate(), 0xFF0000, 2, 1});
    return marks;
}

} // namespace zlv
