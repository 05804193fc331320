/*
 * Tests the title helpers: LiteralWindowTitle passes text containing Qt's [*] window-modified
 * placeholder through unchanged, and KeepWindowTitlesWhole widens laid-out titled dialogs to at
 * least WindowTitleWidth of their title.
 */
#include "kpl/ui/kplWindowTitle.h"

#include "kpl/ui/kplWindowUtils.h"
#include "support/QtTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

namespace {

// What the window system is given for a title made of the text.
TEST(WindowTitle, ShowsTheTextAsItStands)
{
    zlv::test::qtApp();
    for (const char* text :
         {"", "Notre Dame  Fighting Irish", "A[*]", "[*][*]", "[*] x [*]", "a[*]b[*][*]c", "[*"}) {
        QWidget w;
        w.setWindowTitle(kpl::LiteralWindowTitle(QString::fromUtf8(text)));
        // Creates the native window so that windowHandle() exists and holds the title Qt hands on,
        // with any [*] placeholder already processed.
        w.winId();
        ASSERT_NE(w.windowHandle(), nullptr);
        EXPECT_EQ(w.windowHandle()->title().toStdString(), text);
    }
}

// Dialogs are as wide as their titles, shown or retitled, however they size themselves; one
// without a title bar or a layout keeps its size.
TEST(WindowTitle, DialogsAreAsWideAsTheirTitles)
{
    // Installed twice; every case below must still hold with both installed.
    kpl::KeepWindowTitlesWhole(&zlv::test::qtApp());
    kpl::KeepWindowTitlesWhole(&zlv::test::qtApp());
    const QString longTitle = "Add Florida State Seminoles to Bowl game against a long name";
    const int needed = kpl::WindowTitleWidth(longTitle);
    struct TCase
    {
        const char* Name;
        bool TitleFirst;
        bool FixedWidth;
        bool Frameless;
        bool Layout;
    } cases[] = {{"titled, then shown", true, false, false, true},
                 {"retitled while shown", false, false, false, true},
                 {"of a fixed width", true, true, false, true},
                 {"without a title bar", true, false, true, true},
                 {"without a layout", true, false, false, false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QDialog dlg;
        if (c.Frameless)
            dlg.setWindowFlag(Qt::FramelessWindowHint);
        if (c.Layout) {
            auto* v = new QVBoxLayout(&dlg);
            v->addWidget(new QLabel("OK", &dlg));
        } else {
            dlg.resize(60, 40);
        }
        // Even a fixed width of 80 is expected to grow to the title's width.
        if (c.FixedWidth)
            dlg.setFixedWidth(80);
        if (c.TitleFirst)
            dlg.setWindowTitle(longTitle);
        dlg.show();
        if (!c.TitleFirst)
            dlg.setWindowTitle(longTitle);
        // Lets the resize that follows showing or retitling take effect before the width is read.
        QApplication::processEvents();
        // A frameless dialog has no title bar to fit, and one without a layout keeps its 60 x 40
        // size.
        if (c.Frameless || !c.Layout)
            EXPECT_LT(dlg.width(), needed);
        else
            EXPECT_GE(dlg.width(), needed);
    }
}

} // namespace
