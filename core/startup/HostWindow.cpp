/*
 * Turns the text of a window id into a 32-bit number, or into an empty `window` with the reason in
 * `problem`; a result holds one of the two, as each refusal returns at once.
 */
#include "core/startup/HostWindow.h"

#include <limits>

namespace HostWindow {

Id parse(const QString& value)
{
    const QString text = value.trimmed();
    const bool hex = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
    const QString digits = hex ? text.mid(2) : text;
    // toULongLong would also take signs and blanks inside; only digits pass.
    for (const QChar c : digits) {
        // isDigit also accepts the digits of other scripts, which the 0x7F bound turns away.
        if (!(c.isDigit() || (hex && QStringLiteral("abcdefABCDEF").contains(c))) || c.unicode() > 0x7F)
            return {std::nullopt, QStringLiteral("\"%1\" is no window id").arg(value)};
    }
    bool ok = false;
    const qulonglong number = digits.toULongLong(&ok, hex ? 16 : 10);
    // A bare "0x" leaves no digits. The limit refuses 0x100000000, which the cast below would cut
    // to 0.
    if (digits.isEmpty() || !ok || number > std::numeric_limits<std::uint32_t>::max())
        return {std::nullopt, QStringLiteral("\"%1\" is no window id").arg(value)};
    if (number == 0)
        return {std::nullopt, QStringLiteral("window id 0 names no window")};
    return {std::uint32_t(number), {}};
}

} // namespace HostWindow
