/*
 * Gathers what is known about the program's folder, the effective user and the home folders, and
 * leaves the choice of data folder to chooseDataFolder. dataFolder then creates the chosen folder
 * unless it is the program's own; userDataFolder only works out a name and creates nothing.
 */
#include "platform/DataFolder.h"

#include "core/settings/SettingsFile.h"
#include "core/startup/DataFolder.h"
#include "platform/ProgramDirectory.h"

#include <QFile>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString homeFolder(const QString& home)
{
    if (!home.isEmpty())
        return home;
    if (const passwd* entry = ::getpwuid(::geteuid()); entry && entry->pw_dir)
        return QFile::decodeName(entry->pw_dir);
    return QStringLiteral("/");
}

// Like mkdir -p, each folder it makes with mode 0700.
void makeFolder(const QByteArray& path)
{
    struct stat info {};
    if (path.isEmpty() || ::stat(path.constData(), &info) == 0)
        return;
    // The search starts one before the last character, so a trailing slash does not count: in
    // "/a/b/" it starts at index 3 and finds index 2, and "/a" is made first.
    const qsizetype slash = path.lastIndexOf('/', path.size() - 2);
    if (slash > 0)
        makeFolder(path.left(slash));
    ::mkdir(path.constData(), 0700);
}

} // namespace

QString dataFolder(const QString& dataHome, const QString& home)
{
    const QString programDir = programDirectory();
    const QByteArray encoded = QFile::encodeName(programDir);
    DataFolderFacts facts;
    facts.programDir = programDir;
    struct stat info {};
    // If stat fails, the owner becomes -1, an id no user has, so it cannot match effectiveUid.
    if (::stat(encoded.constData(), &info) == 0)
        facts.programDirOwner = info.st_uid;
    else
        facts.programDirOwner = static_cast<uint>(-1);
    facts.programDirWritable = ::faccessat(AT_FDCWD, encoded.constData(), W_OK, AT_EACCESS) == 0;
    facts.programDirHoldsSettings = QFile::exists(SettingsFile::path(programDir));
    facts.effectiveUid = ::geteuid();
    facts.xdgDataHome = dataHome;
    facts.home = homeFolder(home);
    const QString folder = chooseDataFolder(facts);
    // The name ends in a slash, which is cut off here for makeFolder.
    if (folder != programDir)
        makeFolder(QFile::encodeName(folder.chopped(1)));
    return folder;
}

QString userDataFolder(const QString& dataHome, const QString& home)
{
    return userFolder(dataHome, homeFolder(home));
}
