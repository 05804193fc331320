/*
 * A QLineEdit that leaves all number logic to TkplNumberEditModel. The model's OnTextChanged
 * writes into the edit. User edits are filtered and passed back to the model. Focus and Enter are
 * forwarded as notifications. Focus moves caused by the edit's own pop-up menu are ignored, so one
 * visit is not split in two.
 */
#include "kpl/ui/kplNumberEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace kpl {

TkplNumberEdit::TkplNumberEdit(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // The comparison skips setText when the edit already shows the model's text, so the cursor and
    // selection stay where the user left them.
    FModel.OnTextChanged.Set(
        [this](const std::string& t) {
            QString q = QString::fromStdString(t);
            if (text() != q)
                setText(q);
        },
        this);
    FModel.OnChangeValue.Set([this] { emit ValueChanged(); }, this);
    // The callbacks fire only on later changes, so the model's current text is copied across once
    // here.
    setText(QString::fromStdString(FModel.Text()));
    connect(this, &QLineEdit::textEdited, this, &TkplNumberEdit::UserEdited);
}

void TkplNumberEdit::SetReadOnly(bool v)
{
    setReadOnly(v);
    FModel.SetReadOnly(v);
}

void TkplNumberEdit::UserEdited(const QString& text)
{
    // Whatever reached the text (typing, a paste, a drop) is taken as if typed: only the
    // characters of a number stay.
    std::string typed = text.toStdString();
    std::string kept = FModel.FilterTyped(typed);
    // Counts the dropped characters left of the cursor, by the same rule as AcceptsChar, so the
    // cursor keeps its place among the kept ones: "1a2|3" (cursor 3) becomes "12|3" (cursor 2).
    if (kept != typed) {
        int pos = cursorPosition();
        int removedBefore = 0;
        for (int i = 0; i < pos && i < text.size(); ++i) {
            QChar c = text.at(i);
            if (!(c.isDigit() && c.unicode() < 128) && c != '-' && c != '.')
                ++removedBefore;
        }
        setText(QString::fromStdString(kept));
        setCursorPosition(std::max(0, pos - removedBefore));
    }
    // Runs even when nothing was dropped, so the model sees every user edit.
    FModel.TextEdited(kept);
}

void TkplNumberEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (event->reason() == Qt::PopupFocusReason)
        return; // back from the edit's own pop-up menu: still the same visit
    emit Entered();
    FModel.FocusIn();
}

void TkplNumberEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() == Qt::PopupFocusReason)
        return;
    emit Exited();
    FModel.FocusOut();
}

void TkplNumberEdit::keyPressEvent(QKeyEvent* event)
{
    if (isReadOnly()) {
        // Copying stays possible; nothing else.
        if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::SelectAll))
            QLineEdit::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Shift forces ValueChanged even for an unchanged value. Afterwards the caret sits at the
        // end with nothing selected.
        FModel.EnterPressed(event->modifiers() & Qt::ShiftModifier);
        deselect();
        setCursorPosition(static_cast<int>(text().size()));
        // Let the window see Enter too (a default button).
        event->ignore();
        return;
    }
    const QString t = event->text();
    bool commandKey =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!commandKey && t.size() == 1 && t.at(0).isPrint()) {
        // A non-ASCII character becomes '\0', which AcceptsChar rejects, so it is swallowed.
        // Command chords and non-printing keys go straight to QLineEdit.
        char ch = t.at(0).unicode() < 128 ? static_cast<char>(t.at(0).unicode()) : '\0';
        if (!FModel.AcceptsChar(ch))
            return; // swallowed (also the comma)
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace kpl
