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
// target sweeps away one that a kill left. Where the folder takes no new file
// but the target may be written, the target is written in place. Through a
// symbolic link, the file it names is written and the link stays. Throws
// PlatformError ("... kann nicht erstellt werden") with nothing changed,
// also for an existing file that the user may not write.
void write(const QString& path, QByteArrayView bytes);

} // namespace WholeFile
