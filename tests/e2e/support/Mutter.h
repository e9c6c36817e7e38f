#pragma once

#include "Compositor.h"

#include <QDBusConnection>
#include <QProcessEnvironment>
#include <QString>

// A headless mutter with two virtual monitors, 1280x720 and 1024x768, and
// its XWayland. Input comes through its remote desktop interface, which
// moves the pointer only relative to where it is; nothing tells of its
// windows but the program's own trace and, on XWayland, the X server.
class Mutter : public Compositor {
public:
    Mutter();
    ~Mutter() override;

    Kind kind() const override { return Kind::Mutter; }
    void setPointer(QPoint position) override;
    void movePointer(int dx, int dy) override;
    void press(Key key) override;
    QString xwaylandDisplay() override;
    // Natively the windows' titles, their full-screen requests, the sizes
    // mutter configured them to and the output they entered last, as the
    // trace tells (set WAYLAND_DEBUG=client on the run); where on that output
    // a window is, no Wayland client learns: its place is the output's corner.
    QList<Window> windows(ProgramRun& run) override;

private:
    QProcessEnvironment withoutAnimations() const;
    bool call(const QString& method, const QVariantList& arguments);
    QString connectionName_;
    QString session_;
};
