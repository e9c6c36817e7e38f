#pragma once

#include <QByteArray>
#include <QString>

// The Qt platform the program asks for, or nothing to leave Qt's own choice.
// A platform the user set stays. Under a Wayland compositor it is Wayland,
// with X11 (the compositor's XWayland) where Qt cannot speak Wayland.
QByteArray platformChoice(const QByteArray& qpaPlatform, const QByteArray& waylandDisplay);
