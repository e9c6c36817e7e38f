#include "Desktop.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifndef PBV_BINARY_DIR
#error "PBV_BINARY_DIR names the build to install from"
#endif

// Installing for one user, as scripts/install-desktop.sh does it, into a home
// whose path has a blank; and the program folder that cmake --install makes.
// Both take the program as the build holds it: the other tests run from that
// build at the same time, so nothing here may build into it.
namespace {


// Every file under a folder, relative to it.
QSet<QString> filesUnder(const QString& root)
{
    QSet<QString> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.insert(QDir(root).relativeFilePath(it.next()));
    return files;
}

class InstallTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(home));
        env.insert("HOME", home);
        env.remove("XDG_DATA_HOME");
        env.remove("XDG_CONFIG_HOME");
        env.insert("DISPLAY", XServer::instance().display());
        env.remove("QT_QPA_PLATFORM");
        // An X11 session: under Wayland the install and its service take swayidle.
        env.remove("WAYLAND_DISPLAY");
        env.remove("XDG_SESSION_TYPE");
    }

    CommandResult install(const QStringList& more = {})
    {
        return runCommand("bash", QStringList{QStringLiteral(PBV_SOURCE_DIR "/scripts/install-desktop.sh"),
                                              "--build-dir", QStringLiteral(PBV_BINARY_DIR), "--no-build"}
                                      + more,
                          env);
    }

    // Starts the autostart entry's command as a session would, and ends it with the test.
    void startLocker(const QProcessEnvironment& lockerEnv)
    {
        QString exec = entryValueIn(autostart, "Exec");
        ASSERT_TRUE(exec.startsWith(u'"') && exec.endsWith(u'"')) << exec.toStdString();
        locker.setProcessEnvironment(lockerEnv);
        locker.start(exec.mid(1, exec.size() - 2), {});
        ASSERT_TRUE(locker.waitForStarted(kPatienceMs));
    }

    void TearDown() override
    {
        locker.kill();
        locker.waitForFinished(5000);
        // The show the locker started, if a test failed before ending it.
        xdotool({"key", "a"});
    }

    QTemporaryDir root;
    QString home = root.path() + "/Heim mit Leerzeichen";
    QString folder = home + "/.local/share/pausenbrotvertauscher";
    QString menu = home + "/.local/share/applications/pausenbrotvertauscher.desktop";
    QString autostart = home + "/.config/autostart/pausenbrotvertauscher-locker.desktop";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QProcess locker;
};

TEST_F(InstallTest, InstallsValidEntriesStartsTheShowAndRemovesAllButTheUsersFiles)
{
    const CommandResult first = install();
    ASSERT_EQ(first.exitCode, 0) << first.output.toStdString();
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
        EXPECT_EQ(valid.output, QByteArray()) << valid.output.toStdString();
    }
    EXPECT_EQ(entryValueIn(menu, "Name"), "Pausenbrotvertauscher");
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
    ASSERT_TRUE(waitFor([&] {
        onDisplay("xset", {"s", "activate"});
        return showIsUp();
    }, kPatienceMs));
    xdotool({"key", "a"});
    ASSERT_TRUE(waitFor([] { return !showIsUp(); }, kPatienceMs));
    // The show made its first word list next to the program; the user adds more.
    EXPECT_TRUE(QFile::exists(folder + "/standard.pdq"));
    QFile settings(folder + "/paus42.cfg");
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("0\r\n255\r\n20\r\nDejaVu Sans\r\n");
    settings.close();

    const CommandResult removed = install({"--remove"});
    ASSERT_EQ(removed.exitCode, 0) << removed.output.toStdString();
    EXPECT_EQ(filesUnder(home), (QSet<QString>{".local/share/pausenbrotvertauscher/standard.pdq",
                                              ".local/share/pausenbrotvertauscher/paus42.cfg"}));
}

// As a newcomer runs it: in a fresh copy of the checkout, with no build
// folder, the command builds what it installs, installs, and removes again.
// Slow: it builds the programs from nothing.
using CleanCloneInstallTest = InstallTest;

