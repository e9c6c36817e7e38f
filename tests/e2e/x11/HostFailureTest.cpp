#include "Desktop.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/stat.h>
#include <unistd.h>

// XScreenSaver runs the program from a folder that the user may not write and
// that holds no word list: the program cannot make "standard.pdq". In the
// host's window it shows the built-in words all the same, says why on
// standard error, opens nothing on the desktop, and ends when the host ends
// it, activation after activation.
namespace {

// Windows of the program that are straight on the desktop and shown: none
// belongs there while a host runs it in its window.
QStringList ourWindowsOnTheDesktop()
{
    QStringList found;
    const QString children = QString::fromUtf8(onDisplay("xwininfo", {"-root", "-children"}));
    static const QRegularExpression line(QStringLiteral("^\\s*(0x[0-9a-f]+) (.*)$"), QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(children); it.hasNext();) {
        const auto match = it.next();
        if (match.captured(2).contains(QStringLiteral("ausenbrotvertauscher")) || match.captured(2).contains("TfrmRozudav")) {
            if (isViewable(match.captured(1).toULong(nullptr, 16)))
                found.append(match.captured(0).trimmed());
        }
    }
    return found;
}

class HostFailureTest : public testing::Test {
protected:
    void SetUp() override
    {
        XServer::require(Monitors::One);
        ::chmod(QFile::encodeName(root.path()).constData(), 0755);
        folder = root.path() + "/programm";
        program = folder + "/pausenbrotvertauscher";
        home = root.path() + "/heim";
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(QDir().mkpath(home));
        ASSERT_TRUE(QFile::copy(PBV_PROGRAM, program));
        ::chmod(QFile::encodeName(program).constData(), 0755);
        ::chmod(QFile::encodeName(folder).constData(), 0555);
        QFile dotFile(home + "/.xscreensaver");
        ASSERT_TRUE(dotFile.open(QIODevice::WriteOnly));
        dotFile.write("mode:\t\tone\nselected:\t0\nfade:\t\tFalse\nlock:\t\tFalse\ntimeout:\t1:00:00\n"
                      "programs:\t\\\n\t\"Pausenbrotvertauscher\" " + QFile::encodeName(program) + " /s \\n\\\n"
                      "\t\tmaze --root \\n\n");
        dotFile.close();
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(QFile::encodeName(home).constData(), kUnprivilegedId, kUnprivilegedId), 0);
        }
        // A program folder that is not the user's sends the files to the
        // user's data folder: one below a regular file cannot be made.
        QFile notAFolder(home + "/kein-ordner");
        ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
        notAFolder.close();
        dataFolder = notAFolder.fileName() + "/pausenbrotvertauscher";
        env.insert("XDG_DATA_HOME", notAFolder.fileName());
        env.insert("HOME", home);
        env.insert("DISPLAY", XServer::instance().display());
        env.remove("XDG_RUNTIME_DIR");
        env.remove("QT_QPA_PLATFORM");
    }

    void TearDown() override
    {
        if (daemon.state() != QProcess::NotRunning) {
            const QStringList quit = asUser("xscreensaver-command", {"-exit"});
            if (runCommand(quit.first(), quit.mid(1), env).exitCode != 0)
                daemon.terminate();
            if (!daemon.waitForFinished(kPatienceMs))
                daemon.kill();
            daemon.waitForFinished(5000);
        }
        for (qint64 pid : savers())
            ::kill(pid_t(pid), SIGKILL);
        ::chmod(QFile::encodeName(folder).constData(), 0755);
    }

    // The processes that run the program with /s.
    QList<qint64> savers() const
    {
        const QByteArray wanted = QFile::encodeName(program) + '\0' + "/s" + '\0';
        return processesWhere([&](const ProcessEntry& p) { return p.read("cmdline") == wanted; });
    }

    bool command(const QStringList& arguments)
    {
        const QStringList line = asUser("xscreensaver-command", arguments);
        return runCommand(line.first(), line.mid(1), env).exitCode == 0;
    }

    QByteArray log()
    {
        daemon.waitForReadyRead(0);
        output += daemon.readAll();
        return output;
    }

    QTemporaryDir root;
    QString folder, program, home, dataFolder;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QProcess daemon;
    QByteArray output;
};

TEST_F(HostFailureTest, UnderXScreenSaverAFolderTheUserMayNotWriteShowsTheWordsAndOpensNothing)
{
    daemon.setProcessEnvironment(env);
    daemon.setWorkingDirectory(home);
    daemon.setProcessChannelMode(QProcess::MergedChannels);
    const QStringList start = asUser("xscreensaver", {"--no-splash", "--verbose"});
    daemon.start(start.first(), start.mid(1));
    ASSERT_TRUE(daemon.waitForStarted(kPatienceMs));

    for (int activation = 1; activation <= 3; ++activation) {
        SCOPED_TRACE(activation);
        ASSERT_TRUE(waitFor([&] { return command({"-select", "1"}); })) << log().toStdString();
        ASSERT_TRUE(waitFor([&] { return !savers().isEmpty(); })) << log().toStdString();
        EXPECT_TRUE(waitFor(showsAWordOnBlack)) << log().toStdString();
        EXPECT_EQ(findWindow(kMessageBoxTitle), 0UL) << "an error box on the desktop";
        EXPECT_EQ(ourWindowsOnTheDesktop(), QStringList());
        ASSERT_TRUE(command({"-deactivate"})) << log().toStdString();
        EXPECT_TRUE(waitFor([&] { return savers().isEmpty(); })) << savers().size() << " left: " << log().toStdString();
    }
    EXPECT_TRUE(savers().isEmpty());

    // Each start said once why it could not make the word list, in one line.
    const QByteArray line = "pausenbrotvertauscher: Datei " + QFile::encodeName(dataFolder)
                            + "/standard.pdq kann nicht erstellt werden.\n";
    EXPECT_EQ(log().count(line), 3) << log().toStdString();
}

} // namespace
