#pragma once

#include "core/text/SaveWay.h"

#include <QByteArrayView>
#include <QString>

#include <cstdint>

// What saving a whole file asks of the file system beyond Qt, where systems
// differ. CMake builds it into the core from the system's folders:
// platform/posix/ for every POSIX system, platform/linux/ for what only Linux
// has, platform/posix/WithoutLinux.cpp for the other POSIX systems. A file is
// an open descriptor, as QFile::handle() gives it.
namespace FileSystem {

// A file as its folder lists it, a link not followed: what decides how it is
// saved, and what a new file takes over from it.
struct OldFile {
    SaveWay::OldFile facts; // facts.exists is false where nothing is there
    std::uint32_t owner = 0;
    std::uint32_t group = 0;
    std::uint32_t mode = 0;
};

OldFile inspect(const QString& path);

// A new file takes over the old one's owner and group (the owner only for the
// administrator, the group where the user is in it), its attributes and
// access lists, and last its mode, whose group bits are an access list's mask.
// Each is false where it cannot be given.
bool takeOwner(int fd, const OldFile& old);
bool copyAttributes(int fd, const QString& oldPath);
bool takeMode(int fd, const OldFile& old);

// The file's content on the disk.
bool sync(int fd);
// So that a rename reaches the disk with the content it names.
void syncFolder(const QString& folder);

// Replaces `to` in one step: there is always either the old file or the new one.
bool replace(const QString& from, const QString& to);

// A file in the folder that has no name until it is given one, so that a kill
// before leaves nothing; -1 where the folder or the system has no such files.
int createUnnamed(const QString& folder);
bool writeAll(int fd, QByteArrayView bytes);
// False where the name is taken, or the system cannot name the file.
bool giveName(int fd, const QString& path);
void close(int fd);

} // namespace FileSystem
