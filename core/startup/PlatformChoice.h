#pragma once

#include <QByteArray>
#include <QString>

// The Qt platform the program asks for, or nothing to leave Qt's own choice.
// A platform the user set stays. Under a Wayland compositor it is Wayland,
// with X11 (the compositor's XWayland) where Qt cannot speak Wayland.
QByteArray platformChoice(const QByteArray& qpaPlatform, const QByteArray& waylandDisplay);

// Whether the program learns where the pointer is only from events in its own
// windows: natively on Wayland, and on a compositor's XWayland, which knows
// the pointer only while it is over an X window.
bool pointerOnlyFromEvents(const QString& platformName, const QByteArray& waylandDisplay);

// Whether the program runs on a Wayland compositor's XWayland, where the
// compositor, not the window's place, decides the output of a managed window.
bool onXWayland(const QString& platformName, const QByteArray& waylandDisplay);
