#include "kpl/ui/kplWindowTitle.h"

#include "support/QtTestSupport.h"

#include <gtest/gtest.h>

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
        w.winId();
        ASSERT_NE(w.windowHandle(), nullptr);
        EXPECT_EQ(w.windowHandle()->title().toStdString(), text);
    }
}

} // namespace
