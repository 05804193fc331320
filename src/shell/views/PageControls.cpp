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
    const int bar = hint.indexOf('|');
    const QString shortHint = bar < 0 ? hint : hint.left(bar);
    const QString longHint = bar < 0 ? hint : hint.mid(bar + 1);
    w->setToolTip(shortHint);
    w->setStatusTip(longHint);
}

void SetHint(QWidget* w, const std::string& hint)
{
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

std::vector<QToolButton*> AddButtonGroup(QWidget* parent, QBoxLayout* layout,
                                         const std::vector<TButtonDef>& defs, QObject* context,
                                         const std::function<void(int)>& onClick)
{
    std::vector<QToolButton*> buttons;
    auto* group = new QButtonGroup(parent);
    group->setExclusive(true);
    for (std::size_t i = 0; i < defs.size(); ++i) {
        QToolButton* b = FlatButton(parent, defs[i].Caption, defs[i].Name, true);
        SetHint(b, defs[i].Hint);
        group->addButton(b, static_cast<int>(i));
        layout->addWidget(b);
        buttons.push_back(b);
        QObject::connect(b, &QToolButton::clicked, context,
                         [onClick, i] { onClick(static_cast<int>(i)); });
    }
    return buttons;
}

TViewBar MakeViewBar(QWidget* host, const char* name, const std::vector<TButtonDef>& defs,
                     int minWidth, QObject* context, const std::function<void(int)>& onClick)
{
    TViewBar v;
    v.Bar = new QWidget(host);
    v.Bar->setObjectName(name);
    auto* h = new QHBoxLayout(v.Bar);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(2);
    v.Buttons = AddButtonGroup(v.Bar, h, defs, context, onClick);
    for (QToolButton* b : v.Buttons)
        b->setMinimumWidth(minWidth);
    h->addSpacing(20);
    v.Icons = new QStackedWidget(v.Bar);
    v.Icons->setObjectName("IconPageControl");
    h->addWidget(v.Icons, 1);
    return v;
}

namespace {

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
