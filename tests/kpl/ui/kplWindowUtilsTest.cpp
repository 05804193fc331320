#include "kpl/ui/kplWindowUtils.h"
#include "kpl/ui/kplApplication.h"
#include "kpl/ui/kplQtHooks.h"

#include "support/QtTestSupport.h"
#include "support/RecordingHooks.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCursor>
#include <QDialog>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

using namespace kpl;
using zlv::test::qtApp;

namespace {

class VCLUtilsTest : public ::testing::Test
{
protected:
    void SetUp() override { qtApp(); }
    zlv::test::TScopedRecordingHooks hooks;
};

struct ScaleCase
{
    int size, ppi, expected;
};

TEST(GetScaledFontSize, KeepsPixelHeightAtEveryResolution)
{
    const ScaleCase cases[] = {{10, 96, 10}, {10, 120, 8}, {12, 120, 10}, {8, 144, 5},
                               {9, 192, 4},  {11, 192, 6}, {15, 120, 12}, {10, 0, 10}};
    // 9 * 96 / 192 = 4.5 and 11 * 96 / 192 = 5.5: halves go to even.
    for (const auto& c : cases)
        EXPECT_EQ(GetScaledFontSize(c.size, c.ppi), c.expected) << c.size << " at " << c.ppi;
}

struct ViewCase
{
    QRect in, expected;
};

TEST(BringRectIntoView, KeepsWindowsOnTheWorkArea)
{
    const QRect wa(0, 30, 1000, 700); // right edge 1000, bottom 730
    const ViewCase cases[] = {
        {QRect(10, 40, 200, 100), QRect(10, 40, 200, 100)},    // already inside
        {QRect(900, 40, 200, 100), QRect(800, 40, 200, 100)},  // past the right edge
        {QRect(-50, 700, 200, 100), QRect(0, 630, 200, 100)},  // left and below
        {QRect(5, 0, 200, 100), QRect(5, 30, 200, 100)},       // above the top
        {QRect(300, 300, 1500, 900), QRect(0, 30, 1000, 700)}, // larger: cut, top-left
    };
    for (const auto& c : cases)
        EXPECT_EQ(BringRectIntoView(c.in, wa), c.expected) << c.in.x() << "," << c.in.y();
}

TEST(GridSizing, OptimalWidthAndHeightFollowLinesBorderAndScrollBars)
{
    TGridMetrics g;
    g.ColWidths = {50, 50, 50, 50, 50};
    g.RowHeights = {20, 20, 20};
    g.VisibleRowCount = 2;
    g.FixedRows = 1;
    g.VisibleColCount = 5;
    g.VScrollWidth = 17;
    g.HScrollHeight = 15;
    EXPECT_EQ(GetOptimalGridWidth(g, false), 258);
    EXPECT_EQ(GetOptimalGridWidth(g, true), 258 + 17);
    EXPECT_EQ(GetOptimalGridHeight(g, false), 60 + 2 + 4);
    EXPECT_EQ(GetOptimalGridHeight(g, true), 66 + 15);
    g.VisibleRowCount = 1; // the rows no longer fit
    EXPECT_EQ(GetOptimalGridWidth(g, false), 258 + 17);
    g.Border = false;
    g.VertLines = false;
    EXPECT_EQ(GetOptimalGridWidth(g, false), 250 + 17);
}

TEST_F(VCLUtilsTest, TableViewMetricsSumTheVisibleColumns)
{
    QStandardItemModel model(3, 4);
    QTableView view;
    view.setModel(&model);
    view.verticalHeader()->hide();
    view.horizontalHeader()->hide();
    for (int c = 0; c < 4; ++c)
        view.setColumnWidth(c, 40 + c);
    view.setColumnHidden(3, true);
    view.resize(400, 300);
    EXPECT_EQ(SumOfStringGridColumnWidths(&view), 40 + 41 + 42);
    EXPECT_EQ(GetOptimalStringGridWidth(&view, false), 123 + 2 * view.frameWidth());
}

TEST(StatusBarSizing, PanelsArePaddedAndMeasuredWithSpareLetters)
{
    EXPECT_EQ(StatusPanelText("  Ready ", 0), "Ready");
    EXPECT_EQ(StatusPanelMeasureText("Ready", 0), "ReadyXX");
    EXPECT_EQ(StatusPanelText("Ready", 3), "   Ready   ");
    EXPECT_EQ(StatusPanelMeasureText("   Ready   ", 3), "   Ready   X");
    EXPECT_EQ(StatusPanelMeasureText(" a ", 1), " a XX");
}

TEST_F(VCLUtilsTest, AutoSizeStatusBarFitsEachPanel)
{
    QStatusBar bar;
    auto* a = new QLabel(" Teams: 124 ");
    auto* b = new QLabel("Week 5");
    bar.addPermanentWidget(a);
    bar.addPermanentWidget(b);
    AutoSizeStatusBar(&bar, 2);
    EXPECT_EQ(a->text(), "  Teams: 124  ");
    EXPECT_EQ(b->text(), "  Week 5  ");
    EXPECT_GE(a->width(), QFontMetrics(a->font()).horizontalAdvance("  Teams: 124  X"));

    // A very long text keeps the bar within the screen; the text itself stays whole.
    const QString name(10000, QChar('W'));
    auto* c = new QLabel(name);
    bar.addPermanentWidget(c);
    AutoSizeStatusBar(&bar, 2);
    EXPECT_EQ(c->text(), "  " + name + "  ");
    EXPECT_LE(c->width(), bar.screen()->availableGeometry().width() / 3);
    EXPECT_GE(a->width(), QFontMetrics(a->font()).horizontalAdvance("  Teams: 124  X"));
}

TEST_F(VCLUtilsTest, SilentSettersChangeValuesWithoutSignals)
{
    QCheckBox box("Show logos");
    box.show();
    QSignalSpy toggled(&box, &QCheckBox::toggled);
    SetCheckBoxNoEvent(&box, true);
    EXPECT_TRUE(box.isChecked());
    QTest::mouseClick(&box, Qt::LeftButton); // a real click still signals
    EXPECT_FALSE(box.isChecked());
    EXPECT_EQ(toggled.count(), 1);

    QLineEdit edit;
    QSignalSpy changed(&edit, &QLineEdit::textChanged);
    SetEditTextNoChangeEvent(&edit, "Ohio State");
    SetEditTextNoChangeEvent(&edit, "Ohio State");
    EXPECT_EQ(edit.text(), "Ohio State");
    EXPECT_EQ(changed.count(), 0);
    QTest::keyClicks(&edit, "!");
    EXPECT_EQ(changed.count(), 1);

    QWidget host;
    QButtonGroup group;
    for (int i = 0; i < 3; ++i)
        group.addButton(new QRadioButton(QString("Option %1").arg(i), &host), i);
    QSignalSpy groupClicked(&group, &QButtonGroup::buttonToggled);
    SetRadioGroupNoEvent(&group, 2);
    EXPECT_EQ(RadioGroupItemIndex(&group), 2);
    SetRadioGroupNoEvent(&group, -1);
    EXPECT_EQ(RadioGroupItemIndex(&group), -1);
    EXPECT_EQ(groupClicked.count(), 0);
}

TEST_F(VCLUtilsTest, ClickListBoxItemClampsAndAlwaysClicks)
{
    QListWidget list;
    ClickListBoxItem(&list, 3, 0); // empty: nothing
    for (int i = 0; i < 10; ++i)
        list.addItem(QString("Team %1").arg(i));
    QSignalSpy clicked(&list, &QListWidget::itemClicked);
    QSignalSpy rowChanged(&list, &QListWidget::currentRowChanged);
    struct
    {
        int idx, expected;
    } const cases[] = {{-5, 0}, {25, 9}, {4, 4}, {4, 4}};
    for (const auto& c : cases) {
        ClickListBoxItem(&list, c.idx, 2);
        EXPECT_EQ(list.currentRow(), c.expected);
    }
    EXPECT_EQ(clicked.count(), 4); // also when the item was already selected
    EXPECT_EQ(rowChanged.count(), 0);

    int objects[3] = {};
    for (int i = 0; i < 3; ++i)
        SetListItemObject(&list, i, &objects[i]);
    EXPECT_TRUE(FindAndClickListBoxItem(&list, &objects[1], true));
    EXPECT_EQ(list.currentRow(), 1);
    EXPECT_FALSE(FindAndClickListBoxItem(&list, &clicked, true));
    ReverseList(&list);
    EXPECT_EQ(list.item(0)->text(), "Team 9");
    EXPECT_EQ(ListItemObject(&list, 9), &objects[0]);
}

TEST_F(VCLUtilsTest, NoAnimationUnderTheOffscreenPlatform)
{
    QWidget w;
    w.setGeometry(100, 100, 200, 100);
    EXPECT_FALSE(AnimationsAvailable());
    EXPECT_FALSE(AnimateOpenWindow(&w));
    EXPECT_TRUE(w.isVisible()); // still shown
    EXPECT_FALSE(AnimateCloseWindow(&w));
    EXPECT_EQ(AnimationFlags.size(), 18u);
    EXPECT_EQ(AnimationFlags[13], AnimationFlags[5]);
    EXPECT_EQ(AnimationFlags[17], AnimationFlags[9]);
}

TEST_F(VCLUtilsTest, DelayKeepsEventsFlowing)
{
    bool fired = false;
    QObject guard; // ends with the test: the timer never fires in a later test
    QTimer::singleShot(10, &guard, [&] { fired = true; });
    QElapsedTimer t;
    t.start();
    Delay(60);
    EXPECT_GE(t.elapsed(), 60);
    EXPECT_TRUE(fired);
}

// ---- The Qt message box ----

struct ButtonCase
{
    int flags;
    std::vector<int> buttons;
    int def, escape;
};

TEST(MessageBoxButtons, FollowTheFlags)
{
    const ButtonCase cases[] = {
        {MB_OK, {IDOK}, IDOK, IDOK},
        {MB_OKCANCEL, {IDOK, IDCANCEL}, IDOK, IDCANCEL},
        {MB_YESNO | MB_DEFBUTTON2, {IDYES, IDNO}, IDNO, 0},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, {IDYES, IDNO, IDCANCEL}, IDCANCEL, IDCANCEL},
        {MB_RETRYCANCEL | MB_DEFBUTTON3, {IDRETRY, IDCANCEL}, IDRETRY, IDCANCEL},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, {IDABORT, IDRETRY, IDIGNORE}, IDRETRY, 0},
    };
    for (const auto& c : cases) {
        const TMessageBoxButtons b = MessageBoxButtonsOf(c.flags);
        EXPECT_EQ(b.Buttons, c.buttons) << c.flags;
        EXPECT_EQ(b.DefaultButton, c.def) << c.flags;
        EXPECT_EQ(b.EscapeButton, c.escape) << c.flags;
    }
    EXPECT_EQ(MessageBoxIconOf(MB_ICONWARNING), QMessageBox::Warning);
    EXPECT_EQ(MessageBoxIconOf(MB_ICONERROR), QMessageBox::Critical);
}

class QtHooksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qtApp();
        FPrevious = InstallHooks(&FHooks);
    }
    void TearDown() override { InstallHooks(FPrevious); }
    TQtPlatformHooks FHooks;
    TPlatformHooks* FPrevious = nullptr;
};

TEST_F(QtHooksTest, MessageBoxAnswersTheButtonPressed)
{
    // Enter takes the default button (No), a click on Yes answers Yes.
    std::string shownText;
    zlv::test::whenModalOpens([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        shownText = box->text().toStdString();
        zlv::test::saveScreenshot(box, "MessageBox");
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_EQ(
        MessageBoxDlg("Delete the game?", "Confirm", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2),
        IDNO);
    EXPECT_EQ(shownText, "Delete the game?");

    zlv::test::whenModalOpens([](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
    });
    EXPECT_EQ(QuestionDlg("Replace it?", "Overwrite", MB_YESNO | MB_DEFBUTTON2), IDYES);

    zlv::test::whenModalOpens([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(MessageBoxDlg("Save first?", "Save", MB_YESNOCANCEL), IDCANCEL);
}

TEST_F(QtHooksTest, MessageBoxShowsNamesAsTheyStandWithinTheScreen)
{
    const std::string texts[] = {
        "Are you sure you wish to remove \"<img src=\"/no/such/zlv.gif\">Alabama vs <b>LSU</b>\" ?",
        "Cannot create a file named: '" + std::string(10000, 'W') + "'",
        "Texas A&amp;M & <a href=\"x\">Auburn</a>"};
    for (const std::string& text : texts) {
        QString shown;
        Qt::TextFormat format = Qt::AutoText;
        QRect frame;
        QRect screen;
        zlv::test::whenModalOpens([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            shown = box->text();
            format = box->textFormat();
            frame = box->geometry();
            screen = box->screen()->availableGeometry();
            QTest::keyClick(box, Qt::Key_Return);
        });
        MessageBoxDlg(text, "Crafted", MB_OK | MB_ICONERROR);
        // A long run may wrap at zero-width spaces; the characters shown are the text's.
        EXPECT_EQ(shown.remove(QChar(0x200B)).toStdString(), text);
        EXPECT_EQ(format, Qt::PlainText);
        EXPECT_LE(frame.width(), screen.width()) << text.substr(0, 40);
    }
}

TEST_F(QtHooksTest, BusyCursorNestsAndMissingSoundIsSilent)
{
    {
        auto outer = TempCursor();
        EXPECT_NE(QApplication::overrideCursor(), nullptr);
        {
            auto inner = TempCursor();
        }
        EXPECT_NE(QApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(FHooks.PlaySound("/no/such/folder/Ding.wav"));
    EXPECT_FALSE(FHooks.PlaySound(""));
}

// ---- The central catcher ----

TEST_F(VCLUtilsTest, ExceptionInAnEventHandlerIsShownOnceAndTheProgramGoesOn)
{
    auto* app = qobject_cast<TkplApplication*>(&qtApp());
    ASSERT_NE(app, nullptr);
    const int before = app->CaughtCount();
    QPushButton button("Run");
    int runs = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] {
        ++runs;
        throw std::logic_error("Team list is not sorted");
    });
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(app->CaughtCount(), before + 2);
    ASSERT_EQ(hooks->Messages.size(), 2u);
    EXPECT_EQ(hooks->Messages[0].Text, "Team list is not sorted");
    EXPECT_EQ(hooks->Messages[0].Flags & MB_ICONMASK, MB_ICONERROR);
}

} // namespace

namespace {

// A small dialog laid out by its layout, never sized by hand: until it is laid out it has
// Qt's default size (640 x 480), far from the size it shows with.
std::unique_ptr<QDialog> SmallDialog()
{
    auto dlg = std::make_unique<QDialog>();
    auto* layout = new QVBoxLayout(dlg.get());
    layout->addWidget(new QLabel("Pick a day"));
    layout->addWidget(new QPushButton("OK"));
    return dlg;
}

} // namespace

// The placements lay the dialog out first, so that it is placed at the size it shows with.
TEST_F(VCLUtilsTest, PlacementsLayTheDialogOutFirst)
{
    const QRect work = WorkArea();
    {
        // Centred on the mouse, its top at the mouse.
        auto dlg = SmallDialog();
        const QSize shown = dlg->sizeHint();
        ASSERT_LT(shown.width(), 300);
        const QPoint mouse = work.center();
        QCursor::setPos(mouse);
        ASSERT_EQ(QCursor::pos(), mouse);
        PositionDialogBelowControl(dlg.get(), nullptr, 0, 0);
        EXPECT_EQ(dlg->size(), shown);
        EXPECT_EQ(dlg->geometry().top(), mouse.y());
        EXPECT_LE(std::abs(dlg->geometry().center().x() - mouse.x()), 1);
        dlg->show();
        EXPECT_EQ(dlg->size(), shown);
    }
    {
        // Centred over a window.
        QWidget target;
        target.setGeometry(work.left() + 100, work.top() + 80, 300, 200);
        auto dlg = SmallDialog();
        CenterControlOverControl(dlg.get(), &target);
        EXPECT_EQ(dlg->size(), dlg->sizeHint());
        EXPECT_LE((dlg->geometry().center() - target.geometry().center()).manhattanLength(), 2);
    }
    {
        // A window given a size keeps it.
        auto dlg = SmallDialog();
        dlg->resize(400, 300);
        BringControlIntoView(dlg.get());
        EXPECT_EQ(dlg->size(), QSize(400, 300));
    }
}

// A window not placed yet (never moved nor shown) is left to Qt to place when it shows; it is
// not pinned to the corner of the work area.
TEST_F(VCLUtilsTest, AnUnplacedWindowIsOnlyCutToTheWorkArea)
{
    const QRect work(50, 40, 800, 600);
    auto dlg = SmallDialog();
    dlg->resize(900, 300);
    BringControlIntoView(dlg.get(), work);
    EXPECT_FALSE(dlg->testAttribute(Qt::WA_Moved));
    EXPECT_EQ(dlg->size(), QSize(800, 300));
    AdjustFormOnCreate(dlg.get(), false);
    EXPECT_FALSE(dlg->testAttribute(Qt::WA_Moved));
    // A placed one is moved onto it.
    dlg->move(-30, 10);
    BringControlIntoView(dlg.get(), work);
    EXPECT_EQ(dlg->geometry(), QRect(50, 40, 800, 300));
}

// When a screen changes its size (or its work area), the windows shown on it come back onto it
// as they are placed at start: a dialog that stood near the edge of the larger screen has its
// buttons on the screen again. A hidden window stays where it is.
TEST_F(VCLUtilsTest, ShownWindowsComeBackOntoAScreenThatChanged)
{
    KeepWindowsOnScreen(&qtApp());
    KeepWindowsOnScreen(&qtApp());
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect work = screen->availableGeometry();
    auto dlg = SmallDialog();
    const QPushButton* ok = dlg->findChild<QPushButton*>();
    dlg->show();
    auto hidden = SmallDialog();
    hidden->move(work.right() - 20, work.bottom() - 20);
    QApplication::processEvents();
    // Where they stood on the larger screen: past the right and bottom edges of this one.
    const QPoint beyond(work.right() - dlg->width() / 3, work.bottom() - dlg->height() / 3);
    dlg->move(beyond);
    QApplication::processEvents();
    ASSERT_FALSE(work.contains(dlg->frameGeometry()));

    // The screen tells its new size, as the window system has it.
    emit screen->geometryChanged(screen->geometry());
    EXPECT_TRUE(zlv::test::waitUntil([&] { return work.contains(dlg->frameGeometry()); }))
        << dlg->frameGeometry().x() << "," << dlg->frameGeometry().y();
    EXPECT_TRUE(work.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size())));
    EXPECT_EQ(hidden->pos(), QPoint(work.right() - 20, work.bottom() - 20));

    // A change of the work area alone does the same.
    dlg->move(beyond);
    QApplication::processEvents();
    emit screen->availableGeometryChanged(work);
    EXPECT_TRUE(zlv::test::waitUntil([&] { return work.contains(dlg->frameGeometry()); }));
}
