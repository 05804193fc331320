#pragma once
// The two result panels of the methods view: the focused method's ranking and the combined
// ranking, each a titled grid with bands per rank, the tracked team framed, a click that
// tracks a team, and a report of the grid.

#include "pages/rankings/RankResultsModel.h"

#include <QWidget>

#include <functional>

class QLabel;

namespace zlv {

class TGridView;
class TRankMethod;
class TRankedList;
class TTeam;

class TfRankMethodResultsFrame : public QWidget
{
    Q_OBJECT

public:
    TfRankMethodResultsFrame(bool combined, QWidget* parent = nullptr);

    void FormsOnCreateEvent(QWidget* aForm);
    void FormsOnDestroyEvent(QWidget*) {}
    void RefreshAll() { RefreshRankResults(); }
    void RefreshRankResults();
    void SetFocusTeam(TTeam* aTeam);
    void ShowFocusTeam();
    void SetClickedRankedTeam(std::function<void(TTeam*)> handler)
    {
        FClickedRankedTeam = std::move(handler);
    }
    void DoReport();
    const TRankResultsModel& Model() const { return FModel; }
    // The panel keeps one width while lists come and go: its Name column has room for
    // `longestName` from the start, and the panel is at most `most` pixels wide (0: a third of
    // the screen).
    void SetWidthPlan(const std::string& longestName, int most);

    QLabel* MethodLabel = nullptr;
    TGridView* RGrid = nullptr;

protected:
    virtual void DoCalculation() = 0;
    virtual TRankedList* MyRankedList() const = 0;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The panel as wide as its columns.
    void FitWidth();

    TRankResultsModel FModel;
    TTeam* FFocusTeam = nullptr;
    std::function<void(TTeam*)> FClickedRankedTeam;
    std::string FLongestName;
    int FMostWidth = 0;
};

class TRankMethodResultsFrame : public TfRankMethodResultsFrame
{
    Q_OBJECT

public:
    explicit TRankMethodResultsFrame(QWidget* parent = nullptr);
    TRankMethod* RankMethod() const { return FRankMethod; }
    void SetRankMethod(TRankMethod* value);

protected:
    void DoCalculation() override;
    TRankedList* MyRankedList() const override;

private:
    TRankMethod* FRankMethod = nullptr;
};

class TZlvResultsFrame : public TfRankMethodResultsFrame
{
    Q_OBJECT

public:
    explicit TZlvResultsFrame(QWidget* parent = nullptr);
    void SetZlvRanking(TRankedList* value) { FZlvRanking = value; }

protected:
    void DoCalculation() override {}
    TRankedList* MyRankedList() const override { return FZlvRanking; }

private:
    TRankedList* FZlvRanking = nullptr;
};

} // namespace zlv
