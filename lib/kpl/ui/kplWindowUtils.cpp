/*
 * Widget helpers for the program's forms. It scales fonts and geometry to the designed pixel
 * density, sets controls without firing their signals, and moves windows onto the screens' work
 * areas through the frame functions of kplWindowPlace. It also sizes grids and status panels,
 * handles list boxes and animates windows opening and closing. The placing path first lays a
 * window out at its final size (LayOutWindow) and then moves or cuts its frame (MoveIntoView), so
 * every caller moves the size the window will show with. The application-wide title filter and
 * screen watcher are children of the application, looked up by object name, so a second install
 * adds nothing.
 */
#include "kpl/ui/kplWindowUtils.h"

#include "kpl/ui/kplElidedLabel.h"

#include "kpl/ui/kplWindowPlace.h"

#include "kpl/core/kplLib.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCursor>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QTextDocument>
#include <QTextEdit>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace kpl {

// ---- Form set-up ----

int ScreenPixelsPerInch()
{
    // The logical density is rounded and kept at least 1. With no primary screen the designed
    // value is returned, which makes ChangeControlScale do nothing.
    if (QScreen* s = QGuiApplication::primaryScreen())
        return std::max(1, static_cast<int>(std::lround(s->logicalDotsPerInch())));
    return DESIGNED_PPI;
}

int GetScaledFontSize(int aSize)
{
    return GetScaledFontSize(aSize, ScreenPixelsPerInch());
}

void ChangeControlScale(QWidget* aForm, bool fontOnly)
{
    ChangeControlScale(aForm, fontOnly, ScreenPixelsPerInch());
}

void ChangeControlScale(QWidget* aForm, bool fontOnly, int pixelsPerInch)
{
    // Nothing happens at the designed density, and a non-positive density is refused before it can
    // be used as a divisor.
    if (!aForm || pixelsPerInch == DESIGNED_PPI || pixelsPerInch <= 0)
        return;
    // The factor is below 1 on denser screens; at twice the designed density it is 0.5, so a child
    // 200 pixels wide becomes 100.
    const double factor = static_cast<double>(DESIGNED_PPI) / pixelsPerInch;
    // Only direct children are handled, not their descendants. Child windows keep their geometry,
    // but their fonts are still scaled.
    for (QWidget* child : aForm->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!fontOnly && !child->isWindow()) {
            const QRect g = child->geometry();
            child->setGeometry(static_cast<int>(std::lround(g.x() * factor)),
                               static_cast<int>(std::lround(g.y() * factor)),
                               static_cast<int>(std::lround(g.width() * factor)),
                               static_cast<int>(std::lround(g.height() * factor)));
        }
        // Pixel-sized fonts already keep their height; point sizes are scaled back.
        QFont f = child->font();
        // pointSize is -1 for fonts set in pixels, so those are skipped.
        if (f.pointSize() > 0) {
            f.setPointSize(GetScaledFontSize(f.pointSize(), pixelsPerInch));
            child->setFont(f);
        }
    }
}

namespace {
void MoveIntoView(QWidget* aControl, const QRect& workArea);
} // namespace

void AdjustFormOnCreate(QWidget* aForm, bool addBiHelp)
{
    if (!aForm)
        return;
    // Only fonts are scaled here, never geometry.
    ChangeControlScale(aForm, true);
    if (addBiHelp && aForm->isWindow())
        aForm->setWindowFlag(Qt::WindowContextHelpButtonHint, true);
    // A window with a place of its own (stored bounds) is kept on the work area; one without
    // is placed when it is shown. Its layout may not be complete yet: it is not sized here.
    if (aForm->isWindow() && aForm->testAttribute(Qt::WA_Moved))
        MoveIntoView(aForm, WorkArea());
}

