#pragma once

#include <QString>
#include <QStringView>

// The X server a DISPLAY value names, spelt one way: ":1", ":1.0", "unix:1"
// and "unix:1.0" all name the local server 1 and give ":1". The screen number
// is dropped, as one server is one session whichever screen a copy is on.
// A value that is no display name comes back as it is.
QString displayServerName(QStringView display);

// The session a copy of the program runs in, so that one runs per session:
// under a Wayland compositor its display, "wayland:" and the socket's full
// path (a bare WAYLAND_DISPLAY lies in XDG_RUNTIME_DIR), whether the copy
// speaks Wayland or X11 through the compositor's XWayland; otherwise the X
// server that DISPLAY names.
QString sessionDisplayName(QStringView display, QStringView waylandDisplay, QStringView runtimeDir);
