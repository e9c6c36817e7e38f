#pragma once

#include <QGuiApplication>

#include <xcb/xcb.h>

// Qt's own connection to the X server, or null where Qt runs on none. The
// offscreen platform answers as an X11 application too, without a connection.
inline xcb_connection_t* x11Connection()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 && QGuiApplication::platformName() == u"xcb" ? x11->connection() : nullptr;
}