QString LiteralCaption(const std::string& text)
{
    // Every '&' is doubled so that Qt shows it literally instead of taking it as a mnemonic
    // marker.
    return QString::fromStdString(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QString PlainToolTip(const QString& text)
{
    // Empty text stays empty, so no tooltip appears. Other text becomes rich text that shows any
    // markup in it literally.
    return text.isEmpty() ? text : Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

// ---- Silent setters ----

void SetCheckBoxNoEvent(QCheckBox* aCheckBox, bool value)
{
    // When the box already holds the value, nothing is set. Otherwise the blocker silences its
    // signals until the function returns.
    if (!aCheckBox || aCheckBox->isChecked() == value)
        return;
    QSignalBlocker block(aCheckBox);
    aCheckBox->setChecked(value);
}

void SetEditTextNoChangeEvent(QLineEdit* aEdit, const std::string& value)
{
    if (!aEdit)
        return;
    const QString v = QString::fromStdString(value);
    // An equal text leaves the edit untouched.
    if (aEdit->text() == v)
        return;
    QSignalBlocker block(aEdit);
    aEdit->setText(v);
}

void SetEditTextNoChangeEvent(QTextEdit* aEdit, const std::string& value)
{
    if (!aEdit)
        return;
    const QString v = QString::fromStdString(value);
    if (aEdit->toPlainText() == v)
        return;
    QSignalBlocker block(aEdit);
    // The document emits its own change signals, so it is blocked as well as the edit.
    QSignalBlocker blockDoc(aEdit->document());
    aEdit->setPlainText(v);
}

// The index is the button's position in buttons(); it is -1 for a null group or when no button is
// checked.
int RadioGroupItemIndex(const QButtonGroup* aRadioGroup)
{
    if (!aRadioGroup)
        return -1;
    const QList<QAbstractButton*> buttons = aRadioGroup->buttons();
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked())
            return i;
    return -1;
}

void SetRadioGroupNoEvent(QButtonGroup* aRadioGroup, int value)
{
    // Nothing happens when the requested index is already checked.
    if (!aRadioGroup || RadioGroupItemIndex(aRadioGroup) == value)
        return;
    const QList<QAbstractButton*> buttons = aRadioGroup->buttons();
    QSignalBlocker blockGroup(aRadioGroup);
    // The buttons emit toggled themselves, so each is blocked as well as the group, for as long as
    // the vector lives.
    std::vector<std::unique_ptr<QSignalBlocker>> blocks;
    for (QAbstractButton* b : buttons)
        blocks.push_back(std::make_unique<QSignalBlocker>(b));
    // In range, checking the button unchecks the previous one in an exclusive group. Any other
    // value, such as -1, clears them all.
    if (value >= 0 && value < buttons.size()) {
        buttons[value]->setChecked(true);
    } else {
        const bool exclusive = aRadioGroup->exclusive();
        // An exclusive group will not let its checked button be unchecked, so exclusivity is
        // turned off for the clear and then restored.
        aRadioGroup->setExclusive(false);
        for (QAbstractButton* b : buttons)
            b->setChecked(false);
        aRadioGroup->setExclusive(exclusive);
    }
}

// ---- Control trees ----

void SetAllControlsEnabled(QWidget* aControl, bool value)
{
    if (!aControl)
        return;
    // Qt's enabled state is inherited; each widget's own flag is set here as the program asks.
    if (aControl->testAttribute(Qt::WA_Disabled) == value) {
        aControl->setEnabled(value);
        aControl->update();
    }
    // The walk recurses through direct children, so every widget in the tree gets its own flag
    // set.
    for (QWidget* child : aControl->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        SetAllControlsEnabled(child, value);
}

void InvalidateAllControls(QWidget* aControl)
{
    if (!aControl)
        return;
    aControl->update();
    // findChildren is recursive by default, so every descendant is repainted.
    for (QWidget* child : aControl->findChildren<QWidget*>())
        child->update();
}

void BringLastLineOfRichEditInView(QTextEdit* aRichEdit)
{
    if (!aRichEdit)
        return;
    QTextCursor c = aRichEdit->textCursor();
    // This replaces the cursor and any selection, then scrolls so the end of the text shows.
    c.movePosition(QTextCursor::End);
    aRichEdit->setTextCursor(c);
    aRichEdit->ensureCursorVisible();
}

// ---- Placing windows ----

QRect WorkArea()
{
    // Only the primary screen's area is used, or 1024 by 768 without a screen. WorkAreaOf picks a
    // window's own screen.
    if (QScreen* s = QGuiApplication::primaryScreen())
        return s->availableGeometry();
    return QRect(0, 0, 1024, 768);
}

QRect BringRectIntoView(const QRect& r, const QRect& workArea)
{
    const TScreenRect out = BringRectIntoView(
        TScreenRect{r.x(), r.y(), r.width(), r.height()},
        TScreenRect{workArea.x(), workArea.y(), workArea.width(), workArea.height()});
    return QRect(static_cast<int>(out.Left), static_cast<int>(out.Top), static_cast<int>(out.Width),
                 static_cast<int>(out.Height));
}

namespace {

// A dialog with a title bar and a layout is at least as wide as its title needs (a layout of
// fixed size sets the width itself each time it is laid out).
void FitWidthToTitle(QWidget* w)
{
    // Left alone are non-dialogs, windows without a layout or title, frameless windows and layouts
    // that fix their own size.
    auto* dlg = qobject_cast<QDialog*>(w);
    if (!dlg || !dlg->isWindow() || !dlg->layout() || dlg->windowTitle().isEmpty() ||
        dlg->windowFlags().testFlag(Qt::FramelessWindowHint) ||
        dlg->layout()->sizeConstraint() == QLayout::SetFixedSize)
        return;
    const int needed = WindowTitleWidth(dlg->windowTitle());
    if (dlg->minimumWidth() < needed) {
        // The maximum is raised first, so the minimum never exceeds it.
        if (dlg->maximumWidth() < needed)
            dlg->setMaximumWidth(needed);
        dlg->setMinimumWidth(needed);
    }
}

// A window that was never given a size takes the one its layout asks for, as Qt would give it
// when it is shown, so that it is placed at the size it shows with.
void LayOutWindow(QWidget* w)
{
    if (!w->isWindow())
        return;
    // The native window is made first, so that the moves that follow place the window by its
    // client.
    MakeNativeWindow(w);
    w->ensurePolished();
    FitWidthToTitle(w);
    // The layout is activated so the size hint is current. adjustSize is applied only when the
    // window was never resized, so an explicit or restored size stands.
    if (QLayout* layout = w->layout())
        layout->activate();
    if (!w->testAttribute(Qt::WA_Resized))
        w->adjustSize();
}

// The work area of the screen the window belongs on.
QRect WorkAreaOf(const QWidget* w)
{
    const std::vector<TScreenRect> areas = WorkAreas();
    const int i = ScreenOfFrame(
        [&] {
            const QRect f = FrameRect(w);
            return TScreenRect{f.x(), f.y(), f.width(), f.height()};
        }(),
        FrameMargins(w).top(), areas);
    // WorkAreas is never empty, so ScreenOfFrame gives at least 0; max guards the index all the
    // same.
    const TScreenRect& a = areas[static_cast<std::size_t>(std::max(0, i))];
    return QRect(static_cast<int>(a.Left), static_cast<int>(a.Top), static_cast<int>(a.Width),
                 static_cast<int>(a.Height));
}

// Moves (then cuts) the control onto the work area; a window by its frame, so that it keeps
// the place the window manager gives it. A window not placed yet (never moved nor shown) is
// only cut: Qt places it when it is shown, on its parent and on the screen.
void MoveIntoView(QWidget* aControl, const QRect& workArea)
{
    // A child widget is moved within its parent's coordinates against the given rectangle.
    if (!aControl->isWindow()) {
        const QRect g = aControl->geometry();
        const QRect r = BringRectIntoView(g, workArea);
        if (r != g)
            aControl->setGeometry(r);
        return;
    }
    const QMargins m = FrameMargins(aControl);
    const QRect frame = FrameRect(aControl);
    const QRect r = BringRectIntoView(frame, workArea);
    // The client is the cut frame less the margins, at least 1 by 1. A 2000-pixel frame with 4 and
    // 4 margins on a 1920 area gives a client of 1912.
    const QSize client(std::max(1, r.width() - m.left() - m.right()),
                       std::max(1, r.height() - m.top() - m.bottom()));
    // The window is only ever shrunk: boundedTo keeps any dimension that already fits.
    if (client.width() < aControl->width() || client.height() < aControl->height())
        aControl->resize(client.boundedTo(aControl->size()));
    if (!aControl->isVisible() && !aControl->testAttribute(Qt::WA_Moved))
        return;
    // The window is moved only when the frame's corner changes.
    if (r.topLeft() != frame.topLeft())
        MoveFrameTo(aControl, r.topLeft());
}

} // namespace

void BringControlIntoView(QWidget* aControl)
{
    if (!aControl)
        return;
    // A window uses the work area of the screen it is on; a child control uses the primary one.
    BringControlIntoView(aControl, aControl->isWindow() ? WorkAreaOf(aControl) : WorkArea());
}

void BringControlIntoView(QWidget* aControl, const QRect& workArea)
{
    if (!aControl)
        return;
    // The window is laid out first, so that the move and cut use the size it will show with.
    LayOutWindow(aControl);
    MoveIntoView(aControl, workArea);
}

void PositionDialogBelowControl(QWidget* sender, QWidget* aControl, int xOffset, int yOffset)
{
    if (!sender)
        return;
    LayOutWindow(sender);
    QPoint upperLeft, lowerRight;
    // The frame's corner goes below the control's lower-left corner. Without a control it goes
    // just below the cursor, with the window centred across it.
    if (aControl) {
        upperLeft = aControl->mapToGlobal(QPoint(0, 0));
        lowerRight = aControl->mapToGlobal(QPoint(aControl->width(), aControl->height()));
    } else {
        upperLeft = QCursor::pos();
        upperLeft.rx() -= sender->width() / 2;
        lowerRight = upperLeft;
    }
    MoveFrameTo(sender, QPoint(upperLeft.x() + xOffset, lowerRight.y() + yOffset));
    // After being placed, the window is pulled back onto its screen if it overhangs it.
    BringControlIntoView(sender);
}

void CenterControlOverControl(QWidget* source, QWidget* target)
{
    if (!source || !target)
        return;
    LayOutWindow(source);
    // A window target gives its client's corner; a widget target gives its own corner in global
    // coordinates.
    const QPoint origin =
        target->isWindow() ? target->geometry().topLeft() : target->mapToGlobal(QPoint(0, 0));
    // The client sizes are centred: a 200 by 100 source over an 800 by 600 target at (100,100)
    // puts the frame's corner at (400,350).
    MoveFrameTo(source, QPoint(origin.x() + target->width() / 2 - source->width() / 2,
                               origin.y() + target->height() / 2 - source->height() / 2));
    BringControlIntoView(source);
}

int WindowTitleWidth(const QString& title)
{
    // Title bars draw in a bold face of about the application's size; the icon and three
    // buttons take about 100 pixels.
    QFont f = QApplication::font();
    f.setBold(true);
    const int needed = QFontMetrics(f).horizontalAdvance(title) + 110;
    // The width is capped at the primary work area's width, so a long title never makes a dialog
    // wider than the screen.
    return std::min(needed, WorkArea().width());
}

namespace {

class TTitleWidthFilter : public QObject
{
public:
    explicit TTitleWidthFilter(QObject* parent) : QObject(parent)
    {
        setObjectName("kplTitleWidthFilter");
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type t = event->type();
        // This runs for every widget that shows or changes its title; FitWidthToTitle ignores
        // anything that is not a titled dialog. The event is never consumed.
        if ((t == QEvent::Show || t == QEvent::WindowTitleChange) && watched->isWidgetType())
            FitWidthToTitle(static_cast<QWidget*>(watched));
        return false;
    }
};

} // namespace

void KeepWindowTitlesWhole(QCoreApplication* app)
{
    // The filter is found by object name among the application's direct children, so it is
    // installed once.
    if (app &&
        !app->findChild<TTitleWidthFilter*>("kplTitleWidthFilter", Qt::FindDirectChildrenOnly))
        app->installEventFilter(new TTitleWidthFilter(app));
}

namespace {

// Watches the screens; after a change (a screen resized, its work area changed, a screen added
// or removed) the shown windows are brought back, once the change has settled in one pass.
class TScreenWatcher : public QObject
{
public:
    explicit TScreenWatcher(QObject* parent) : QObject(parent)
    {
        setObjectName("kplScreenWatcher");
        // A zero-interval single shot is restarted by each signal, so a burst of screen changes
        // leads to one pass once the event loop is idle.
        FPass.setSingleShot(true);
        FPass.setInterval(0);
        connect(&FPass, &QTimer::timeout, this, &TScreenWatcher::BringWindowsBack);
        for (QScreen* screen : QGuiApplication::screens())
            Watch(screen);
        // A screen that appears is watched as well, and it triggers a pass.
        connect(qApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
            Watch(screen);
            FPass.start();
        });
        connect(qApp, &QGuiApplication::screenRemoved, this, [this] { FPass.start(); });
    }

private:
    void Watch(QScreen* screen)
    {
        connect(screen, &QScreen::geometryChanged, this, [this] { FPass.start(); });
        connect(screen, &QScreen::availableGeometryChanged, this, [this] { FPass.start(); });
    }

    static void BringWindowsBack()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            const Qt::WindowType type = w->windowType();
            // Hidden windows, popups, tooltips, the desktop, splash screens and maximised,
            // full-screen or minimised windows are skipped.
            if (!w->isVisible() || type == Qt::Popup || type == Qt::ToolTip ||
                type == Qt::Desktop || type == Qt::SplashScreen ||
                (w->windowState() &
                 (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
                continue;
            // Each other window is moved onto the area of the screen its title bar is on, or onto
            // the nearest one.
            MoveIntoView(w, WorkAreaOf(w));
        }
    }

    QTimer FPass;
};

} // namespace

void KeepWindowsOnScreen(QCoreApplication* app)
{
    // The watcher needs a widget application and is created once, as the application's child.
    if (app && qobject_cast<QApplication*>(app) &&
        !app->findChild<TScreenWatcher*>("kplScreenWatcher", Qt::FindDirectChildrenOnly))
        new TScreenWatcher(app);
}

// ---- Grids and status bars ----

int GetOptimalGridWidth(const TGridMetrics& g, bool figureVScroll)
{
    int w = 0;
    for (int c : g.ColWidths)
        w += c;
    // Each line between columns adds one pixel: three 50-pixel columns give 152, and a 2-pixel
    // border makes 154.
    if (g.VertLines && !g.ColWidths.empty())
        w += static_cast<int>(g.ColWidths.size()) - 1;
    if (g.Border)
        w += g.BorderWidth;
    // The scroll bar is added when asked for or when the rows that fit, plus the fixed ones, are
    // fewer than all rows.
    if (figureVScroll || g.VisibleRowCount + g.FixedRows < static_cast<int>(g.RowHeights.size()))
        w += g.VScrollWidth;
    return w;
}

int GetOptimalGridHeight(const TGridMetrics& g, bool figureHScroll)
{
    int h = 0;
    for (int r : g.RowHeights)
        h += r;
    if (g.HorzLines && !g.RowHeights.empty())
        h += static_cast<int>(g.RowHeights.size()) - 1;
    if (g.Border)
        h += g.BorderWidth;
    // The same rule as the width, with columns in place of rows.
    if (figureHScroll || g.VisibleColCount + g.FixedCols < static_cast<int>(g.ColWidths.size()))
        h += g.HScrollHeight;
    return h;
}

TGridMetrics GridMetricsOf(const QTableView* aGrid)
{
    TGridMetrics g;
    // With no grid or model, the metrics stay empty.
    if (!aGrid || !aGrid->model())
        return g;
    const int cols = aGrid->model()->columnCount();
    const int rows = aGrid->model()->rowCount();
    const bool vHeader = aGrid->verticalHeader()->isVisible();
    const bool hHeader = aGrid->horizontalHeader()->isVisible();
    // A visible vertical header counts as one fixed column, and a horizontal header as one fixed
    // row, at their current sizes.
    if (vHeader) {
        g.ColWidths.push_back(aGrid->verticalHeader()->width());
        g.FixedCols = 1;
    }
    // Hidden columns and rows are left out of the sums and counts.
    for (int c = 0; c < cols; ++c)
        if (!aGrid->isColumnHidden(c))
            g.ColWidths.push_back(aGrid->columnWidth(c));
    if (hHeader) {
        g.RowHeights.push_back(aGrid->horizontalHeader()->height());
        g.FixedRows = 1;
    }
    for (int r = 0; r < rows; ++r)
        if (!aGrid->isRowHidden(r))
            g.RowHeights.push_back(aGrid->rowHeight(r));
    // Qt draws grid lines inside the cells: no extra pixels for them.
    g.VertLines = false;
    g.HorzLines = false;
    g.Border = aGrid->frameShape() != QFrame::NoFrame;
    // The frame is counted on both sides.
    g.BorderWidth = 2 * aGrid->frameWidth();
    const int extent = aGrid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, aGrid);
    g.VScrollWidth = extent;
    g.HScrollHeight = extent;
    // Rows and columns that fit the viewport.
    int fit = 0, used = 0;
    // Only the non-fixed rows that fit whole from the first one are counted, whatever the scroll
    // position. With a 100-pixel viewport and 30-pixel rows, 3 fit, because a fourth would need
    // 120.
    for (int r = g.FixedRows; r < static_cast<int>(g.RowHeights.size()); ++r) {
        used += g.RowHeights[r];
        if (used > aGrid->viewport()->height())
            break;
        ++fit;
    }
    g.VisibleRowCount = fit;
    fit = 0;
    used = 0;
    for (int c = g.FixedCols; c < static_cast<int>(g.ColWidths.size()); ++c) {
        used += g.ColWidths[c];
        if (used > aGrid->viewport()->width())
            break;
        ++fit;
    }
    g.VisibleColCount = fit;
    return g;
}

int SumOfStringGridColumnWidths(const QTableView* aGrid)
{
    int s = 0;
    // The header's width is included when the vertical header shows.
    for (int w : GridMetricsOf(aGrid).ColWidths)
        s += w;
    return s;
}

int SumOfStringGridColumnHeights(const QTableView* aGrid)
{
    int s = 0;
    // The horizontal header's height is included when it shows.
    for (int h : GridMetricsOf(aGrid).RowHeights)
        s += h;
    return s;
}

int GetOptimalStringGridWidth(const QTableView* aGrid, bool figureVScroll)
{
    return GetOptimalGridWidth(GridMetricsOf(aGrid), figureVScroll);
}

int GetOptimalStringGridHeight(const QTableView* aGrid, bool figureHScroll)
{
    return GetOptimalGridHeight(GridMetricsOf(aGrid), figureHScroll);
}

bool HScrollBarIsVisible(const QAbstractScrollArea* aArea)
{
    // A null area counts as having no visible bar.
    return aArea && aArea->horizontalScrollBar()->isVisible();
}

bool VScrollBarIsVisible(const QAbstractScrollArea* aArea)
{
    return aArea && aArea->verticalScrollBar()->isVisible();
}

std::string StatusPanelText(const std::string& text, int margin)
{
    // The padding is margin spaces on each side of Trim's result; a negative margin gives none.
    const std::string pad(static_cast<std::size_t>(std::max(0, margin)), ' ');
    return pad + Trim(text) + pad;
}

std::string StatusPanelMeasureText(const std::string& paddedText, int margin)
{
    // The measured string gets two extra characters when the margin is below 2 and one otherwise,
    // leaving room beyond the padding.
    return paddedText + (margin < 2 ? "XX" : "X");
}

void AutoSizeStatusBar(QStatusBar* aStatusBar, int margin)
{
    if (!aStatusBar)
        return;
    // Repainting is suspended while every panel is resized, then resumed.
    aStatusBar->setUpdatesEnabled(false);
    // A panel is at most a third of the screen wide, so a very long text cannot push the
    // window off the screen; the rest of such a text is cut off.
    const QScreen* screen = aStatusBar->screen();
    // Without a screen, 640 pixels is the limit.
    const int widest = screen ? std::max(1, screen->availableGeometry().width() / 3) : 640;
    // Every QLabel inside the status bar is handled, at any depth, and its text is replaced by the
    // padded text.
    for (QLabel* panel : aStatusBar->findChildren<QLabel*>()) {
        const std::string padded = StatusPanelText(panel->text().toStdString(), margin);
        panel->setText(QString::fromStdString(padded));
        const QFontMetrics fm(panel->font());
        const int w =
            fm.horizontalAdvance(QString::fromStdString(StatusPanelMeasureText(padded, margin)));
        const int width = std::min(widest, w + panel->contentsMargins().left() +
                                               panel->contentsMargins().right());
        // An eliding panel gives up width when the window is narrower than its text.
        if (qobject_cast<TkplFittedLabel*>(panel)) {
            // An eliding panel only gets a maximum width and may shrink to 0. Any other panel is
            // fixed at the width.
            panel->setMinimumWidth(0);
            panel->setMaximumWidth(width);
        } else {
            panel->setFixedWidth(width);
        }
    }
    aStatusBar->setUpdatesEnabled(true);
}

// ---- Menus ----

QAction* AddNamedAction(QMenu* menu, const QString& text, const char* objectName)
{
    // The object name lets the action be found later with findChild; menu must not be null.
    QAction* action = menu->addAction(text);
    action->setObjectName(objectName);
    return action;
}

// ---- List boxes ----

void SetListItemObject(QListWidget* aListBox, int index, const void* object)
{
    // The pointer is stored as an integer under Qt::UserRole. A null list or an index outside the
    // list (item() gives null) stores nothing.
    if (QListWidgetItem* item = aListBox ? aListBox->item(index) : nullptr)
        item->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(object)));
}

