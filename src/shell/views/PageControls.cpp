/*
 * Helpers the pages build controls with: hints split into tooltip and status tip, flat tool
 * buttons, an exclusive button group laid out in a box layout, the view bar made of such a group
 * and an icon stack, and a window's placement loaded from and saved to an ini section through one
 * field list.
 */
#include "shell/views/PageControls.h"

#include "kpl/core/kplIniFile.h"
#include "kpl/core/kplIniSettings.h"
#include "kpl/ui/kplWindowPlace.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QToolButton>
#include <QWidget>

namespace zlv {

void SetHint(QWidget* w, const QString& hint)
{
    // Only the first '|' splits: "Save|Saves the season" gives "Save" and "Saves the season", and
    // "a|b|c" gives "a" and "b|c".
    const int bar = hint.indexOf('|');
    const QString shortHint = bar < 0 ? hint : hint.left(bar);
    const QString longHint = bar < 0 ? hint : hint.mid(bar + 1);
    w->setToolTip(shortHint);
    w->setStatusTip(longHint);
}

void SetHint(QWidget* w, const std::string& hint)
{
    // QString::fromStdString reads the bytes as UTF-8.
    SetHint(w, QString::fromStdString(hint));
}

void SetHint(QWidget* w, const char* hint)
{
    SetHint(w, QString::fromUtf8(hint));
}

QToolButton* FlatButton(QWidget* parent, const QString& text, const char* name, bool checkable)
{
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setObjectName(name);
    b->setAutoRaise(true);
    b->setCheckable(checkable);
    return b;
}

TFlatButtonGroup AddButtonGroup(QWidget* parent, QBoxLayout* layout,
                                std::span<const TButtonDef> defs)
{
    TFlatButtonGroup g;
    // Parented to parent, so it is freed along with it; exclusive, so pressing one button releases
    // the other.
    g.Group = new QButtonGroup(parent);
    g.Group->setExclusive(true);
    for (std::size_t i = 0; i < defs.size(); ++i) {
        QToolButton* b = FlatButton(parent, defs[i].Caption, defs[i].Name, true);
        SetHint(b, defs[i].Hint);
        // The id is the def's index, which idClicked reports.
        g.Group->addButton(b, static_cast<int>(i));
        layout->addWidget(b);
        g.Buttons.push_back(b);
    }
    return g;
}

TViewBar::TViewBar(QWidget* host, const char* name, std::span<const TButtonDef> defs, int minWidth)
    : QWidget(host)
{
    setObjectName(name);
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(2);
    const TFlatButtonGroup group = AddButtonGroup(this, h, defs);
    FButtons = group.Buttons;
    for (QToolButton* b : FButtons)
        b->setMinimumWidth(minWidth);
    // The group's id, which is the def index, is passed on unchanged as the signal's index.
    connect(group.Group, &QButtonGroup::idClicked, this, &TViewBar::ViewButtonClicked);
    h->addSpacing(20);
    FIcons = new QStackedWidget(this);
    FIcons->setObjectName("IconPageControl");
    h->addWidget(FIcons, 1);
}

namespace {

// Loading and saving share this field list, so both use the same keys in the section.
kpl::TIniSettings<kpl::TPlacement> PlacementSettings(int width = 0, int height = 0)
{
    using S = kpl::TPlacement;
    return kpl::TIniSettings<S>()
        .Int("Width", &S::Width, width)
        .Int("Height", &S::Height, height)
        .Int("Top", &S::Top, 0)
        .Int("Left", &S::Left, 0);
}

} // namespace

void ReadPlacement(QWidget* w, const kpl::TIniFile& ini, const std::string& section, int width,
                   int height)
{
    kpl::RestoreWindowPlace(w, PlacementSettings(width, height).Load(ini, section));
}

void WritePlacement(const QWidget* w, kpl::TIniFile& ini, const std::string& section)
{
    PlacementSettings().Save(kpl::WindowPlace(w), ini, section);
}

} // namespace zlv
