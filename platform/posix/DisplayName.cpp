/*
 * Reduces the display settings to one session name, so that different spellings of the same
 * display compare equal. A Wayland display takes precedence over an X one.
 */
#include "platform/posix/DisplayName.h"

#include <QDir>

#include <algorithm>

namespace {

bool isDigits(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

QString displayServerName(QStringView display)
{
    const qsizetype colon = display.lastIndexOf(u':');
    if (colon < 0)
        return display.toString();
    QStringView host = display.first(colon);
    QStringView number = display.sliced(colon + 1);
    if (const qsizetype dot = number.indexOf(u'.'); dot >= 0) {
        if (!isDigits(number.sliced(dot + 1)))
            return display.toString();
        number = number.first(dot);
    }
    // Nine digits at most keep toUInt from overflowing, as 999999999 fits into 32 bits. Going
    // through a number also drops leading zeros: ":01" gives ":1".
    if (!isDigits(number) || number.size() > 9)
        return display.toString();
    // The local socket either way: Xlib reads "unix" as no host at all.
    if (host == u"unix")
        host = {};
    return host.toString() + u':' + QString::number(number.toUInt());
}

QString sessionDisplayName(QStringView display, QStringView waylandDisplay, QStringView runtimeDir)
{
    if (waylandDisplay.isEmpty())
        return displayServerName(display);
    QString socket = waylandDisplay.toString();
    // With no runtime directory a bare name stays bare: "wayland-0" gives "wayland:wayland-0".
    if (!socket.startsWith(u'/') && !runtimeDir.isEmpty())
        socket = runtimeDir.toString() + u'/' + socket;
    return QStringLiteral("wayland:") + QDir::cleanPath(socket);
}
