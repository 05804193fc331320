#pragma once
// The pop-up menu from the keyboard on a grid, tree or list: Shift+F10 asks for it as the Menu
// key does (the X11 platform turns only the Menu key into a menu event), and a menu asked for
// from the keyboard opens at the current item, where a right click there would open it.

class QAbstractItemView;

namespace kpl {

// Installs the keyboard menu on the view (owned by the view).
void InstallMenuKeys(QAbstractItemView* view);

} // namespace kpl
