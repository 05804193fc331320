#pragma once
// The frame of a page that has no maker registered: it honours the page contract, shows nothing
// and counts the contract's calls.

#include "shell/app/AbstractPage.h"

#include <string>

namespace zlv {

class TEmptyPageFrame : public TAbstractPage
{
    Q_OBJECT

public:
    // title: the page's name ("Conferences"), also the frame's object name.
    TEmptyPageFrame(const std::string& title, QWidget* parent = nullptr);

    void FormsOnDestroyEvent(QWidget* aForm) override;
    void OnBringInAFBSeason() override;
    void OnPageActivate() override;
    void OnSeasonGoingAway(TFBSeason& season) override;

    // How often each hook ran.
    int BringInCount = 0;
    int ActivateCount = 0;
    int GoingAwayCount = 0;
    int DestroyCount = 0;
};

} // namespace zlv
