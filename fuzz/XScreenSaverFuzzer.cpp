// The install's edit of ~/.xscreensaver on arbitrary file bytes: the first
// byte picks the program's path and whether the file is there, the rest is
// the file.
#include "FuzzCheck.h"

#include "core/install/XScreenSaverFile.h"

#include <cstdint>
#include <iterator>
#include <optional>

namespace {

using XScreenSaverFile::Removed;

// Paths that strain quoting and parsing: an apostrophe with a space, bytes beyond ASCII, and a
// colon and space after the word programs, as in the file's own key.
const QByteArray kPrograms[] = {
    "/opt/pbv/pausenbrotvertauscher",
    "/home/Peter's Heim/.local/share/pausenbrotvertauscher/pausenbrotvertauscher",
    "/home/j\xc3\xbcrgen/programs: x/pausenbrotvertauscher",
    "/usr/bin/pausenbrotvertauscher",
};

// A backslash before a real line break continues the value; the written-out \n before it ends an
// entry. The last entry has no such backslash, so the value ends there.
const QByteArray kDefaults = "*timeout:\t\t0:10:00\n"
                             "*programs:\t\t\t\t\t\t\t\t      \\\n"
                             "\t\t\t\tmaze --root\t\t\t\t    \\n\\\n"
                             "- GL: \t\t\t\tsuperquadrics --root\t\t\t    \\n\n"
                             "\n";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // There are four paths, so the low two bits choose and the top bit is free to say that the
    // file is missing: 0x82 takes the third path without a file, 0x02 the same path with one.
    const QByteArray& program = kPrograms[data[0] % std::size(kPrograms)];
    const bool missing = (data[0] & 0x80) != 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const std::optional<QByteArray> file = missing ? std::nullopt : std::optional(bytes);

    (void)XScreenSaverFile::systemList(bytes);
    const QByteArray without = XScreenSaverFile::withoutEntry(bytes, program);
    check(XScreenSaverFile::withoutEntry(without, program) == without, "a file without our entry keeps no part of it");

    const XScreenSaverFile::Added added = XScreenSaverFile::added(file, program, kDefaults);
    // No text means nothing to write, and so nothing to take back.
    if (!added.text)
        return 0;
    check(added.keepCopy == file.has_value(), "the copy is kept of a file that was there");
    check(!XScreenSaverFile::added(added.text, program, kDefaults).text, "adding again changes nothing");

    // Hands over the original as the kept copy just where the add asked for one, as the install
    // does with the files on disk.
    const Removed removed =
        XScreenSaverFile::removed(added.text, added.keepCopy ? file : std::nullopt, program, kDefaults);
    if (!file) {
        check(removed.action == Removed::Action::Delete, "the file the install made goes again");
        return 0;
    }
    // If the entry was in the input already, the original bytes cannot be asked for, only that the
    // entry is gone.
    check(removed.action == Removed::Action::Write, "the file the install changed is written back");
    check(XScreenSaverFile::withoutEntry(removed.text, program) == removed.text, "nothing of ours is left");
    // Where nothing of ours was in it before, every byte comes back.
    if (without == bytes)
        check(removed.text == bytes, "taking back the entry gives back the file as it was");
    return 0;
}
