#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>
#include <cstring>
#include <map>
#include <ostream>
#include <string>

#include <sys/stat.h>
#include <sys/types.h>
#include <sys/xattr.h>

namespace testsupport {

// What a save must keep of a file besides its words: the same file (inode),
// its owner, group and mode, and its extended attributes, the access list
// among them.
struct FileMetadata {
    ino_t inode = 0;
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0;
    std::map<std::string, std::string> attributes;
    bool operator==(const FileMetadata&) const = default;
};

// Followed through links; all zero where the file is missing.
inline FileMetadata metadataOf(const QString& path)
{
    FileMetadata kept;
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (::stat(native.constData(), &st) != 0)
        return kept;
    kept = {st.st_ino, st.st_uid, st.st_gid, mode_t(st.st_mode & 07777), {}};
    char names[4096];
    const ssize_t length = ::listxattr(native.constData(), names, sizeof names);
    for (ssize_t at = 0; at < length; at += ssize_t(std::strlen(names + at)) + 1) {
        char value[4096];
        const ssize_t size = ::getxattr(native.constData(), names + at, value, sizeof value);
        kept.attributes[names + at] = std::string(value, size_t(std::max<ssize_t>(size, 0)));
    }
    return kept;
}

inline void PrintTo(const FileMetadata& kept, std::ostream* out)
{
    *out << "inode " << kept.inode << ", " << kept.owner << ":" << kept.group << ", mode " << std::oct << kept.mode
         << std::dec;
    for (const auto& [name, value] : kept.attributes)
        *out << ", " << name << " (" << value.size() << " bytes)";
}

} // namespace testsupport
