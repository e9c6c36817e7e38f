/*
 * Finds, watches and draws into a host window given by its X11 id. findForeignWindow checks the
 * id, HostWindowWatch reports the host's resizes and its end, and HostCanvas puts a child window
 * into the host and copies pictures to it. These share Qt's connection, where native event filters
 * pick out their events by window id; without that connection they do nothing. blackenHostWindow
 * opens a connection of its own and so does not depend on Qt's.
 */
#include "platform/HostWindow.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QSysInfo>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/x11/Connection.h"

namespace {

// Empty also for an InputOnly window: nothing can be drawn in one, and a
// window put into it would stay on the desktop.
std::optional<QSize> windowSize(xcb_connection_t* connection, std::uint32_t window)
{
    // Both asked before either answer is awaited: one round trip.
    const xcb_get_geometry_cookie_t geometry = xcb_get_geometry(connection, window);
    const xcb_get_window_attributes_cookie_t attributes = xcb_get_window_attributes(connection, window);
    // An id that names no window gives a null reply. Replies are allocated with malloc and belong
    // to the caller, hence the std::free below, which accepts null.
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

std::optional<ForeignWindow> findForeignWindow(std::uint32_t id)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return std::nullopt;
    if (const std::optional<QSize> size = windowSize(connection, id))
        return ForeignWindow{id, *size};
    return std::nullopt;
}

void blackenHostWindow(std::uint32_t window)
{
    // xcb_connect returns an object even when it fails, so the error is asked for separately and
    // xcb_disconnect runs in either case.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (!xcb_connection_has_error(connection)) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        const std::uint32_t black = screen->black_pixel;
        // Checked, so that an id that names no window costs one round trip and no error.
        if (windowSize(connection, window)) {
            // A new background pixel changes nothing on screen by itself; the clear after it
            // paints with it. Width and height 0 mean up to the window's far edges, so the whole
            // window turns black.
            xcb_change_window_attributes(connection, window, XCB_CW_BACK_PIXEL, &black);
            xcb_clear_area(connection, 0, window, 0, 0, 0, 0);
            xcb_flush(connection);
        }
    }
    xcb_disconnect(connection);
}

// Listens for the host's structure events on Qt's connection. It only looks: each path returns
// false, so Qt still handles the event itself.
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
        // The top bit marks events that another client sent with SendEvent; masked off, they are
        // treated like the server's own.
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

// resized is moved into the filter but destroyed is copied, because the constructor may still need
// it for the timer at its end.
HostWindowWatch::HostWindowWatch(std::uint32_t window, std::function<void(QSize)> resized,
                                 std::function<void()> destroyed)
    : filter_(std::make_unique<Filter>(window, std::move(resized), destroyed))
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return;
    // Installed before the mask is set, so that the first event the mask brings already finds the
    // filter.
    QCoreApplication::instance()->installNativeEventFilter(filter_.get());
    // Our connection's own mask on the window; the host's stays as it is.
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    // The server handles one connection's requests in order, so a size answered after this request
    // proves that the window was there to take the mask. If there is none, the callback runs from
    // the event loop and not inside this constructor.
    xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &mask);
    // Gone before the mask was set: no event will tell.
    if (!windowSize(connection, window))
        QTimer::singleShot(0, QCoreApplication::instance(), destroyed);
}

HostWindowWatch::~HostWindowWatch()
{
    // The watch may outlive the application object, and then there is nothing to remove the filter
    // from.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(filter_.get());
}

namespace {

// The visual's description, where the display has it.
const xcb_visualtype_t* visualType(const xcb_setup_t* setup, xcb_visualid_t id)
{
    // Visuals are listed per depth and depths per screen, hence three loops. The result points
    // into the connection's setup data: it must not be freed and lasts only as long as the
    // connection.
    for (auto screen = xcb_setup_roots_iterator(setup); screen.rem; xcb_screen_next(&screen)) {
        for (auto depth = xcb_screen_allowed_depths_iterator(screen.data); depth.rem; xcb_depth_next(&depth)) {
            for (auto visual = xcb_depth_visuals_iterator(depth.data); visual.rem; xcb_visualtype_next(&visual)) {
                if (visual.data->visual_id == id)
                    return visual.data;
            }
        }
    }
    return nullptr;
}

// Depth counts the bits that carry meaning, bits_per_pixel those that are sent: depth 24 usually
// travels as 32. HostCanvas::draw sends four bytes a pixel, so only such a format will do.
bool thirtyTwoBitPixels(const xcb_setup_t* setup, std::uint8_t depth)
{
    for (auto format = xcb_setup_pixmap_formats_iterator(setup); format.rem; xcb_format_next(&format)) {
        if (format.data->depth == depth)
            return format.data->bits_per_pixel == 32;
    }
    return false;
}

} // namespace

