#include "Desktop.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include <csignal>

#include <sys/stat.h>
#include <unistd.h>

#ifndef PBV_BINARY_DIR
#error "PBV_BINARY_DIR names the build to install from"
#endif

// The install registers the program with the hosts that start a saver in a
// window of theirs (XSCREENSAVER_WINDOW, /s), and --remove takes back just
// that: XScreenSaver's ~/.xscreensaver, the saver entry that MATE's screen
// saver lists, and a saver script for xsecurelock.
namespace {


std::optional<QByteArray> readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// The lines of the system's list of savers, after *programs: up to its last
// line; none where XScreenSaver's defaults are not installed.
QList<QByteArray> systemSaverList()
{
    const auto defaults = readFile("/etc/X11/app-defaults/XScreenSaver");
    QList<QByteArray> list;
    if (!defaults)
        return list;
    bool on = false;
    for (const QByteArray& line : defaults->split('\n')) {
        if (on) {
            list.append(line);
            if (!line.endsWith('\\'))
                break;
        }
        on = on || line.startsWith("*programs:");
    }
    return list;
}

// What the shell makes of a saver's command: its words, one a line.
QByteArray shellWords(const QByteArray& command)
{
    QProcess sh;
    sh.start("/bin/sh", {"-c", "printf '%s\\n' " + QString::fromUtf8(command)});
    sh.waitForFinished(kPatienceMs);
    return sh.readAllStandardOutput();
}

// ~/.xscreensaver as the user may have it before the install.
struct DotFile {
    const char* name;
    std::optional<QByteArray> content;
};

// Written by xscreensaver-settings 6 (cut short), with the user's own
// settings: one saver chosen, turned-off entries, GL entries, a named entry.
const QByteArray kWrittenBySettings =
    "# XScreenSaver Preferences File\n"
    "# Written by xscreensaver-settings 6.06 for nobody on Tue Dec 15 19:14:48 2026.\n"
    "# https://www.jwz.org/xscreensaver/\n"
    "\n"
    "timeout:\t0:11:00\n"
    "cycle:\t\t0:10:00\n"
    "lock:\t\tFalse\n"
    "lockTimeout:\t0:00:00\n"
    "fade:\t\tTrue\n"
    "\n"
    "mode:\t\tone\n"
    "selected:\t3\n"
    "\n"
    "textMode:\turl\n"
    "\n"
    "programs:\t\t\t\t\t\t\t\t      \\\n"
    "\t\t\t\tmaze --root\t\t\t\t    \\n\\\n"
    "- GL: \t\t\t\tsuperquadrics --root\t\t\t    \\n\\\n"
    "\t\t\t\tattraction --root\t\t\t    \\n\\\n"
    "-\t\t\t\tnoseguy --root\t\t\t\t    \\n\\\n"
    "  GL: \t\t\t\tgears --root\t\t\t\t    \\n\\\n"
    "\t\t \"Qix (solid)\" \tqix --root --solid --segments 100\t    \\n\\\n"
    "- GL: \t\t\t\tsquirtorus --root\t\t\t    \\n\\\n"
    "\n"
    "\n"
    "pointerHysteresis:  10\n"
    "authWarningSlack:   20\n";

const DotFile kDotFiles[] = {
    {"Missing", std::nullopt},
    {"WrittenBySettings", kWrittenBySettings},
    // The list last, its last line with no line break.
    {"ListLast", QByteArray("timeout:\t0:05:00\nmode:\t\trandom\nprograms:\t\\\n"
                            "\t\tmaze --root\t\\n\\\n- GL:\t\tsuperquadrics --root \\n")},
    // No list of its own: XScreenSaver shows the system's.
    {"NoList", QByteArray("timeout:\t0:05:00\nmode:\t\tone\nselected:\t3\n")},
    // The first entry on the resource's own line.
    {"EntryOnResourceLine", QByteArray("programs: maze --root \\n\\\n  qix --root \\n\n\nlock: False\n")},
};

struct Home {
    const char* name;
    const char* folder;
};

const Home kHomes[] = {{"Plain", "heim"}, {"Blank", "Heim mit Leerzeichen"}, {"Quote", "Peter's Heim"}};

void PrintTo(const DotFile& dot, std::ostream* out) { *out << dot.name; }
void PrintTo(const Home& where, std::ostream* out) { *out << where.folder; }


// A home of its own, which the unprivileged user may read, for each test.
class HostInstall : public testing::Test {
protected:
    void setUpHome(const QString& folder)
    {
        home = root.path() + u'/' + folder;
        ASSERT_TRUE(QDir().mkpath(home));
        ::chmod(QFile::encodeName(root.path()).constData(), 0755);
        program = home + "/.local/share/pausenbrotvertauscher/pausenbrotvertauscher";
        dotFile = home + "/.xscreensaver";
        copy = home + "/.xscreensaver.before-pausenbrotvertauscher";
        env.insert("HOME", home);
        env.remove("XDG_DATA_HOME");
        env.remove("XDG_CONFIG_HOME");
        env.insert("DISPLAY", XServer::instance().display());
        env.remove("QT_QPA_PLATFORM");
    }

