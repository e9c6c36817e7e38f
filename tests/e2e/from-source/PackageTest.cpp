/*
 * Checks the built Debian package on the live system, from installation through use by ordinary
 * users to purge. The shared fixture skips without root or a package path and otherwise reinstalls
 * the package before the test body, unless a subclass turns that off to list the system's files
 * first. A User supplies a throwaway home and runtime folder and owns the processes started in
 * them, while administrative commands go through run(). The tests watch windows and the process
 * list to see a show come and go, then compare sets of paths taken before and after. Display,
 * pointer and keyboard are shared, so a show has to end before the next one starts.
 */
#include "Desktop.h"
#include "SettingsDialog.h"

#include "support/CaseName.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <iterator>
#include <memory>
#include <set>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

// The Debian package, installed as a user would install it: apt-get install
// of the .deb that scripts/package.sh built (CTest's package fixture names it
// in PBV_PACKAGE_DEB), then the installed program run by unprivileged users,
// the hosts' files, and a purge that leaves nothing behind. They change the
// system, so they run only as root, one at a time.
namespace {

using testsupport::PrintTo;

// Also compared with a link's canonicalFilePath(), so this has to be the path of the real file,
// not of a link to it.
const QString kProgram = QStringLiteral("/usr/bin/pausenbrotvertauscher");
// Appended straight to a home path, hence the leading slash. It is the place expected when
// XDG_DATA_HOME is unset.
const QString kUserFolder = QStringLiteral("/.local/share/pausenbrotvertauscher");
// The two ids must differ from each other and from 0, or the checks for separate folders and for a
// folder of root's would prove nothing.
constexpr uint kFirstUser = 65534;
constexpr uint kSecondUser = 65533;

QProcessEnvironment rootEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Keeps debconf from asking questions, which nobody could answer here.
    env.insert("DEBIAN_FRONTEND", "noninteractive");
    return env;
}

// Runs with the test's own rights, which SetUp has checked to be root's. What has to run as a user
// goes through asUser or User::start instead.
CommandResult run(const QString& program, const QStringList& arguments)
{
    return runCommand(program, arguments, rootEnvironment());
}

// Every file, folder and link under the folders, with their paths.
std::set<std::string> filesUnder(const QStringList& roots)
{
    std::set<std::string> files;
    for (const QString& root : roots) {
        // QDir::System brings in dangling links, so a link left behind after its target went still
        // shows. Links to folders are listed but not entered, which keeps the walk inside the
        // given roots.
        QDirIterator it(root, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files.insert(it.next().toStdString());
    }
    return files;
}

// The processes of the installed program shown in a host's window, however
// the host named it: by its path, or by its name in a folder of its own.
QList<qint64> saversInHostWindow()
{
    // Arguments and environment entries are separated by zero bytes, so the patterns carry their
    // length (4 and 21); without it they would end at their first byte. The zero byte put in front
    // of the environment lets its first variable match too, and the one in the pattern keeps a
    // longer name that ends the same way from matching.
    return processesWhere([](const ProcessEntry& p) {
        return p.exe() == kProgram && p.read("cmdline").endsWith(QByteArray("\0/s\0", 4))
               && ('\0' + p.read("environ")).contains(QByteArray("\0XSCREENSAVER_WINDOW=", 21));
    });
}

// A user whose home has nothing of the program, with a runtime folder.
struct User {
    // QTemporaryDir makes its folder for its creator alone, so it is opened to 0755 first;
    // otherwise the user could not reach the home inside it. The home and runtime folders stay
    // private at 0700 and then go to the user.
    explicit User(uint id) : uid(id)
    {
        ::chmod(QFile::encodeName(root.path()).constData(), 0755);
        for (const QString& dir : {home, runtime}) {
            QDir().mkpath(dir);
            ::chmod(QFile::encodeName(dir).constData(), 0700);
            // ADD_FAILURE, because a fatal ASSERT cannot be used in a constructor. The test goes
            // on and is marked as failed.
            if (::chown(QFile::encodeName(dir).constData(), uid, uid) != 0)
                ADD_FAILURE() << "cannot hand " << dir.toStdString() << " to the user";
        }
    }
    // Starts from the test's own environment and points it at this user's folders and the test's X
    // display. A test that needs more changes the returned copy and passes it to start().
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home);
        env.insert("XDG_RUNTIME_DIR", runtime);
        env.insert("DISPLAY", XServer::instance().display());
        // Inherited values of these would send the program's files elsewhere or draw it on another
        // platform than the X display set above.
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "QT_QPA_PLATFORM", "WAYLAND_DISPLAY",
                                 "XDG_SESSION_TYPE"})
            env.remove(name);
        return env;
    }
    // Starts a program as this user; it ends with the test.
    QProcess& start(const QString& program, const QStringList& arguments, const QProcessEnvironment& env)
    {
        // Held by pointer so that the reference returned here stays valid when a later start makes
        // the vector grow.
        auto& process = processes.emplace_back(std::make_unique<QProcess>());
        process->setProcessEnvironment(env);
        // A folder that every user can enter, which need not hold for the one the test runs in.
        process->setWorkingDirectory("/");
        // One readAll() then yields both output and errors for the failure messages.
        process->setProcessChannelMode(QProcess::MergedChannels);
        const QStringList command = asUser(program, arguments, uid);
        process->start(command.first(), command.mid(1));
        // The result is not looked at here: a program that did not start shows up when the caller
        // waits for its window or its end.
        process->waitForStarted(kPatienceMs);
        return *process;
    }
    QProcess& start(const QString& program, const QStringList& arguments)
    {
        return start(program, arguments, environment());
    }
    // Runs before the members are destroyed, so the started processes are stopped before root
    // deletes the folder they work in.
    ~User()
    {
        for (auto& process : processes) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
    }

    uint uid;
    // Has to stay above home and runtime: members are initialised in the order of declaration, and
    // both of those call root.path().
    QTemporaryDir root;
    QString home = root.path() + "/heim";
    QString runtime = root.path() + "/laufzeit";
    std::vector<std::unique_ptr<QProcess>> processes;
};

