#pragma once
// A one-line plain-text label for texts of any length (names from a season file): it shows as
// much of its text as its width holds, with "…" where the rest is left out, and never asks a
// layout for more than a few characters' width, so a long text cannot widen its window.

#include <QLabel>

namespace kpl {

class TElidedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TElidedLabel(QWidget* parent = nullptr, Qt::TextElideMode mode = Qt::ElideRight);

    // The text as it shows (elided to the label's width).
    QString ShownText() const;

    // The whole text's width (at most maximumWidth), and its height.
    QSize sizeHint() const override;
    // A few characters wide.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::TextElideMode FMode;
};

} // namespace kpl
