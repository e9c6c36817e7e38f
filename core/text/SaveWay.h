#pragma once

#include <QtGlobal>

// How a whole file is replaced, decided from what is known of the old one,
// so that the file stays the same file: its owner, group, mode, access lists,
// attributes and links stay as they were.
namespace SaveWay {

// What is known of the file at the end of a chain of links.
struct OldFile {
    bool exists = false;
    bool regular = true;       // not a folder, a pipe or a device
    bool userMayWrite = true;
    quint64 links = 1;         // names of the file (hard links)
    bool ownedByUser = true;   // the saving user's own
    bool userIsAdmin = false;  // may give a file to anyone
};

enum class Way {
    Create,  // no file yet: a new one under the name
    // A new file with the old one's owner, group, mode and attributes, renamed
    // over it; in place where the new file cannot have them all.
    Replace,
    InPlace, // over the old content: the only way to keep what a new file cannot have
    Refuse,  // the file may not be written, or is no file to hold words
};

Way choose(const OldFile& old);

} // namespace SaveWay
