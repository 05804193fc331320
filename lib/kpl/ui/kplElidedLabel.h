#pragma once
// A one-line label of plain text that never widens its window: a text longer than the label
// ends in "…" and the whole text becomes the label's tooltip.

#include <QLabel>
#include <QString>

class QResizeEvent;

namespace kpl {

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

} // namespace kpl
