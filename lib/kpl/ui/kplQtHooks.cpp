/*
 * Platform hooks implemented with Qt. MessageBox turns MB_ flags into a QMessageBox:
 * MessageBoxButtonsOf picks the buttons, the default and the Escape answer, MessageBoxIconOf picks
 * the icon, and StandardButtonOf maps each ID to a Qt button. The clicked button is then mapped
 * back to its ID. Message text passes through WrappableText, and sound effects are cached per path
 * in FSounds. InstallQtHooks registers one static instance.
 */
#include "kpl/ui/kplQtHooks.h"

#include "kpl/core/kplLib.h"
#include "kpl/ui/kplNumLock.h"
#include "kpl/ui/kplOpenDlg.h"
#include "kpl/ui/kplWindowTitle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPushButton>
#include <QTextBoundaryFinder>
#include <QUrl>

namespace kpl {

namespace {

// The text with a zero-width space every few characters inside a run without a blank longer
// than a line could hold (a long file or team name), so that the message box wraps it rather
// than cutting it off at its edge.
QString WrappableText(const QString& text)
{
    // A run of 60 non-blank graphemes gets a zero-width space before its 41st and 51st, since run
    // > 40 and run % 10 == 1 holds only there.
    constexpr int runLimit = 40;
    constexpr int step = 10;
    QString out;
    out.reserve(text.size() + text.size() / step);
    // Counting graphemes rather than code units means the break never splits a combined character.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    int run = 0;
    qsizetype start = 0;
    for (qsizetype end = graphemes.toNextBoundary(); end != -1;
         start = end, end = graphemes.toNextBoundary()) {
        const QString g = text.mid(start, end - start);
        // g is never empty because consecutive boundaries differ; any whitespace ends the run.
        if (g.front().isSpace()) {
            run = 0;
        } else if (++run > runLimit && run % step == 1) {
            out += QChar(0x200B);
        }
        out += g;
    }
    return out;
}

} // namespace

TMessageBoxButtons MessageBoxButtonsOf(int flags)
{
    TMessageBoxButtons r;
    // Any type not listed, including plain MB_OK, gives a lone OK that Escape also answers.
    switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL:
        r.Buttons = {IDOK, IDCANCEL};
        r.EscapeButton = IDCANCEL;
        break;
    case MB_ABORTRETRYIGNORE:
        r.Buttons = {IDABORT, IDRETRY, IDIGNORE};
        // 0: with these buttons Escape gives no answer.
        r.EscapeButton = 0;
        break;
    case MB_YESNOCANCEL:
        r.Buttons = {IDYES, IDNO, IDCANCEL};
        r.EscapeButton = IDCANCEL;
        break;
    case MB_YESNO:
        r.Buttons = {IDYES, IDNO};
        r.EscapeButton = 0;
        break;
    case MB_RETRYCANCEL:
        r.Buttons = {IDRETRY, IDCANCEL};
        r.EscapeButton = IDCANCEL;
        break;
    default:
        r.Buttons = {IDOK};
        r.EscapeButton = IDOK;
        break;
    }
    std::size_t def = 0;
    if ((flags & MB_DEFMASK) == MB_DEFBUTTON2)
        def = 1;
    else if ((flags & MB_DEFMASK) == MB_DEFBUTTON3)
        def = 2;
    // An index past the end falls back to the first button: MB_DEFBUTTON3 with OK/Cancel gives OK.
    r.DefaultButton = r.Buttons[def < r.Buttons.size() ? def : 0];
    return r;
}

