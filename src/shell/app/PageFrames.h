#pragma once
// How the main window comes by its five page frames: the program installs one maker per tab
// (Conferences, Teams, Games, Polls, Rankings). Without makers the window hosts plain empty
// frames that honour the page contract.

#include <array>
#include <vector>

class QWidget;

namespace zlv {

class TAbstractPage;

inline constexpr int PageCount = 5;

using TPageFrameMaker = TAbstractPage* (*)(QWidget* parent);
using TPageFrameMakers = std::array<TPageFrameMaker, PageCount>;

void SetPageFrameMakers(TPageFrameMakers makers);
// The installed makers (null when none were installed).
const TPageFrameMakers& PageFrameMakers();
// Makes page `index` (0..4) with the installed maker, else an empty frame.
TAbstractPage* MakePageFrame(int index, QWidget* parent);

// Windows of the pages that live for the whole run (editors the pages share): made at start-up
// after the shell's own windows, in the order added, told about every season load after the
// pages, and freed before the shell's windows, in reverse order.
struct TPageForms
{
    void (*Create)(QWidget* mainForm) = nullptr;
    void (*OnBringInAFBSeason)() = nullptr;
    void (*Destroy)() = nullptr;
};
void AddPageForms(TPageForms forms);
void ClearPageForms();
void CreatePageForms(QWidget* mainForm);
void PageFormsBringInAFBSeason();
void DestroyPageForms();

} // namespace zlv
