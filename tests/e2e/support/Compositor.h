#pragma once

#include "Desktop.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QMargins>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>

// A headless Wayland compositor of a test's own, with two outputs side by
// side, run as the unprivileged user where the test runs as root (sway
// refuses root, and each compositor's XWayland admits its own user only), on
// a private runtime directory. Stopped by its process id when it goes.
//
// What each compositor lets a test see differs: sway takes screenshots and
// lists its windows; KWin lists its windows with their places and full-screen
// state through its scripting, but takes no screenshots headless; mutter
// does neither, so there the program's own Wayland trace (WAYLAND_DEBUG)
// tells what the compositor asked of its windows, and on XWayland the X
// server tells where the windows are and holds what they drew.
class Compositor {
public:
    enum class Kind { Sway, Kwin, Mutter };
    enum class Key { Character, Delete, Enter };

    // A window as the compositor, or the program's trace, tells of it.
    struct Window {
        QString title;
        QRect geometry;
        // Full-screen; on XWayland also a window that no window manager
        // handles, which covers just its geometry.
        bool fullScreen = false;
        // The X11 window on XWayland (0 for a Wayland one), and the frame its
        // window manager put around it there.
        unsigned long x11 = 0;
        QMargins frame;
    };

    virtual ~Compositor();
    Compositor(const Compositor&) = delete;
    Compositor& operator=(const Compositor&) = delete;

    // Empty where this machine has what that compositor's tests need, else what is missing.
    static QString missing(Kind kind);
    // One with two outputs: 1280x720 at 0,0 and another to its right.
    static std::unique_ptr<Compositor> start(Kind kind);

    virtual Kind kind() const = 0;
    QList<QRect> outputs() const { return outputs_; }
    // The socket's full path, the WAYLAND_DISPLAY for the program.
    QString socket() const { return runtime_ + u'/' + kSocketName; }
    QString runtimeDir() const { return runtime_; }
    QString home() const { return home_; }

    // The pointer, put somewhere and moved as a mouse would move it.
    virtual void setPointer(QPoint position) = 0;
    virtual void movePointer(int dx, int dy) = 0;
    // A key pressed and released.
    virtual void press(Key key) = 0;

    // The DISPLAY of the compositor's XWayland.
    virtual QString xwaylandDisplay() = 0;
    // Runs a copy of the program on this compositor: natively, or on its XWayland.
    void prepare(ProgramRun& run, bool xwayland);
    // The program's windows as the compositor, or the program's own trace,
    // tells of them. The X server tells of those on XWayland: x11Windows().
    virtual QList<Window> windows(ProgramRun& run) = 0;

    // What shows whether a new word came: on XWayland the picture the X
    // server holds of the program's windows; natively, for the compositor
    // takes no screenshots, a picture of how often the program's trace
    // changed a part of each of its surfaces only, which a new word does
    // (where the old one was and where it comes). Null where nothing can be
    // read yet.
    QImage look(ProgramRun& run, bool xwayland);
    // How many of the program's windows show a red word: counted in what the
    // X server holds on XWayland, once one does; natively, the windows a part
    // of which the program changes while the next word comes. -1 where none came.
    int windowsWithAWord(ProgramRun& run, bool xwayland);

    // The program's mapped windows on the compositor's XWayland, as the X server has them.
    QList<Window> x11Windows();
    // What the X server holds of a window's content.
    QImage x11Picture(unsigned long window);

protected:
    static inline const QString kSocketName = QStringLiteral("wayland-1");
    explicit Compositor(QList<QRect> outputs);

    // The environment of what runs for the compositor: its runtime directory
    // and display, its bus, and its user's home where asked.
    virtual QProcessEnvironment environment(bool forTheUser) const;
    QString rootPath() const { return root_.path(); }
    // A session bus of the compositor's own, which the tests may reach too.
    void startBus();
    QString busAddress() const { return busAddress_; }
    // Starts the compositor, and waits for its socket and whatever else it needs.
    void startCompositor(const QString& program, const QStringList& arguments, const QProcessEnvironment& env,
                         const std::function<bool()>& ready);
    QString logText() const;
    // The display and the authority file of the XWayland this compositor started.
    bool findXwayland();
    QString xwayland_;
    QString xauthority_;
    QList<QRect> outputs_;

    // Runs a command as the unprivileged user with the compositor's environment: its output.
    QByteArray runAsUser(const QString& program, const QStringList& arguments);

private:
    QTemporaryDir root_;
    QString runtime_;
    QString home_;
    QProcess bus_;
    QString busAddress_;
    QProcess compositor_;
};

const char* nameOf(Compositor::Kind kind);
inline void PrintTo(Compositor::Kind kind, std::ostream* out) { *out << nameOf(kind); }

// The commands a running program gave and the events it got, from its error
// output under WAYLAND_DEBUG=client, read for what the compositor did with its windows.
class WaylandTrace {
public:
    explicit WaylandTrace(const QByteArray& trace);
    struct Surface {
        QString title;
        bool askedForFullScreen = false;
        QSize configured;
        QRect output; // where it entered last
        // Pictures that change a part of it only: the show's for each new word.
        int partPaints = 0;
        bool gone = false;
        // Of the picture being made: whether a part of it, and the whole, changed.
        bool partDamaged = false;
        bool wholeDamaged = false;
    };
    QList<Surface> toplevels() const { return toplevels_; }

    // The pointer's entries into the program's windows, and whether a blank
    // cursor came after the last of them.
    struct Entries {
        int count = 0;
        bool cursorHiddenAfterLast = false;
    };
    static Entries pointerEntries(const QByteArray& trace);

private:
    QList<Surface> toplevels_;
};

// Whether the image holds the background that no window covers.
int backgroundPixels(const QImage& image);
// Where the pixels of a pure red word are (an empty rectangle where none).
QRect redArea(const QImage& image, int* count = nullptr);

// The compositors run their clients as their own user: the program's folder
// becomes that user's, so that the program can write its files there.
void handOverFolder(ProgramRun& run);
// A command line run as the unprivileged user where the tests run as root.
QStringList asUnprivileged(const QString& program, const QStringList& arguments);
