/*
 * A placeholder page. It shows a centred, disabled label naming the page and counts each call of
 * the page hooks in its public counters. OnPageActivate runs the base class's activation before
 * counting.
 */
#include "shell/EmptyPageFrame.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zlv {

TEmptyPageFrame::TEmptyPageFrame(const std::string& title, QWidget* parent) : TAbstractPage(parent)
{
    auto* layout = new QVBoxLayout(this);
    FLabel = new QLabel(QString("The %1 page is not built yet.").arg(QString::fromStdString(title)),
                        this);
    FLabel->setObjectName("EmptyPageLabel");
    FLabel->setAlignment(Qt::AlignCenter);
    // Disabled, so the label draws in the style's disabled colours and takes no input.
    FLabel->setEnabled(false);
    layout->addWidget(FLabel);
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
