#include "core/startup/PlatformChoice.h"

QByteArray platformChoice(const QByteArray& qpaPlatform, const QByteArray& waylandDisplay)
{
    if (!qpaPlatform.isEmpty() || waylandDisplay.isEmpty())
        return {};
    // Natively the show learns of every pointer move over its windows and
    // needs no X server; see bench/results.md for its cost beside XWayland.
    return QByteArrayLiteral("wayland;xcb");
}