QMessageBox::Icon MessageBoxIconOf(int flags)
{
    switch (flags & MB_ICONMASK) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButton StandardButtonOf(int id)
{
    switch (id) {
    case IDCANCEL:
        return QMessageBox::Cancel;
    case IDABORT:
        return QMessageBox::Abort;
    case IDRETRY:
        return QMessageBox::Retry;
    case IDIGNORE:
        return QMessageBox::Ignore;
    case IDYES:
        return QMessageBox::Yes;
    case IDNO:
        return QMessageBox::No;
    default:
        // IDOK and any unknown ID map to Ok.
        return QMessageBox::Ok;
    }
}

int TQtPlatformHooks::MessageBox(const std::string& text, const std::string& caption, int flags)
{
    const TMessageBoxButtons layout = MessageBoxButtonsOf(flags);
    QMessageBox box(MessageBoxIconOf(flags), LiteralWindowTitle(QString::fromStdString(caption)),
                    WrappableText(QString::fromStdString(text)), QMessageBox::NoButton,
                    QApplication::activeWindow());
    // Messages hold names and file names: never markup.
    box.setTextFormat(Qt::PlainText);
    // Each added button mapped to its ID, so the click can be translated back.
    std::map<QAbstractButton*, int> ids;
    for (int id : layout.Buttons) {
        QAbstractButton* b = box.addButton(StandardButtonOf(id));
        ids[b] = id;
        if (id == layout.DefaultButton)
            box.setDefaultButton(qobject_cast<QPushButton*>(b));
        if (id == layout.EscapeButton)
            box.setEscapeButton(b);
    }
    // The busy cursor is not shown over a question.
    const bool busy = QApplication::overrideCursor() != nullptr;
    // Arrow is pushed over the busy cursor and popped after the box, so the busy cursor comes
    // back.
    if (busy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    box.exec();
    if (busy)
        QApplication::restoreOverrideCursor();
    // clickedButton is null when the box closes without a button, so the lookup fails.
    auto it = ids.find(box.clickedButton());
    if (it != ids.end())
        return it->second;
    // Closed without a button (window manager): Escape's answer, else Cancel or the default.
    if (layout.EscapeButton != 0)
        return layout.EscapeButton;
    return layout.DefaultButton;
}

int TQtPlatformHooks::Question(const std::string& text, const std::string& caption, int flags)
{
    return MessageBox(text, caption, flags);
}

bool TQtPlatformHooks::CanAsk()
{
    const QString platform = QGuiApplication::platformName();
    // Under these platforms no one can see a question to answer it.
    return platform != "offscreen" && platform != "minimal";
}

void TQtPlatformHooks::BeginBusyCursor()
{
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void TQtPlatformHooks::EndBusyCursor()
{
    // Pops only when a cursor is set, so an unmatched end does nothing.
    if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

bool TQtPlatformHooks::PlaySound(const std::string& filePath)
{
    const QString path = QString::fromStdString(filePath);
    // An empty path or one that is not a file plays nothing and returns false.
    if (filePath.empty() || !QFileInfo(path).isFile())
        return false;
    // operator[] adds a null entry for a new path; the QPointer also becomes null if its effect is
    // deleted, and the effect is then made again.
    QPointer<QSoundEffect>& effect = FSounds[filePath];
    if (!effect) {
        // Parented to the application object, so the effect lives on and is reused for later plays
        // of this path.
        effect = new QSoundEffect(QApplication::instance());
        effect->setSource(QUrl::fromLocalFile(path));
    }
    effect->play();
    return true;
}

std::string TQtPlatformHooks::ChooseFile(TFileChooserMode mode, const std::string& folder,
                                         const std::string& mask, const std::string& caption,
                                         const std::string& defaultName)
{
    // The default extension is the mask's own when it names one ("*.rcc" gives ".rcc").
    std::string ext = ExtractFileExt(mask);
    // A wildcard extension is dropped: "*.*" yields ".*", which becomes empty.
    if (ext.find_first_of("*?") != std::string::npos)
        ext.clear();
    std::string fileName;
    const bool saveAs = mode == TFileChooserMode::fcSave;
    if (BOpenFile(fileName, folder, mask, caption, saveAs, ext, defaultName))
        return fileName;
    // Empty when the user cancels.
    return {};
}

TQtPlatformHooks& InstallQtHooks()
{
    // One instance for the whole process; each call installs the same pointer again.
    static TQtPlatformHooks hooks;
    InstallHooks(&hooks);
    return hooks;
}

bool TQtPlatformHooks::NumLockIsOn()
{
    return kpl::NumLockIsOn();
}

void TQtPlatformHooks::SetNumLock(bool turnOn)
{
    kpl::SetNumLock(turnOn);
}

} // namespace kpl
