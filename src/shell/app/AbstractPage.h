#pragma once
// The contract between the main window and its pages: a creation hook that places the frame in
// its host, a destruction hook for the page's settings, a season hook after every successful
// load, an activation hook, and the "season going away" call before a season is freed.

#include <QWidget>

#include <functional>
#include <string>

namespace zlv {

class TFBSeason;

// The main window's name and its section of the settings file.
inline constexpr const char* MainFormSection = "ZLVMainForm";

// The section of the settings file a page keeps its keys in: its hosting window's name, the
// main window's without a window.
std::string FormSection(const QWidget* aForm);

class TAbstractPageBaseFrame : public QWidget
{
    Q_OBJECT

public:
    explicit TAbstractPageBaseFrame(QWidget* parent = nullptr);

    // aForm: the hosting window; aParent: the container the frame fills (a tab sheet).
    virtual void FormsOnCreateEvent(QWidget* aForm, QWidget* aParent);
    // Lets the frame write its settings (the host's section was just erased and rewritten).
    virtual void FormsOnDestroyEvent(QWidget* aForm) = 0;
};

class TAbstractPage : public TAbstractPageBaseFrame
{
    Q_OBJECT

public:
    explicit TAbstractPage(QWidget* parent = nullptr);

    // After every successful season load, on every page in tab order.
    virtual void OnBringInAFBSeason() = 0;
    // Whenever the page becomes (or again is) the active tab. Overrides call this first.
    virtual void OnPageActivate();
    // Before the season is freed or replaced: the page lets go of every pointer into it.
    virtual void OnSeasonGoingAway(TFBSeason& season);

    // The page's own menu (merged into the main window's while it is active), or none.
    virtual QMenu* PageMenu() const { return nullptr; }

    // Whether the reference date changed, by calendar day, since the last activation.
    bool IsNewRefDate = false;

protected:
    double FOldRefDate = 0;
};

} // namespace zlv
