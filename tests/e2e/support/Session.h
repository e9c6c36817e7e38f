#pragma once

#include <QByteArray>
#include <QList>
#include <QMargins>
#include <QProcess>
#include <QRect>
#include <QString>

#include <memory>
#include <ostream>

// How a test display is laid out.
enum class Monitors {
    One, // 1280x1024
    // A primary of 1280x1024 with a smaller secondary of 1024x768 on its left,
    // so the primary does not start at 0,0.
    TwoPrimaryRight,
};

// Its name, for test names and for googletest's messages.
const char* nameOf(Monitors monitors);
inline void PrintTo(Monitors monitors, std::ostream* out) { *out << nameOf(monitors); }

// Xvfb's screen size for a layout: one wide screen that RandR cuts into monitors.
QString screenSize(Monitors monitors);
void setUpMonitors(const QString& display, Monitors monitors);
QRect primaryMonitor(Monitors monitors);
QRect secondaryMonitor(Monitors monitors);

// Starts the named window manager on the display and waits until it manages
// it; none for an empty name.
std::unique_ptr<QProcess> startWindowManager(const QString& display, const QString& name);

// What a window manager tells of a client window (0 where none manages it).
// The frame's widths on each side.
QMargins frameExtents(unsigned long window);
// The actions it allows, such as "_NET_WM_ACTION_MAXIMIZE_HORZ".
QList<QByteArray> allowedActions(unsigned long window);
// The managed windows, bottom to top.
QList<unsigned long> stackingOrder();
unsigned long transientFor(unsigned long window);
unsigned long activeWindow();

// A panel as desktops have one: a coloured strip that stays above normal
// windows, started on the test display and ended with the test.
// A plain window of another client, of xmessage, at a place on the test's X
// server: its id, once it is seen; 0 where it never came. The process ends it.
unsigned long startPlainWindow(QProcess& process, const QString& name, QRect place, const QString& colour = {});

class Panel {
public:
    Panel(QRect geometry, const QString& colour);
    ~Panel();
    unsigned long window() const { return window_; }

private:
    QProcess process_;
    unsigned long window_ = 0;
};
