#pragma once

#include <QString>

#include <memory>

// Which installed TrueType faces have a glyph for every character of a text.
// Each face's character set is read once, on the first question, and kept, so
// that a question costs one look-up per character.
class FontCoverage {
public:
    FontCoverage();
    ~FontCoverage();
    FontCoverage(const FontCoverage&) = delete;
    FontCoverage& operator=(const FontCoverage&) = delete;

    // Characters that draw nothing (control and format characters) need no
    // glyph. A face that is not installed draws nothing.
    bool canDraw(const QString& face, const QString& text);

private:
    struct Sets;
    std::unique_ptr<Sets> sets_;
};
