#pragma once
// A page whose contents are not built yet: a frame that honours the page contract, shows that
// the page is still to come and counts the contract's calls.

#include "shell/AbstractPage.h"

#include <string>

class QLabel;

namespace zlv {

class TEmptyPageFrame : public TAbstractPage
{
    Q_OBJECT

public:
    // title: the page's name ("Conferences").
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

private:
    QLabel* FLabel = nullptr;
};

} // namespace zlv
