/*
 * Builds the row of team sort buttons and applies a sort-button plan to it. The constructor pairs
 * each fixed caption and hint with the caller's name for that position, lets AddButtonGroup make
 * the buttons, copies their pointers into the caller's array and forwards the group's idClicked as
 * SortButtonClicked. ShowSortButtonPlan later sets each button's enabled state and its "Tag"
 * property, which SortButtonTag reads back, so tags are meaningful only after a plan has been
 * shown.
 */
#include "shell/editors/SortButtons.h"

#include "shell/views/PageControls.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVariant>

#include <vector>

namespace zlv {

namespace {

struct TSortButtonText
{
    const char* Caption;
    const char* Hint;
};
// Indexed by button position, so this order must match the plan's Tags and the caller's names.
constexpr TSortButtonText SortButtonTexts[SortButtonCount] = {
    {"N", "Sort teams by name"},
    {"R", "Sort teams by record"},
    {"C", "Sort teams by conference record"},
    {"H", "Sort teams by hot streak"},
    {"S", "Sort teams by strength of schedule"},
    {"P", "Sort teams by voter poll ranking"},
    {"B", "Sort teams by BCS ranking"},
    {"F", "Sort teams by ZLV ranking"},
};

} // namespace

TSortButtonPanel::TSortButtonPanel(QWidget* parent,
                                   const std::array<std::string, SortButtonCount>& names,
                                   TSortButtons& buttons)
    : QWidget(parent)
{
    setObjectName("TeamSortButtonPanel");
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(1);
    std::vector<TButtonDef> defs;
    for (int i = 0; i < SortButtonCount; ++i)
        defs.push_back({SortButtonTexts[i].Caption, names[static_cast<std::size_t>(i)].c_str(),
                        SortButtonTexts[i].Hint});
    const TFlatButtonGroup made = AddButtonGroup(this, h, defs);
    for (std::size_t i = 0; i < made.Buttons.size(); ++i) {
        made.Buttons[i]->setFixedSize(24, 22);
        // The caller's array is filled here, so it holds valid pointers only once the panel is
        // built.
        buttons[i] = made.Buttons[i];
    }
    connect(made.Group, &QButtonGroup::idClicked, this, &TSortButtonPanel::SortButtonClicked);
    h->addStretch(1);
}

void ShowSortButtonPlan(const TSortButtons& buttons, const TSortButtonPlan& plan)
{
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        buttons[i]->setEnabled(plan.Enabled[i]);
        buttons[i]->setProperty("Tag", plan.Tags[i]);
    }
    QToolButton* poll = buttons[PollSortButton];
    poll->setText(QString::fromStdString(plan.PollCaption));
    // An empty hint leaves the poll button's earlier hint in place.
    if (!plan.PollHint.empty())
        SetHint(poll, plan.PollHint);
    buttons[static_cast<std::size_t>(plan.Pressed)]->setChecked(true);
}

int SortButtonTag(const TSortButtons& buttons, int index)
{
    // Reads the tag written by ShowSortButtonPlan, not the button's position.
    return buttons[static_cast<std::size_t>(index)]->property("Tag").toInt();
}

} // namespace zlv
