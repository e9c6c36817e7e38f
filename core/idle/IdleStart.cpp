/*
 * Holds the idle watcher's state and answers events with the step the caller must take next. A
 * watch counts only when its answer bears the current request number, which changes when the
 * monitor comes or goes. The running show is tracked apart from the monitor, so one that returns
 * meanwhile starts no second show.
 */
#include "core/idle/IdleStart.h"

IdleStart::Step IdleStart::monitorAppeared()
{
    if (monitor_)
        return Step::Nothing;
    monitor_ = true;
    ++request_;
    return Step::AddWatch;
}

void IdleStart::monitorVanished()
{
    monitor_ = false;
    watch_.reset();
    // An answer still on its way belongs to the monitor that went.
    ++request_;
}

void IdleStart::watchAdded(int request, quint32 watch)
{
    if (request == request_ && monitor_)
        watch_ = watch;
}

IdleStart::Step IdleStart::watchFired(quint32 watch)
{
    if (!watch_ || *watch_ != watch || showRunning_)
        return Step::Nothing;
    showRunning_ = true;
    return Step::StartShow;
}

void IdleStart::showEnded()
{
    showRunning_ = false;
}

std::optional<IdleCommand> IdleCommand::parse(const QStringList& arguments)
{
    if (arguments.size() < 2 || arguments.at(1).isEmpty())
        return std::nullopt;
    const QString& seconds = arguments.at(0);
    // Digits only: no sign, no blank, no hexadecimal.
    for (const QChar c : seconds) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const quint64 value = seconds.toULongLong(&ok);
    constexpr quint64 day = 24 * 60 * 60;
    if (!ok || value < 1 || value > day)
        return std::nullopt;
    // One hour, 3600, becomes 3600000 milliseconds; the limit of a day keeps the product small.
    return IdleCommand{value * 1000, arguments.at(1), arguments.mid(2)};
}
