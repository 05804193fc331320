/*
 * A non-modal, stay-on-top tool window that shows a trimmed message with an OK button and an
 * optional single-shot timer, deleting itself when closed. Initialize builds and sizes it: it lays
 * the text out at the memo's width to count wrapped lines, and LayoutTimedMessageLines turns that
 * count into a height capped at TimedMessageMaxLines, adding a scroll bar above the cap. The
 * window is then centred on its screen. DisplayAMessage and DisplayALeftAlignedMessage create and
 * show it and return the pointer, which stays valid only until it closes; OnBeep, a replaceable
 * static callback, runs on show when sound was asked for.
 */
#include "kpl/ui/kplTimedMessage.h"

#include "kpl/core/kplLib.h"
#include "kpl/ui/kplGraphics.h"
#include "kpl/ui/kplWindowTitle.h"
#include "kpl/ui/kplWindowUtils.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace kpl {

// Replaceable, for example with a silent callback; a null OnBeep plays nothing.
std::function<void()> TTimedMessageDlg::OnBeep = [] { QApplication::beep(); };

namespace {

int LineCountOf(const std::string& text)
{
    // Empty text still takes one line; CR LF counts once, so "a\r\nb\rc" gives 3.
    if (text.empty())
        return 1;
    int n = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            ++n;
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else if (text[i] == '\n') {
            ++n;
        }
    }
    return n;
}

void AlignAll(QTextEdit* memo, Qt::Alignment alignment)
{
    // The default option covers text added later; the merged block format aligns the blocks
    // already there.
    QTextOption opt = memo->document()->defaultTextOption();
    opt.setAlignment(alignment);
    opt.setWrapMode(QTextOption::WordWrap);
    memo->document()->setDefaultTextOption(opt);
    QTextCursor c(memo->document());
    c.select(QTextCursor::Document);
    QTextBlockFormat fmt;
    fmt.setAlignment(alignment);
    c.mergeBlockFormat(fmt);
}

} // namespace

TTimedMessageLayout LayoutTimedMessage(const std::string& text, int lineHeight)
{
    // Trimmed so a trailing newline adds no line.
    return LayoutTimedMessageLines(LineCountOf(Trim(text)), lineHeight);
}

TTimedMessageLayout LayoutTimedMessageLines(int lineCount, int lineHeight)
{
    TTimedMessageLayout l;
    l.LineCount = std::max(1, lineCount);
    l.VisibleLines = l.LineCount;
    if (l.VisibleLines > TimedMessageMaxLines) {
        l.VisibleLines = TimedMessageMaxLines;
        l.ScrollBar = true;
    }
    // Initialize makes the memo ClientHeight - 63 high; 3 lines at 15 px give 45 + 63 = 108.
    l.ClientHeight = l.VisibleLines * lineHeight + 63;
    return l;
}

TTimedMessageDlg::TTimedMessageDlg(QWidget* aOwner) : QDialog(aOwner)
{
    setObjectName("TimedMessageDlg");
    setWindowTitle("Dialog");
    // Closing by button, timer or title bar deletes the dialog.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    QFont f = kpl::ProgramFont("Trebuchet MS");
    f.setPixelSize(12);
    setFont(f);
    setAutoFillBackground(true);

    Memo = new QTextEdit(this);
    Memo->setObjectName("Memo");
    Memo->setReadOnly(true);
    Memo->setFrameShape(QFrame::NoFrame);
    Memo->setFocusPolicy(Qt::NoFocus);
    Memo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo->document()->setDocumentMargin(0);
    QPalette pal = Memo->palette();
    // The memo's background takes the window colour, so the text appears to lie on the dialog.
    pal.setColor(QPalette::Base, palette().color(QPalette::Window));
    Memo->setPalette(pal);

    BitBtn = new QPushButton("OK", this);
    BitBtn->setObjectName("BitBtn");
    BitBtn->setDefault(true);
    BitBtn->setAutoDefault(true);
    QFont bf = kpl::ProgramFont("MS Sans Serif");
    bf.setPixelSize(11);
    BitBtn->setFont(bf);

    Timer = new QTimer(this);
    Timer->setObjectName("Timer");
    Timer->setSingleShot(true);

    connect(BitBtn, &QPushButton::clicked, this, &QDialog::close);
    connect(Timer, &QTimer::timeout, this, [this] {
        Timer->stop();
        close();
    });
}