    CommandResult install(const QStringList& more = {})
    {
        return runCommand("bash", QStringList{QStringLiteral(PBV_SOURCE_DIR "/scripts/install-desktop.sh"),
                                              "--build-dir", QStringLiteral(PBV_BINARY_DIR), "--no-build"} + more, env);
    }

    // The processes running the installed program with /s; with the window
    // a host names in their environment, if asked.
    QList<qint64> saverProcesses(bool withWindow) const
    {
        const QByteArray wanted = QFile::encodeName(program) + '\0' + "/s" + '\0';
        return processesWhere([&](const ProcessEntry& p) {
            // XScreenSaver names the window in hexadecimal, xsecurelock in decimal.
            return p.read("cmdline") == wanted
                   && (!withWindow || ('\0' + p.read("environ")).contains(QByteArray("\0XSCREENSAVER_WINDOW=", 21)));
        });
    }

    QTemporaryDir root;
    QString home, program, dotFile, copy;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
};

class HostInstallXScreenSaverFile : public HostInstall,
                                    public testing::WithParamInterface<std::tuple<DotFile, Home>> {};

// Where our entry stands: the line, and whether it shares the programs
// resource's line; the entry's command.
struct Found {
    int line = -1;
    bool onResourceLine = false;
    QByteArray command;
};

const QRegularExpression kResource(R"(^[ \t]*programs[ \t]*:)");
const QRegularExpression kOurEntry(R"(^[ \t]*"Pausenbrotvertauscher"[ \t]+(.*?)[ \t]*\\n\\$)");

TEST_P(HostInstallXScreenSaverFile, OurEntryFirstInTheListEverythingElseKeptAndTakenBackExactly)
{
    const auto& [dot, where] = GetParam();
    setUpHome(QString::fromUtf8(where.folder));
    if (dot.content)
        writeFile(dotFile, *dot.content);

    const CommandResult first = install();
    ASSERT_EQ(first.exitCode, 0) << first.output.toStdString();
    const auto installed = readFile(dotFile);
    ASSERT_TRUE(installed);
    const QList<QByteArray> lines = installed->split('\n');

    // Exactly one entry of ours, and it is the list's first.
    Found found;
    for (int i = 0; i < lines.size(); ++i) {
        if (!lines[i].contains("Pausenbrotvertauscher\""))
            continue;
        ASSERT_EQ(found.line, -1) << "a second entry on line " << i + 1;
        QByteArray text = lines[i];
        const auto resource = kResource.match(QString::fromUtf8(text));
        found.onResourceLine = resource.hasMatch();
        if (found.onResourceLine)
            text = text.mid(resource.capturedLength());
        const auto entry = kOurEntry.match(QString::fromUtf8(text));
        ASSERT_TRUE(entry.hasMatch()) << text.toStdString();
        found.line = i;
        found.command = entry.captured(1).toUtf8();
    }
    ASSERT_NE(found.line, -1) << installed->toStdString();
    if (!found.onResourceLine) {
        const QByteArray resourceLine = lines[found.line - 1];
        EXPECT_TRUE(kResource.match(QString::fromUtf8(resourceLine)).hasMatch()) << resourceLine.toStdString();
        EXPECT_TRUE(resourceLine.endsWith('\\')) << resourceLine.toStdString();
        EXPECT_EQ(resourceLine.mid(resourceLine.indexOf(':') + 1).trimmed(), "\\") << "nothing before our entry";
    }
    // XScreenSaver hands the command to /bin/sh: the program's path, whatever
    // the home is called, then /s.
    EXPECT_EQ(shellWords(found.command), (program + "\n/s\n").toUtf8());

    // Every other line as it was; the system's list after ours where the
    // file had no list, so that the user keeps every other saver.
    QList<QByteArray> others = lines;
    if (found.onResourceLine)
        others[found.line] = others[found.line].left(kResource.match(QString::fromUtf8(others[found.line])).capturedLength())
                             + others.takeAt(found.line + 1);
    else
        others.removeAt(found.line);
    const QList<QByteArray> system = systemSaverList();
    if (!dot.content) {
        const int list = found.line - 1;
        EXPECT_EQ(others.mid(list + 1, system.size()), system);
        EXPECT_FALSE(QFile::exists(copy));
    } else if (!dot.content->contains("programs:")) {
        QByteArray before = *dot.content;
        EXPECT_EQ(others.mid(0, before.count('\n')), before.split('\n').mid(0, before.count('\n')));
        EXPECT_EQ(others.mid(found.line, system.size()), system);
        EXPECT_EQ(readFile(copy), dot.content);
    } else {
        EXPECT_EQ(others, dot.content->split('\n'));
        EXPECT_EQ(readFile(copy), dot.content);
    }

    // Again: not a second entry, and the copy still the file before the first.
    const CommandResult again = install();
    ASSERT_EQ(again.exitCode, 0) << again.output.toStdString();
    EXPECT_EQ(readFile(dotFile), installed);
    EXPECT_EQ(readFile(copy), dot.content ? dot.content : std::nullopt);

    const CommandResult removed = install({"--remove"});
    ASSERT_EQ(removed.exitCode, 0) << removed.output.toStdString();
    EXPECT_EQ(readFile(dotFile), dot.content);
    EXPECT_FALSE(QFile::exists(copy));
}

INSTANTIATE_TEST_SUITE_P(HostInstall, HostInstallXScreenSaverFile,
                         testing::Combine(testing::ValuesIn(kDotFiles), testing::ValuesIn(kHomes)),
                         [](const testing::TestParamInfo<std::tuple<DotFile, Home>>& param) {
                             return std::string(std::get<0>(param.param).name) + "_Home" + std::get<1>(param.param).name;
                         });

// The file as xscreensaver-settings writes it anew with our entry turned off
// and its long command broken into lines: --remove still finds it, and the
// rest stays.
TEST_F(HostInstall, RemoveFindsTheEntryAsXScreenSaverSettingsRewroteIt)
{
    setUpHome("Peter's Heim mit Leerzeichen");
    ASSERT_EQ(install().exitCode, 0);
    const QString folder = home + "/.local/share/pausenbrotvertauscher";
    const qsizetype cut = folder.indexOf(" Heim ");
    const QByteArray rewritten = kWrittenBySettings.left(kWrittenBySettings.indexOf("programs:"))
        + "programs:\t\t\t\t\t\t\t\t      \\\n"
          "-      \"Pausenbrotvertauscher\" \t'" + folder.left(cut + 5).replace("'", "'\"'\"'").toUtf8() + "\t\t      \\\n"
          "\t\t\t\t  " + folder.mid(cut + 6).toUtf8() + "/pausenbrotvertauscher'   \\\n"
          "\t\t\t\t  /s\t\t\t\t\t    \\n\\\n"
          "\t\t\t\tmaze --root\t\t\t\t    \\n\\\n"
          "\n\npointerHysteresis:  10\n";
    writeFile(dotFile, rewritten);
    ASSERT_EQ(install({"--remove"}).exitCode, 0);
    QByteArray expected = rewritten;
    expected.remove(expected.indexOf("-      \"Pausen"), expected.indexOf("\t\t\t\tmaze") - expected.indexOf("-      \"Pausen"));
    EXPECT_EQ(readFile(dotFile), expected);
}

// Whatever else the user set after the install stays at --remove.
TEST_F(HostInstall, RemoveKeepsWhatTheUserSetSinceInFileTheInstallMade)
{
    setUpHome("Heim");
    ASSERT_EQ(install().exitCode, 0);
    auto made = readFile(dotFile);
    ASSERT_TRUE(made);
    writeFile(dotFile, "timeout:\t0:01:00\n" + *made);
    ASSERT_EQ(install({"--remove"}).exitCode, 0);
    const auto left = readFile(dotFile);
    ASSERT_TRUE(left);
    EXPECT_TRUE(left->startsWith("timeout:\t0:01:00\n"));
    EXPECT_FALSE(left->contains("Pausenbrotvertauscher\""));
}

// XScreenSaver itself: the daemon reads the entry, and choosing the first
// saver starts the program with the window to draw in.
class HostInstallXScreenSaver : public HostInstall {
protected:
    void TearDown() override
    {
        if (daemon.state() != QProcess::NotRunning) {
            // It refuses -exit while it locks the screen; then a signal ends it.
            if (runCommand("xscreensaver-command", {"-exit"}, daemonEnv).exitCode != 0)
                daemon.terminate();
            if (!daemon.waitForFinished(kPatienceMs))
                daemon.kill();
            daemon.waitForFinished(5000);
        }
        for (qint64 pid : saverProcesses(false))
            ::kill(static_cast<pid_t>(pid), SIGKILL);
    }


