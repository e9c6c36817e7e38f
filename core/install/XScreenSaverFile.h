#pragma once

#include <QByteArray>

#include <optional>

// ~/.xscreensaver, XScreenSaver's settings in X resource syntax, with our
// entry first in its programs list, and without it again: text in, text out.
// Bytes, not characters: the file and the program's path may hold any
// encoding, and every byte that is not ours stays as it was.
namespace XScreenSaverFile {

// The resource file takes no backslash or line break in a command.
bool canHold(const QByteArray& program);

// The saver's command, which XScreenSaver hands to /bin/sh: a path of plain
// characters as it is, so that its settings program finds the program and
// does not call it missing, any other in single quotes; then /s.
QByteArray command(const QByteArray& program);

// Our entry in the list, without the backslash that continues the list: the
// name the settings show, the command, and the resource's line break.
QByteArray entry(const QByteArray& program);

// The system's list as it stands after *programs: in XScreenSaver's defaults,
// up to its last line; empty where there are no defaults.
QByteArray systemList(const QByteArray& defaults);

// The file without our entry, byte for byte as it was where nothing else
// changed it. An entry that the settings program wrote anew is ours too:
// turned off, spaced its own way, or broken into lines with backslashes.
QByteArray withoutEntry(const QByteArray& text, const QByteArray& program);

struct Added {
    // The file's new text; none where our entry is in it already.
    std::optional<QByteArray> text;
    // Whether the file as it was is kept as the copy before it is replaced.
    bool keepCopy = false;
};

// The install: the file (none where there is none) with our entry first in
// its list. A file without a list gets ours and the system's after it, since
// it showed the system's; a missing file is made with just that.
Added added(const std::optional<QByteArray>& file, const QByteArray& program, const QByteArray& defaults);

struct Removed {
    enum class Action { Keep, Write, Delete };
    Action action = Action::Keep;
    QByteArray text; // for Write
};

// --remove, given the file and the copy the install kept (none where either
// is missing): takes back exactly what the install added. A file the install
// made goes, where nothing has been set in it since.
Removed removed(const std::optional<QByteArray>& file, const std::optional<QByteArray>& copy,
                const QByteArray& program, const QByteArray& defaults);

} // namespace XScreenSaverFile
