// The host window where the window system cannot be asked: a host's window
// is never known, and nothing is drawn into one.
#include "platform/HostWindow.h"

class HostCanvas::Filter {};

HostCanvas::HostCanvas(std::uint32_t, QSize, std::function<void(QRect)>) {}

HostCanvas::~HostCanvas() = default;

void HostCanvas::resize(QSize) {}

void HostCanvas::draw(const QImage&, QPoint) {}

std::optional<QSize> hostWindowSize(std::uint32_t)
{
    return std::nullopt;
}

void blackenHostWindow(std::uint32_t) {}

class HostWindowWatch::Filter {};

HostWindowWatch::HostWindowWatch(std::uint32_t, std::function<void(QSize)>, std::function<void()>) {}

HostWindowWatch::~HostWindowWatch() = default;
