#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// When the idle watcher starts the show: each time the session has been idle
// for the time, but never while a show it started still runs; and with its
// watch added anew each time the compositor's idle monitor comes (back), since
// a monitor's watches go with it.
class IdleStart {
public:
    enum class Step {
        Nothing,
        AddWatch,  // ask the monitor for a watch, its answer to watchAdded under request()
        StartShow, // start the show, then call showEnded when it ends or fails to start
    };

    // The monitor is there, at the start or once more. Told twice, as a
    // start may, it asks for one watch.
    Step monitorAppeared();
    // The monitor is gone, and its watch with it.
    void monitorVanished();
    // The number of the latest request for a watch.
    int request() const { return request_; }
    // The answer to a request; one that a monitor gone since gave is void.
    void watchAdded(int request, quint32 watch);
    Step watchFired(quint32 watch);
    void showEnded();

    bool watching() const { return watch_.has_value(); }
    bool showRunning() const { return showRunning_; }

private:
    int request_ = 0;
    bool monitor_ = false;
    std::optional<quint32> watch_;
    bool showRunning_ = false;
};

// The watcher's command line: SECONDS PROGRAM [ARGUMENT...].
struct IdleCommand {
    quint64 idleMs = 0;
    QString program;
    QStringList arguments;

    // Nothing where the seconds are no whole number from 1 to a day, or no
    // program follows them.
    static std::optional<IdleCommand> parse(const QStringList& arguments);
};
