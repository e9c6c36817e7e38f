#pragma once

#include "Desktop.h"

#include <QByteArray>
#include <QImage>
#include <QJsonObject>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// A headless sway of its own for a test: as the unprivileged user where the
// test runs as root (sway refuses root), on a private runtime directory,
// with a coloured background that shows what no window covers. Its first
// output is HEADLESS-1, 1280x720 at 0,0. Stopped by its process id when it
// goes.
class Sway {
public:
    static inline const QColor Background{0x33, 0x66, 0x99};

    // A headless seat has no pointer, and a client gets no pointer events
    // without one: a virtual pointer gives it one. With that pointer, this
    // sway (1.7) stops drawing a second output once a full-screen window
    // covers it, so the tests that look at outputs go without.
    enum class Pointer { None, Virtual };
    explicit Sway(Pointer pointer = Pointer::Virtual);
    ~Sway();
    Sway(const Sway&) = delete;
    Sway& operator=(const Sway&) = delete;

    // Whether this machine has what the Wayland tests need.
    static bool available();

    // The socket's full path, the WAYLAND_DISPLAY for the program.
    QString socket() const { return runtime_ + QStringLiteral("/wayland-1"); }
    QString runtimeDir() const { return runtime_; }
    QString home() const { return home_; }

    QByteArray swaymsg(const QStringList& arguments);
    // A further output, HEADLESS-2, with that geometry.
    void addOutput(QRect geometry);
    QImage screenshot(const QString& output = QStringLiteral("HEADLESS-1"));
    // The pointer, as a mouse would move it.
    void setPointer(QPoint position);
    void movePointer(int dx, int dy);
    // Keys as wtype takes them: "a", or "-k" "Delete".
    void type(const QStringList& wtypeArguments);
    // The DISPLAY of sway's XWayland, started on first use.
    QString xwaylandDisplay();
    // The windows sway manages, with their names ("name") and places ("rect").
    QList<QJsonObject> windows();
    // Runs a program as sway's user, with sway's display and runtime directory.
    std::unique_ptr<QProcess> startAsSwayUser(const QString& program, const QStringList& arguments);

    // Runs a copy of the program on this sway: natively, or on its XWayland.
    void prepare(ProgramRun& run, bool xwayland);

private:
    QProcessEnvironment environment(bool forTheUser) const;
    QTemporaryDir root_;
    QString runtime_;
    QString home_;
    QProcess sway_;
    QProcess pointer_;
    QProcess keyboard_;
    QString xwayland_;
};

// Whether the image holds the background that no window covers.
int backgroundPixels(const QImage& image);
// Where the pixels of a pure red word are (an empty rectangle where none).
QRect redArea(const QImage& image, int* count = nullptr);
