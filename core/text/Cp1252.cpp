/*
 * Converts between UTF-16 text and code page 1252 with one table for the bytes 0x80 to 0x9F;
 * elsewhere byte and code point are the same number. Decoding indexes the table and encoding
 * searches it, so a changed entry holds for both directions. Encoding never fails but puts '?' for
 * what has no byte, so a caller that must not lose text asks firstUnencodable first.
 */
#include "core/text/Cp1252.h"

#include <array>

namespace {

// 0x80..0x9F; the five bytes the code page leaves undefined keep their C1 code point.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char encodeOne(char32_t c)
{
    // 0x80 to 0x9F is left to the table: U+20AC gives 0x80 and U+0081 gives 0x81, while U+0080 is
    // not in it and becomes '?'.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == c)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

} // namespace

namespace Cp1252 {

bool canEncode(char32_t c)
{
    // encodeOne returns '?' for a real question mark and for a failure alike; the first test tells
    // them apart.
    return c == U'?' || encodeOne(c) != '?';
}

std::optional<char32_t> firstUnencodable(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        // A surrogate without its partner stays as it is, has no byte, and is returned as the
        // finding.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), text[++i].unicode());
        if (!canEncode(c))
            return c;
    }
    return std::nullopt;
}

QString decode(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char b : bytes) {
        // A plain char may be signed, and 0x80 would then be negative and miss the table.
        const auto u = static_cast<unsigned char>(b);
        *out++ = (u >= 0x80 && u < 0xA0) ? QChar(kHighControls[u - 0x80]) : QChar(u);
    }
    return text;
}

QByteArray encode(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A surrogate pair is one code point, so it becomes one '?'.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        // After a pair, c is still its high half, so this gives the one '?'.
        bytes.append(c.isSurrogate() ? '?' : encodeOne(c.unicode()));
    }
    return bytes;
}

} // namespace Cp1252
