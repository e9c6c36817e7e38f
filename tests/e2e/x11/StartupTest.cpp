/*
 * Runs the built program with different arguments and surroundings and checks how its start turns
 * out: the windows it shows, the files it writes, its output and its exit code. Where a test needs
 * the start to have got far enough, it waits for a window or for standard.pdq to exist before it
 * goes on. The error cases come from a table whose entries spoil the files first and name the
 * message that must follow.
 */
#include "Desktop.h"
#include "SettingsDialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>

#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace {

using testsupport::PrintTo;

TEST(Startup, PreviewRequestEndsAtOnceTouchingNothing)
{
    ProgramRun run;
    // Taken before the start, so that the comparison at the end shows what the run itself changed.
    const auto before = run.snapshot();
    run.start({"/p", "1234"});
    ASSERT_TRUE(run.waitForEnd());
    EXPECT_EQ(run.exitCode(), 0);
    EXPECT_EQ(run.snapshot(), before);
}

// --help and --version answer on standard output, before any window.
TEST(Startup, HelpAndVersionAnswerOnStandardOutput)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY"); // no display needed
    const CommandResult help = runCommand(PBV_PROGRAM, {"--help"}, env);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.output.startsWith("Aufruf: pausenbrotvertauscher [/s | /c]\n")) << help.output.toStdString();
    EXPECT_TRUE(help.output.contains("--window-id FENSTER")) << help.output.toStdString();
    const CommandResult version = runCommand(PBV_PROGRAM, {"--version"}, env);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output, "Pausenbrotvertauscher 2.50\n");
}

// Without a session bus, the toolkit's question to one (for a screen reader)
// would have the D-Bus library start a bus of the user's, which outlives the
// program: nothing of the user's is left when the program has ended.
TEST(Startup, WithoutASessionBusLeavesNoProcessBehind)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    ProgramRun run;
    run.unsetEnvironment("DBUS_SESSION_BUS_ADDRESS");
    run.setEnvironment("HOME", home.path());
    xdotool({"mousemove", "640", "512"});
    run.start({"/s"});
    // Waiting for the end as well makes an early exit fail at the next check, with its report,
    // instead of running out the timeout.
    ASSERT_TRUE(waitFor([&] { return !run.running() || showIsUp(); })) << run.endReport();
    ASSERT_TRUE(run.running()) << run.endReport();
    xdotool({"key", "a"});
    ASSERT_TRUE(run.waitForEnd()) << run.endReport();
    EXPECT_EQ(run.exitCode(), 0);
    const QByteArray homeLine = "HOME=" + QFile::encodeName(home.path());
    // Children inherit HOME, and this temporary path belongs to this run alone, so the search also
    // finds processes that have detached from the program.
    const QList<qint64> left = processesWhere([&](const ProcessEntry& p) { return p.hasEnvironment(homeLine); });
    // Killed before the check, so that a failing test does not leave them running; the list still
    // holds their number for the message.
    for (const qint64 pid : left)
        ::kill(pid_t(pid), SIGKILL);
    EXPECT_TRUE(left.isEmpty()) << left.size() << " processes left";
    EXPECT_FALSE(QFileInfo::exists(home.filePath(".dbus"))) << "a session bus was started";
}

TEST(Startup, NoArgumentShowsTheNoticeAndWritesNothing)
{
    ProgramRun run;
    const auto before = run.snapshot();
    run.start({});
    unsigned long box = 0;
    // The assignment inside the condition keeps the window id from the successful look, which the
    // text is then read from.
    ASSERT_TRUE(waitFor([&] { return (box = findWindow("Pausenbrotvertauscher - Installation")) != 0; }));
    const QString text = messageBoxText(box);
    EXPECT_TRUE(text.contains("/s")) << text.toStdString();
    EXPECT_TRUE(text.contains("/c")) << text.toStdString();
    EXPECT_TRUE(text.contains("xautolock")) << text.toStdString();
    xdotool({"key", "Return"});
    ASSERT_TRUE(run.waitForEnd());
    EXPECT_EQ(run.snapshot(), before);
}