    // Installs with this ~/.xscreensaver, starts the daemon as the user and
    // chooses the first saver, ours; returns once the program runs in its window.
    void chooseOurSaver(const QByteArray& content)
    {
        setUpHome("Peter's Heim");
        writeFile(dotFile, content);
        const CommandResult installed = install();
        ASSERT_EQ(installed.exitCode, 0) << installed.output.toStdString();
        if (::geteuid() == 0) {
            const CommandResult owned = runCommand("chown", {"-R", QStringLiteral("%1:%1").arg(kUnprivilegedId), home}, env);
            ASSERT_EQ(owned.exitCode, 0) << owned.output.toStdString();
        }

        daemonEnv = env;
        daemonEnv.remove("XDG_RUNTIME_DIR");
        daemon.setProcessEnvironment(daemonEnv);
        daemon.setWorkingDirectory(home);
        daemon.setProcessChannelMode(QProcess::MergedChannels);
        const QStringList command = asUser("xscreensaver", {"--no-splash", "--verbose"});
        daemon.start(command.first(), command.mid(1));
        ASSERT_TRUE(daemon.waitForStarted(kPatienceMs));

        // The daemon answers once it is up; the first in the list is ours.
        const QStringList select = asUser("xscreensaver-command", {"-select", "1"});
        ASSERT_TRUE(waitFor([&] { return runCommand(select.first(), select.mid(1), daemonEnv).exitCode == 0; }))
            << daemon.readAll().toStdString();
        const bool started = waitFor([&] { return !saverProcesses(true).isEmpty(); });
        daemon.waitForReadyRead(0);
        const QByteArray log = daemon.readAll();
        ASSERT_TRUE(started) << log.toStdString();
    }

