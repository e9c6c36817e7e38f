// The host window where the window system cannot be asked: a host's window
// is never known, and nothing is drawn into one.
#include "platform/HostWindow.h"

class HostCanvas::Filter {};

HostCanvas::HostCanvas(ForeignWindow, std::function<void(QRect)>) {}

HostCanvas::~HostCanvas() = default;

void HostCanvas::resize(QSize) {}

void HostCanvas::draw(const QImage&, QPoint) {}

std::optional<ForeignWindow> findForeignWindow(std::uint32_t)
{
    return std::nullopt;
}

void blackenHostWindow(std::uint32_t) {}

class HostWindowWatch::Filter {};

HostWindowWatch::HostWindowWatch(std::uint32_t, std::function<void(QSize)>, std::function<void()>) {}

HostWindowWatch::~HostWindowWatch() = default;
