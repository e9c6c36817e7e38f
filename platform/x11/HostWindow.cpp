#include "platform/HostWindow.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>

#include <cstdlib>

#if QT_CONFIG(xcb) && defined(PBV_HAVE_XCB)
#include "platform/x11/Connection.h"

namespace {

// Empty also for an InputOnly window: nothing can be drawn in one, and a
// window put into it would stay on the desktop.
std::optional<QSize> windowSize(xcb_connection_t* connection, std::uint32_t window)
{
    // Both asked before either answer is awaited: one round trip.
    const xcb_get_geometry_cookie_t geometry = xcb_get_geometry(connection, window);
    const xcb_get_window_attributes_cookie_t attributes = xcb_get_window_attributes(connection, window);
    xcb_get_geometry_reply_t* size = xcb_get_geometry_reply(connection, geometry, nullptr);
    xcb_get_window_attributes_reply_t* kind = xcb_get_window_attributes_reply(connection, attributes, nullptr);
    std::optional<QSize> result;
    if (size && kind && kind->_class != XCB_WINDOW_CLASS_INPUT_ONLY)
        result = QSize(size->width, size->height);
    std::free(size);
    std::free(kind);
    return result;
}

} // namespace

std::optional<QSize> hostWindowSize(std::uint32_t window)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return std::nullopt;
    return windowSize(connection, window);
}

void blackenHostWindow(std::uint32_t window)
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (!xcb_connection_has_error(connection)) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        const std::uint32_t black = screen->black_pixel;
        // Checked, so that an id that names no window costs one round trip and no error.
        if (windowSize(connection, window)) {
            xcb_change_window_attributes(connection, window, XCB_CW_BACK_PIXEL, &black);
            xcb_clear_area(connection, 0, window, 0, 0, 0, 0);
            xcb_flush(connection);
        }
    }
    xcb_disconnect(connection);
}

class HostWindowWatch::Filter : public QAbstractNativeEventFilter {
public:
    Filter(std::uint32_t window, std::function<void(QSize)> resized, std::function<void()> destroyed)
        : window_(window), resized_(std::move(resized)), destroyed_(std::move(destroyed))
    {
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & 0x7F) {
        case XCB_CONFIGURE_NOTIFY: {
            const auto* configure = static_cast<const xcb_configure_notify_event_t*>(message);
            if (configure->window == window_)
                resized_(QSize(configure->width, configure->height));
            break;
        }
        case XCB_DESTROY_NOTIFY:
            if (static_cast<const xcb_destroy_notify_event_t*>(message)->window == window_)
                destroyed_();
            break;
        default:
            break;
        }
        return false;
    }

private:
    std::uint32_t window_;
    std::function<void(QSize)> resized_;
    std::function<void()> destroyed_;
};

HostWindowWatch::HostWindowWatch(std::uint32_t window, std::function<void(QSize)> resized,
                                 std::function<void()> destroyed)
    : filter_(std::make_unique<Filter>(window, std::move(resized), destroyed))
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return;
    QCoreApplication::instance()->installNativeEventFilter(filter_.get());
    // Our connection's own mask on the window; the host's stays as it is.
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &mask);
    // Gone before the mask was set: no event will tell.
    if (!windowSize(connection, window))
        QTimer::singleShot(0, QCoreApplication::instance(), destroyed);
}

HostWindowWatch::~HostWindowWatch()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(filter_.get());
}

#else

std::optional<QSize> hostWindowSize(std::uint32_t)
{
    return std::nullopt;
}

void blackenHostWindow(std::uint32_t) {}

class HostWindowWatch::Filter {};

HostWindowWatch::HostWindowWatch(std::uint32_t, std::function<void(QSize)>, std::function<void()>) {}

HostWindowWatch::~HostWindowWatch() = default;

#endif
