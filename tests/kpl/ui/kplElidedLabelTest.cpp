/*
 * Checks that the fitted label cuts a text too wide for it and ends it in an ellipsis, keeps the
 * full text, and never asks its window for more width, for both plain and rich text. It also
 * checks that a short text is shown unchanged, with the same size hint as a plain QLabel.
 * TLabelWindow builds the shared layout. The long-text test then reads the label's pixels to show
 * that the tail is low dots rather than letters.
 */
#include "kpl/ui/kplElidedLabel.h"

#include "support/QtTestSupport.h"

#include <QHBoxLayout>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace kpl;

namespace {

// A window holding one label with a 10,000-character name beside a button-sized neighbour.
struct TLabelWindow
{
    explicit TLabelWindow(Qt::TextFormat format)
    {
        zlv::test::qtApp();
        Window = std::make_unique<QWidget>();
        auto* row = new QHBoxLayout(Window.get());
        Label = new TkplFittedLabel(Window.get());
        Label->setTextFormat(format);
        // Rich text is wrapped in bold tags, so the label has to cut text it only knows after
        // parsing markup.
        Label->setText(format == Qt::RichText ? "<b>" + Name + "</b>" : Name);
        row->addWidget(Label);
        auto* other = new QWidget(Window.get());
        // The fixed 80-pixel neighbour takes part of the 400-pixel row, so the label gets only
        // what is left.
        other->setFixedWidth(80);
        row->addWidget(other);
        Window->resize(400, 60);
        Window->show();
        // The short wait lets layout and painting settle before sizes and pixels are read.
        QTest::qWait(20);
    }

    const QString Name = QString(10000, QChar('W'));
    std::unique_ptr<QWidget> Window;
    TkplFittedLabel* Label = nullptr;
};

} // namespace

TEST(FittedLabel, ALongTextIsCutWithAnEllipsisAndNeverWidensItsWindow)
{
    for (const Qt::TextFormat format : {Qt::PlainText, Qt::RichText}) {
        SCOPED_TRACE(format == Qt::PlainText ? "plain" : "rich");
        TLabelWindow w(format);
        // A label that asked for its whole 10,000-character text would push the window's minimum
        // width far past this, so staying under 200 shows it asks for little.
        EXPECT_LT(w.Window->minimumSizeHint().width(), 200);
        EXPECT_EQ(w.Window->width(), 400);
        EXPECT_TRUE(w.Label->IsCut());
        EXPECT_TRUE(w.Label->text().contains(w.Name)) << "the text is kept whole";
        if (format == Qt::PlainText) {
            EXPECT_TRUE(w.Label->ShownText().endsWith(QChar(0x2026)));
            EXPECT_LT(w.Label->ShownText().size(), 100);
        }
        // The ink of the last few columns is dots on the base line, below the letters' tops.
        const QImage img = w.Label->grab().toImage();
        // Both tops start at the image height, so the first dark pixel found lowers them.
        int lettersTop = img.height();
        int tailTop = img.height();
        int last = 0;
        for (int x = 0; x < img.width(); ++x)
            for (int y = 0; y < img.height(); ++y)
                if (qGray(img.pixel(x, y)) < 128) {
                    last = std::max(last, x);
                    // Ink in the first 40 columns belongs to the leading letters and gives the
                    // height of their tops.
                    if (x < 40)
                        lettersTop = std::min(lettersTop, y);
                }
        // These are the last five columns holding ink; when the label is cut they hold the
        // ellipsis dots, which sit near the base line.
        for (int x = last - 4; x <= last; ++x)
            for (int y = 0; y < img.height(); ++y)
                if (qGray(img.pixel(x, y)) < 128)
                    tailTop = std::min(tailTop, y);
        // The three-pixel gap guards against letters whose tops vary by a pixel or two.
        EXPECT_GT(tailTop, lettersTop + 3) << "it ends in letters, not \"…\"";
        zlv::test::saveScreenshot(w.Window.get(),
                                  format == Qt::PlainText ? "ElidedLabelPlain" : "ElidedLabelRich");
    }
}

TEST(FittedLabel, AShortTextShowsWhole)
{
    TLabelWindow w(Qt::RichText);
    w.Label->setText("<b>Navy</b>");
    QTest::qWait(20);
    EXPECT_FALSE(w.Label->IsCut());
    w.Label->setTextFormat(Qt::PlainText);
    w.Label->setText("Navy");
    EXPECT_EQ(w.Label->ShownText(), "Navy");
    // The same text in a plain QLabel gives the width to match, so an uncut label adds nothing to
    // its size hint.
    EXPECT_EQ(w.Label->sizeHint().width(), QLabel(QString("Navy")).sizeHint().width());
}
