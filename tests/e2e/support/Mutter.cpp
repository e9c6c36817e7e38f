/*
 * Starts a headless mutter and sends it input over D-Bus. The constructor opens a connection of
 * its own, creates a remote desktop session on it and starts that session; call() then finds the
 * connection by its name and addresses the session by its path. Windows are not asked of mutter
 * but read from the Wayland trace in the program's error output.
 */
#include "Mutter.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>

#include <stdexcept>

namespace {

// The same string serves as bus name and as the interface that has CreateSession.
const QString kService = QStringLiteral("org.gnome.Mutter.RemoteDesktop");
const QString kSessionInterface = QStringLiteral("org.gnome.Mutter.RemoteDesktop.Session");

// evdev codes.
constexpr uint kKeyA = 30;
constexpr uint kKeyEnter = 28;
constexpr uint kKeyDelete = 111;

} // namespace

// These rectangles have to agree with the two --virtual-monitor sizes below, placed left to right.
Mutter::Mutter() : Compositor({QRect(0, 0, 1280, 720), QRect(1280, 0, 1024, 768)})
{
    startBus();
    startCompositor(QStringLiteral("mutter"),
                    {QStringLiteral("--headless"), QStringLiteral("--wayland"), QStringLiteral("--virtual-monitor"),
                     QStringLiteral("1280x720"), QStringLiteral("--virtual-monitor"), QStringLiteral("1024x768"),
                     QStringLiteral("--wayland-display"), kSocketName},
                    withoutAnimations(), [&] { return findXwayland(); });
    // The session lasts while the connection that made it does.
    connectionName_ = QStringLiteral("mutter-%1").arg(quintptr(this));
    // The object's address in the name keeps two living instances from sharing one connection.
    QDBusConnection bus = QDBusConnection::connectToBus(busAddress(), connectionName_);
    // The service may not be on the bus yet when mutter has come up, so creation is tried again
    // until a valid reply brings the session's path.
    if (!waitFor([&] {
            QDBusMessage create = QDBusMessage::createMethodCall(kService, QStringLiteral("/org/gnome/Mutter/RemoteDesktop"),
                                                                 kService, QStringLiteral("CreateSession"));
            const QDBusReply<QDBusObjectPath> reply = bus.call(create);
            if (!reply.isValid())
                return false;
            session_ = reply.value().path();
            return true;
        }))
        throw std::runtime_error("mutter's remote desktop does not come up: " + logText().right(2000).toStdString());
    if (!call(QStringLiteral("Start"), {}))
        throw std::runtime_error("mutter's remote desktop session does not start");
}

// A new window grows from half its size about its centre for a moment, and
// the pointer positions a client hears meanwhile are scaled with it: a
// pointer one pixel from the centre comes as two. The tests count pixels.
QProcessEnvironment Mutter::withoutAnimations() const
{
    QProcessEnvironment env = environment(true);
    env.insert(QStringLiteral("MUTTER_DEBUG_DISABLE_ANIMATIONS"), QStringLiteral("1"));
    return env;
}

Mutter::~Mutter()
{
    // Stop goes over the named connection, so it has to come before the disconnect.
    call(QStringLiteral("Stop"), {});
    QDBusConnection::disconnectFromBus(connectionName_);
}

// Waits for the answer, so mutter has replied by the time an input method returns. An error reply
// or a timeout gives false.
bool Mutter::call(const QString& method, const QVariantList& arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall(kService, session_, kSessionInterface, method);
    message.setArguments(arguments);
    return QDBusConnection(connectionName_).call(message).type() == QDBusMessage::ReplyMessage;
}

void Mutter::setPointer(QPoint position)
{
    // From the top-left corner, where a move far beyond it stops.
    movePointer(-100000, -100000);
    // The pointer is at 0,0 now, so the relative move equals the position: 1300,10 ends 20 pixels
    // inside the second monitor.
    movePointer(position.x(), position.y());
}

void Mutter::movePointer(int dx, int dy)
{
    // The interface takes doubles; integers would not match its signature.
    call(QStringLiteral("NotifyPointerMotionRelative"), {double(dx), double(dy)});
}

void Mutter::press(Key key)
{
    const uint code = key == Key::Character ? kKeyA : key == Key::Delete ? kKeyDelete : kKeyEnter;
    // The code must stay unsigned to match the signature. Press and release go as a pair, or the
    // key would stay held.
    call(QStringLiteral("NotifyKeyboardKeycode"), {code, true});
    call(QStringLiteral("NotifyKeyboardKeycode"), {code, false});
}

QString Mutter::xwaylandDisplay()
{
    return xwayland_;
}

QList<Compositor::Window> Mutter::windows(ProgramRun& run)
{
    QList<Window> found;
    for (const WaylandTrace::Surface& surface : WaylandTrace(run.errorOutput()).toplevels()) {
        // A surface without a size or an output has no geometry to report yet, and one that is
        // gone no longer has any.
        if (surface.gone || surface.configured.isEmpty() || surface.output.isEmpty())
            continue;
        Window window;
        window.title = surface.title;
        // A window configured to 800x600 on the second monitor is reported as 1280,0 800x600,
        // wherever on it the window really is.
        window.geometry = QRect(surface.output.topLeft(), surface.configured);
        // The size alone is not enough: a window that fills the output without having asked for
        // full screen does not count.
        window.fullScreen = surface.askedForFullScreen && surface.configured == surface.output.size();
        found.append(window);
    }
    return found;
}