// True only for a normal exit with code 0 within the time limit, so a crash, a kill or an error
// code counts as failure. Call it once per process: waitForFinished also returns false when the
// end has already been noticed.
bool ended(QProcess& process)
{
    return process.waitForFinished(kPatienceMs) && process.exitStatus() == QProcess::NormalExit
           && process.exitCode() == 0;
}

// Installs the package, anew where it is installed already: the built one.
testing::AssertionResult install()
{
    // Has to be a path with a slash in it, since apt-get looks up a bare name in its package
    // lists.
    const QString deb = qEnvironmentVariable("PBV_PACKAGE_DEB");
    // The lock option waits up to 600 seconds for another apt or dpkg run instead of failing at
    // once. Without --reinstall, apt-get would leave an installed package of the same version as
    // it is, even if the file was built anew. Leaving out recommended packages makes Depends alone
    // carry the program.
    const CommandResult installed = run("apt-get", {"-o", "DPkg::Lock::Timeout=600", "install", "--reinstall", "-y",
                                                    "-q", "--no-install-recommends", deb});
    if (installed.exitCode != 0)
        return testing::AssertionFailure() << installed.output.toStdString();
    return testing::AssertionSuccess();
}

bool installedNow()
{
    // The whole status is compared because dpkg also knows packages that were removed but not
    // purged; those report another status and count as not installed, as does an unknown package.
    return run("dpkg-query", {"-W", "-f=${Status}", "pausenbrotvertauscher"}).output == "install ok installed";
}

class PackageTest : public testing::Test {
protected:
    // A skip or a failed install here also keeps the test body from running, so the bodies can
    // rely on root and, where installs() is true, on a fresh package.
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "installs a package: runs as root";
        if (qEnvironmentVariableIsEmpty("PBV_PACKAGE_DEB"))
            GTEST_SKIP() << "no package: run it through ctest, whose fixture builds it with scripts/package.sh";
        if (installs()) {
            ASSERT_TRUE(install());
        }
    }
    // Asked from SetUp, when the object is complete, so a subclass's override takes effect.
    virtual bool installs() const { return true; }
};

