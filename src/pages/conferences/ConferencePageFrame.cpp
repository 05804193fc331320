#include "pages/conferences/ConferencePageFrame.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zlv {

TConferencePageFrame::TConferencePageFrame(QWidget* parent) : TAbstractPage(parent)
{
    setObjectName("TConferencePageFrame");
    auto* layout = new QVBoxLayout(this);
    FLabel = new QLabel("The Conferences page is not built yet.", this);
    FLabel->setAlignment(Qt::AlignCenter);
    FLabel->setEnabled(false);
    layout->addWidget(FLabel);
}

void TConferencePageFrame::FormsOnCreateEvent(QWidget* aForm, QWidget* aParent)
{
    TAbstractPage::FormsOnCreateEvent(aForm, aParent);
}

void TConferencePageFrame::FormsOnDestroyEvent(QWidget* /*aForm*/) {}

void TConferencePageFrame::OnBringInAFBSeason()
{
    ++BringInCount;
}

void TConferencePageFrame::OnPageActivate()
{
    TAbstractPage::OnPageActivate();
    ++ActivateCount;
}

void TConferencePageFrame::OnSeasonGoingAway(TFBSeason& /*season*/)
{
    ++GoingAwayCount;
}

} // namespace zlv
