/*
 * Tests TkplNumberEdit inside a real shown window, driven by QTest key clicks. The fixture puts
 * the edit beside a plain QLineEdit so that focus can move between them, since focus changes
 * trigger the model's entry and exit handling. It also records the number at each ValueChanged
 * signal. The tests cover filtered typing with limits, Enter and Shift+Enter, erasing, paste by
 * key and by slot, and read-only mode. A final screenshot case requires each edit's text to fit
 * its width.
 */
#include "kpl/ui/kplNumberEdit.h"
#include "kpl/ui/kplNumberEditModel.h"
#include "support/QtTestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace kpl;

// ---- the widget -------------------------------------------------------------------------

class NumberEditWidget : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zlv::test::qtApp();
        host = std::make_unique<QWidget>();
        host->resize(300, 80);
        auto* lay = new QHBoxLayout(host.get());
        edit = new TkplNumberEdit(host.get());
        other = new QLineEdit(host.get());
        lay->addWidget(edit);
        lay->addWidget(other);
        host->show();
        // Both waits must pass before any focus change, because focus only moves within the active
        // window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
        host->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
        // Focus is moved away before ValueChanged is connected, so nothing from this initial
        // focus-out is recorded.
        leave();
        QObject::connect(edit, &TkplNumberEdit::ValueChanged, host.get(),
                         [this] { events.push_back(edit->Number()); });
    }
    void enter()
    {
        edit->setFocus(Qt::TabFocusReason);
        // processEvents delivers the queued focus events, so the edit's entry or exit handling has
        // run before the test goes on.
        QApplication::processEvents();
    }
    void leave()
    {
        other->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    std::unique_ptr<QWidget> host;
    TkplNumberEdit* edit = nullptr;
    QLineEdit* other = nullptr;
    std::vector<double> events;
};

TEST_F(NumberEditWidget, TypingIsFilteredAndLimited)
{
    edit->SetUseMaxValue(true);
    enter();
    EXPECT_EQ(edit->text(), "");
    // The comma and the 'a' are filtered out, leaving "150". The number clamps to 100 at once, and
    // the text follows only when focus leaves.
    QTest::keyClicks(edit, "1,5a0");
    EXPECT_EQ(edit->text(), "150");
    EXPECT_EQ(edit->Number(), 100);
    leave();
    EXPECT_EQ(edit->text(), "100");
    EXPECT_EQ(events, (std::vector<double>{100}));
}

TEST_F(NumberEditWidget, EnterFiresOnceAndShiftEnterForces)
{
    edit->SetUndefined(true);
    enter();
    QTest::keyClicks(edit, "7");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(events, (std::vector<double>{7}));
    // A second plain Enter with the same value fires nothing. Shift+Enter forces a second event,
    // and leaving afterwards adds none.
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(events.size(), 1u);
    QTest::keyClick(edit, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(events.size(), 2u);
    leave();
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(NumberEditWidget, ErasedWithBackspaceIsNoValue)
{
    edit->SetNumber(24);
    enter();
    EXPECT_EQ(edit->text(), "24");
    // From the end, two backspaces erase both digits of "24". Leaving then gives an undefined
    // value, "?" and one event.
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Backspace);
    leave();
    EXPECT_TRUE(edit->Undefined());
    EXPECT_EQ(edit->text(), "?");
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(NumberEditWidget, PasteIsTakenAsTyped)
{
    edit->SetUseComma(true);
    enter();
    QApplication::clipboard()->setText(QStringLiteral("1,250 yds"));
    // Ctrl+V passes the clipboard through the same filter as typing, so "1,250 yds" arrives as
    // "1250". After focus leaves, the comma setting shows it as "1,250".
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "1250");
    EXPECT_EQ(edit->Number(), 1250);
    leave();
    EXPECT_EQ(edit->text(), "1,250");
    EXPECT_EQ(events, (std::vector<double>{1250}));

    // The pop-up menu's Paste (the paste slot) takes the same road.
    enter();
    // Selecting all first makes the slot's paste replace 1250 instead of appending to it.
    edit->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("42"));
    edit->paste();
    leave();
    EXPECT_EQ(edit->Number(), 42);
    EXPECT_EQ(events, (std::vector<double>{1250, 42}));
}

TEST_F(NumberEditWidget, ReadOnlyTakesNothing)
{
    edit->SetNumber(5);
    edit->SetReadOnly(true);
    enter();
    EXPECT_EQ(edit->text(), "5");
    // Neither typing nor a forced Shift+Enter changes a read-only edit or fires an event.
    QTest::keyClicks(edit, "9");
    QTest::keyClick(edit, Qt::Key_Return, Qt::ShiftModifier);
    leave();
    EXPECT_EQ(edit->Number(), 5);
    EXPECT_TRUE(events.empty());
}

TEST_F(NumberEditWidget, Screenshot)
{
    QWidget w;
    w.resize(330, 40);
    auto* lay = new QHBoxLayout(&w);
    auto* label = new QLabel(QStringLiteral("Weight:"), &w);
    auto* a = new TkplNumberEdit(&w);
    a->SetUseComma(true);
    a->SetAppendText("yds");
    a->SetMaxValue(1e6);
    a->SetNumber(1250);
    auto* b = new TkplNumberEdit(&w);
    b->SetUndefined(true);
    auto* c = new TkplNumberEdit(&w);
    c->SetDigits(2);
    c->SetNumber(37.5);
    lay->addWidget(label);
    lay->addWidget(a);
    lay->addWidget(b);
    lay->addWidget(c);
    w.show();
    QApplication::processEvents();
    if (QWidget* f = w.focusWidget())
        f->clearFocus(); // a focused edit shows the bare number
    QApplication::processEvents();
    zlv::test::saveScreenshot(&w, "kplNumberEdit");
    // Each edit shows its number the way it is set up, and the row leaves room for the whole text.
    const struct
    {
        TkplNumberEdit* Edit;
        const char* Text;
    } cases[] = {{a, "1,250 yds"}, {b, "?"}, {c, "37.50"}};
    for (const auto& k : cases) {
        EXPECT_EQ(k.Edit->text(), k.Text);
        // The text's pixel width must fit within the contents rectangle less 4 pixels, which shows
        // the layout gave each edit room for its whole text.
        EXPECT_LE(k.Edit->fontMetrics().horizontalAdvance(k.Edit->text()),
                  k.Edit->contentsRect().width() - 4)
            << k.Text;
    }
}