const void* ListItemObject(const QListWidget* aListBox, int index)
{
    // A null list, an index outside the list or an item without data gives a null pointer.
    if (QListWidgetItem* item = aListBox ? aListBox->item(index) : nullptr)
        return reinterpret_cast<const void*>(item->data(Qt::UserRole).value<quintptr>());
    return nullptr;
}

void ClickListBoxItem(QListWidget* aListBox, int idx, int posIdx)
{
    // An empty list does nothing; otherwise the index is clamped into range.
    if (!aListBox || aListBox->count() == 0)
        return;
    idx = std::clamp(idx, 0, aListBox->count() - 1);
    // The row is changed with the list and its selection model blocked, so the only notification
    // is the itemClicked below.
    if (idx != aListBox->currentRow()) {
        QSignalBlocker block(aListBox);
        QSignalBlocker blockSel(aListBox->selectionModel());
        aListBox->setCurrentRow(idx);
        if (posIdx != 0) {
            // The view scrolls so that item idx - posIdx is at the top: idx 10 with posIdx 3 puts
            // item 7 there, leaving the chosen item three rows down.
            const int top = std::max(0, idx - posIdx);
            aListBox->scrollToItem(aListBox->item(top), QAbstractItemView::PositionAtTop);
        }
        aListBox->viewport()->update();
    }
    // itemClicked is emitted even when the row was already current.
    emit aListBox->itemClicked(aListBox->item(idx));
}

