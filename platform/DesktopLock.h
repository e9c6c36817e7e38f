#pragma once

#include <functional>

class QObject;

// The desktop's own screen saver or lock, as it announces itself on the
// session bus: GNOME Shell as org.gnome.ScreenSaver, KDE Plasma and others
// as org.freedesktop.ScreenSaver, each with ActiveChanged(true) when its
// blank or lock comes. The show ends then, so that nothing of it runs behind
// the lock and a user coming back needs one move, not two.
namespace DesktopLock {

// Calls `comes` each time one becomes active, for as long as `owner` lives;
// nothing where there is no session bus.
void whenActive(QObject* owner, std::function<void()> comes);

} // namespace DesktopLock
