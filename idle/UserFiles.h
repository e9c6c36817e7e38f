#pragma once

#include <QByteArrayList>

#include <optional>

// The edits of the user's files that pausenbrotvertauscher-desktop asks of
// this program, a hidden mode of it, so that the install ships no program
// more: the texts come from core/install/, this reads and writes the files,
// each wholly old or wholly new.
//   --xscreensaver-add FILE PROGRAM     our entry first in FILE's programs list,
//                                       FILE as it was kept as FILE.before-pausenbrotvertauscher
//   --xscreensaver-remove FILE PROGRAM  what the add put there taken back, the copy gone
//   --write-entry autostart|menu|saver FILE COMMAND ICON
// The exit code; none where the arguments are not this mode's.
std::optional<int> runUserFiles(const QByteArrayList& arguments);
