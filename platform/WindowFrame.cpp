#include "platform/WindowFrame.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// The window manager hints of the Motif toolkit, which window managers still read.
struct MotifHints {
    std::uint32_t flags = 0;
    std::uint32_t functions = 0;
    std::uint32_t decorations = 0;
    std::int32_t inputMode = 0;
    std::uint32_t status = 0;
};

enum : std::uint32_t {
    HintFunctions = 1u << 0,
    HintDecorations = 1u << 1,
    FunctionResize = 1u << 1,
    FunctionMove = 1u << 2,
    FunctionClose = 1u << 5,
    DecorationBorder = 1u << 1,
    DecorationResizeHandles = 1u << 2,
};

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name)
{
    const auto cookie = xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

} // namespace

void removeTitleBar(QWidget* window)
{
    // Other platforms, the offscreen one among them, may answer without a connection.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) {
        window->setWindowFlag(Qt::FramelessWindowHint);
        return;
    }
    // Qt writes these hints when it creates the native window, so ours come after.
    const auto id = xcb_window_t(window->winId());
    const xcb_atom_t hintsAtom = internAtom(connection, "_MOTIF_WM_HINTS");
    if (hintsAtom == XCB_ATOM_NONE)
        return;
    MotifHints hints;
    hints.flags = HintFunctions | HintDecorations;
    hints.functions = FunctionResize | FunctionMove | FunctionClose;
    hints.decorations = DecorationBorder | DecorationResizeHandles;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, hintsAtom, hintsAtom, 32, 5, &hints);
    xcb_flush(connection);
}
