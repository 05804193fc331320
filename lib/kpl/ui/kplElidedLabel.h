#pragma once
// A label for texts of any length (names from a season file): it shows as much of its text as
// its width holds, with "…" where the rest is left out, and never asks a layout for more than a
// few characters' width, so a long text cannot widen its window. Plain text is one line elided
// as its mode says; rich text (a page's header) is cut at the right with "…" after it.

#include <QLabel>

namespace kpl {

class TElidedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TElidedLabel(QWidget* parent = nullptr, Qt::TextElideMode mode = Qt::ElideRight);

    // The plain text as it shows (elided to the label's width).
    QString ShownText() const;
    // Whether the text is wider than the label, so that it shows cut.
    bool IsCut() const;

    // The whole text's width (at most maximumWidth), and its height.
    QSize sizeHint() const override;
    // A few characters wide.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::TextElideMode FMode;
    // The right margin kept for the "…" of rich text that shows cut.
    int FDotsMargin = 0;
};

} // namespace kpl
