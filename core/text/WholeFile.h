#pragma once

#include <QByteArrayView>
#include <QString>

// Replacing a file's whole content so that a failure, or a kill, never leaves
// it half written, and never writes a file that its user may not write.
namespace WholeFile {

// The content goes into a temporary file beside the target, which replaces
// the target once complete and on the disk. On Linux the temporary has no
// name until then, so a kill while writing leaves nothing behind; elsewhere it
// has a hidden name made from the target's, and the next write of the same
// target sweeps away one that a kill left. The new file takes the old one's
// owner, group, mode, access lists and other attributes; where it cannot (a
// file of another owner, or a group the user is not in), where the old file
// has more than one name, or where the folder takes no new file, the target
// is written in place, its old content kept on the disk until the new one is
// (SaveJournal), so that a kill is undone at the next read. A file that
// already holds the bytes is not written at all. A chain of symbolic links is
// followed to its last file, which is written, and the links stay. Throws PlatformError ("...
// kann nicht erstellt werden") with nothing changed, also for an existing
// file that the user may not write and for a folder, a pipe or a device.
void write(const QString& path, QByteArrayView bytes);

// Undoes a save of the file in place that a kill cut short; call it before
// the file is read.
void finishInterrupted(const QString& path);

} // namespace WholeFile
