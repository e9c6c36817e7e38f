/*
 * Each test drives the real programs on the X display and judges them by what appears there and in
 * the file system. The first two install into the fixture's home, start the locker and wake the
 * show with a request to the screen saver service or to xautolock; the third runs the show
 * straight from a moved folder. A key press then ends the show. Starting and stopping take their
 * own time, so each such step is polled with waitFor up to kPatienceMs.
 */
#include "UserInstall.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Installing for one user, and the program folder that cmake --install makes.
namespace {

TEST_F(InstallTest, InstallsValidEntriesStartsTheShowAndRemovesAllButTheUsersFiles)
{
    const CommandResult first = install();
    ASSERT_EQ(first.exitCode, 0) << first.output.toStdString();
    // Paths are relative to home. The sets are compared whole, so a stray file fails the test just
    // as a missing one does.
    const QSet<QString> installed{".local/share/pausenbrotvertauscher/pausenbrotvertauscher",
                                  ".local/share/pausenbrotvertauscher/pausenbrotvertauscher.svg",
                                  ".local/share/pausenbrotvertauscher/pausenbrotvertauscher-locker",
                                  ".local/share/pausenbrotvertauscher/pausenbrotvertauscher-idle",
                                  ".local/share/pausenbrotvertauscher/saver_pausenbrotvertauscher",
                                  ".local/share/applications/pausenbrotvertauscher.desktop",
                                  ".local/share/applications/screensavers/pausenbrotvertauscher.desktop",
                                  ".config/autostart/pausenbrotvertauscher-locker.desktop",
                                  ".xscreensaver"};
    EXPECT_EQ(filesUnder(home), installed);
    for (const QString& entry : {menu, autostart}) {
        const CommandResult valid = runCommand("desktop-file-validate", {entry}, env);
        EXPECT_EQ(valid.exitCode, 0) << valid.output.toStdString();
        // The validator can print warnings and still exit with 0, so its output must be empty too.
        EXPECT_EQ(valid.output, QByteArray()) << valid.output.toStdString();
    }
    EXPECT_EQ(entryValueIn(menu, "Name"), "Pausenbrotvertauscher");
    // Exec is a command line, so the path stands in quotes and a space in it does not split it.
    // Icon and TryExec hold a bare path and take none.
    EXPECT_EQ(entryValueIn(menu, "Exec"), u'"' + folder + "/pausenbrotvertauscher\" /c");
    EXPECT_EQ(entryValueIn(menu, "Icon"), folder + "/pausenbrotvertauscher.svg");
    // Desktops skip an entry whose program is gone.
    EXPECT_EQ(entryValueIn(menu, "TryExec"), folder + "/pausenbrotvertauscher");
    EXPECT_EQ(entryValueIn(autostart, "TryExec"), folder + "/pausenbrotvertauscher-locker");

    // Again: the same files, nothing more.
    ASSERT_EQ(install().exitCode, 0);
    EXPECT_EQ(filesUnder(home), installed);

    // The session's screen saver service runs the installed program.
    xdotool({"mousemove", "640", "512"});
    startLocker(env);
    // A request made before the locker is listening is lost, so each try asks again.
    ASSERT_TRUE(waitFor([&] {
        onDisplay("xset", {"s", "activate"});
        return showIsUp();
    }, kPatienceMs));
    xdotool({"key", "a"});
    ASSERT_TRUE(waitFor([] { return !showIsUp(); }, kPatienceMs));
    // The show made its first word list next to the program; the user adds more.
    EXPECT_TRUE(QFile::exists(folder + "/standard.pdq"));
    // No program reads these settings here; the file only has to outlive the removal.
    QFile settings(folder + "/paus42.cfg");
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("0\r\n255\r\n20\r\nDejaVu Sans\r\n");
    settings.close();

    const CommandResult removed = install({"--remove"});
    ASSERT_EQ(removed.exitCode, 0) << removed.output.toStdString();
    EXPECT_EQ(filesUnder(home), (QSet<QString>{".local/share/pausenbrotvertauscher/standard.pdq",
                                              ".local/share/pausenbrotvertauscher/paus42.cfg"}));
}

TEST_F(InstallTest, WithoutXssLockTheEntryStartsXautolock)
{
    ASSERT_EQ(install().exitCode, 0);
    // A PATH with what the starter needs, and xautolock, but no xss-lock.
    QTemporaryDir bin;
    for (const char* tool : {"sh", "dirname", "sed", "xautolock"})
        ASSERT_TRUE(QFile::link(QStandardPaths::findExecutable(tool), bin.path() + u'/' + tool)) << tool;
    // A copy: env keeps the full PATH for the commands the test itself runs.
    QProcessEnvironment lockerEnv = env;
    lockerEnv.insert("PATH", bin.path());
    xdotool({"mousemove", "640", "512"});
    startLocker(lockerEnv);
    // xautolock answers -locknow once it has set itself up.
    ASSERT_TRUE(waitFor([&] {
        // The exit code is ignored, as early tries may find no xautolock to answer.
        runCommand("xautolock", {"-locknow"}, env);
        return showIsUp();
    }, kPatienceMs));
    xdotool({"key", "a"});
    EXPECT_TRUE(waitFor([] { return !showIsUp(); }, kPatienceMs));
}

TEST_F(InstallTest, ProgramFolderRunsWhereverItIsMoved)
{
    // Both the first and the later path contain a space, so unquoted use of either would break.
    const QString made = root.path() + "/Mein Programm";
    const CommandResult installed = runCommand("cmake", {"--install", PBV_BINARY_DIR, "--prefix", made}, env);
    ASSERT_EQ(installed.exitCode, 0) << installed.output.toStdString();
    const QString moved = root.path() + "/Anderswo/Bildschirm schoner";
    // rename does not create the missing parent folder.
    ASSERT_TRUE(QDir().mkpath(root.path() + "/Anderswo"));
    ASSERT_TRUE(QDir().rename(made, moved));
    xdotool({"mousemove", "640", "512"});
    QProcess program;
    program.setProcessEnvironment(env);
    // The working directory is not the program folder, so standard.pdq turning up in the latter
    // shows that the program located itself.
    program.setWorkingDirectory(root.path());
    program.start(moved + "/pausenbrotvertauscher", {"/s"});
    ASSERT_TRUE(waitFor(showIsUp, kPatienceMs));
    EXPECT_TRUE(QFile::exists(moved + "/standard.pdq"));
    xdotool({"key", "a"});
    EXPECT_TRUE(program.waitForFinished(kPatienceMs));
}

} // namespace
