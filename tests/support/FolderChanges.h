#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QStringList>

#include <cerrno>
#include <functional>

#include <poll.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testsupport {

// Waits until `holds`, looking again at each of the `events` (inotify's
// IN_… flags) in the folders; false where the process `pid` ends first, or
// after `limitMs`. Woken by the changes themselves, it sees the moment a
// state begins and takes no core while it waits, where a loop that looks
// again and again would take one from the tests beside it.
inline bool waitOnFolders(pid_t pid, const QStringList& folders, uint32_t events, int limitMs,
                          const std::function<bool()>& holds)
{
    const int changes = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    const int ended = int(::syscall(SYS_pidfd_open, pid, 0));
    if (ended < 0 && errno == ESRCH) {
        ::close(changes);
        return holds();
    }
    for (const QString& folder : folders)
        ::inotify_add_watch(changes, QFile::encodeName(folder).constData(), events);
    pollfd watched[] = {{changes, POLLIN, 0}, {ended, POLLIN, 0}};
    QElapsedTimer clock;
    clock.start();
    bool held = holds();
    while (!held && clock.elapsed() < limitMs
           && ::poll(watched, 2, int(limitMs - clock.elapsed())) > 0 && !(watched[1].revents & POLLIN)) {
        char drained[4096];
        while (::read(changes, drained, sizeof drained) > 0) {
        }
        held = holds();
    }
    ::close(ended);
    ::close(changes);
    return held;
}

} // namespace testsupport
