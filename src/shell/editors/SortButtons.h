#pragma once
// The team sort buttons under the Teams and Conferences pages' lists ("N R C H S P B F", one
// pressed at a time) and how they show a sort-button plan.

#include "shell/editors/TeamListModel.h"

#include <QWidget>

#include <array>
#include <string>

class QToolButton;

namespace zlv {

using TSortButtons = std::array<QToolButton*, SortButtonCount>;

// The panel "TeamSortButtonPanel" with the buttons, named `names`.
class TSortButtonPanel : public QWidget
{
    Q_OBJECT

public:
    TSortButtonPanel(QWidget* parent, const std::array<std::string, SortButtonCount>& names,
                     TSortButtons& buttons);

signals:
    // The button at index was clicked.
    void SortButtonClicked(int index);
};

// Each button's tag and whether it is enabled, the poll button's caption and hint, and the
// button pressed.
void ShowSortButtonPlan(const TSortButtons& buttons, const TSortButtonPlan& plan);

// The sort the button at index stands for.
int SortButtonTag(const TSortButtons& buttons, int index);

} // namespace zlv