bool FindAndClickListBoxItem(QListWidget* aListBox, const void* object, bool clickIt)
{
    if (!aListBox)
        return false;
    for (int i = 0; i < aListBox->count(); ++i) {
        if (ListItemObject(aListBox, i) == object) {
            // The search stops at the first item holding the pointer. It is clicked only when it
            // is not already current, and true is returned either way.
            if (clickIt && aListBox->currentRow() != i)
                ClickListBoxItem(aListBox, i, 0);
            return true;
        }
    }
    return false;
}

void ReverseList(QListWidget* aListBox)
{
    if (!aListBox)
        return;
    // Items are taken out and added back in reverse order with the list's signals blocked.
    QSignalBlocker block(aListBox);
    std::vector<QListWidgetItem*> items;
    while (aListBox->count() > 0)
        items.push_back(aListBox->takeItem(0));
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        aListBox->addItem(*it);
}

// ---- Animation ----

bool AnimationsAvailable()
{
    const QString platform = QGuiApplication::platformName();
    // Animations are off on an unknown, offscreen or minimal platform.
    return !platform.isEmpty() && platform != "offscreen" && platform != "minimal";
}

bool WindowOpacityAvailable()
{
    const QString platform = QGuiApplication::platformName();
    return platform == "xcb" || platform == "windows" || platform == "cocoa";
}