    QProcess daemon;
    QProcessEnvironment daemonEnv;
};

TEST_F(HostInstallXScreenSaver, ChoosingTheFirstSaverStartsTheProgramInXScreenSaversWindow)
{
    ASSERT_NO_FATAL_FAILURE(chooseOurSaver(kWrittenBySettings));
}

// The whole round as a user sees it: XScreenSaver's black window shows the
// words, and a mouse move makes XScreenSaver end the program at once, which
// leaves every file of its folder as it was.
TEST_F(HostInstallXScreenSaver, ShowsWordsInItsWindowAndEndsOnAMouseMove)
{
    // Without the fade, the end is XScreenSaver's signal alone.
    ASSERT_NO_FATAL_FAILURE(chooseOurSaver(QByteArray(kWrittenBySettings).replace("fade:\t\tTrue", "fade:\t\tFalse")));
    ASSERT_TRUE(waitFor(showsAWordOnBlack)) << daemon.readAll().toStdString();
    const QString folder = QFileInfo(program).path();
    const auto files = [&] {
        QMap<QString, QByteArray> all;
        for (const QString& name : QDir(folder).entryList(QDir::Files))
            all.insert(name, readFile(folder + u'/' + name).value_or(QByteArray()));
        return all;
    };
    const QMap<QString, QByteArray> before = files();

    // XScreenSaver takes no notice of the pointer just after it blanks, and
    // reads raw pointer motion, which Xvfb makes of relative moves only: the
    // user moves the mouse until it unblanks.
    QByteArray log;
    int step = 40;
    ASSERT_TRUE(waitFor([&] {
        xdotool({"mousemove_relative", "--", QString::number(step), "30"});
        step = -step;
        daemon.waitForReadyRead(300);
        log += daemon.readAll();
        return log.contains("xscreensaver: ") && log.contains(": unblanking");
    })) << log.toStdString();
    // How soon it is gone is a figure of bench/host.sh; here a hang fails
    // after the tests' patience. XScreenSaver ends its helper with the
    // program and reports no status of the program: that each signal a host
    // sends ends it with status 0 is HostWindowTest's.
    ASSERT_TRUE(waitFor([&] { return saverProcesses(false).isEmpty(); })) << (log + daemon.readAll()).toStdString();
    EXPECT_EQ(files(), before);
}

// The saver entry for MATE's screen saver, the saver script
// for xsecurelock and the line that chooses it; --remove takes them back.
TEST_F(HostInstall, SaverEntryAndXsecurelockSaverScript)
{
    setUpHome("Peter's Heim");
    const QString folder = home + "/.local/share/pausenbrotvertauscher";
    const QString entryFile = home + "/.local/share/applications/screensavers/pausenbrotvertauscher.desktop";
    const QString script = folder + "/saver_pausenbrotvertauscher";
    const CommandResult installed = install();
    ASSERT_EQ(installed.exitCode, 0) << installed.output.toStdString();

    const CommandResult valid = runCommand("desktop-file-validate", {entryFile}, env);
    EXPECT_EQ(valid.exitCode, 0) << valid.output.toStdString();
    EXPECT_FALSE(valid.output.contains("error:") || valid.output.contains("warning:")) << valid.output.toStdString();
    const auto entry = readFile(entryFile);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entryValue(*entry, "Name"), "Pausenbrotvertauscher");
    EXPECT_EQ(entryValue(*entry, "Exec"), u'"' + program + "\" /s");
    EXPECT_EQ(entryValue(*entry, "TryExec"), program);
    EXPECT_EQ(entryValue(*entry, "Icon"), folder + "/pausenbrotvertauscher.svg");
    EXPECT_TRUE(entryValue(*entry, "Categories").split(u';').contains("Screensaver"));
    EXPECT_FALSE(entryValue(*entry, "Comment").isEmpty());

