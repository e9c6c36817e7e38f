#include "core/install/XScreenSaverFile.h"
#include "support/CaseName.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <optional>

namespace {

using testsupport::PrintTo;
using Text = std::optional<QByteArray>;
using XScreenSaverFile::Removed;

const QByteArray kProgram = "/opt/pbv/pausenbrotvertauscher";
const QByteArray kQuotedProgram = "/home/Peter's Heim/.local/share/pausenbrotvertauscher/pausenbrotvertauscher";
const QByteArray kEntry = "  \"Pausenbrotvertauscher\"  /opt/pbv/pausenbrotvertauscher /s  \\n";
// No backslash in the quoting: the resource file would read it as an escape.
const QByteArray kQuotedEntry = "  \"Pausenbrotvertauscher\"  '/home/Peter'\"'\"'s Heim/.local/share/"
                                "pausenbrotvertauscher/pausenbrotvertauscher' /s  \\n";

// XScreenSaver's defaults, cut short, as the system's app-defaults hold them.
const QByteArray kDefaults = "! XScreenSaver's defaults\n"
                             "*timeout:\t\t0:10:00\n"
                             "*programs:\t\t\t\t\t\t\t\t      \\\n"
                             "\t\t\t\tmaze --root\t\t\t\t    \\n\\\n"
                             "- GL: \t\t\t\tsuperquadrics --root\t\t\t    \\n\\\n"
                             "- GL: \t\t\t\tsquirtorus --root\t\t\t    \\n\n"
                             "\n"
                             "*pointerHysteresis:\t10\n";
const QByteArray kSystemList = "\t\t\t\tmaze --root\t\t\t\t    \\n\\\n"
                               "- GL: \t\t\t\tsuperquadrics --root\t\t\t    \\n\\\n"
                               "- GL: \t\t\t\tsquirtorus --root\t\t\t    \\n\n";
const QByteArray kMadeHead = "# XScreenSaver settings: xscreensaver-settings adds yours here.\nprograms:\\\n";

// Written by xscreensaver-settings 6 (cut short), with the user's own
// settings: one saver chosen, turned-off entries, GL entries, a named entry.
const QByteArray kSettingsHead = "# XScreenSaver Preferences File\n"
                                 "# Written by xscreensaver-settings 6.06 for nobody on Tue Dec 15 19:14:48 2026.\n"
                                 "\n"
                                 "timeout:\t0:11:00\n"
                                 "mode:\t\tone\n"
                                 "selected:\t3\n"
                                 "\n"
                                 "programs:\t\t\t\t\t\t\t\t      \\\n";
const QByteArray kSettingsList = "\t\t\t\tmaze --root\t\t\t\t    \\n\\\n"
                                 "- GL: \t\t\t\tsuperquadrics --root\t\t\t    \\n\\\n"
                                 "-\t\t\t\tnoseguy --root\t\t\t\t    \\n\\\n"
                                 "\t\t \"Qix (solid)\" \tqix --root --solid --segments 100\t    \\n\\\n"
                                 "\n"
                                 "\n"
                                 "pointerHysteresis:  10\n";
// Where the list's second entry begins.
const qsizetype kSecond = kSettingsList.indexOf("- GL:");

// The install's edit: the file as the user has it, and as the install leaves
// it (none: unchanged).
struct AddCase {
    const char* name;
    QByteArray program;
    Text before;
    Text after;
};

class XScreenSaverAdd : public testing::TestWithParam<AddCase> {};

TEST_P(XScreenSaverAdd, PutsOurEntryFirstAndRemoveGivesBackTheBytes)
{
    const AddCase& row = GetParam();
    const XScreenSaverFile::Added added = XScreenSaverFile::added(row.before, row.program, kDefaults);
    ASSERT_EQ(added.text, row.after);
    if (!added.text)
        return;
    // The copy is of a file that was there.
    EXPECT_EQ(added.keepCopy, row.before.has_value());
    // Again: nothing more.
    EXPECT_EQ(XScreenSaverFile::added(added.text, row.program, kDefaults).text, std::nullopt);

    const Text copy = added.keepCopy ? row.before : std::nullopt;
    const Removed removed = XScreenSaverFile::removed(added.text, copy, row.program, kDefaults);
    if (!row.before) {
        EXPECT_EQ(removed.action, Removed::Action::Delete);
        return;
    }
    ASSERT_EQ(removed.action, Removed::Action::Write);
    EXPECT_EQ(removed.text, *row.before);
}

INSTANTIATE_TEST_SUITE_P(
    Files, XScreenSaverAdd,
    testing::Values(
        // Made with ours and the system's list, so that the user keeps every other saver.
        AddCase{"Missing", kProgram, std::nullopt, kMadeHead + kEntry + "\\\n" + kSystemList + "\n"},
        AddCase{"WrittenBySettings", kProgram, kSettingsHead + kSettingsList,
                kSettingsHead + kEntry + "\\\n" + kSettingsList},
        AddCase{"WrittenBySettingsInQuotedHome", kQuotedProgram, kSettingsHead + kSettingsList,
                kSettingsHead + kQuotedEntry + "\\\n" + kSettingsList},
        AddCase{"EntryOnResourceLine", kProgram, QByteArray("programs: maze --root \\n\\\n  qix --root \\n\n\nlock: False\n"),
                "programs:" + kEntry + "\\\n maze --root \\n\\\n  qix --root \\n\n\nlock: False\n"},
        AddCase{"ResourceWithoutEntries", kProgram, QByteArray("timeout: 0:05:00\nprograms:\nlock: False\n"),
                "timeout: 0:05:00\nprograms:" + kEntry + "\nlock: False\n"},
        // No list of its own: it showed the system's, which it keeps after ours.
        AddCase{"NoList", kProgram, QByteArray("timeout:\t0:05:00\nmode:\t\tone\n"),
                "timeout:\t0:05:00\nmode:\t\tone\n\nprograms:\\\n" + kEntry + "\\\n" + kSystemList + "\n"},
        AddCase{"NoListLastLineUnbroken", kProgram, QByteArray("timeout:\t0:05:00"),
                "timeout:\t0:05:00\nprograms:\\\n" + kEntry + "\\\n" + kSystemList + "\n"},
        AddCase{"Empty", kProgram, QByteArray(), "\nprograms:\\\n" + kEntry + "\\\n" + kSystemList + "\n"},
        AddCase{"ListLastLineUnbroken", kProgram,
                QByteArray("mode:\t\trandom\nprograms:\t\\\n\t\tmaze --root\t\\n\\\n- GL:\t\tsuperquadrics --root \\n"),
                "mode:\t\trandom\nprograms:\t\\\n" + kEntry + "\\\n\t\tmaze --root\t\\n\\\n- GL:\t\tsuperquadrics --root \\n"},
        AddCase{"ListBegunOnLastLineUnbroken", kProgram, QByteArray("timeout:\t0:05:00\nprograms:\t\\"),
                "timeout:\t0:05:00\nprograms:\t\\\n" + kEntry + "\\"},
        AddCase{"CrLfLines", kProgram, QByteArray("timeout: 0:05:00\r\nprograms:\t\\\r\n\tmaze --root \\n\\\r\n\r\n"),
                "timeout: 0:05:00\r\nprograms:\t\\\r\n" + kEntry + "\\\n\tmaze --root \\n\\\r\n\r\n"},
        AddCase{"ClassPrefix", kProgram, QByteArray("XScreenSaver.programs: \\\n\tmaze --root \\n\n"),
                "XScreenSaver.programs: \\\n" + kEntry + "\\\n\tmaze --root \\n\n"},
        // Comments and other continued resources that name programs are not the list.
        AddCase{"CommentsAndContinuedResources", kProgram,
                QByteArray("! programs: in a comment\n# programs: too\n"
                           "textProgram:\tfortune \\\n\t-s\nprograms:\t\\\n\tmaze --root \\n\n"),
                "! programs: in a comment\n# programs: too\n"
                "textProgram:\tfortune \\\n\t-s\nprograms:\t\\\n" + kEntry + "\\\n\tmaze --root \\n\n"},
        AddCase{"EntryAlreadyFirst", kProgram, kSettingsHead + kEntry + "\\\n" + kSettingsList, std::nullopt},
        AddCase{"EntryTwice", kProgram,
                kSettingsHead + kEntry + "\\\n" + kSettingsList.left(kSecond) + kEntry + "\\\n" + kSettingsList.mid(kSecond),
                std::nullopt}),
    CaseName{});

// --remove: the file as it is found then, the copy the install kept, and
// the file it leaves (none: deleted).
struct RemoveCase {
    const char* name;
    QByteArray program;
    QByteArray file;
    Text copy;
    Text after;
};

class XScreenSaverRemove : public testing::TestWithParam<RemoveCase> {};

TEST_P(XScreenSaverRemove, TakesBackOurEntryAndNothingElse)
{
    const RemoveCase& row = GetParam();
    const Removed removed = XScreenSaverFile::removed(row.file, row.copy, row.program, kDefaults);
    if (!row.after) {
        EXPECT_EQ(removed.action, Removed::Action::Delete);
    } else if (*row.after == row.file) {
        EXPECT_EQ(removed.action, Removed::Action::Keep);
    } else {
        ASSERT_EQ(removed.action, Removed::Action::Write);
        EXPECT_EQ(removed.text, *row.after);
    }
}

const QByteArray kMade = kMadeHead + kEntry + "\\\n" + kSystemList + "\n";

INSTANTIATE_TEST_SUITE_P(
    Files, XScreenSaverRemove,
    testing::Values(
        RemoveCase{"EntryTwice", kProgram,
                   kSettingsHead + kEntry + "\\\n" + kSettingsList.left(kSecond) + kEntry + "\\\n" + kSettingsList.mid(kSecond),
                   std::nullopt, kSettingsHead + kSettingsList},
        // As the settings program writes it anew: turned off, its own spacing,
        // the long command broken into continued lines.
        RemoveCase{"RewrittenTurnedOffAndBroken", kQuotedProgram,
                   kSettingsHead + "-      \"Pausenbrotvertauscher\" \t'/home/Peter'\"'\"'s\t\t      \\\n"
                                   "\t\t\t\t  Heim/.local/share/pausenbrotvertauscher/pausenbrotvertauscher'   \\\n"
                                   "\t\t\t\t  /s\t\t\t\t\t    \\n\\\n" + kSettingsList,
                   std::nullopt, kSettingsHead + kSettingsList},
        RemoveCase{"RewrittenWithVisualName", kProgram,
                   kSettingsHead + "  GL: \"Pausenbrotvertauscher\"\t/opt/pbv/pausenbrotvertauscher /s\t\\n\\\n" + kSettingsList,
                   std::nullopt, kSettingsHead + kSettingsList},
        // Another install's entry, of a program elsewhere, is not ours.
        RemoveCase{"OtherProgramsEntryStays", kProgram,
                   kSettingsHead + "  \"Pausenbrotvertauscher\"  /opt/alt/pausenbrotvertauscher /s  \\n\\\n" + kSettingsList,
                   std::nullopt,
                   kSettingsHead + "  \"Pausenbrotvertauscher\"  /opt/alt/pausenbrotvertauscher /s  \\n\\\n" + kSettingsList},
        RemoveCase{"WithoutOurEntry", kProgram, kSettingsHead + kSettingsList, std::nullopt, kSettingsHead + kSettingsList},
        RemoveCase{"MadeByTheInstall", kProgram, kMade, std::nullopt, std::nullopt},
        // Whatever the user set since stays.
        RemoveCase{"MadeAndSetSince", kProgram, "timeout:\t0:01:00\n" + kMade, std::nullopt,
                   "timeout:\t0:01:00\n" + kMadeHead + kSystemList + "\n"},
        // Without the copy, the list added at the end cannot be told from the user's own.
        RemoveCase{"AppendedListWithoutCopyStays", kProgram,
                   "timeout: 1\n\nprograms:\\\n" + kEntry + "\\\n" + kSystemList + "\n", std::nullopt,
                   "timeout: 1\n\nprograms:\\\n" + kSystemList + "\n"},
        // Written by hand, ours last: the list ends before the next resource still.
        RemoveCase{"LastInTheList", kProgram,
                   "programs:\t\\\n\tmaze --root \\n\\\n" + kEntry + "\nlock:\tFalse\n", std::nullopt,
                   QByteArray("programs:\t\\\n\tmaze --root \\n\nlock:\tFalse\n")},
        RemoveCase{"AloneInTheListCrLf", kProgram, "programs:\t\\\r\n" + kEntry + "\r\nlock:\tFalse\r\n",
                   std::nullopt, QByteArray("programs:\t\r\nlock:\tFalse\r\n")},
        RemoveCase{"EntryOnResourceLine", kProgram,
                   "programs:" + kEntry + "\\\n maze --root \\n\n", QByteArray("programs: maze --root \\n\n"),
                   QByteArray("programs: maze --root \\n\n")}),
    CaseName{});

// The system's defaults as a user's file (a copy of them is a way to start
// one): our entry first after their *programs: line, and back.
TEST(XScreenSaverFile, RoundTripOfTheInstalledDefaults)
{
    QFile file(QStringLiteral("/etc/X11/app-defaults/XScreenSaver"));
    if (!file.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "XScreenSaver's defaults are not installed";
    const QByteArray defaults = file.readAll();
    const XScreenSaverFile::Added added = XScreenSaverFile::added(defaults, kQuotedProgram, defaults);
    ASSERT_TRUE(added.text);
    const qsizetype list = defaults.indexOf("\n*programs:");
    ASSERT_NE(list, -1);
    const qsizetype first = defaults.indexOf('\n', list + 1) + 1;
    EXPECT_EQ(added.text->mid(first, kQuotedEntry.size() + 2), kQuotedEntry + "\\\n");
    const Removed removed = XScreenSaverFile::removed(added.text, defaults, kQuotedProgram, defaults);
    ASSERT_EQ(removed.action, Removed::Action::Write);
    EXPECT_EQ(removed.text, defaults);
}

// What /bin/sh makes of a command: its words, each ended by "|".
QByteArray shellWords(const QByteArray& command)
{
    QProcess sh;
    sh.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("printf '%s|' ") + QString::fromUtf8(command)});
    sh.waitForFinished(10000);
    return sh.readAllStandardOutput();
}

struct PathCase {
    const char* name;
    QByteArray path;
};

class XScreenSaverCommand : public testing::TestWithParam<PathCase> {};

TEST_P(XScreenSaverCommand, ShellReadsThePathAndSlashS)
{
    const QByteArray command = XScreenSaverFile::command(GetParam().path);
    EXPECT_FALSE(command.contains('\\')) << command.toStdString();
    EXPECT_EQ(shellWords(command), GetParam().path + "|/s|");
}

INSTANTIATE_TEST_SUITE_P(Paths, XScreenSaverCommand,
                         testing::Values(PathCase{"Plain", kProgram}, PathCase{"Quote", kQuotedProgram},
                                         PathCase{"ShellSigns", "/tmp/$HOME `id` \"x\" ; & * ~/pausenbrotvertauscher"},
                                         PathCase{"Umlauts", "/home/j\xc3\xbcrgen/pausenbrotvertauscher"}),
                         CaseName{});

TEST(XScreenSaverFile, PlainPathStaysUnquotedSoTheSettingsFindTheProgram)
{
    EXPECT_EQ(XScreenSaverFile::command("/usr/bin/pausenbrotvertauscher"), "/usr/bin/pausenbrotvertauscher /s");
}

} // namespace
