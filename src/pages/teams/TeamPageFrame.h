#pragma once
// The Teams page. Until its contents are built it is an empty frame that honours the page
// contract.

#include "shell/AbstractPage.h"

class QLabel;

namespace zlv {

class TTeamPageFrame : public TAbstractPage
{
    Q_OBJECT

public:
    explicit TTeamPageFrame(QWidget* parent = nullptr);

    void FormsOnCreateEvent(QWidget* aForm, QWidget* aParent) override;
    void FormsOnDestroyEvent(QWidget* aForm) override;
    void OnBringInAFBSeason() override;
    void OnPageActivate() override;
    void OnSeasonGoingAway(TFBSeason& season) override;

    // How often each hook ran (the shell's tests follow the contract through them).
    int BringInCount = 0;
    int ActivateCount = 0;
    int GoingAwayCount = 0;

private:
    QLabel* FLabel = nullptr;
};

} // namespace zlv
