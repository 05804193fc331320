#pragma once
// Labels that never widen their window with a long text (a name from a season file): the text
// ends in "…" where the label is too narrow for it.

#include <QLabel>
#include <QString>

class QResizeEvent;

namespace kpl {

// A one-line label of plain text set with SetFullText: it shows the text elided to its width,
// the whole text as its tooltip.
class TkplElidedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TkplElidedLabel(QWidget* parent = nullptr);

    // The whole text; the label shows as much of it as fits.
    void SetFullText(const QString& text);
    const QString& FullText() const { return FFullText; }
    // Whether the label shows less than the whole text.
    bool Elided() const { return text() != FFullText; }

    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Elide();

    QString FFullText;
};

// A label for texts of any length whose text stays whole for those who read it back (status-bar
// panels, the tracked team, a page's header): it draws as much of it as its width holds with
// "…" where the rest is left out, and never asks a layout for more than a few characters'
// width. Plain text is one line elided as its mode says; rich text is cut at the right with "…"
// after it.
class TkplFittedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TkplFittedLabel(QWidget* parent = nullptr, Qt::TextElideMode mode = Qt::ElideRight);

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
