#include "platform/WindowClass.h"

#include <QGuiApplication>
#include <QWidget>

#if QT_CONFIG(xcb) && defined(PBV_HAVE_XCB)
#include <xcb/xcb.h>

#include <cstdint>
#endif

void setWindowClass(QWidget* window, const QByteArray& name)
{
    // Qt writes the application's class only when it creates the native
    // window, so ours, written right after, stays.
    const WId id = window->winId();
#if QT_CONFIG(xcb) && defined(PBV_HAVE_XCB)
    // The offscreen platform answers as an X11 application too, without a connection.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 && QGuiApplication::platformName() == u"xcb" ? x11->connection() : nullptr;
    if (!connection)
        return;
    const QByteArray value = name + '\0' + name + '\0';
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(id), XCB_ATOM_WM_CLASS,
                        XCB_ATOM_STRING, 8, std::uint32_t(value.size()), value.constData());
#else
    Q_UNUSED(id)
    Q_UNUSED(name)
#endif
}