TEST_F(CleanCloneInstallTest, BuildsWhatItInstallsAndRemovesIt)
{
    const QString source = QStringLiteral(PBV_SOURCE_DIR);
    const CommandResult listed = runCommand("git", {"-C", source, "ls-files", "-z"}, env);
    if (listed.exitCode != 0)
        GTEST_SKIP() << "the source is no git checkout";
    // The checkout's files as they stand, changes not yet committed included.
    const QString clone = root.path() + "/klon";
    for (const QByteArray& name : listed.output.split('\0')) {
        if (name.isEmpty())
            continue;
        const QString from = source + u'/' + QFile::decodeName(name);
        const QString to = clone + u'/' + QFile::decodeName(name);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(to).path()));
        // A file deleted and not yet committed is no longer there.
        const bool copied = QFileInfo(from).isSymLink()  ? QFile::link(QFileInfo(from).symLinkTarget(), to)
                            : QFileInfo::exists(from) ? QFile::copy(from, to)
                                                      : true;
        ASSERT_TRUE(copied) << qPrintable(from);
    }
    ASSERT_FALSE(QFileInfo::exists(clone + "/build"));
    // The faster of the two compilers the project builds with; the script is as a user runs it.
    QProcessEnvironment buildEnv = env;
    if (!QStandardPaths::findExecutable("clang++-14").isEmpty())
        buildEnv.insert("CXX", "clang++-14");

    // A build from nothing takes many minutes beside the other tests.
    const CommandResult installed = runCommand("bash", {clone + "/scripts/install-desktop.sh"}, buildEnv, 1800000);
    ASSERT_EQ(installed.exitCode, 0) << installed.output.toStdString();
    for (const char* file : {"pausenbrotvertauscher", "pausenbrotvertauscher-idle", "pausenbrotvertauscher-locker",
                             "saver_pausenbrotvertauscher"})
        EXPECT_TRUE(QFileInfo(folder + u'/' + file).isExecutable()) << file;
    EXPECT_TRUE(QFile::exists(menu));
    EXPECT_TRUE(QFile::exists(autostart));
    // The installed program runs.
    const CommandResult version = runCommand(folder + "/pausenbrotvertauscher", {"/p", "1234"}, env);
    EXPECT_EQ(version.exitCode, 0) << version.output.toStdString();

    const CommandResult removed = runCommand("bash", {clone + "/scripts/install-desktop.sh", "--remove"}, buildEnv);
    ASSERT_EQ(removed.exitCode, 0) << removed.output.toStdString();
    EXPECT_EQ(QDir(home).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList())
        << "left in the home";
}

TEST_F(InstallTest, WithoutXssLockTheEntryStartsXautolock)
{
    ASSERT_EQ(install().exitCode, 0);
    // A PATH with what the starter needs, and xautolock, but no xss-lock.
    QTemporaryDir bin;
    for (const char* tool : {"sh", "dirname", "sed", "xautolock"})
        ASSERT_TRUE(QFile::link(QStandardPaths::findExecutable(tool), bin.path() + u'/' + tool)) << tool;
    QProcessEnvironment lockerEnv = env;
    lockerEnv.insert("PATH", bin.path());
    xdotool({"mousemove", "640", "512"});
    startLocker(lockerEnv);
    // xautolock answers -locknow once it has set itself up.
    ASSERT_TRUE(waitFor([&] {
        runCommand("xautolock", {"-locknow"}, env);
        return showIsUp();
    }, kPatienceMs));
    xdotool({"key", "a"});
    EXPECT_TRUE(waitFor([] { return !showIsUp(); }, kPatienceMs));
}

TEST_F(InstallTest, ProgramFolderRunsWhereverItIsMoved)
{
    const QString made = root.path() + "/Mein Programm";
    const CommandResult installed = runCommand("cmake", {"--install", PBV_BINARY_DIR, "--prefix", made}, env);
    ASSERT_EQ(installed.exitCode, 0) << installed.output.toStdString();
    const QString moved = root.path() + "/Anderswo/Bildschirm schoner";
    ASSERT_TRUE(QDir().mkpath(root.path() + "/Anderswo"));
    ASSERT_TRUE(QDir().rename(made, moved));
    xdotool({"mousemove", "640", "512"});
    QProcess program;
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(root.path());
    program.start(moved + "/pausenbrotvertauscher", {"/s"});
    ASSERT_TRUE(waitFor(showIsUp, kPatienceMs));
    EXPECT_TRUE(QFile::exists(moved + "/standard.pdq"));
    xdotool({"key", "a"});
    EXPECT_TRUE(program.waitForFinished(kPatienceMs));
}

} // namespace
