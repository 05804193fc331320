/*
 * Carries out the page lifecycle. The base frame places itself in its host container and fills it.
 * TAbstractPage passes each hook on to its registered parts in the order they were added.
 * Activation also records whether the reference date moved to another calendar day.
 */
#include "shell/app/AbstractPage.h"

#include "kpl/core/kplDate.h"
#include "season/Season.h"

#include <QVBoxLayout>

namespace zlv {

std::string FormSection(const QWidget* aForm)
{
    // A null form maps to the main window's section.
    return aForm ? aForm->objectName().toStdString() : std::string(MainFormSection);
}

TAbstractPageBaseFrame::TAbstractPageBaseFrame(QWidget* parent) : QWidget(parent) {}

void TAbstractPageBaseFrame::FormsOnCreateEvent(QWidget* /*aForm*/, QWidget* aParent)
{
    // A null parent means the frame is already placed, so nothing is reparented or shown.
    if (!aParent)
        return;
    setParent(aParent);
    // Client alignment: the frame fills its container.
    QLayout* layout = aParent->layout();
    // An existing layout is reused. Otherwise a vertical layout without margins is made, so the
    // frame fills the container.
    if (!layout) {
        layout = new QVBoxLayout(aParent);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    layout->addWidget(this);
    show();
}

TAbstractPage::TAbstractPage(QWidget* parent) : TAbstractPageBaseFrame(parent) {}

void TAbstractPage::AddPart(TPagePart& part, QWidget* aParent)
{
    // Only pointers are stored; the part and its container must outlive the page.
    FParts.push_back({&part, aParent});
}

void TAbstractPage::FormsOnCreateEvent(QWidget* aForm, QWidget* aParent)
{
    // The page is placed before its parts, and each part gets the container recorded for it, not
    // aParent.
    TAbstractPageBaseFrame::FormsOnCreateEvent(aForm, aParent);
    for (const TPartEntry& entry : FParts)
        entry.Part->FormsOnCreateEvent(aForm, entry.Parent);
}

void TAbstractPage::FormsOnDestroyEvent(QWidget* aForm)
{
    for (const TPartEntry& entry : FParts)
        entry.Part->FormsOnDestroyEvent(aForm);
}

void TAbstractPage::OnBringInAFBSeason()
{
    for (const TPartEntry& entry : FParts)
        entry.Part->OnBringInAFBSeason();
}

void TAbstractPage::OnPageActivate()
{
    const double refDate = RefDate();
    // The check compares by day, so 10:00 and 18:00 on the same date give false. FOldRefDate
    // starts at 0, so the first activation compares with that day.
    IsNewRefDate = kpl::DateOf(refDate) != kpl::DateOf(FOldRefDate);
    // The date is stored before the parts run, so they already see the updated IsNewRefDate.
    FOldRefDate = refDate;
    for (const TPartEntry& entry : FParts)
        entry.Part->OnPageActivate();
}

void TAbstractPage::OnSeasonGoingAway(TFBSeason& season)
{
    for (const TPartEntry& entry : FParts)
        entry.Part->OnSeasonGoingAway(season);
}

} // namespace zlv