namespace {

// Runs the animation to its end, or until it stops because its window was freed meanwhile
// (callers hold the window in a QPointer across it).
void RunAnimation(QPropertyAnimation& anim)
{
    QEventLoop loop;
    // A local loop runs until the animation stops; ExcludeUserInputEvents keeps clicks and keys
    // from reaching the program meanwhile.
    QObject::connect(&anim, &QAbstractAnimation::stateChanged, &loop,
                     [&loop](QAbstractAnimation::State state) {
                         if (state == QAbstractAnimation::Stopped)
                             loop.quit();
                     });
    anim.start();
    // An animation that has already stopped has already sent its stateChanged, so entering the
    // loop then would never return.
    if (anim.state() == QAbstractAnimation::Running)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
}

QRect CollapsedRect(const QRect& full, std::uint32_t flags)
{
    QRect r = full;
    // AW_CENTER wins over the other flags and gives a 1 by 1 rect at the centre. Otherwise a
    // positive flag keeps the left or top edge and a negative one keeps the right or bottom edge,
    // leaving a strip 1 pixel wide or high.
    if (flags & AW_CENTER)
        return QRect(full.center(), QSize(1, 1));
    if (flags & AW_HOR_POSITIVE)
        r.setWidth(1);
    if (flags & AW_HOR_NEGATIVE)
        r.setLeft(full.right());
    if (flags & AW_VER_POSITIVE)
        r.setHeight(1);
    if (flags & AW_VER_NEGATIVE)
        r.setTop(full.bottom());
    return r;
}

} // namespace

