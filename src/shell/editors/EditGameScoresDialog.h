#pragma once
// The score editor: a small borderless window laid over a grid cell, in which the user types
// the two scores of one game. Each committed value goes into the game at once; a first entry
// closes by itself once both scores are in; Escape puts the earlier scores back. Made once and
// reused for every game.

#include "shell/editors/EditGameScoresModel.h"

#include <QDialog>
#include <QRect>

#include <array>

class QLabel;
class QWidget;

namespace kpl {
class TkplNumberEdit;
}

namespace zlv {

class TGame;

class TEditGameScoresDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TEditGameScoresDialog(QWidget* parent = nullptr);
    ~TEditGameScoresDialog() override;

    // Modal. cellRect is the chosen cell in screen coordinates; the active field (the
    // visitor's when isVisitor, else the home team's) is centred on it. True when the user
    // confirmed (the scores stay as entered, "ScoreEdit" is played); false when cancelled (the
    // earlier scores are back) or without a game.
    bool EditScores(const QRect& cellRect, bool isVisitor, TGame* aGame);

    const TEditGameScoresModel& Model() const { return FModel; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    QWidget* Panel1 = nullptr;
    QWidget* Panel2 = nullptr;
    QWidget* Panel3 = nullptr;
    QWidget* PaintBox = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    kpl::TkplNumberEdit* cVScore = nullptr;
    kpl::TkplNumberEdit* cHScore = nullptr;
    // The notice below the fields when a value is refused; hidden otherwise.
    QLabel* cMessage = nullptr;
    std::array<kpl::TkplNumberEdit*, 2> FScores{};

    void ScoreChangeValue(int field);
    // The field holds a value the editor does not take.
    bool Refused(int field) const;
    // Shows or hides the notice; the window grows by its height while it shows.
    void ShowRefusal(bool show);
    void Layout(const TGame& game);
    void PaintLogos(QWidget* box);

    TEditGameScoresModel FModel;
    bool FCloseOnEnter = false;
    int FClientWidth = 246; // as laid out for the game
};

// The one score editor (made at start-up; none before).
extern TEditGameScoresDialog* EditGameScoresDialog;

} // namespace zlv
