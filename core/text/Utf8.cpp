/*
 * Decodes UTF-8 strictly, one code point at a time, and uses that to tell multi-byte text from
 * plain ASCII. The test walks the buffer with codePoint(), which moves the caller's index on
 * success alone, and gives up at the first malformed sequence. Whole lines are decoded by Qt
 * instead, apart from the marks they begin with.
 */
#include "core/text/Utf8.h"

namespace Utf8 {

// The caller keeps `at` below bytes.size(), as the lead byte is read before any length check.
std::optional<char32_t> codePoint(QByteArrayView bytes, qsizetype& at)
{
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    int length = 0;
    char32_t c = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, c = lead & 0x1Fu, smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, c = lead & 0x0Fu, smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, c = lead & 0x07u, smallest = 0x10000;
    } else {
        return std::nullopt;
    }
    if (at + length > bytes.size())
        return std::nullopt;
    for (int k = 1; k < length; ++k) {
        const unsigned char next = byte(at + k);
        if ((next & 0xC0u) != 0x80u)
            return std::nullopt;
        c = (c << 6) | (next & 0x3Fu);
    }
    // E0 80 80 gives 0, below 0x800, and is refused as overlong; ED A0 80 gives 0xD800, a
    // surrogate.
    if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return std::nullopt;
    at += length;
    return c;
}

bool isMultiByte(QByteArrayView bytes)
{
    bool multiByte = false;
    qsizetype at = 0;
    while (at < bytes.size()) {
        if (static_cast<unsigned char>(bytes[at]) < 0x80) {
            ++at;
            continue;
        }
        if (!codePoint(bytes, at))
            return false;
        multiByte = true;
    }
    return multiByte;
}

QString decodeKeepingMarks(QByteArrayView line)
{
    // Qt drops a mark that begins what it decodes.
    qsizetype marks = 0;
    while (line.sliced(marks * kByteOrderMark.size()).startsWith(kByteOrderMark))
        ++marks;
    if (marks == 0)
        return QString::fromUtf8(line);
    return QString(marks, QChar(0xFEFF)) + QString::fromUtf8(line.sliced(marks * kByteOrderMark.size()));
}

} // namespace Utf8
