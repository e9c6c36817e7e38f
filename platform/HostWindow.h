#pragma once

#include <QSize>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

// A window another program made for the show, on the display Qt runs on.

// Its size; empty where it is no window there that can be drawn in (an
// InputOnly window cannot), or where Qt runs on no X server.
std::optional<QSize> hostWindowSize(std::uint32_t window);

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
