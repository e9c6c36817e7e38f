#pragma once

#include "core/show/WordShow.h"
#include "ui/show/ShowPlace.h"

#include <QSize>

#include <cstdint>
#include <functional>
#include <memory>

class HostCanvas;
class HostWindowWatch;
class QWidget;
class QWindow;

// The show inside a window another program made for it, which owns the
// screen and the input: no covers, no grab, no end on a mouse move or a key,
// and the words within that window, which it follows as it changes size.
// The program ends when the window is destroyed.
class HostPlace : public ShowPlace {
public:
    // What the place asks of the show's window.
    struct Show {
        std::function<void()> begin; // loads what the show shows, as showing its window does
        std::function<void()> paint; // the window's paint handler
    };
    HostPlace(QWidget& window, WordShow& show, std::uint32_t hostWindow, QSize size, Show handlers);
    ~HostPlace() override;

    void open() override;
    QSize room() const override;
    std::optional<QPoint> pointer() const override { return std::nullopt; }
    void labelMoved(QRect before, QRect after) override;

    // Ends the program at once, as a host expects: its event loop only, for
    // the host's window may be gone, and closing windows would wait on it.
    static void leave();

private:
    void draw(QRect part);
    void showAsChild();

    QWidget& window_;
    WordShow& show_;
    std::uint32_t hostWindow_;
    QSize size_;
    Show handlers_;
    std::unique_ptr<QWindow> foreign_;
    std::unique_ptr<HostWindowWatch> watch_;
    std::unique_ptr<HostCanvas> canvas_;
};