// Goes from the file list over the validators to the libraries. The last part gathers the packages
// that Depends reaches, the files that ldd resolves and the package owning each of them, then
// expects every owner among the reached ones.
TEST_F(PackageTest, InstallsItsFilesWhichTheirCheckersAcceptAndDependsHoldsWhatItLoads)
{
    // Split into lines so that contains() compares whole paths: the entry for
    // pausenbrotvertauscher-desktop cannot pass for pausenbrotvertauscher.
    const QStringList listed = QString::fromUtf8(run("dpkg", {"-L", "pausenbrotvertauscher"}).output).split(u'\n');
    const char* expected[] = {
        "/usr/bin/pausenbrotvertauscher",
        "/usr/bin/pausenbrotvertauscher-desktop",
        "/usr/share/applications/pausenbrotvertauscher.desktop",
        "/usr/share/applications/screensavers/pausenbrotvertauscher.desktop",
        "/usr/share/icons/hicolor/48x48/apps/pausenbrotvertauscher.png",
        "/usr/share/icons/hicolor/128x128/apps/pausenbrotvertauscher.png",
        "/usr/share/icons/hicolor/scalable/apps/pausenbrotvertauscher.svg",
        "/usr/libexec/xsecurelock/saver_pausenbrotvertauscher",
        "/usr/libexec/xscreensaver/pausenbrotvertauscher",
        "/usr/libexec/pausenbrotvertauscher/pausenbrotvertauscher-locker",
        "/usr/libexec/pausenbrotvertauscher/pausenbrotvertauscher-idle",
        "/usr/share/xscreensaver/config/pausenbrotvertauscher.xml",
        "/usr/share/man/man1/pausenbrotvertauscher.1.gz",
        "/usr/share/metainfo/example.stullenwerk.pausenbrotvertauscher.metainfo.xml",
    };
    for (const char* file : expected) {
        EXPECT_TRUE(listed.contains(QString::fromUtf8(file))) << file;
        // The list is only dpkg's record. A dpkg set up to exclude paths, as for manuals in small
        // images, lists files that it never unpacked.
        EXPECT_TRUE(QFileInfo::exists(QString::fromUtf8(file))) << file;
    }

    for (const char* entry : {"/usr/share/applications/pausenbrotvertauscher.desktop",
                              "/usr/share/applications/screensavers/pausenbrotvertauscher.desktop"}) {
        const CommandResult valid = run("desktop-file-validate", {entry});
        EXPECT_EQ(valid.exitCode, 0) << valid.output.toStdString();
        // The validator can exit with 0 and still print warnings, so its text is checked too.
        // Hints are let through.
        EXPECT_FALSE(valid.output.contains("error:") || valid.output.contains("warning:")) << valid.output.toStdString();
    }
    // With --no-net the result does not hang on whether the linked pages can be reached.
    const CommandResult metainfo =
        run("appstreamcli", {"validate", "--no-net", "/usr/share/metainfo/example.stullenwerk.pausenbrotvertauscher.metainfo.xml"});
    EXPECT_EQ(metainfo.exitCode, 0) << metainfo.output.toStdString();
    // The page itself goes to /dev/null, so only warnings are left as output, and these need not
    // change the exit code. Locale and width are fixed because warnings about long lines depend on
    // them.
    const CommandResult manual = run("sh", {"-c", "LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "
                                                  "/usr/share/man/man1/pausenbrotvertauscher.1.gz >/dev/null"});
    EXPECT_EQ(manual.exitCode, 0);
    EXPECT_EQ(manual.output, QByteArray()) << manual.output.toStdString();
    // grep exits with 1 when it counts no line, so the exit code alone tells whether the manual
    // names the command.
    const CommandResult alias = run("sh", {"-c", "man -l /usr/share/man/man1/pausenbrotvertauscher-desktop.1.gz | grep -c pausenbrotvertauscher-desktop"});
    EXPECT_EQ(alias.exitCode, 0) << "the command's manual is the program's";

    // MATE's screen saver runs the program from its own folder; the entry names it.
    EXPECT_EQ(QFileInfo("/usr/libexec/xscreensaver/pausenbrotvertauscher").canonicalFilePath(), kProgram);
    const QString saverEntry = "/usr/share/applications/screensavers/pausenbrotvertauscher.desktop";
    EXPECT_EQ(entryValueIn(saverEntry, "Exec"), "pausenbrotvertauscher /s");
    EXPECT_EQ(entryValueIn(saverEntry, "TryExec"), "pausenbrotvertauscher");
    EXPECT_EQ(entryValueIn("/usr/share/applications/pausenbrotvertauscher.desktop", "Exec"), "pausenbrotvertauscher /c");

    // What the program and Qt's X11 platform load comes from packages that
    // Depends pulls in, not from the build dependencies.
    const QByteArray closure = run("apt-cache", {"depends", "--recurse", "--installed", "--no-recommends",
                                                 "--no-suggests", "--no-conflicts", "--no-breaks", "--no-replaces",
                                                 "--no-enhances", "pausenbrotvertauscher"}).output;
    // In this output a package stands at the start of a line, its dependencies are indented and
    // virtual packages are in angle brackets. Of "libc6", "  Depends: libgcc-s1" and
    // "<debconf-2.0>" only libc6 is kept; real dependencies get such a line of their own through
    // --recurse.
    QSet<QString> needed;
    for (const QByteArray& line : closure.split('\n')) {
        if (!line.isEmpty() && !line.startsWith(' ') && !line.startsWith('<'))
            needed.insert(QString::fromUtf8(line.trimmed()));
    }
    const QString multiarch = QString::fromUtf8(run("dpkg-architecture", {"-qDEB_HOST_MULTIARCH"}).output.trimmed());
    // Qt loads this plugin at run time, so ldd on the program does not show it or its libraries.
    // It is therefore examined as a second binary below.
    const QString xcbPlugin = "/usr/lib/" + multiarch + "/qt6/plugins/platforms/libqxcb.so";
    ASSERT_TRUE(QFile::exists(xcbPlugin));
    QStringList loaded;
    for (const QString& binary : {kProgram, xcbPlugin}) {
        const CommandResult libraries = run("ldd", {binary});
        ASSERT_EQ(libraries.exitCode, 0) << libraries.output.toStdString();
        EXPECT_FALSE(libraries.output.contains("not found")) << libraries.output.toStdString();
        // From "libm.so.6 => /lib/x86_64-linux-gnu/libm.so.6 (0x...)" this takes the path in the
        // middle. The kernel's virtual library and the loader have no arrow with a path and drop
        // out.
        const QRegularExpression resolved(R"(=> (/\S+))");
        for (auto it = resolved.globalMatch(QString::fromUtf8(libraries.output)); it.hasNext();)
            loaded.append(it.next().captured(1));
    }
    // Each file's package, asked of dpkg once for all: a library may be
    // recorded with or without /usr in front of its path.
    const auto spellings = [](const QString& path) {
        // "/lib/a.so" gives itself, "/usr/lib/a.so" and itself again; "/usr/lib/a.so" gives
        // itself, "/usr/usr/lib/a.so", which matches nothing, and "/lib/a.so". Repeats are removed
        // before dpkg is asked.
        return QStringList{path, "/usr" + path, QString(path).remove(QRegularExpression("^/usr"))};
    };
    QStringList asked = spellings(xcbPlugin);
    for (const QString& path : loaded)
        asked += spellings(path);
    asked.removeDuplicates();
    QHash<QString, QString> packageOf;
    // dpkg reports failure when a single spelling is unknown, which is expected here, so the exit
    // code is left alone. Its complaints have no ": /" and are passed over.
    for (const QByteArray& line : run("dpkg", QStringList{"-S"} + asked).output.split('\n')) {
        // "package[:arch][, other]: /path"; a diversion's lines name no owner.
        const qsizetype colon = line.indexOf(": /");
        if (colon < 0 || line.startsWith("diversion by"))
            continue;
        QByteArray package = line.left(colon);
        // The comma goes first, then the colon: "a:amd64, b:amd64" becomes "a:amd64" and then "a".
        // The bare name is what the set of needed packages holds.
        for (const char end : {',', ':'}) {
            if (const qsizetype at = package.indexOf(end); at >= 0)
                package.truncate(at);
        }
        packageOf.insert(QString::fromUtf8(line.mid(colon + 2)), QString::fromUtf8(package.trimmed()));
    }
    // Gives the owner under the first spelling that dpkg knew. A file without an owner gives an
    // empty name, which is not among the needed packages, so the expectation fails for it.
    const auto owner = [&](const QString& path) {
        for (const QString& candidate : spellings(path)) {
            if (packageOf.contains(candidate))
                return packageOf.value(candidate);
        }
        return QString();
    };
    EXPECT_TRUE(needed.contains(owner(xcbPlugin))) << owner(xcbPlugin).toStdString();
    for (const QString& library : loaded) {
        const QString package = owner(library);
        EXPECT_TRUE(needed.contains(package)) << library.toStdString() << " of " << package.toStdString()
                                              << " is loaded, and Depends leaves it out";
    }
}

