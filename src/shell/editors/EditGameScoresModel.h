#pragma once
// The rules of score entry, free of any window: the field that opens active, what a committed
// value does, when Enter closes and what Cancel puts back.

#include <array>

namespace zlv {

class TGame;

// What the window does after a field committed its value.
enum class TScoreCommit
{
    None,       // nothing (not editing, or no value)
    CloseOK,    // a first entry is complete
    FocusOther, // the game has no result yet: on to the other field
    Refused     // above the highest score: nothing stored, the field keeps the focus
};

// Shown while a field holds a value above the highest score.
inline constexpr const char* ScoreTooHighText = "The highest score is 999";

class TEditGameScoresModel
{
public:
    // Field indexes.
    static constexpr int VisitorField = 0;
    static constexpr int HomeField = 1;

    // Starts a session on the game; false (and no session) without one.
    bool Open(TGame* game, bool isVisitor);
    // Ends the session: later commits are ignored.
    void Close();

    TGame* Game() const { return FGame; }
    // The game had no scores when the editor opened.
    bool NeededScores() const { return FNeededScores; }
    int ActiveField() const { return FActiveField; }
    // The value a field shows at opening; -1 for no value ("?").
    int StartScore(int field) const;

    // Commits are acted on only while editing (from the end of showing to the close).
    bool Editing() const { return FEditing; }
    void SetEditing(bool value) { FEditing = value && FGame; }

    // A value the editor does not take: above the highest score (a field showing no value is
    // never refused).
    static bool Refuses(double value, bool hasValue);
    // A field committed a value; hasValue false for a field showing no value.
    TScoreCommit Commit(int field, long long value, bool hasValue);
    // Enter closes the window when the game does not need scores, judged on the scores stored
    // before the field commits the key's value.
    bool EnterCloses() const;
    // Cancel: the scores the game had at opening (none for a new entry); the rest of the game,
    // its kick-off time included, stays as it is.
    void Restore();

private:
    TGame* FGame = nullptr;
    bool FNeededScores = false;
    bool FEditing = false;
    int FActiveField = VisitorField;
    std::array<int, 2> FScores{-1, -1};
};

} // namespace zlv
