#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

// A window another program made for the show, on the display Qt runs on.
struct ForeignWindow {
    std::uint32_t id = 0;
    QSize size;
};

// The window the id names, with its size; empty where it is no window there
// that can be drawn in (an InputOnly window cannot), or where Qt runs on no X
// server.
std::optional<ForeignWindow> findForeignWindow(std::uint32_t id);

// Turns the window black at once, before Qt is up, over a connection of its
// own to the display in DISPLAY: the host sees the saver start while the
// program's windows are still being made. Nothing where that is no window.
void blackenHostWindow(std::uint32_t window);

// Reports a host's window changing its size, and its end. The window may be
// gone already when the watch starts: then `destroyed` comes at once, from
// the event loop. Stops when the watch goes.
class HostWindowWatch {
public:
    HostWindowWatch(std::uint32_t window, std::function<void(QSize)> resized, std::function<void()> destroyed);
    ~HostWindowWatch();
    HostWindowWatch(const HostWindowWatch&) = delete;
    HostWindowWatch& operator=(const HostWindowWatch&) = delete;

    class Filter;

private:
    std::unique_ptr<Filter> filter_;
};

// The show's window inside a host's window, made over Qt's own connection
// but not by Qt: every window that Qt makes asks the window manager for its
// state, and a host that watches the root window takes that for a request
// about its own window. It covers the host's window, above whatever else is
// in there, and the show puts its pictures into it. It goes with the canvas.
class HostCanvas {
public:
    // `exposed` asks for a part to be drawn anew.
    HostCanvas(ForeignWindow host, std::function<void(QRect)> exposed);
    ~HostCanvas();
    HostCanvas(const HostCanvas&) = delete;
    HostCanvas& operator=(const HostCanvas&) = delete;

    // Whether the host's window takes a picture as it is: 8 bits each of red,
    // green and blue in 32-bit pixels, as the displays of today have it.
    // Where not, there is no window.
    bool usable() const { return window_ != 0; }
    void resize(QSize size);
    // Puts the picture into the window with its top-left corner there.
    void draw(const QImage& picture, QPoint at);

    class Filter;

private:
    std::unique_ptr<Filter> filter_;
    std::uint32_t window_ = 0;
    std::uint32_t gc_ = 0;
    std::uint8_t depth_ = 0;
};