// The files of a folder.
std::set<std::string> folderFiles(const QString& folder)
{
    // Bare names from this one folder, hidden ones included and subfolders left out. A folder that
    // does not exist gives an empty set, just like an empty one.
    std::set<std::string> names;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        names.insert(name.toStdString());
    return names;
}

// The first user goes through the settings and then a show, the second only through a show. The
// listings taken in between prove that neither run touches the system's program folders and that
// the second leaves the first's home alone.
TEST_F(PackageTest, EachUserGetsAFolderOfTheirOwnAndNothingElseChanges)
{
    // Taken after SetUp has installed the package, so its own files are part of the comparison.
    const std::set<std::string> system = filesUnder({"/usr/bin", "/usr/libexec"});
    User first(kFirstUser);
    QProcess& settings = first.start(kProgram, {"/c"});
    const unsigned long dialog = SettingsDialog::waitForControls(settings);
    ASSERT_NE(dialog, 0UL) << settings.readAll().toStdString();
    EXPECT_EQ(findWindow(kMessageBoxTitle), 0UL);
    SettingsDialog::click(dialog, SettingsDialog::Ok);
    ASSERT_TRUE(ended(settings)) << settings.readAll().toStdString();
    const QString folder = first.home + kUserFolder;
    // The home itself is not in the listing, but the folders made on the way are, so .local and
    // .local/share have to be named. Comparing for equality also catches a stray file anywhere in
    // the home.
    EXPECT_EQ(filesUnder({first.home}),
              (std::set<std::string>{(first.home + "/.local").toStdString(), (first.home + "/.local/share").toStdString(),
                                     folder.toStdString(), (folder + "/paus42.cfg").toStdString(),
                                     (folder + "/standard.pdq").toStdString()}));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &info), 0);
    // The mask drops the file type from st_mode and keeps the special bits, so a set-group-id bit
    // would be noticed as well.
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    EXPECT_EQ(info.st_uid, kFirstUser);
    QFile settingsFile(folder + "/paus42.cfg");
    ASSERT_TRUE(settingsFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(settingsFile.readAll().contains(QFile::encodeName(folder + "/standard.pdq")));

    // The show, with no error box.
    xdotool({"mousemove", "640", "512"});
    QProcess& show = first.start(kProgram, {"/s"});
    // Waits for a word and not just the window, so the show has really read its data before the
    // key ends it.
    ASSERT_TRUE(waitFor([] { return showIsUp() && showsAWordOnBlack(); })) << show.readAll().toStdString();
    EXPECT_EQ(findWindow(kMessageBoxTitle), 0UL);
    xdotool({"key", "a"});
    EXPECT_TRUE(ended(show));

    // A second user: a folder of their own; the first's stays as it was.
    const std::set<std::string> firstFiles = filesUnder({first.home});
    User second(kSecondUser);
    QProcess& other = second.start(kProgram, {"/s"});
    ASSERT_TRUE(waitFor(showIsUp)) << other.readAll().toStdString();
    EXPECT_EQ(findWindow(kMessageBoxTitle), 0UL);
    xdotool({"key", "a"});
    EXPECT_TRUE(ended(other));
    // No paus42.cfg here: a show alone creates only the data file, while the first user got the
    // settings file by confirming the dialog.
    EXPECT_EQ(folderFiles(second.home + kUserFolder), std::set<std::string>{"standard.pdq"});
    EXPECT_EQ(filesUnder({first.home}), firstFiles);
    EXPECT_EQ(filesUnder({"/usr/bin", "/usr/libexec"}), system);
}

