/*
 * Builds the clock-face time picker and runs it modally. The form owns a TkplClockPopModel that
 * holds the time and mode; the dial widget reads it to paint and passes mouse presses to it, and
 * the Hour, Minute and AM/PM buttons and typed characters change it too. After each change
 * DoButtonLabels refreshes the captions and repaints the dial. The model's number spots are laid
 * out for the dial's 125 x 125 size, so both must stay in step.
 */
#include "kpl/ui/kplClockPop.h"

#include "kpl/core/kplDate.h"
#include "kpl/ui/kplWindowUtils.h"

#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace kpl {

namespace {

QFont dialFont(int points)
{
    QFont f(QStringLiteral("Ariel"));
    f.setStyleHint(QFont::SansSerif);
    f.setBold(true);
    f.setPointSize(std::max(1, GetScaledFontSize(points)));
    return f;
}

void drawCentred(QPainter& p, QPoint at, const QString& text)
{
    QFontMetrics fm(p.font());
    int w = fm.horizontalAdvance(text);
    int h = fm.height();
    // The half sizes are rounded so the text's box is centred on `at`.
    int x = at.x() - static_cast<int>(std::lround(w / 2.0));
    int y = at.y() - static_cast<int>(std::lround(h / 2.0));
    p.drawText(QRect(x, y, w, h), Qt::AlignLeft | Qt::AlignTop, text);
}

} // namespace

// ---------------------------------------------------------------------------------------

TkplClockPaintBox::TkplClockPaintBox(TkplClockPopForm* form, QWidget* parent)
    : QWidget(parent), FForm(form)
{
    setToolTip(QStringLiteral("Click numbers to set time"));
    setCursor(Qt::PointingHandCursor);
}