bool AnimateOpenWindow(QWidget* aForm)
{
    if (!aForm)
        return false;
    // Brought into view at the size it shows with: its layout may need more than it was given.
    if (QLayout* layout = aForm->layout())
        layout->activate();
    // This lays the window out and moves it onto its screen before anything shows.
    BringControlIntoView(aForm);
    bool animated = false;
    // The guard tells whether the window was deleted during the nested event loop, after which it
    // must not be touched.
    const QPointer<QWidget> form(aForm);
    // Animation runs only where the platform allows it and the whole frame lies on one screen.
    if (AnimationsAvailable() && WindowIsOnScreen(aForm)) {
        std::uint32_t flags = AnimationFlags[static_cast<std::size_t>(
            Random(static_cast<int>(AnimationFlags.size())))];
        // The geometry effects size the client area: where the frame round it is not known
        // yet, the window fades in instead, so that the window manager frames it in its place.
        const QMargins margins = FrameMargins(aForm);
        const bool framed =
            !margins.isNull() || aForm->windowFlags().testFlag(Qt::FramelessWindowHint);
        if (!framed)
            flags = AW_BLEND;
        if (flags & AW_BLEND) {
            // Where windows take no opacity the window shows at once.
            if (WindowOpacityAvailable()) {
                // The window shows fully transparent and fades to opaque over 200 ms.
                aForm->setWindowOpacity(0.0);
                aForm->show();
                QPropertyAnimation anim(aForm, "windowOpacity");
                anim.setDuration(200);
                anim.setStartValue(0.0);
                anim.setEndValue(1.0);
                RunAnimation(anim);
                // A window deleted during the fade counts as animated and is not touched again.
                if (!form)
                    return true;
                animated = true;
            }
        } else {
            const QRect frame = FrameRect(aForm);
            // full is the client rectangle inside the frame; the window shows collapsed to one
            // edge, the centre or a corner and grows back to it.
            const QRect full(frame.topLeft() + QPoint(margins.left(), margins.top()),
                             aForm->size());
            aForm->setGeometry(CollapsedRect(full, flags));
            aForm->show();
            QPropertyAnimation anim(aForm, "geometry");
            anim.setDuration(200);
            anim.setStartValue(aForm->geometry());
            anim.setEndValue(full);
            RunAnimation(anim);
            if (!form)
                return true;
            // The exact final rectangle is set again after the animation.
            aForm->setGeometry(full);
            animated = true;
        }
    }
    // Every path that still has the window raises, shows, activates and repaints it, animated or
    // not; the return value tells which.
    aForm->raise();
    aForm->show();
    aForm->activateWindow();
    InvalidateAllControls(aForm);
    return animated;
}