TTimedMessageDlg* TTimedMessageDlg::Initialize(QWidget* aOwner, const std::string& title,
                                               const std::string& text, int interval, bool sound)
{
    auto* dlg = new TTimedMessageDlg(aOwner);
    AdjustFormOnCreate(dlg, true);
    dlg->setWindowTitle(LiteralWindowTitle(QString::fromStdString(title)));
    dlg->FSound = sound;

    const std::string trimmed = Trim(text);
    dlg->Memo->setFont(dlg->font());
    dlg->Memo->setPlainText(QString::fromStdString(trimmed));
    AlignAll(dlg->Memo, Qt::AlignHCenter);

    // The lines as shown: a line too long for the memo's width wraps and needs room too.
    const int w = TimedMessageClientWidth;
    // A clone is laid out at the memo's own width (w - 36, set below) without touching the shown
    // document.
    const std::unique_ptr<QTextDocument> probe(dlg->Memo->document()->clone());
    probe->setDefaultFont(dlg->Memo->font());
    probe->setTextWidth(w - 36);
    // Forces the layout, so each block's lineCount is valid.
    probe->documentLayout()->documentSize();
    int shownLines = 0;
    for (QTextBlock b = probe->begin(); b.isValid(); b = b.next())
        shownLines += std::max(1, b.layout() ? b.layout()->lineCount() : 1);
    const int h = QFontMetrics(dlg->font()).lineSpacing();
    // Uses the larger of the wrapped count and the hard line count.
    dlg->FLayout = LayoutTimedMessageLines(std::max(shownLines, LineCountOf(trimmed)), h);
    if (dlg->FLayout.ScrollBar)
        dlg->Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // Width as designed; the memo grows with the window, the button stays at the bottom.
    const int ch = dlg->FLayout.ClientHeight;
    dlg->setFixedSize(w, ch);
    // The memo's height, ch - 63, equals VisibleLines times the line spacing.
    dlg->Memo->setGeometry(16, 16, w - 36, ch - 63);
    // The OK button is centred, with its bottom 7 px above the window's.
    dlg->BitBtn->setGeometry((w - 75) / 2, ch - 32, 75, 25);
    if (QScreen* s = dlg->screen()) {
        const QRect wa = s->availableGeometry();
        dlg->move(wa.x() + (wa.width() - w) / 2, wa.y() + (wa.height() - ch) / 2);
    }

    dlg->Timer->setInterval(interval);
    // An interval of 0 never closes the window on its own.
    if (interval != 0)
        dlg->Timer->start();
    dlg->BitBtn->setFocus();
    return dlg;
}

void TTimedMessageDlg::SetLeftAligned()
{
    AlignAll(Memo, Qt::AlignLeft);
}

Qt::Alignment TTimedMessageDlg::MemoAlignment() const
{
    return Memo->document()->begin().blockFormat().alignment();
}

void TTimedMessageDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Beeps on every show, not only the first.
    if (FSound && OnBeep)
        OnBeep();
}

bool TTimedMessageDlg::event(QEvent* e)
{
    // Repaints on activation.
    if (e->type() == QEvent::WindowActivate)
        update();
    return QDialog::event(e);
}

TTimedMessageDlg* DisplayAMessage(const std::string& caption, const std::string& text, int time,
                                  bool sound)
{
    // No owner; the caller must not use the pointer once the window has closed.
    TTimedMessageDlg* dlg = TTimedMessageDlg::Initialize(nullptr, caption, text, time, sound);
    dlg->show();
    return dlg;
}

TTimedMessageDlg* DisplayALeftAlignedMessage(const std::string& caption, const std::string& text,
                                             int time, bool sound)
{
    TTimedMessageDlg* dlg = TTimedMessageDlg::Initialize(nullptr, caption, text, time, sound);
    dlg->SetLeftAligned();
    dlg->show();
    // Opened by the user: the keys go to it.
    dlg->raise();
    dlg->activateWindow();
    return dlg;
}

} // namespace kpl
