#include "pages/polls/PollPageFrame.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zlv {

TPollPageFrame::TPollPageFrame(QWidget* parent) : TAbstractPage(parent)
{
    setObjectName("TPollPageFrame");
    auto* layout = new QVBoxLayout(this);
    FLabel = new QLabel("The Polls page is not built yet.", this);
    FLabel->setAlignment(Qt::AlignCenter);
    FLabel->setEnabled(false);
    layout->addWidget(FLabel);
}

void TPollPageFrame::FormsOnCreateEvent(QWidget* aForm, QWidget* aParent)
{
    TAbstractPage::FormsOnCreateEvent(aForm, aParent);
}

void TPollPageFrame::FormsOnDestroyEvent(QWidget* /*aForm*/) {}

void TPollPageFrame::OnBringInAFBSeason()
{
    ++BringInCount;
}

void TPollPageFrame::OnPageActivate()
{
    TAbstractPage::OnPageActivate();
    ++ActivateCount;
}

void TPollPageFrame::OnSeasonGoingAway(TFBSeason& /*season*/)
{
    ++GoingAwayCount;
}

} // namespace zlv