    // The script runs the program beside it with /s, keeping the window
    // that saver_multiplex names: seen through a stand-in program.
    const QFileInfo scriptInfo(script);
    EXPECT_TRUE(scriptInfo.isExecutable());
    const auto text = readFile(script);
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->startsWith("#!/bin/sh\n"));
    EXPECT_TRUE(text->contains("exec \"$here/pausenbrotvertauscher\" /s")) << text->toStdString();
    const QString elsewhere = root.path() + "/Woanders mit 'Quote'";
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    ASSERT_TRUE(QFile::copy(script, elsewhere + "/saver_pausenbrotvertauscher"));
    writeFile(elsewhere + "/pausenbrotvertauscher", "#!/bin/sh\nprintf '%s %s' \"$*\" \"$XSCREENSAVER_WINDOW\"\n");
    ::chmod(QFile::encodeName(elsewhere + "/pausenbrotvertauscher").constData(), 0755);
    QProcessEnvironment saverEnv = env;
    saverEnv.insert("XSCREENSAVER_WINDOW", "0x40000c");
    EXPECT_EQ(runCommand(elsewhere + "/saver_pausenbrotvertauscher", {}, saverEnv).output, "/s 0x40000c");

    // The line printed for xsecurelock names the script, quoted for the shell.
    QByteArray line;
    for (const QByteArray& l : installed.output.split('\n')) {
        if (l.contains("XSECURELOCK_SAVER="))
            line = l.mid(l.indexOf("XSECURELOCK_SAVER="));
    }
    ASSERT_TRUE(line.startsWith("XSECURELOCK_SAVER=") && line.endsWith(" xsecurelock")) << installed.output.toStdString();
    line.chop(QByteArray(" xsecurelock").size());
    const CommandResult named = runCommand("/bin/sh", {"-c", QString::fromUtf8(line) + " sh -c 'printf %s \"$XSECURELOCK_SAVER\"'"}, env);
    EXPECT_EQ(named.output, script.toUtf8());

    const CommandResult removed = install({"--remove"});
    ASSERT_EQ(removed.exitCode, 0) << removed.output.toStdString();
    EXPECT_FALSE(QFile::exists(entryFile));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(entryFile).path()));
    EXPECT_FALSE(QFile::exists(script));
}


