/*
 * Keeps two registries, each in a function-local static made on first use: an array of page-frame
 * makers and a list of page-form callback sets. Create and season-load callbacks run in the order
 * added and destroy callbacks in reverse, each skipping null pointers. MakePageFrame checks the
 * index, then uses the installed maker or builds an empty frame.
 */
#include "shell/app/PageFrames.h"

#include "shell/app/EmptyPageFrame.h"

#include <stdexcept>

namespace zlv {

namespace {

TPageFrameMakers& Makers()
{
    static TPageFrameMakers makers;
    return makers;
}

std::vector<TPageForms>& Forms()
{
    static std::vector<TPageForms> forms;
    return forms;
}

} // namespace

void AddPageForms(TPageForms forms)
{
    Forms().push_back(std::move(forms));
}

void ClearPageForms()
{
    Forms().clear();
}

void CreatePageForms(QWidget* mainForm)
{
    for (const TPageForms& f : Forms())
        if (f.Create)
            f.Create(mainForm);
}

void PageFormsBringInAFBSeason()
{
    for (const TPageForms& f : Forms())
        if (f.OnBringInAFBSeason)
            f.OnBringInAFBSeason();
}

void DestroyPageForms()
{
    // Reverse order: the last set added is destroyed first, mirroring CreatePageForms.
    for (auto it = Forms().rbegin(); it != Forms().rend(); ++it)
        if (it->Destroy)
            it->Destroy();
}

void SetPageFrameMakers(TPageFrameMakers makers)
{
    Makers() = std::move(makers);
}

const TPageFrameMakers& PageFrameMakers()
{
    return Makers();
}

TAbstractPage* MakePageFrame(int index, QWidget* parent)
{
    // Checked before indexing the array, so an index of -1 or 5 throws instead of reading past the
    // five makers.
    if (index < 0 || index >= PageCount)
        throw std::out_of_range("Page index out of range");
    if (const auto& maker = Makers()[index])
        return maker(parent);
    // Reached only when the maker for the index is null; index 2 with no maker gives an empty
    // frame titled Games.
    static const char* const titles[PageCount] = {"Conferences", "Teams", "Games", "Polls",
                                                  "Rankings"};
    return new TEmptyPageFrame(titles[index], parent);
}

} // namespace zlv
