/*
 * Draws one line of text, its mnemonic underlined, in a widget that fits itself to the text. A
 * setter that changes something stores it, resizes and asks for a repaint, and paintEvent draws
 * from what is stored.
 */
#include "platform/MnemonicLabel.h"

#include "platform/QtFont.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr int kBorders = 4; // two on each side

} // namespace

MnemonicLabel::MnemonicLabel(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void MnemonicLabel::setText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    adjustSize();
    update();
}

void MnemonicLabel::setFontSpec(const FontSpec& spec)
{
    if (spec_ == spec)
        return;
    spec_ = spec;
    // Must come before adjustSize(), which measures with the widget's current font.
    setFont(toQFont(spec));
    color_ = toQColor(spec.color);
    adjustSize();
    update();
}

QSize MnemonicLabel::measure(const QString& text, const FontSpec& spec)
{
    const QFontMetrics metrics(toQFont(spec));
    return {metrics.horizontalAdvance(text) + kBorders, metrics.height() + kBorders};
}

void MnemonicLabel::adjustSize()
{
    const QFontMetrics metrics(font());
    resize(metrics.horizontalAdvance(text_) + kBorders, metrics.height() + kBorders);
}

void MnemonicLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(color_);
    painter.setFont(font());
    // Only the top-left corner moves in by 2; the other 2 of the 4 extra pixels stay free at the
    // right and bottom.
    painter.drawText(rect().adjusted(kBorders / 2, kBorders / 2, 0, 0),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic, text_);
}
