#include "platform/NativeWindow.h"

#include <QGuiApplication>
#include <QWidget>

#include "platform/x11/Connection.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name)
{
    const auto cookie = xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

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
};

} // namespace

void setWindowClass(QWidget* window, const QByteArray& name)
{
    // Qt writes the application's class only when it creates the native
    // window, so ours, written right after, stays.
    [[maybe_unused]] const WId id = window->winId();
    auto* connection = x11Connection();
    if (!connection)
        return;
    const QByteArray value = name + '\0' + name + '\0';
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(id), XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                        std::uint32_t(value.size()), value.constData());
}

void removeTitleBar(QWidget* window)
{
    auto* connection = x11Connection();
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
    // A border alone: window managers that read resize handles as a wish for
    // the whole frame would put the title bar back. Resizing stays allowed.
    hints.decorations = DecorationBorder;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, hintsAtom, hintsAtom, 32, 5, &hints);
    xcb_flush(connection);
}
