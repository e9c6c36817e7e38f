#include "platform/SingleInstance.h"

#include "platform/posix/DisplayName.h"

#include <QDir>
#include <QGuiApplication>
#include <QFileInfo>

#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// The user's runtime directory is private to the user; the display tells
// apart the sessions one user may have open at once.
QString lockPath(const SessionPlace& place)
{
    QString dir = place.runtimeDir;
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        dir = QDir::tempPath() + QStringLiteral("/pausenbrotvertauscher-%1").arg(::getuid());
    QDir().mkpath(dir);
    QString session = sessionDisplayName(place.display, place.waylandDisplay, dir);
    if (session.isEmpty())
        session = QGuiApplication::platformName();
    session.replace(u'/', u'_');
    return dir + QStringLiteral("/pausenbrotvertauscher-%1.lock").arg(session);
}

} // namespace

SingleInstance::SingleInstance(SessionPlace session)
    : session_(std::move(session))
{
}

SingleInstance::~SingleInstance()
{
    release();
}

bool SingleInstance::acquire()
{
    if (fd_ >= 0)
        return true;
    fd_ = ::open(QFile::encodeName(lockPath(session_)).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // Without a lock file to hold, the program runs rather than refusing to.
    if (fd_ < 0)
        return true;
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd_);
        fd_ = -1;
        return false;
    }
    return true;
}

void SingleInstance::release()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}
