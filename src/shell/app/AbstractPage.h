#pragma once
// The contract between the main window and its pages: a creation hook that places the frame in
// its host, a destruction hook for the page's settings, a season hook after every successful
// load, an activation hook, and the "season going away" call before a season is freed. A page
// passes the same calls on to its parts (grids, graphs, panels), which share the lifecycle.

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

namespace zlv {

class TFBSeason;

// The main window's name and its section of the settings file.
inline constexpr const char* MainFormSection = "ZLVMainForm";

// The section of the settings file a page keeps its keys in: its hosting window's name, the
// main window's without a window.
std::string FormSection(const QWidget* aForm);

// The lifecycle of a page and of each of its parts. Every hook but creation does nothing unless
// overridden.
class TPagePart
{
public:
    virtual ~TPagePart() = default;

    // aForm: the hosting window; aParent: the container the part fills, or null when the part
    // is already placed.
    virtual void FormsOnCreateEvent(QWidget* aForm, QWidget* aParent) = 0;
    // Lets the part write its settings (the host's section was just erased and rewritten).
    virtual void FormsOnDestroyEvent(QWidget* /*aForm*/) {}
    // After every successful season load.
    virtual void OnBringInAFBSeason() {}
    // Before the season is freed or replaced: the part lets go of every pointer into it.
    virtual void OnSeasonGoingAway(TFBSeason& /*season*/) {}
    // Whenever the page becomes (or again is) the active tab.
    virtual void OnPageActivate() {}
};

class TAbstractPageBaseFrame : public QWidget, public TPagePart
{
    Q_OBJECT

public:
    explicit TAbstractPageBaseFrame(QWidget* parent = nullptr);

    // Places the frame in aParent (a tab sheet), filling it; does nothing without one.
    void FormsOnCreateEvent(QWidget* aForm, QWidget* aParent) override;
};

// A page. It holds its parts in the order they were added; each hook below, as the base class
// defines it, passes the call on to every part in that order. Overrides call the base version
// where the parts' turn comes.
class TAbstractPage : public TAbstractPageBaseFrame
{
    Q_OBJECT

public:
    explicit TAbstractPage(QWidget* parent = nullptr);

    // Places the page, then creates each part in the container it was added with.
    void FormsOnCreateEvent(QWidget* aForm, QWidget* aParent) override;
    void FormsOnDestroyEvent(QWidget* aForm) override;
    // After every successful season load, on every page in tab order.
    void OnBringInAFBSeason() override;
    // Whenever the page becomes (or again is) the active tab: sets IsNewRefDate, then passes the
    // call on. Overrides call this first.
    void OnPageActivate() override;
    // Before the season is freed or replaced: the page lets go of every pointer into it.
    void OnSeasonGoingAway(TFBSeason& season) override;

    // The page's own menu (merged into the main window's while it is active), or none.
    virtual QMenu* PageMenu() const { return nullptr; }

    // Whether the reference date changed, by calendar day, since the last activation.
    bool IsNewRefDate = false;

protected:
    // Adds a part to the page's lifecycle. aParent: the container the part fills when created,
    // or null when the page places the part itself. The part must live as long as the page.
    void AddPart(TPagePart& part, QWidget* aParent = nullptr);

    double FOldRefDate = 0;

private:
    struct TPartEntry
    {
        TPagePart* Part;
        QWidget* Parent;
    };
    std::vector<TPartEntry> FParts;
};

} // namespace zlv