TEST_F(PackageTest, XsecurelockRunsTheSaverByName)
{
    User user(kFirstUser);
    // xsecurelock takes exit code 0 from its authentication program as success, so this script
    // unlocks at once and a single key ends the lock without a password.
    const QString auth = user.root.path() + "/auth_test";
    QFile script(auth);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nexit 0\n");
    // Closed before it is run: the text has to be on disk, and Linux refuses to execute a file
    // that is still open for writing.
    script.close();
    ::chmod(QFile::encodeName(auth).constData(), 0755);
    QProcessEnvironment env = user.environment();
    // A name without a path, so xsecurelock has to find the saver in its own helper folder, where
    // the package put it.
    env.insert("XSECURELOCK_SAVER", "saver_pausenbrotvertauscher");
    env.insert("XSECURELOCK_AUTH", auth);
    QProcess& locker = user.start("xsecurelock", {}, env);
    const bool shown = waitFor([] { return !saversInHostWindow().isEmpty() && showsAWordOnBlack(); });
    ASSERT_TRUE(shown) << locker.readAll().toStdString();
    xdotool({"key", "a"});
    EXPECT_TRUE(ended(locker)) << locker.readAll().toStdString();
    // The locker's end is not enough: its saver is a process of its own and must be gone too.
    EXPECT_TRUE(waitFor([] { return saversInHostWindow().isEmpty(); }));
    EXPECT_EQ(folderFiles(user.home + kUserFolder), std::set<std::string>{"standard.pdq"});
}

