#include "pages/games/GamePageFrame.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zlv {

TGamePageFrame::TGamePageFrame(QWidget* parent) : TAbstractPage(parent)
{
    setObjectName("TGamePageFrame");
    auto* layout = new QVBoxLayout(this);
    FLabel = new QLabel("The Games page is not built yet.", this);
    FLabel->setAlignment(Qt::AlignCenter);
    FLabel->setEnabled(false);
    layout->addWidget(FLabel);
}

void TGamePageFrame::FormsOnCreateEvent(QWidget* aForm, QWidget* aParent)
{
    TAbstractPage::FormsOnCreateEvent(aForm, aParent);
}

void TGamePageFrame::FormsOnDestroyEvent(QWidget* /*aForm*/) {}

void TGamePageFrame::OnBringInAFBSeason()
{
    ++BringInCount;
}

void TGamePageFrame::OnPageActivate()
{
    TAbstractPage::OnPageActivate();
    ++ActivateCount;
}

void TGamePageFrame::OnSeasonGoingAway(TFBSeason& /*season*/)
{
    ++GoingAwayCount;
}

} // namespace zlv
