#pragma once

#include "Compositor.h"

#include <QByteArray>
#include <QImage>
#include <QJsonObject>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>

// A headless sway of its own for a test, with a coloured background that
// shows what no window covers. Its first output is HEADLESS-1, 1280x720 at
// 0,0.
class Sway : public Compositor {
public:
    static inline const QColor Background{0x33, 0x66, 0x99};

    // A headless seat has no pointer, and a client gets no pointer events
    // without one: a virtual pointer gives it one. With that pointer, this
    // sway (1.7) stops drawing a second output once a full-screen window
    // covers it, so the tests that look at outputs go without.
    enum class Pointer { None, Virtual };
    explicit Sway(Pointer pointer = Pointer::Virtual);
    ~Sway() override;

    // Whether this machine has what the Wayland tests need.
    static bool available();

    Kind kind() const override { return Kind::Sway; }

    QByteArray swaymsg(const QStringList& arguments);
    // A further output, HEADLESS-2, with that geometry.
    void addOutput(QRect geometry);
    QImage screenshot(const QString& output = QStringLiteral("HEADLESS-1"));
    // The pointer, as a mouse would move it.
    void setPointer(QPoint position) override;
    void movePointer(int dx, int dy) override;
    void press(Key key) override;
    // Keys as wtype takes them: "a", or "-k" "Delete".
    void type(const QStringList& wtypeArguments);
    // The DISPLAY of sway's XWayland, started on first use.
    QString xwaylandDisplay() override;
    // The windows sway manages, with their names ("name") and places ("rect").
    QList<QJsonObject> swayWindows();
    QList<Window> windows(ProgramRun& run) override;
    // Runs a program as sway's user, with sway's display and runtime directory.
    std::unique_ptr<QProcess> startAsSwayUser(const QString& program, const QStringList& arguments);

protected:
    QProcessEnvironment environment(bool forTheUser) const override;

private:
    QProcess pointer_;
    QProcess keyboard_;
};