// The per-user command registers the installed program with XScreenSaver,
// which then runs it in its window; --remove takes back what it added.
TEST_F(PackageTest, PerUserCommandRegistersWithXScreenSaverWhichRunsTheInstalledProgram)
{
    User user(kFirstUser);
    QProcess& registering = user.start("pausenbrotvertauscher-desktop", {});
    ASSERT_TRUE(ended(registering)) << registering.readAll().toStdString();
    QFile dotFile(user.home + "/.xscreensaver");
    ASSERT_TRUE(dotFile.open(QIODevice::ReadOnly));
    const QByteArray dot = dotFile.readAll();
    // In the file, an entry ends with a backslash and the letter n, and a further backslash
    // continues the value on the next line. The literal spells out those characters and the line
    // break, so the entry's exact form is checked.
    EXPECT_TRUE(dot.contains("\"Pausenbrotvertauscher\"  /usr/bin/pausenbrotvertauscher /s  \\n\\\n")) << dot.toStdString();
    const QString autostart = user.home + "/.config/autostart/pausenbrotvertauscher-locker.desktop";
    // Exec is a command line and may carry quotes, whereas TryExec is a plain path, so the same
    // program appears in two forms.
    EXPECT_EQ(entryValueIn(autostart, "Exec"), "\"/usr/libexec/pausenbrotvertauscher/pausenbrotvertauscher-locker\"");
    EXPECT_EQ(entryValueIn(autostart, "TryExec"), "/usr/libexec/pausenbrotvertauscher/pausenbrotvertauscher-locker");
    const CommandResult valid = run("desktop-file-validate", {autostart});
    EXPECT_EQ(valid.output, QByteArray()) << valid.output.toStdString();
    // No menu or saver entry of its own: the system's serve.
    EXPECT_FALSE(QFileInfo::exists(user.home + "/.local/share/applications"));

    QProcessEnvironment env = user.environment();
    QProcess& daemon = user.start("xscreensaver", {"--no-splash", "--verbose"}, env);
    // Selects the first saver in the list, so the wait below succeeds only if that is the
    // registered program.
    const QStringList select = asUser("xscreensaver-command", {"-select", "1"}, kFirstUser);
    // The command fails as long as the daemon is not ready, so it is repeated until it is
    // accepted.
    ASSERT_TRUE(waitFor([&] { return runCommand(select.first(), select.mid(1), env).exitCode == 0; }))
        << daemon.readAll().toStdString();
    EXPECT_TRUE(waitFor([] { return !saversInHostWindow().isEmpty() && showsAWordOnBlack(); }))
        << daemon.readAll().toStdString();
    const QStringList exit = asUser("xscreensaver-command", {"-exit"}, kFirstUser);
    // If the daemon does not take the command, it is ended by signal, so that it does not stay on
    // the shared display.
    if (runCommand(exit.first(), exit.mid(1), env).exitCode != 0)
        daemon.terminate();
    EXPECT_TRUE(daemon.waitForFinished(kPatienceMs));
    EXPECT_TRUE(waitFor([] { return saversInHostWindow().isEmpty(); }));
    // Does nothing when the wait above succeeded. Otherwise it clears away savers that would be
    // counted by the tests that follow; the expectations above are non-fatal so that this is
    // reached.
    for (qint64 pid : saversInHostWindow())
        ::kill(static_cast<pid_t>(pid), SIGKILL);

    QProcess& removing = user.start("pausenbrotvertauscher-desktop", {"--remove"});
    ASSERT_TRUE(ended(removing)) << removing.readAll().toStdString();
    // The user had no such file before registering, so taking back the entry has to take the whole
    // file along.
    EXPECT_FALSE(QFileInfo::exists(user.home + "/.xscreensaver"));
    EXPECT_FALSE(QFileInfo::exists(autostart));
}

// MATE's screen saver, in a D-Bus session of the user's, set to show only
// our theme: it finds the program through the package's link in its folder,
// shows the words in its window, and ends the program when told.
TEST_F(PackageTest, MateScreensaverShowsTheInstalledSaverAndEndsIt)
{
    if (QStandardPaths::findExecutable("mate-screensaver").isEmpty())
        GTEST_SKIP() << "mate-screensaver is not installed";
    User user(kFirstUser);
    const QString settings = user.home + "/.config/glib-2.0/settings";
    ASSERT_TRUE(QDir().mkpath(settings));
    QFile keyfile(settings + "/keyfile");
    ASSERT_TRUE(keyfile.open(QIODevice::WriteOnly));
    // The theme's name is made from the entry's folder and file name,
    // screensavers/pausenbrotvertauscher.desktop. With idle activation off, only the test's
    // commands start the saver, and with locking off, deactivating asks for no password.
    keyfile.write("[org/mate/screensaver]\nmode='single'\nthemes=['screensavers-pausenbrotvertauscher']\n"
                  "idle-activation-enabled=false\nlock-enabled=false\n");
    keyfile.close();
    // Root made the folders and the file, so the whole .config goes to the user whose session
    // works with it.
    ASSERT_EQ(run("chown", {"-R", QStringLiteral("%1:%1").arg(kFirstUser), user.home + "/.config"}).exitCode, 0);

    QProcessEnvironment env = user.environment();
    // Makes GSettings read the file written above instead of the desktop's usual store.
    env.insert("GSETTINGS_BACKEND", "keyfile");
    // An inherited address could lead to the bus of whoever runs the test; dbus-run-session sets
    // up its own.
    env.remove("DBUS_SESSION_BUS_ADDRESS");
    // The session's commands come one a line from the test; "ready" once the
    // screen saver answers.
    const QString session = "mate-screensaver --no-daemon & saver=$!\n"
                            "until mate-screensaver-command --query >/dev/null 2>&1; do sleep 0.2; done\n"
                            "echo ready\n"
                            "while read -r command; do mate-screensaver-command \"$command\"; done\n"
                            "kill $saver; wait $saver\n";
    QProcess& mate = user.start("dbus-run-session", {"--", "sh", "-c", session}, env);
    QByteArray log;
    // The output can arrive in pieces, so it is gathered and searched as a whole. No event loop
    // runs here, so waitForReadyRead is what brings new output in, for up to 200 ms a round.
    ASSERT_TRUE(waitFor([&] {
        mate.waitForReadyRead(200);
        log += mate.readAll();
        return log.contains("ready\n");
    })) << log.toStdString();

    mate.write("--activate\n");
    // Without an event loop the line would stay in QProcess's buffer; waiting is what sends it to
    // the shell.
    mate.waitForBytesWritten(kPatienceMs);
    const bool shown = waitFor([] { return !saversInHostWindow().isEmpty() && showsAWordOnBlack(); });
    ASSERT_TRUE(shown) << (log + mate.readAll()).toStdString();
    mate.write("--deactivate\n");
    mate.waitForBytesWritten(kPatienceMs);
    EXPECT_TRUE(waitFor([] { return saversInHostWindow().isEmpty(); })) << (log + mate.readAll()).toStdString();
    // The end of input stops the shell's read loop. The shell then ends the screen saver and
    // itself, and dbus-run-session closes the bus and follows.
    mate.closeWriteChannel();
    EXPECT_TRUE(mate.waitForFinished(kPatienceMs));
    EXPECT_EQ(folderFiles(user.home + kUserFolder), std::set<std::string>{"standard.pdq"});
}

