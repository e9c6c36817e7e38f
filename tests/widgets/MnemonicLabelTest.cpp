/*
 * Paints a MnemonicLabel into an image and compares it, pixel by pixel, with the same text drawn
 * directly by QPainter. Captions with and without accelerators are tried, with and without a
 * frame.
 */
#include "ui/widgets/MnemonicLabel.h"
#include "ui/widgets/QtFont.h"
#include "support/CaseName.h"

#include <QFontMetrics>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

using testsupport::PrintTo;

const FontSpec kFont{QStringLiteral("DejaVu Sans"), 14, 0, 0, 0xFFFFFF};

QImage blackImage(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    return image;
}

// Only the children flag is given, so the widget's background is not filled in and the black stays
// wherever the label paints nothing.
QImage rendered(MnemonicLabel& label)
{
    QImage image = blackImage(label.size());
    label.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

struct FrameCase {
    const char* name;
    QString text;
    int frame;
};

class FrameTest : public testing::TestWithParam<FrameCase> {};

// The frame is the only difference between the shown word's label and a
// plain one: the size grows by it on every side, and the text moves in by it.
TEST_P(FrameTest, TextSitsInsideTheFrame)
{
    const FrameCase& c = GetParam();
    MnemonicLabel label(nullptr, c.frame);
    label.setFontSpec(kFont);
    label.setText(c.text);

    const QFontMetrics metrics(QtFont::toQFont(kFont));
    // The advance is taken from the raw text, ampersands included, although the drawing below
    // leaves out or merges them. The label for "&Brot && Butter" is therefore wider than its
    // visible text.
    const QSize textSize(metrics.horizontalAdvance(c.text), metrics.height());
    // The frame counts twice in each direction: a frame of 2 adds 4 to width and height.
    EXPECT_EQ(label.size(), textSize + QSize(2 * c.frame, 2 * c.frame));
    EXPECT_EQ(MnemonicLabel::measure(c.text, kFont, c.frame), label.size());

    QImage expected = blackImage(label.size());
    QPainter painter(&expected);
    painter.setFont(QtFont::toQFont(kFont));
    painter.setPen(Qt::white);
    painter.drawText(QRect(QPoint(c.frame, c.frame), textSize),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic, c.text);
    painter.end();
    EXPECT_EQ(rendered(label), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FrameTest,
                         testing::Values(FrameCase{"Plain", "Pausenbrotvertauscher", 0},
                                         FrameCase{"Framed", "Pausenbrotvertauscher", 2},
                                         FrameCase{"PlainWithAccelerators", "&Brot && Butter", 0},
                                         FrameCase{"FramedWithAccelerators", "&Brot && Butter", 2}),
                         CaseName{});

} // namespace
