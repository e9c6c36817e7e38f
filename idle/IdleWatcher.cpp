/*
 * Turns events on the session bus into calls on IdleStart, which decides, and carries out the step
 * it returns. Once the idle monitor has an owner, a watch is requested; its number comes back
 * later, and a WatchFired signal with a number may lead to starting the show. The caller must
 * report ended children through childEnded, since that is how the decisions learn that the show is
 * over. All of it depends on a running event loop.
 */
#include "idle/IdleWatcher.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <spawn.h>
#include <vector>

// POSIX leaves this declaration to the program; the show gets the whole environment through it.
extern char** environ;

namespace {

const QString kService = QStringLiteral("org.gnome.Mutter.IdleMonitor");
const QString kPath = QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core");
const QString kInterface = QStringLiteral("org.gnome.Mutter.IdleMonitor");

void say(const QString& text)
{
    std::fprintf(stderr, "pausenbrotvertauscher-idle: %s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
}

} // namespace

IdleWatcher::IdleWatcher(QDBusConnection bus, IdleCommand command, QObject* parent)
    : QObject(parent), bus_(std::move(bus)), command_(std::move(command))
{
}

void IdleWatcher::start()
{
    // libdbus tells of a lost bus by this signal of its own.
    bus_.connect(QString(), QStringLiteral("/org/freedesktop/DBus/Local"), QStringLiteral("org.freedesktop.DBus.Local"),
                 QStringLiteral("Disconnected"), this, SLOT(onBusDisconnected()));
    // Subscribed before any watch is requested, so that no firing can come before there is a
    // receiver.
    bus_.connect(kService, kPath, kInterface, QStringLiteral("WatchFired"), this, SLOT(onWatchFired(uint)));
    monitorWatcher_ = new QDBusServiceWatcher(kService, bus_, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(monitorWatcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString& oldOwner, const QString& newOwner) { monitorOwnerChanged(oldOwner, newOwner); });
    // Asked after the watcher is set up, so that a monitor coming meanwhile is
    // not missed; told twice, the decisions ask for one watch.
    const QDBusReply<QString> owner = bus_.interface()->serviceOwner(kService);
    if (owner.isValid() && !owner.value().isEmpty())
        carryOut(decisions_.monitorAppeared());
    else
        say(QStringLiteral("wartet auf die Ruhezeit-Überwachung der Sitzung (%1)").arg(kService));
}

void IdleWatcher::monitorOwnerChanged(const QString& oldOwner, const QString& newOwner)
{
    // Both branches run when the name passes straight from one owner to another. The loss must be
    // told first, since watches belong to the old monitor and a new one has to be requested.
    if (!oldOwner.isEmpty()) {
        decisions_.monitorVanished();
        say(QStringLiteral("die Ruhezeit-Überwachung der Sitzung ist fort; es wartet auf ihre Rückkehr"));
    }
    if (!newOwner.isEmpty())
        carryOut(decisions_.monitorAppeared());
}

void IdleWatcher::carryOut(IdleStart::Step step)
{
    switch (step) {
    case IdleStart::Step::Nothing:
        return;
    case IdleStart::Step::AddWatch: {
        // Kept with the call, because the monitor may have gone and come back by the time the
        // answer arrives; the decisions get the number together with the answer.
        const int request = decisions_.request();
        QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("AddIdleWatch"));
        // The D-Bus signature follows from the C++ type, so the cast must stay: the method takes
        // an unsigned 64-bit number of milliseconds, 300000 for five minutes.
        call << QVariant::fromValue(quint64(command_.idleMs));
        auto* pending = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
        connect(pending, &QDBusPendingCallWatcher::finished, this, [this, request](QDBusPendingCallWatcher* answer) {
            // Deleted later, not at once, because this runs inside the object's own signal.
            answer->deleteLater();
            const QDBusPendingReply<uint> reply = *answer;
            if (reply.isError()) {
                say(QStringLiteral("die Ruhezeit-Überwachung der Sitzung lehnt ab: %1").arg(reply.error().message()));
                return;
            }
            decisions_.watchAdded(request, reply.value());
        });
        return;
    }
    case IdleStart::Step::StartShow:
        startShow();
        return;
    }
}

void IdleWatcher::onWatchFired(uint watch)
{
    // Read before watchFired, which may itself change whether a show counts as running.
    const bool wasRunning = decisions_.showRunning();
    const IdleStart::Step step = decisions_.watchFired(watch);
    if (step == IdleStart::Step::Nothing && wasRunning && decisions_.watching())
        say(QStringLiteral("die Sitzung ruht, der Bildschirmschoner läuft noch: kein zweiter Start"));
    carryOut(step);
}

void IdleWatcher::startShow()
{
    // Owns the bytes that argv points into, so it must live until the spawn call returns. A
    // program with two arguments gives three words and a closing null pointer.
    std::vector<QByteArray> words{QFile::encodeName(command_.program)};
    for (const QString& argument : command_.arguments)
        words.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    // Returns the error number instead of setting errno, and searches PATH for a name without a
    // slash.
    const int error = ::posix_spawnp(&pid, argv.front(), nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        say(QStringLiteral("%1 kann nicht gestartet werden: %2").arg(command_.program, QString::fromLocal8Bit(std::strerror(error))));
        // No child exists whose end could be reported, so the end is told here; otherwise the show
        // would go on counting as running.
        decisions_.showEnded();
        return;
    }
    show_ = pid;
}

void IdleWatcher::childEnded(pid_t pid)
{
    // The caller reaps every child of the process, so other pids can come here. With no show
    // running show_ is -1, which no reaped pid equals.
    if (pid != show_)
        return;
    show_ = -1;
    decisions_.showEnded();
}

void IdleWatcher::onBusDisconnected()
{
    say(QStringLiteral("die Verbindung zur Sitzung ist fort"));
    // Losing the session is an ordinary end, hence code 0; a running show is not touched.
    QCoreApplication::exit(0);
}
