#pragma once
// A level-tab page's tabs and conference list as a user finds them: by type and object name.

#include "kpl/ui/kplListBox.h"
#include "support/QtTestSupport.h"

#include <QTabBar>

#include <memory>

namespace zlv::test {

inline QTabBar* LevelTabBar(const QObject* page)
{
    return child<QTabBar>(page, "ConferenceTabControl");
}

inline kpl::TkplListBox* ConferenceList(const QObject* page)
{
    return child<kpl::TkplListBox>(page, "ConferenceListBox");
}

template <class P> QTabBar* LevelTabBar(const std::unique_ptr<P>& page)
{
    return LevelTabBar(page.get());
}

template <class P> kpl::TkplListBox* ConferenceList(const std::unique_ptr<P>& page)
{
    return ConferenceList(page.get());
}

} // namespace zlv::test
