/*
 * Runs one scoring session on a game. Open records whether the game had scores and what they were.
 * Commit writes each committed field straight into the game and tells the window what to do next.
 * Restore puts the opening state back on cancel.
 */
#include "shell/editors/EditGameScoresModel.h"

#include "season/Game.h"

namespace zlv {

bool TEditGameScoresModel::Open(TGame* game, bool isVisitor)
{
    FEditing = false;
    FGame = game;
    if (!game)
        return false;
    FNeededScores = !game->HasScores();
    // -1 means no score at opening; StartScore passes it on so the window shows an empty field.
    FScores = {-1, -1};
    if (!FNeededScores)
        FScores = {game->VisitorScore(), game->HomeScore()};
    FActiveField = isVisitor ? VisitorField : HomeField;
    return true;
}

void TEditGameScoresModel::Close()
{
    FEditing = false;
    FGame = nullptr;
}

int TEditGameScoresModel::StartScore(int field) const
{
    if (field != VisitorField && field != HomeField)
        return -1;
    return FScores[static_cast<std::size_t>(field)];
}

bool TEditGameScoresModel::Refuses(double value, bool hasValue)
{
    // Written as !(value <= MaxScore), so a value that does not compare, such as NaN, is refused
    // too.
    return hasValue && !(value <= MaxScore);
}

TScoreCommit TEditGameScoresModel::Commit(int field, long long value, bool hasValue)
{
    if (!FEditing || !FGame || !hasValue || value < 0)
        return TScoreCommit::None;
    if (Refuses(static_cast<double>(value), hasValue))
        return TScoreCommit::Refused;
    if (field == VisitorField)
        FGame->SetVisitorScore(static_cast<int>(value));
    else if (field == HomeField)
        FGame->SetHomeScore(static_cast<int>(value));
    else
        return TScoreCommit::None;
    // Example: on a new entry with the visitor score already set, setting the home score completes
    // the result and returns CloseOK. The same commit on a game that had scores returns None.
    if (FGame->HasScores())
        return FNeededScores ? TScoreCommit::CloseOK : TScoreCommit::None;
    return TScoreCommit::FocusOther;
}

bool TEditGameScoresModel::EnterCloses() const
{
    return FGame && !FGame->NeedsScores(false);
}

void TEditGameScoresModel::Restore()
{
    if (!FGame)
        return;
    if (FNeededScores) {
        // The setters ignore negative values: clear, and keep the kick-off time.
        const double time = FGame->GameTime();
        FGame->ClearScores();
        FGame->SetTime(time);
        return;
    }
    FGame->SetVisitorScore(FScores[0]);
    FGame->SetHomeScore(FScores[1]);
}

} // namespace zlv
