#include "pages/rankings/RankPageFrame.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zlv {

TRankPageFrame::TRankPageFrame(QWidget* parent) : TAbstractPage(parent)
{
    setObjectName("TRankPageFrame");
    auto* layout = new QVBoxLayout(this);
    FLabel = new QLabel("The Rankings page is not built yet.", this);
    FLabel->setAlignment(Qt::AlignCenter);
    FLabel->setEnabled(false);
    layout->addWidget(FLabel);
}

void TRankPageFrame::FormsOnCreateEvent(QWidget* aForm, QWidget* aParent)
{
    TAbstractPage::FormsOnCreateEvent(aForm, aParent);
}

void TRankPageFrame::FormsOnDestroyEvent(QWidget* /*aForm*/) {}

void TRankPageFrame::OnBringInAFBSeason()
{
    ++BringInCount;
}

void TRankPageFrame::OnPageActivate()
{
    TAbstractPage::OnPageActivate();
    ++ActivateCount;
}

void TRankPageFrame::OnSeasonGoingAway(TFBSeason& /*season*/)
{
    ++GoingAwayCount;
}

} // namespace zlv