TEST(Startup, ScreenSaverWithoutSettingsWritesTheBuiltInSourceOnly)
{
    ProgramRun run;
    run.start({"/s"});
    // Written through a temporary file: once it exists, it is whole.
    ASSERT_TRUE(waitFor([&] { return QFile::exists(run.file("standard.pdq")); }));
    const QByteArray source = run.read("standard.pdq");
    EXPECT_EQ(source.count("\r\n"), 668);
    EXPECT_EQ(source, builtInSourceBytes());
    // The single byte e4 is the a-umlaut in Latin-1; UTF-8 would have written c3 a4, so this also
    // pins the file's encoding.
    EXPECT_TRUE(source.contains("Abfangnetzseilt\xe4nzer\r\n"));
    // A start without settings runs on its defaults and does not save them.
    EXPECT_FALSE(QFile::exists(run.file("paus42.cfg")));
    EXPECT_TRUE(run.running());
}

TEST(Startup, HiddenModeCreatesTheWindowsAndEnds)
{
    ProgramRun run;
    // The capital letter matters: /C ends without any input, while copies started with /c stay
    // running in the other tests.
    run.start({"/C"});
    ASSERT_TRUE(run.waitForEnd());
    EXPECT_EQ(run.exitCode(), 0);
    EXPECT_TRUE(QFile::exists(run.file("standard.pdq")));
}

TEST(Startup, SecondCopyEndsAtOnceWhileOneRuns)
{
    ProgramRun first;
    first.start({"/c"});
    // Without this wait a further copy could overtake the first one and be the one that stays.
    ASSERT_TRUE(waitFor([&] { return QFile::exists(first.file("standard.pdq")); }));
    // The empty list is a start without arguments, which on its own would show the installation
    // notice.
    expectFurtherCopiesEndAtOnce({QStringList{"/s"}, QStringList{"/c"}, QStringList{}});
    EXPECT_TRUE(first.running());
}

TEST(Startup, CrashedCopyDoesNotBlockTheNext)
{
    {
        ProgramRun crashed;
        crashed.start({"/c"});
        ASSERT_TRUE(waitFor([&] { return QFile::exists(crashed.file("standard.pdq")); }));
        ASSERT_TRUE(crashed.kill());
        ASSERT_TRUE(crashed.waitForEnd());
    }
    ProgramRun next;
    next.start({"/c"});
    EXPECT_TRUE(waitFor([&] { return QFile::exists(next.file("standard.pdq")); }));
    // Still running is not enough: the dialog must also come up with its controls.
    EXPECT_NE(SettingsDialog::waitForControls(next), 0UL);
    EXPECT_TRUE(next.running());
}

// One way to spoil the files before the start, and the error box it must lead to.
struct ErrorCase {
    const char* name;
    std::function<void(ProgramRun&)> prepare;
    // Relative to the run's own folder; the test turns it into the full path that the box shows.
    QString fileName;
    // Starts with a space and has no full stop, as the test joins it between path and stop: "Datei
    // <path> kann nicht erstellt werden."
    QString message;
};

class StartupErrorTest : public testing::TestWithParam<ErrorCase> {};

TEST_P(StartupErrorTest, ShowsTheErrorBoxAndGoesOn)
{
    ProgramRun run;
    GetParam().prepare(run);
    // Root may open files whatever their permission bits say, so the unreadable file would cause
    // no error under a root test run.
    run.setUnprivileged(true);
    run.start({"/c"});
    unsigned long box = 0;
    ASSERT_TRUE(waitFor([&] { return (box = findWindow(kMessageBoxTitle)) != 0; }));
    const QString text = messageBoxText(box);
    EXPECT_TRUE(text.contains("Datei " + run.file(GetParam().fileName) + GetParam().message + "."))
        << text.toStdString();
    xdotool({"key", "Return"});
    // The dialog goes on to show its controls after the box.
    EXPECT_NE(SettingsDialog::waitForControls(run), 0UL);
    EXPECT_TRUE(run.running());
}

// The first case fails on opening a file that exists, the second on creating one, so both wordings
// of the box are seen.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartupErrorTest,
    testing::Values(
        ErrorCase{"UnreadableSettingsFile",
                  [](ProgramRun& run) {
                      run.write("paus42.cfg", "0\r\n");
                      // An empty set takes every permission away, the owner's too, so it has to
                      // come after the write.
                      QFile::setPermissions(run.file("paus42.cfg"), {});
                  },
                  "paus42.cfg", QStringLiteral(" kann nicht geöffnet werden")},
        // A program folder the user may not write gives way to the user's
        // folder; here that cannot be made, as its parent is a file.
        ErrorCase{"UnwritableDirectoryAndNoUserFolder",
                  [](ProgramRun& run) { run.withoutAnyFolderToWrite(); },
                  "datei/pausenbrotvertauscher/standard.pdq", QStringLiteral(" kann nicht erstellt werden")}),
    CaseName{});

} // namespace
