#include "pages/teams/TeamPageFrame.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zlv {

TTeamPageFrame::TTeamPageFrame(QWidget* parent) : TAbstractPage(parent)
{
    setObjectName("TTeamPageFrame");
    auto* layout = new QVBoxLayout(this);
    FLabel = new QLabel("The Teams page is not built yet.", this);
    FLabel->setAlignment(Qt::AlignCenter);
    FLabel->setEnabled(false);
    layout->addWidget(FLabel);
}

void TTeamPageFrame::FormsOnCreateEvent(QWidget* aForm, QWidget* aParent)
{
    TAbstractPage::FormsOnCreateEvent(aForm, aParent);
}

void TTeamPageFrame::FormsOnDestroyEvent(QWidget* /*aForm*/) {}

void TTeamPageFrame::OnBringInAFBSeason()
{
    ++BringInCount;
}

void TTeamPageFrame::OnPageActivate()
{
    TAbstractPage::OnPageActivate();
    ++ActivateCount;
}

void TTeamPageFrame::OnSeasonGoingAway(TFBSeason& /*season*/)
{
    ++GoingAwayCount;
}

} // namespace zlv
