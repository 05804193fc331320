#pragma once
// TConfVsConfFrame: the Conferences page's "Conf vs Conf" view. The records of a set of
// conferences against each other come from TConfVsConfModel; clicking a record lists the
// games behind it, won games on the left, the others on the right.

#include "pages/conferences/ConfVsConfModel.h"
#include "shell/app/AbstractPage.h"

#include <memory>
#include <vector>

class QComboBox;
class QSplitter;
class QTextBrowser;

namespace zlv {

class TConference;
class TGridView;

class TConfVsConfFrame : public TAbstractPageBaseFrame
{
    Q_OBJECT

public:
    explicit TConfVsConfFrame(QWidget* parent = nullptr);
    ~TConfVsConfFrame() override;

    void FormsOnCreateEvent(QWidget* aForm, QWidget* aParent) override;
    void FormsOnDestroyEvent(QWidget* aForm) override;
    void OnBringInAFBSeason() override;
    // Empties the view, as for a new season.
    void OnSeasonGoingAway(TFBSeason& season) override;
    // Compares the page's set of conferences, and fills.
    void OnActivate(std::vector<TConference*> conferences);
    void FillGrid();

    const TConfVsConfModel& Model() const { return *FModel; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void CellSelected(int col, int row);
    void FitGridHeight();

    QComboBox* cGameTypes = nullptr;
    QSplitter* Splitter = nullptr;
    QTextBrowser* lWins = nullptr;
    QTextBrowser* lLoses = nullptr;
    TGridView* FGrid = nullptr;
    std::unique_ptr<TConfVsConfModel> FModel;
    std::vector<TConference*> FConferenceList;
    bool FFilling = false;
};

} // namespace zlv
