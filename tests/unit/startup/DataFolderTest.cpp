/*
 * Checks where the program keeps its files: chooseDataFolder gets facts about the program's
 * folder, the user and the environment, and answers with that folder or a per-user one. The facts
 * are handed in as values, so the rows can speak of /usr/bin or of root without the test setting
 * up such a folder or having such rights. isSystemFolder, which judges a path alone, is checked
 * separately at the end.
 */
#include "core/startup/DataFolder.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace {

using testsupport::PrintTo;

struct Case {
    const char* name;
    DataFolderFacts facts;
    const char* folder;
};

// The owner 1001 in a row below is a third user, neither this one nor root.
constexpr uint kUser = 1000;
constexpr uint kRoot = 0;

// The defaults describe an ordinary user: no XDG_DATA_HOME, /home/anna as home and no settings
// file beside the program. The result is filled by position and in another order than the
// parameters: holdsSettings comes last here but directly after writable there. Both are bool, so
// swapping them would still compile.
DataFolderFacts facts(const char* programDir, uint owner, bool writable, uint euid, const char* xdg = "",
                      const char* home = "/home/anna", bool holdsSettings = false)
{
    return {QString::fromUtf8(programDir), owner, writable, holdsSettings, euid, QString::fromUtf8(xdg),
            QString::fromUtf8(home)};
}

class DataFolderTest : public testing::TestWithParam<Case> {};

TEST_P(DataFolderTest, ChoosesTheProgramsFolderOnlyWhereItIsTheUsersOwn)
{
    const Case& c = GetParam();
    EXPECT_EQ(chooseDataFolder(c.facts), QString::fromUtf8(c.folder));
}

// The program's own folder is expected where the user owns it and may write there, or where it
// holds settings, and in both cases only outside the system folders. Each expected folder ends in
// a separator, added where the input lacks it: /home/anna/Mein Programm comes back with a slash,
// and daten with or without one gives the same result.
const Case kCases[] = {
    // The per-user install, a moved folder, a build: files beside the program.
    {"UserOwnedFolder", facts("/home/anna/.local/share/pausenbrotvertauscher/", kUser, true, kUser),
     "/home/anna/.local/share/pausenbrotvertauscher/"},
    {"UserOwnedFolderWithoutSeparator", facts("/home/anna/Mein Programm", kUser, true, kUser),
     "/home/anna/Mein Programm/"},
    {"RootRunsACopyInItsOwnTemporaryFolder", facts("/tmp/pbv/", kRoot, true, kRoot, "", "/root"), "/tmp/pbv/"},
    // Not the user's: the per-user folder.
    {"RootOwnedFolder", facts("/srv/saver/", kRoot, false, kUser), "/home/anna/.local/share/pausenbrotvertauscher/"},
    {"UsrBin", facts("/usr/bin/", kRoot, false, kUser), "/home/anna/.local/share/pausenbrotvertauscher/"},
    {"UsrLocalBin", facts("/usr/local/bin", kRoot, false, kUser), "/home/anna/.local/share/pausenbrotvertauscher/"},
    {"OwnedButNotWritable", facts("/home/anna/ro/", kUser, false, kUser),
     "/home/anna/.local/share/pausenbrotvertauscher/"},
    {"WritableButAnothersFolder", facts("/home/bert/prog/", 1001, true, kUser),
     "/home/anna/.local/share/pausenbrotvertauscher/"},
    // Root owns and may write the system's folders, which are still not its own.
    {"RootRunsUsrBin", facts("/usr/bin/", kRoot, true, kRoot, "", "/root"),
     "/root/.local/share/pausenbrotvertauscher/"},
    {"RootRunsOpt", facts("/opt/pausenbrotvertauscher/", kRoot, true, kRoot, "", "/root"),
     "/root/.local/share/pausenbrotvertauscher/"},
    {"RootRunsLibexecLink", facts("/usr/libexec/xscreensaver/", kRoot, true, kRoot, "", "/root"),
     "/root/.local/share/pausenbrotvertauscher/"},
    {"RootRunsLib64", facts("/lib64/x/", kRoot, true, kRoot, "", "/root"), "/root/.local/share/pausenbrotvertauscher/"},
    {"UserOwnedFolderUnderOpt", facts("/opt/anna/", kUser, true, kUser),
     "/home/anna/.local/share/pausenbrotvertauscher/"},
    // A folder that holds a settings file was set up for the program's files,
    // whoever may write there; but a system folder never.
    {"SharedFolderWithSettings", facts("/srv/saver/", kRoot, false, kUser, "", "/home/anna", true), "/srv/saver/"},
    {"UsrBinWithSettings", facts("/usr/bin/", kRoot, false, kUser, "", "/home/anna", true),
     "/home/anna/.local/share/pausenbrotvertauscher/"},
    {"RootRunsUsrBinWithSettings", facts("/usr/bin/", kRoot, true, kRoot, "", "/root", true),
     "/root/.local/share/pausenbrotvertauscher/"},
    // A folder whose name only begins like a system folder's is not one.
    {"UsrLookalike", facts("/usrdata/prog/", kUser, true, kUser), "/usrdata/prog/"},
    // XDG_DATA_HOME where it is an absolute path; otherwise HOME.
    {"XdgDataHomeSet", facts("/usr/bin/", kRoot, false, kUser, "/home/anna/daten"),
     "/home/anna/daten/pausenbrotvertauscher/"},
    {"XdgDataHomeWithSeparator", facts("/usr/bin/", kRoot, false, kUser, "/home/anna/daten/"),
     "/home/anna/daten/pausenbrotvertauscher/"},
    {"XdgDataHomeRelative", facts("/usr/bin/", kRoot, false, kUser, "daten"),
     "/home/anna/.local/share/pausenbrotvertauscher/"},
    {"XdgDataHomeIgnoredBesideOwnFolder", facts("/home/anna/prog/", kUser, true, kUser, "/home/anna/daten"),
     "/home/anna/prog/"},
};

INSTANTIATE_TEST_SUITE_P(Cases, DataFolderTest, testing::ValuesIn(kCases), CaseName());

TEST(DataFolder, SystemFolders)
{
    // The last path, /usr/../usr/bin, needs its dots resolved before its beginning is compared.
    // The same step makes /usr/../home/anna in the next list an ordinary folder.
    for (const char* folder : {"/usr", "/usr/", "/usr/local/bin", "/opt/x", "/etc/x", "/bin", "/sbin/", "/lib",
                               "/lib32/x", "/libx32", "/usr/../usr/bin"})
        EXPECT_TRUE(isSystemFolder(QString::fromUtf8(folder))) << folder;
    // The name must be the whole first part of an absolute path: /tmp/usr/bin has it too late,
    // /usrx and /optional only begin with it, and usr/bin lacks the leading slash. The root folder
    // itself does not count either.
    for (const char* folder : {"/", "/home/anna", "/tmp/usr/bin", "/srv/opt", "/usrx", "/optional", "usr/bin",
                               "/usr/../home/anna"})
        EXPECT_FALSE(isSystemFolder(QString::fromUtf8(folder))) << folder;
}

} // namespace