// xsecurelock with the installed saver script: the words show while the
// screen is locked, and the unlock ends the program. The test's own
// authentication module stands in for the password prompt: it lets in
// whoever presses a key.
TEST_F(HostInstall, XsecurelockShowsTheWordsWhileLocked)
{
    setUpHome("Peter's Heim");
    ASSERT_EQ(install().exitCode, 0);
    const QString saver = home + "/.local/share/pausenbrotvertauscher/saver_pausenbrotvertauscher";
    const QString auth = root.path() + "/auth_test";
    const QString authRan = root.path() + "/auth-ran";
    writeFile(auth, "#!/bin/sh\ntouch '" + QFile::encodeName(authRan) + "'\nexit 0\n");
    ::chmod(QFile::encodeName(auth).constData(), 0755);

    QProcess locker;
    QProcessEnvironment lockerEnv = env;
    lockerEnv.insert("XSECURELOCK_SAVER", saver);
    lockerEnv.insert("XSECURELOCK_AUTH", auth);
    locker.setProcessEnvironment(lockerEnv);
    locker.setProcessChannelMode(QProcess::MergedChannels);
    locker.start("xsecurelock", {});
    ASSERT_TRUE(locker.waitForStarted(kPatienceMs));
    const auto savers = [&] { return saverProcesses(true); };
    const bool shown = waitFor([&] { return !savers().isEmpty() && showsAWordOnBlack(); });
    locker.waitForReadyRead(200);
    EXPECT_TRUE(shown) << "savers " << savers().size() << ", locker " << locker.state() << ": "
                       << locker.readAll().toStdString();

    xdotool({"key", "a"});
    EXPECT_TRUE(locker.waitForFinished(kPatienceMs)) << locker.readAll().toStdString();
    EXPECT_EQ(locker.exitCode(), 0);
    EXPECT_TRUE(QFile::exists(authRan));
    EXPECT_TRUE(waitFor([&] { return savers().isEmpty(); }));
    if (locker.state() != QProcess::NotRunning) {
        locker.kill();
        locker.waitForFinished();
    }
}

} // namespace
