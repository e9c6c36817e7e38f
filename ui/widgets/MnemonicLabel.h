#pragma once

#include "core/settings/FontSpec.h"

#include <QWidget>

#include <optional>

// A text label that sizes itself to its text in one line: "&" marks the next
// character as underlined and "&&" draws one "&", while the size is measured
// with every "&" counted. Used for the shown word and for the font preview.
class MnemonicLabel : public QWidget {
public:
    // `frame` pixels of border on each side of the text: the shown word has
    // one, a plain label such as the preview none.
    explicit MnemonicLabel(QWidget* parent = nullptr, int frame = 0);

    void setText(const QString& text);
    const QString& text() const { return text_; }
    void setFontSpec(const FontSpec& spec);

    // The size a label with this frame takes for a text in a font.
    static QSize measure(const QString& text, const FontSpec& spec, int frame);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void fitToText();

    int frame_;
    QString text_;
    std::optional<FontSpec> spec_;
    QColor color_;
};