// Where the program keeps its files, by where it lies and who runs it.
struct FolderCase {
    const char* name;
    // The copies differ in who owns their folder; the installed program lies in a folder of
    // root's.
    enum Program { CopyInUsersFolder, CopyInRootsFolder, Installed } program;
    bool asRoot;
    // CannotBeMade points XDG_DATA_HOME at a plain file, below which no folder can be created.
    enum Xdg { Unset, Set, CannotBeMade } xdg;
};

// Only the first row expects the files beside the program. The row run by root matters because
// root could write to /usr/bin, and yet the files have to go to root's home.
const FolderCase kFolderCases[] = {
    {"CopyInAFolderOfTheUser", FolderCase::CopyInUsersFolder, false, FolderCase::Unset},
    {"CopyInAFolderOfRoot", FolderCase::CopyInRootsFolder, false, FolderCase::Unset},
    {"InstalledRunByRoot", FolderCase::Installed, true, FolderCase::Unset},
    {"InstalledXdgDataHomeUnset", FolderCase::Installed, false, FolderCase::Unset},
    {"InstalledXdgDataHomeSet", FolderCase::Installed, false, FolderCase::Set},
    {"InstalledXdgDataHomeCannotBeMade", FolderCase::Installed, false, FolderCase::CannotBeMade},
};

// PackageTest already derives from testing::Test, so only the parameter interface is added. Each
// row gets its own fresh install through the inherited SetUp.
class PackageFolderTest : public PackageTest, public testing::WithParamInterface<FolderCase> {};

// Works out the expected folder from the row before starting the show. If that folder cannot be
// made, the test ends at the error box; otherwise it ends the show and looks for the data file
// there and for nothing new elsewhere.
TEST_P(PackageFolderTest, KeepsItsFilesBesideItOnlyInAFolderOfTheUsersOwn)
{
    const FolderCase& c = GetParam();
    User user(c.asRoot ? 0 : kFirstUser);
    QString program = kProgram;
    if (c.program != FolderCase::Installed) {
        const QString folder = user.root.path() + "/programm";
        ASSERT_TRUE(QDir().mkpath(folder));
        program = folder + "/pausenbrotvertauscher";
        // QFile::copy takes the permissions along, so the copy can be executed.
        ASSERT_TRUE(QFile::copy(kProgram, program));
        // Only the folder changes hands; the copy inside stays root's. In the other case the
        // folder stays root's as well, and the user cannot write to it.
        if (c.program == FolderCase::CopyInUsersFolder) {
            ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), kFirstUser, kFirstUser), 0);
        }
    }
    const QString programFolder = QFileInfo(program).path();
    // Taken before the start, with the copied program already in it, so any later difference comes
    // from the run.
    const std::set<std::string> besideBefore = folderFiles(programFolder);
    QProcessEnvironment env = user.environment();
    QString expected = user.home + kUserFolder;
    if (c.xdg == FolderCase::Set) {
        env.insert("XDG_DATA_HOME", user.home + "/daten");
        expected = user.home + "/daten/pausenbrotvertauscher";
    } else if (c.xdg == FolderCase::CannotBeMade) {
        QFile file(user.home + "/datei");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        env.insert("XDG_DATA_HOME", user.home + "/datei");
        expected = user.home + "/datei/pausenbrotvertauscher";
    }
    // Comes after the XDG cases so that a folder of the user's own wins over whatever they set.
    if (c.program == FolderCase::CopyInUsersFolder)
        expected = programFolder;

    xdotool({"mousemove", "640", "512"});
    QProcess& show = user.start(program, {"/s"}, env);
    if (c.xdg == FolderCase::CannotBeMade) {
        unsigned long box = 0;
        ASSERT_TRUE(waitFor([&] { return (box = findWindow(kMessageBoxTitle)) != 0; })) << show.readAll().toStdString();
        EXPECT_TRUE(messageBoxText(box).contains("Datei " + expected + "/standard.pdq kann nicht erstellt werden."))
            << messageBoxText(box).toStdString();
        // QProcess learns of an end only while it waits or an event loop runs. This call lets it
        // notice a crash; without it, state() would still say Running.
        show.waitForFinished(0);
        EXPECT_EQ(show.state(), QProcess::Running) << "no crash";
        show.kill();
        EXPECT_FALSE(QFileInfo::exists(expected));
        EXPECT_EQ(folderFiles(programFolder), besideBefore);
        return;
    }
    ASSERT_TRUE(waitFor(showIsUp)) << show.readAll().toStdString();
    EXPECT_EQ(findWindow(kMessageBoxTitle), 0UL);
    xdotool({"key", "a"});
    EXPECT_TRUE(ended(show));
    EXPECT_TRUE(QFile::exists(expected + "/standard.pdq")) << expected.toStdString();
    if (c.program != FolderCase::CopyInUsersFolder) {
        EXPECT_EQ(folderFiles(programFolder), besideBefore) << "nothing beside the program";
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(expected).constData(), &info), 0);
        // Looks at the last folder of the path. With XDG_DATA_HOME set, that is
        // daten/pausenbrotvertauscher in the home, which the program had to create itself.
        EXPECT_EQ(info.st_mode & 07777, 0700u);
    } else {
        EXPECT_FALSE(QFileInfo::exists(user.home + "/.local"));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PackageFolderTest, testing::ValuesIn(kFolderCases), CaseName());

