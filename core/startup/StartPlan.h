#pragma once

#include "core/startup/StartMode.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// What a start reads of its environment, read once.
struct StartEnvironment {
    std::optional<QString> hostWindow; // XSCREENSAVER_WINDOW, where set
    QByteArray qpaPlatform;            // QT_QPA_PLATFORM
    QString display;                   // DISPLAY
    QString waylandDisplay;            // WAYLAND_DISPLAY
    QString runtimeDir;                // XDG_RUNTIME_DIR
    QString dataHome;                  // XDG_DATA_HOME
    QString home;                      // HOME
    bool sessionBusNamed = false;      // DBUS_SESSION_BUS_ADDRESS set

    static StartEnvironment ofThisProcess();
};

// The session a copy runs in, which tells apart the copies one user may run.
struct SessionPlace {
    QString display;
    QString waylandDisplay;
    QString runtimeDir;
};

// How the program starts, decided from its arguments and environment before
// Qt or a window is touched. The start carries it out, and every later part
// gets its facts from here rather than from the environment.
struct StartPlan {
    StartMode mode = StartMode::Notice;
    // A host asked for the show in its window: the host owns the screen, so
    // no lock is taken, and the program speaks X11, whatever the session.
    bool forHost = false;
    // Where the host named its window: "--window-id" or "XSCREENSAVER_WINDOW".
    QString hostWindowNamedBy;
    // The window that host named, as it named it and as read; empty where
    // it named none that parses, and `hostWindowProblem` says why.
    QString hostWindowValue;
    std::optional<std::uint32_t> hostWindow;
    QString hostWindowProblem;
    // For QT_QPA_PLATFORM before Qt starts; empty leaves Qt's own choice.
    QByteArray qpaPlatform;
    // Under a Wayland compositor, whether Qt speaks Wayland or X11 to it.
    bool waylandSession = false;
    SessionPlace session;
    // Where the per-user folder goes when the program's own is not the user's.
    QString dataHome;
    QString home;
    // For DBUS_SESSION_BUS_ADDRESS before Qt starts; empty leaves it as it is.
    // Without a session bus, the toolkit's first question to one would have
    // the D-Bus library start a bus of the user's that outlives the program.
    QByteArray sessionBusAddress;
};

StartPlan startPlanFor(const QStringList& arguments, const StartEnvironment& environment);

// The display the program draws on, once Qt has chosen its platform.
enum class WindowSystem {
    X11,      // the program may ask where the pointer is: X11, or no display at all (offscreen)
    XWayland, // X11 through a compositor, which knows the pointer only over an X window
    Wayland,  // natively: the pointer only from events in the program's own windows
};

WindowSystem windowSystemFor(const QString& platformName, bool waylandSession);
