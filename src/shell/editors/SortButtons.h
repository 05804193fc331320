#pragma once
// The team sort buttons under the Teams and Conferences pages' lists ("N R C H S P B F", one
// pressed at a time) and how they show a sort-button plan.

#include "shell/editors/TeamListModel.h"

#include <array>
#include <functional>
#include <string>

class QObject;
class QToolButton;
class QWidget;

namespace zlv {

using TSortButtons = std::array<QToolButton*, SortButtonCount>;

// The panel "TeamSortButtonPanel" on host with the buttons, named `names`; a click calls
// onClick with the button's index (connections live as long as context).
QWidget* MakeSortButtonPanel(QWidget* host, const std::array<std::string, SortButtonCount>& names,
                             TSortButtons& buttons, QObject* context,
                             const std::function<void(int)>& onClick);

// Each button's tag and whether it is enabled, the poll button's caption and hint, and the
// button pressed.
void ShowSortButtonPlan(const TSortButtons& buttons, const TSortButtonPlan& plan);

// The sort the button at index stands for.
int SortButtonTag(const TSortButtons& buttons, int index);

} // namespace zlv
