#pragma once

#include "core/idle/IdleStart.h"

#include <QDBusConnection>
#include <QObject>

#include <sys/types.h>

class QDBusServiceWatcher;

// Carries out IdleStart's steps on the session bus, with GNOME's idle monitor
// (org.gnome.Mutter.IdleMonitor), and starts the show as a child process of
// its own, which it leaves running when it ends.
class IdleWatcher : public QObject {
    Q_OBJECT
public:
    IdleWatcher(QDBusConnection bus, IdleCommand command, QObject* parent = nullptr);
    // Watches from now on: at once where the monitor is already there.
    void start();
    // The show started last has ended.
    void childEnded(pid_t pid);

private slots:
    void onWatchFired(uint watch);
    void onBusDisconnected();

private:
    void monitorOwnerChanged(const QString& oldOwner, const QString& newOwner);
    void carryOut(IdleStart::Step step);
    void startShow();

    QDBusConnection bus_;
    IdleCommand command_;
    IdleStart decisions_;
    QDBusServiceWatcher* monitorWatcher_ = nullptr;
    pid_t show_ = -1;
};
