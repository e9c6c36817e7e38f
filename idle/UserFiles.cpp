/*
 * Carries out one edit of a user's file, chosen by the first argument, and returns 0 when done, 1
 * when it failed and 2 for wrong usage; no value means that the arguments are for another mode.
 * The new texts are worked out elsewhere from bytes, while reading, writing and the kept copy are
 * handled here. Failures travel as PlatformError up to runUserFiles, which prints them.
 */
#include "idle/UserFiles.h"

#include "core/PlatformError.h"
#include "core/install/DesktopEntries.h"
#include "core/install/XScreenSaverFile.h"
#include "core/text/TextFile.h"
#include "core/text/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

const QString kSystemDefaults = QStringLiteral("/etc/X11/app-defaults/XScreenSaver");

void fail(const QString& message)
{
    std::fprintf(stderr, "pausenbrotvertauscher-desktop: %s\n", message.toLocal8Bit().constData());
}

// A file's bytes; none where it is not there. One that is there but cannot be
// read (a folder, a pipe, no right to read it) is an error, so that nothing is
// decided on a guess.
std::optional<QByteArray> readIfThere(const QString& path)
{
    // A symbolic link whose target is gone counts as not there.
    if (!QFileInfo::exists(path))
        return std::nullopt;
    return TextFile::read(path);
}

QByteArray systemDefaults()
{
    // Unlike the user's file, defaults that cannot be read are no error: they count as empty.
    QFile file(kSystemDefaults);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString copyOf(const QString& path)
{
    return path + QStringLiteral(".before-pausenbrotvertauscher");
}

void addToXScreenSaver(const QString& path, const QByteArray& program)
{
    const std::optional<QByteArray> file = readIfThere(path);
    const XScreenSaverFile::Added added = XScreenSaverFile::added(file, program, systemDefaults());
    // Nothing to change, so an earlier copy stays too: a second add must not replace it with a
    // file that already holds the entry.
    if (!added.text)
        return;
    const QString copy = copyOf(path);
    // The copy is written before the file is touched, so that the original is on disk at every
    // moment. keepCopy implies that file has a value.
    if (added.keepCopy) {
        WholeFile::write(copy, *file);
        // The copy is as private as the file.
        QFile::setPermissions(copy, QFileInfo(path).permissions());
    }
    try {
        WholeFile::write(path, *added.text);
    } catch (const PlatformError&) {
        // The file stays as it was, and so no copy of it is wanted.
        if (added.keepCopy)
            QFile::remove(copy);
        // Passed on after the cleanup, so that the caller still reports the failure.
        throw;
    }
}

void removeFromXScreenSaver(const QString& path, const QByteArray& program)
{
    const QString copy = copyOf(path);
    // A path that is not a regular file counts as no file here, while a copy that is there but
    // unreadable stops the removal.
    const std::optional<QByteArray> file = QFileInfo(path).isFile() ? readIfThere(path) : std::nullopt;
    const XScreenSaverFile::Removed removed =
        XScreenSaverFile::removed(file, readIfThere(copy), program, systemDefaults());
    switch (removed.action) {
    case XScreenSaverFile::Removed::Action::Write:
        WholeFile::write(path, removed.text);
        break;
    case XScreenSaverFile::Removed::Action::Delete:
        if (!QFile::remove(path))
            throw PlatformError(QStringLiteral("Datei %1 kann nicht gelöscht werden").arg(path));
        break;
    case XScreenSaverFile::Removed::Action::Keep:
        break;
    }
    // Comes last: if writing or deleting the file throws, the copy survives and the removal can be
    // tried again. It goes even where the file itself was kept.
    if (QFileInfo::exists(copy) && !QFile::remove(copy))
        throw PlatformError(QStringLiteral("Datei %1 kann nicht gelöscht werden").arg(copy));
}

void writeEntry(const QByteArray& kind, const QString& path, const QByteArray& command, const QByteArray& icon)
{
    // Whatever is neither autostart nor menu becomes a saver entry; runUserFiles lets no other
    // kind through.
    const QByteArray text = kind == "autostart" ? DesktopEntries::autostart(command, icon)
                            : kind == "menu"    ? DesktopEntries::menu(command, icon)
                                                : DesktopEntries::saver(command, icon);
    // Creates the folders above the file, and succeeds too where they exist already.
    if (!QDir().mkpath(QFileInfo(path).path()))
        throw PlatformError::cannotCreate(path);
    WholeFile::write(path, text);
}

} // namespace

std::optional<int> runUserFiles(const QByteArrayList& arguments)
{
    if (arguments.isEmpty())
        return std::nullopt;
    const QByteArray& mode = arguments.first();
    const bool xscreensaver = mode == "--xscreensaver-add" || mode == "--xscreensaver-remove";
    if (!xscreensaver && mode != "--write-entry")
        return std::nullopt;
    // The size is tested first, since arguments[1] exists only in a long enough list.
    const bool entryKind = arguments.size() == 5
                           && (arguments[1] == "autostart" || arguments[1] == "menu" || arguments[1] == "saver");
    // The counts include the mode itself: three for the two edits of the XScreenSaver file, five
    // for an entry.
    if (xscreensaver ? arguments.size() != 3 : !entryKind) {
        std::fputs("usage: pausenbrotvertauscher-idle --xscreensaver-add|--xscreensaver-remove FILE PROGRAM\n"
                   "       pausenbrotvertauscher-idle --write-entry autostart|menu|saver FILE COMMAND ICON\n",
                   stderr);
        return 2;
    }
    try {
        if (mode == "--write-entry") {
            writeEntry(arguments[1], QFile::decodeName(arguments[2]), arguments[3], arguments[4]);
            return 0;
        }
        const QString path = QFile::decodeName(arguments[1]);
        // Stays as the bytes given, without a trip through QString that could alter a name in
        // another encoding.
        const QByteArray& program = arguments[2];
        if (mode == "--xscreensaver-remove") {
            removeFromXScreenSaver(path, program);
            return 0;
        }
        // Asked before any file is touched, and for the add alone: a removal goes ahead with any
        // path.
        if (!XScreenSaverFile::canHold(program)) {
            fail(QStringLiteral("XScreenSaver cannot start a program whose path holds a backslash or a line break"));
            return 1;
        }
        addToXScreenSaver(path, program);
        return 0;
    } catch (const PlatformError& error) {
        fail(error.message());
        return 1;
    }
}
