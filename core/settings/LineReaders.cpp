/*
 * Turns single lines of the settings file into typed values. The number path is layered: ReadByte
 * narrows what ReadNumber gives, which asks parseNumber, which picks hexadecimal after a $ and
 * decimal otherwise. A failed parse travels up as nothing until ReadNumber puts the fallback in
 * its place; text and flags fall back only for a missing line.
 */
#include "core/settings/LineReaders.h"

#include <limits>

namespace {

std::optional<std::int32_t> parseHex(QStringView digits)
{
    // Leading zeros do not count towards the eight digits, which just fill 32 bits; the last zero
    // stays, so $0 gives 0.
    while (digits.startsWith(u'0') && digits.size() > 1)
        digits = digits.sliced(1);
    if (digits.isEmpty() || digits.size() > 8)
        return std::nullopt;
    std::uint32_t value = 0;
    for (const QChar c : digits) {
        const int digit = c.isDigit() && c.unicode() < 128 ? c.unicode() - '0'
                        : (c >= u'a' && c <= u'f')         ? c.unicode() - 'a' + 10
                        : (c >= u'A' && c <= u'F')         ? c.unicode() - 'A' + 10
                                                           : -1;
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + std::uint32_t(digit);
    }
    return std::int32_t(value); // all 32 bits: eight F digits are -1
}

std::optional<std::int32_t> parseDecimal(QStringView text)
{
    bool negative = false;
    if (text.startsWith(u'+') || text.startsWith(u'-')) {
        negative = text.front() == u'-';
        text = text.sliced(1);
    }
    if (text.isEmpty())
        return std::nullopt;
    // One past the largest value, 2147483648, as -2147483648 must pass; without the minus the
    // check after the loop refuses it. Testing after each digit also keeps the 64-bit value from
    // overflowing.
    constexpr std::int64_t limit = std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1;
    std::int64_t value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
        if (value > limit)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return std::int32_t(value);
}

} // namespace

namespace SettingsFile {

std::optional<std::int32_t> parseNumber(QStringView text)
{
    while (text.startsWith(u' '))
        text = text.sliced(1);
    if (text.startsWith(u'$'))
        return parseHex(text.sliced(1));
    return parseDecimal(text);
}

std::int32_t ReadNumber(const QStringList& lines, qsizetype index, const std::int32_t& fallback)
{
    if (index >= lines.size())
        return fallback;
    return parseNumber(lines[index]).value_or(fallback);
}

std::uint8_t ReadByte(const QStringList& lines, qsizetype index, const std::uint8_t& fallback)
{
    const std::int32_t number = ReadNumber(lines, index, fallback);
    return number >= 0 && number <= std::numeric_limits<std::uint8_t>::max() ? std::uint8_t(number) : fallback;
}

QString ReadText(const QStringList& lines, qsizetype index, const QString& fallback)
{
    return index < lines.size() ? lines[index] : fallback;
}

bool ReadFlag(const QStringList& lines, qsizetype index, const bool& fallback)
{
    // A line that is there but not 1, even an empty one, is false, not the fallback.
    return index < lines.size() ? lines[index] == QLatin1String("1") : fallback;
}

} // namespace SettingsFile
