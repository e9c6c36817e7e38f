#pragma once

#include "platform/HostWindow.h"
#include "ui/show/ShowPlace.h"

#include <memory>

class QWidget;
class QWindow;

// The show inside a window another program made for it, which owns the
// screen and the input: no covers, no grab, no end on a mouse move or a key,
// and the words within that window, which it follows as it changes size.
// The program ends when the window is destroyed.
class HostPlace : public ShowPlace {
public:
    HostPlace(ShowPlace::Window& window, ForeignWindow host);
    ~HostPlace() override;

    void open() override;
    QSize room() const override;
    std::optional<QPoint> pointer() const override { return std::nullopt; }
    void labelMoved(QRect before, QRect after) override;

private:
    void draw(QRect part);
    void showAsChild();
    // Ends the program at once, as a host expects: its event loop only, for
    // the host's window may be gone, and closing windows would wait on it.
    static void leave();

    QWidget& window_;
    ShowPlace::Window& handlers_;
    ForeignWindow host_;
    std::unique_ptr<QWindow> foreign_;
    std::unique_ptr<HostWindowWatch> watch_;
    std::unique_ptr<HostCanvas> canvas_;
};
