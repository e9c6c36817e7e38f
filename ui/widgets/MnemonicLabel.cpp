#include "ui/widgets/MnemonicLabel.h"

#include "ui/widgets/QtFont.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QPainter>

namespace {

QSize textSize(const QString& text, const QFont& font, int frame)
{
    const QFontMetrics metrics(font);
    return {metrics.horizontalAdvance(text) + 2 * frame, metrics.height() + 2 * frame};
}

} // namespace

MnemonicLabel::MnemonicLabel(QWidget* parent, int frame) : QWidget(parent), frame_(frame)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void MnemonicLabel::setText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    fitToText();
    update();
    // The text is the label's name for a screen reader.
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

void MnemonicLabel::setFontSpec(const FontSpec& spec)
{
    if (spec_ == spec)
        return;
    spec_ = spec;
    setFont(QtFont::toQFont(spec));
    color_ = QtFont::toQColor(spec.color);
    fitToText();
    update();
}

QSize MnemonicLabel::measure(const QString& text, const FontSpec& spec, int frame)
{
    return textSize(text, QtFont::toQFont(spec), frame);
}

void MnemonicLabel::fitToText()
{
    // An empty label draws nothing, so it is not measured: measuring loads the
    // font, which the show's first paint, before any word, does without.
    if (text_.isEmpty())
        resize(2 * frame_, 2 * frame_);
    else
        resize(textSize(text_, font(), frame_));
}

void MnemonicLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(color_);
    painter.setFont(font());
    painter.drawText(rect().adjusted(frame_, frame_, 0, 0),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic, text_);
}
