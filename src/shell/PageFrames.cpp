#include "shell/PageFrames.h"

#include "shell/AbstractPage.h"

#include <stdexcept>

namespace zlv {

namespace {

// Keeps one process-wide table of page-frame makers and builds the frame for a page index from it.
// When the index has no maker, the frame is an empty page whose hooks do nothing.
TPageFrameMakers& Makers()
{
    static TPageFrameMakers makers;
    return makers;
}

// The frame of a page whose contents are not there.
class TEmptyPageFrame : public TAbstractPage
{
public:
    using TAbstractPage::TAbstractPage;
    void FormsOnDestroyEvent(QWidget*) override {}
    void OnBringInAFBSeason() override {}
};

} // namespace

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
    if (index < 0 || index >= PageCount)
        throw std::out_of_range("Page index out of range");
    // An empty std::function entry selects the empty frame. An index out of range throws before
    // the table is read.
    if (const auto& maker = Makers()[index])
        return maker(parent);
    return new TEmptyPageFrame(parent);
}

} // namespace zlv
