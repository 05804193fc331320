#pragma once
// The main window's parts as a user finds them: by type and object name.

#include "shell/app/MainForm.h"
#include "support/QtTestSupport.h"

#include <QAction>
#include <QTabWidget>

namespace zlv::test {

// The page tabs: the tab widget in the window's body (pages hold tab widgets of their own).
inline QTabWidget* PageTabs(const TZLVMainForm* form)
{
    const QWidget* body = child<QWidget>(form, "BodyPanel");
    return body ? body->findChild<QTabWidget*>("PageControl", Qt::FindDirectChildrenOnly) : nullptr;
}

// The View menu's item for page i (0 Conferences ... 4 Rankings).
inline QAction* ViewPageItem(const TZLVMainForm* form, int page)
{
    static const char* const names[5] = {"Conferences1", "Teams1", "Games1", "Polls1", "Rankings1"};
    return child<QAction>(form, names[page]);
}

} // namespace zlv::test