bool AnimateCloseWindow(QWidget* aForm)
{
    if (!aForm)
        return false;
    // A maximised window is restored first, so the rectangle kept below is the normal one.
    if (aForm->isMaximized())
        aForm->showNormal();
    // Without an animation the window stays shown and false is returned, leaving the closing to
    // the caller.
    if (!AnimationsAvailable() || !aForm->isVisible() || !WindowIsOnScreen(aForm))
        return false;
    const QRect full = aForm->geometry();
    const QPointer<QWidget> form(aForm);
    {
        QPropertyAnimation anim(aForm, "geometry");
        anim.setDuration(250);
        anim.setStartValue(full);
        // The window shrinks to a 1 by 1 rect at its centre over 250 ms.
        anim.setEndValue(CollapsedRect(full, AW_CENTER));
        RunAnimation(anim);
    }
    // A window deleted during the animation counts as animated.
    if (!form)
        return true;
    aForm->hide();
    // The window keeps its real bounds, so the bounds saved afterwards are the normal ones.
    aForm->setGeometry(full);
    return true;
}

void Delay(int msecs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < msecs) {
        // Each pass handles pending events for at most 10 ms, including user input, then sleeps 1
        // ms. Code reached from those events may run during the delay.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // A negative elapsed time ends the wait at once.
        if (timer.elapsed() < 0)
            break;
        QThread::msleep(1);
    }
}

} // namespace kpl