void TkplClockPaintBox::paintEvent(QPaintEvent*)
{
    const TkplClockPopModel& m = FForm->Model();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    const int w = width(), h = height();

    p.setPen(QPen(Qt::red, 3));
    p.setBrush(Qt::white);
    p.drawEllipse(QRect(QPoint(1, 1), QPoint(w - 2, h - 2)));

    // In hour mode the outer ring shows hmNum[0] in the larger font and the inner ring hmNum[1] in
    // grey; minute mode swaps the two lists between the rings.
    const bool hours = m.Mode() == hmHour;
    p.setBrush(Qt::NoBrush);
    for (int k = 0; k < 12; ++k) {
        TClockPoint outer = m.Mousespot(hmHour, k);
        TClockPoint inner = m.Mousespot(hmMinute, k);
        p.setPen(Qt::black);
        p.setFont(dialFont(hours ? 14 : 11));
        // The spots are offset by one pixel when drawn.
        drawCentred(p, QPoint(outer.x + 1, outer.y + 1), QString::number(hmNum[hours ? 0 : 1][k]));
        p.setPen(QColor(0xC0, 0xC0, 0xC0));
        p.setFont(dialFont(8));
        drawCentred(p, QPoint(inner.x + 1, inner.y + 1), QString::number(hmNum[hours ? 1 : 0][k]));
    }

    const TClockPoint c = m.ClockCenter();
    p.setPen(Qt::black);
    p.setBrush(Qt::black);
    p.drawEllipse(QRect(c.x - 2, c.y - 2, 5, 5));
    p.setBrush(Qt::NoBrush);

    // Raster operations work on whole pixels only.
    p.setRenderHint(QPainter::Antialiasing, false);
    auto hand = [&p, c](QPoint to, bool copyForRed) {
        // RasterOp_SourceAndDestination ANDs the wide yellow line with what lies beneath. For the
        // hour hand (false) the red line is ANDed as well; for the minute hand (true) the red is
        // painted over normally.
        p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        p.setPen(QPen(Qt::yellow, 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPoint(c.x, c.y), to);
        if (copyForRed)
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.setPen(QPen(Qt::red, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPoint(c.x, c.y), to);
    };
    // The angle is in degrees, measured with y growing upward, so sin is subtracted from the
    // screen y. The hour hand's length is the inner ring's radius.
    const double a = m.HourHandAngle() * std::numbers::pi / 180.0;
    const int r = m.Radius(hmMinute);
    hand(QPoint(static_cast<int>(std::lround(c.x + std::cos(a) * r)),
                static_cast<int>(std::lround(c.y - std::sin(a) * r))),
         false);
    // The minute hand points at one of the twelve outer spots, so it moves in five-minute steps;
    // e.g. minute 37 points at spot 7.
    TClockPoint mp = m.Mousespot(hmHour, m.Minute() / 5);
    hand(QPoint(mp.x, mp.y), true);
    // Resets the composition mode changed by the hand lambda.
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TkplClockPaintBox::mousePressEvent(QMouseEvent* event)
{
    QPoint pos = event->position().toPoint();
    // Widget coordinates are passed as they are; they match the model's 125 x 125 layout from
    // InitializeNumPoints.
    FForm->Model().MouseDown(pos.x(), pos.y());
    FForm->DoButtonLabels();
}

// ---------------------------------------------------------------------------------------

TkplClockPopForm::TkplClockPopForm(bool dropBelow, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("kplClockPopForm"));
    setWindowTitle(QStringLiteral("Time Selection"));
    if (dropBelow)
        setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    else
        setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    QFont f(QStringLiteral("Tahoma"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(12);
    setFont(f);

    // Only the drop-down form has a one-pixel frame: the black DlgPanel shows around
    // ControlsPanel.
    const int frame = dropBelow ? 1 : 0;
    DlgPanel = new QFrame(this);
    DlgPanel->setObjectName(QStringLiteral("DlgPanel"));
    DlgPanel->setAutoFillBackground(true);
    QPalette dp = DlgPanel->palette();
    dp.setColor(QPalette::Window, Qt::black);
    DlgPanel->setPalette(dp);
    ControlsPanel = new QFrame(DlgPanel);
    ControlsPanel->setObjectName(QStringLiteral("ControlsPanel"));
    ControlsPanel->setAutoFillBackground(true);
    QPalette cp = ControlsPanel->palette();
    cp.setColor(QPalette::Window, dropBelow ? QColor(0xF0, 0xF8, 0xFF) : QColor(0xF0, 0xF0, 0xF0));
    ControlsPanel->setPalette(cp);

    ClockPaintBox = new TkplClockPaintBox(this, ControlsPanel);
    ClockPaintBox->setObjectName(QStringLiteral("ClockPaintBox"));
    ClockPaintBox->setGeometry(8, 4, 125, 125);
    FModel.InitializeNumPoints(125, 125);

    auto makeButton = [this](const QString& text, const char* name, QRect g) {
        auto* b = new QPushButton(text, ControlsPanel);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(g);
        // The buttons never take focus, so keys always reach the form's keyPressEvent, and without
        // autoDefault Enter is not caught by a button.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        return b;
    };
    bHour = makeButton(QStringLiteral("12"), "bHour", QRect(8, 136, 25, 25));
    bHour->setToolTip(QStringLiteral("Click to put clock in \"Hour\" mode"));
    bMin = makeButton(QStringLiteral("00"), "bMin", QRect(33, 136, 25, 25));
    bMin->setToolTip(QStringLiteral("Click to put click in \"Minute\" mode"));
    bAMPM = makeButton(QString(), "bAMPM", QRect(58, 136, 25, 25));
    bAMPM->setToolTip(QStringLiteral("Toggle between AM and PM"));
    OKButton = makeButton(QStringLiteral("OK"), "OKButton", QRect(98, 136, 35, 25));

    XButton = new QToolButton(ControlsPanel);
    XButton->setObjectName(QStringLiteral("XButton"));
    XButton->setAutoRaise(true);
    XButton->setText(QStringLiteral("\u00D7"));
    XButton->setFocusPolicy(Qt::NoFocus);
    XButton->setVisible(dropBelow);

    connect(bHour, &QPushButton::clicked, this, [this] {
        FModel.ModeButton(0);
        DoButtonLabels();
    });
    connect(bMin, &QPushButton::clicked, this, [this] {
        FModel.ModeButton(1);
        DoButtonLabels();
    });
    connect(bAMPM, &QPushButton::clicked, this, [this] {
        FModel.ToggleAMPM();
        DoButtonLabels();
    });
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(XButton, &QToolButton::clicked, this, &QDialog::reject);

    // With a title bar the window is as wide as its title, the clock in its middle.
    const int faceW = 141 + 2 * frame;
    const int clientW = dropBelow ? faceW : std::max(faceW, WindowTitleWidth(windowTitle()));
    // 136 + 25 + 8 puts the button row at y 136 with an 8-pixel bottom margin, plus the frame on
    // both sides.
    const int clientH = dropBelow ? 2 * frame + 136 + 25 + 8 : 168;
    setFixedSize(clientW, clientH);
    DlgPanel->setGeometry(0, 0, clientW, clientH);
    ControlsPanel->setGeometry(frame, frame, clientW - 2 * frame, clientH - 2 * frame);
    // When the title makes the window wider than the face, every child but the close button moves
    // right to centre the clock.
    if (const int shift = (clientW - faceW) / 2; shift > 0)
        for (QWidget* c : ControlsPanel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (c != XButton)
                c->move(c->pos() + QPoint(shift, 0));
    // The close button is placed after the shift so it stays in the top-right corner.
    XButton->setGeometry(ControlsPanel->width() - 15, 0, 15, 15);
    setFocusPolicy(Qt::StrongFocus);
    DoButtonLabels();
}

void TkplClockPopForm::DoButtonLabels()
{
    bHour->setText(QString::fromStdString(FModel.HourCaption()));
    bMin->setText(QString::fromStdString(FModel.MinCaption()));
    bAMPM->setText(QString::fromStdString(FModel.AMPMCaption()));
    ClockPaintBox->update();
}

void TkplClockPopForm::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        accept();
        return;
    case Qt::Key_Escape:
        reject();
        return;
    default:
        break;
    }
    const QString t = event->text();
    // Only single ASCII characters go to the model; when it asks for no redraw, the key falls
    // through to the dialog's default handling.
    if (t.size() == 1 && t.at(0).unicode() < 128 &&
        FModel.KeyChar(static_cast<char>(t.at(0).unicode())) == TClockKeyResult::Redraw) {
        DoButtonLabels();
        return;
    }
    QDialog::keyPressEvent(event);
}

double ClockPopGetTime(QWidget* aControl, int rangeHour, int rangeMin, double defaultTime)
{
    // A given control selects the drop-down form, parented to that control's window.
    TkplClockPopForm form(aControl != nullptr, aControl ? aControl->window() : nullptr);
    PositionDialogBelowControl(&form, aControl, 0, 0);
    // Start runs before the first captions are drawn so the buttons show the starting time.
    form.Model().Start(rangeHour, rangeMin, defaultTime);
    form.DoButtonLabels();
    // A rejected dialog, by Escape or the close button, returns defaultTime unchanged.
    if (form.exec() == QDialog::Accepted)
        return form.Model().GetAdjustedTime();
    return defaultTime;
}

} // namespace kpl