// Passes on the expose events of the canvas window and keeps them from Qt, which did not create
// that window.
class HostCanvas::Filter : public QAbstractNativeEventFilter {
public:
    explicit Filter(std::function<void(QRect)> exposed) : exposed_(std::move(exposed)) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t" || (static_cast<const xcb_generic_event_t*>(message)->response_type & 0x7F) != XCB_EXPOSE)
            return false;
        const auto* expose = static_cast<const xcb_expose_event_t*>(message);
        if (expose->window != window)
            return false;
        exposed_(QRect(expose->x, expose->y, expose->width, expose->height));
        return true;
    }

    // Zero until HostCanvas has an id for its window; set before the filter is installed.
    std::uint32_t window = 0;

private:
    std::function<void(QRect)> exposed_;
};

HostCanvas::HostCanvas(ForeignWindow host, std::function<void(QRect)> exposed)
    : filter_(std::make_unique<Filter>(std::move(exposed)))
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return;
    const auto geometryCookie = xcb_get_geometry(connection, host.id);
    const auto attributesCookie = xcb_get_window_attributes(connection, host.id);
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(connection, geometryCookie, nullptr);
    xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(connection, attributesCookie, nullptr);
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const xcb_visualtype_t* visual = attributes ? visualType(setup, attributes->visual) : nullptr;
    const bool littleEndian = QSysInfo::ByteOrder == QSysInfo::LittleEndian;
    // draw sends QImage's Format_RGB32 bytes unchanged, so a canvas is made only where the server
    // expects that very layout. There a pixel is a 32-bit number 0xFFRRGGBB in this machine's byte
    // order: 0xFF102030 lies in memory as 30 20 10 FF on a little-endian one. For another visual,
    // pixel size or byte order no window is created.
    if (geometry && visual && visual->_class == XCB_VISUAL_CLASS_TRUE_COLOR && visual->red_mask == 0xFF0000
        && visual->green_mask == 0xFF00 && visual->blue_mask == 0xFF && thirtyTwoBitPixels(setup, geometry->depth)
        && (setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST) == littleEndian) {
        depth_ = geometry->depth;
        window_ = filter_->window = xcb_generate_id(connection);
        // Black where the show has not drawn yet; the host keeps the input.
        const std::uint32_t values[] = {0, XCB_EVENT_MASK_EXPOSURE};
        // The values follow the order of the mask's bits, background pixel before event mask. X
        // refuses a window with a side of zero, hence at least 1. Depth and visual are the host's,
        // as checked above.
        xcb_create_window(connection, depth_, window_, host.id, 0, 0, std::uint16_t(std::max(1, host.size.width())),
                          std::uint16_t(std::max(1, host.size.height())), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          attributes->visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
        gc_ = xcb_generate_id(connection);
        const std::uint32_t noExposures = 0;
        xcb_create_gc(connection, gc_, window_, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
        // Before the window is mapped, since mapping brings the first expose event.
        QCoreApplication::instance()->installNativeEventFilter(filter_.get());
        xcb_map_window(connection, window_);
        xcb_flush(connection);
    }
    std::free(geometry);
    std::free(attributes);
}

HostCanvas::~HostCanvas()
{
    // The filter comes off first, so that no expose event calls back into a canvas being torn
    // down.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(filter_.get());
    if (xcb_connection_t* connection = x11Connection(); connection && window_) {
        xcb_free_gc(connection, gc_);
        xcb_destroy_window(connection, window_);
        xcb_flush(connection);
    }
}

void HostCanvas::resize(QSize size)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection || !window_)
        return;
    // Width before height, as the mask's bits demand. A side of zero becomes 1: 0 x 600 gives 1 x
    // 600.
    const std::uint32_t values[] = {std::uint32_t(std::max(1, size.width())), std::uint32_t(std::max(1, size.height()))};
    xcb_configure_window(connection, window_, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
    xcb_flush(connection);
}

void HostCanvas::draw(const QImage& picture, QPoint at)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection || !window_ || picture.isNull())
        return;
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    const int width = pixels.width();
    // A picture 1920 wide has 7680 bytes a row, so 34 rows fit into a strip; 1080 rows make 31
    // full strips and a last one of 26. A row longer than a strip's limit still goes out, one at a
    // time.
    const qsizetype rowBytes = qsizetype(width) * 4;
    // Strips of about 256 KiB: far below any server's request limit.
    const int rowsPerStrip = std::max(1, int(262144 / rowBytes));
    QByteArray strip;
    for (int top = 0; top < pixels.height(); top += rowsPerStrip) {
        const int rows = std::min(rowsPerStrip, pixels.height() - top);
        strip.resize(rowBytes * rows);
        // Copied row by row, as a QImage's lines need not lie end to end in memory, while the
        // server reads the strip as one block.
        for (int row = 0; row < rows; ++row)
            std::memcpy(strip.data() + row * rowBytes, pixels.constScanLine(top + row), size_t(rowBytes));
        // Each strip lands top rows below the picture's own place. xcb is done with the bytes when
        // the call returns, so the next round may refill the same buffer.
        xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, gc_, std::uint16_t(width), std::uint16_t(rows),
                      std::int16_t(at.x()), std::int16_t(at.y() + top), 0, depth_, std::uint32_t(strip.size()),
                      reinterpret_cast<const std::uint8_t*>(strip.constData()));
    }
    // Requests wait in xcb's buffer until it is flushed; without this the picture could appear
    // late.
    xcb_flush(connection);
}
