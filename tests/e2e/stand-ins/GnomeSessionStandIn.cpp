// What gnome-session and the display manager do for a headless gnome-shell,
// as far as its screen shield needs them:
// - on the system bus (DBUS_SYSTEM_BUS_ADDRESS), org.gnome.DisplayManager
//   answers the version that tells the shell it can lock;
// - on the session bus, org.gnome.SessionManager's presence turns idle once
//   mutter's idle monitor has counted the idle delay, and busy again when the
//   user comes back, which is when the shell fades in its shield.
// Prints "ready" once both names are owned, then runs until ended.
//   usage: gnome_session_stand_in IDLE_DELAY_SECONDS
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVirtualObject>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

// Every property asked of the display manager is its version; every other
// call (the shell registers its session) is taken.
class DisplayManager : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.member() == QLatin1String("Get"))
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(QStringLiteral("43.0")))));
        else
            connection.send(message.createReply());
        return true;
    }
};

// The presence's status is all the shell reads of it; methods get an error.
class Presence : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage&, const QDBusConnection&) override { return false; }
};

enum Status : uint { Available = 0, Idle = 3 };

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const qulonglong delayMs = argc == 2 ? std::strtoull(argv[1], nullptr, 10) * 1000 : 0;
    if (delayMs == 0) {
        std::fprintf(stderr, "usage: gnome_session_stand_in IDLE_DELAY_SECONDS\n");
        return 2;
    }
    QDBusConnection system = QDBusConnection::systemBus();
    QDBusConnection session = QDBusConnection::sessionBus();
    DisplayManager manager;
    Presence presence;
    if (!system.registerVirtualObject(QStringLiteral("/org/gnome/DisplayManager/Manager"), &manager)
        || !system.registerService(QStringLiteral("org.gnome.DisplayManager"))
        || !session.registerVirtualObject(QStringLiteral("/org/gnome/SessionManager/Presence"), &presence)
        || !session.registerService(QStringLiteral("org.gnome.SessionManager"))) {
        std::fprintf(stderr, "gnome_session_stand_in: cannot own the names\n");
        return 1;
    }

    uint status = Available;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const QDBusReply<qulonglong> idle = session.call(QDBusMessage::createMethodCall(
            QStringLiteral("org.gnome.Mutter.IdleMonitor"), QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core"),
            QStringLiteral("org.gnome.Mutter.IdleMonitor"), QStringLiteral("GetIdletime")));
        if (!idle.isValid())
            return;
        const uint now = idle.value() >= delayMs ? Idle : Available;
        if (now == status)
            return;
        status = now;
        QDBusMessage changed = QDBusMessage::createSignal(QStringLiteral("/org/gnome/SessionManager/Presence"),
                                                          QStringLiteral("org.gnome.SessionManager.Presence"),
                                                          QStringLiteral("StatusChanged"));
        changed << status;
        session.send(changed);
        std::printf("%s\n", status == Idle ? "idle" : "available");
        std::fflush(stdout);
    });
    poll.start(100);
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
