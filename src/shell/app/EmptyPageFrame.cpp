/*
 * Implements each page hook of the no-maker frame as a counter bump; only activation also passes
 * the call to the base page first, so that the frame still activates like any page.
 */
#include "shell/app/EmptyPageFrame.h"

namespace zlv {

TEmptyPageFrame::TEmptyPageFrame(const std::string& title, QWidget* parent) : TAbstractPage(parent)
{
    setObjectName(QString::fromStdString(title));
}

void TEmptyPageFrame::FormsOnDestroyEvent(QWidget* /*aForm*/)
{
    ++DestroyCount;
}

void TEmptyPageFrame::OnBringInAFBSeason()
{
    ++BringInCount;
}

void TEmptyPageFrame::OnPageActivate()
{
    TAbstractPage::OnPageActivate();
    ++ActivateCount;
}

void TEmptyPageFrame::OnSeasonGoingAway(TFBSeason& /*season*/)
{
    ++GoingAwayCount;
}

} // namespace zlv