// apt-get purge takes away every file the package brought, and no user's
// folder: the file list of the system is as it was before the install.
class PackagePurgeTest : public PackageTest {
protected:
    // The test needs the file list from before the install, so it installs the package itself.
    bool installs() const override { return false; }
};

TEST_F(PackagePurgeTest, LeavesNoFileOfThePackageAndTheUsersFoldersAlone)
{
    // An earlier test may have left the package installed. Its files would then be in the first
    // list and their removal would count as taken away.
    if (installedNow()) {
        ASSERT_EQ(run("apt-get", {"-o", "DPkg::Lock::Timeout=600", "purge", "-y", "-q", "pausenbrotvertauscher"}).exitCode, 0);
    }
    // The last folder holds dpkg's own records of each package, which a purge has to clear too.
    // Dependencies have to be installed beforehand: a purge leaves them in place, and any that
    // this install pulled in would count as left behind.
    const QStringList roots{"/usr", "/etc", "/opt", "/var/lib/dpkg/info"};
    const std::set<std::string> before = filesUnder(roots);
    ASSERT_TRUE(install());
    User user(kFirstUser);
    QProcess& show = user.start(kProgram, {"/s"});
    ASSERT_TRUE(waitFor(showIsUp)) << show.readAll().toStdString();
    xdotool({"key", "a"});
    EXPECT_TRUE(ended(show));
    QProcess& registering = user.start("pausenbrotvertauscher-desktop", {});
    ASSERT_TRUE(ended(registering)) << registering.readAll().toStdString();
    const QString autostart = user.home + "/.config/autostart/pausenbrotvertauscher-locker.desktop";
    // Read while the package is installed and kept for the end, where the same path has to be
    // gone.
    const QString tryExec = entryValueIn(autostart, "TryExec");
    EXPECT_TRUE(QFileInfo(tryExec).isExecutable()) << tryExec.toStdString();
    // Taken after the show and the registration, so it covers what both of them wrote to the home.
    const std::set<std::string> userFiles = filesUnder({user.home});

    const CommandResult purged = run("apt-get", {"-o", "DPkg::Lock::Timeout=600", "purge", "-y", "-q", "pausenbrotvertauscher"});
    ASSERT_EQ(purged.exitCode, 0) << purged.output.toStdString();
    const std::set<std::string> after = filesUnder(roots);
    std::set<std::string> left, gone;
    // Each direction is worked out separately so that a failure names just the paths concerned. If
    // before is {a, b} and after is {b, c}, left is {c} and gone is {a}. std::set keeps the order
    // that set_difference needs.
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::inserter(left, left.end()));
    std::set_difference(before.begin(), before.end(), after.begin(), after.end(), std::inserter(gone, gone.end()));
    EXPECT_EQ(left, std::set<std::string>()) << "left behind";
    EXPECT_EQ(gone, std::set<std::string>()) << "taken away";
    EXPECT_EQ(filesUnder({user.home}), userFiles);
    EXPECT_TRUE(QFile::exists(user.home + kUserFolder + "/standard.pdq"));
    // The user's autostart entry stays, and a desktop skips it from now on.
    EXPECT_FALSE(QFileInfo::exists(tryExec)) << tryExec.toStdString();
}

} // namespace
