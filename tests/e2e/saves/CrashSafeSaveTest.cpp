// Kills the program with SIGKILL at random moments around its saves and checks
// that every file is wholly its old content or wholly its new one, and that
// no file but the program's own is left behind after any kill, but a whole
// new file in the instant between its naming and its rename.
#include "Desktop.h"
#include "SettingsDialog.h"
#include "support/FolderChanges.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <atomic>
#include <functional>
#include <thread>

namespace {

// Kills for a case; PBV_KILLS_PER_CASE sets them all, as a sanitized build,
// several times slower, does.
// A run that ends before its kill lands counts for nothing, so a busy machine
// needs more attempts; each test tries until it has its kills.
int kills(int normally)
{
    const int fromEnvironment = qEnvironmentVariableIntValue("PBV_KILLS_PER_CASE");
    return fromEnvironment > 0 ? fromEnvironment : normally;
}

// 100,000 words, with the given line end.
QByteArray manyWords(const QByteArray& lineEnd)
{
    QByteArray bytes;
    for (int i = 0; i < 100000; ++i)
        bytes += "Zauderer" + QByteArray::number(i) + "-Bedenkentr\xe4ger" + lineEnd;
    return bytes;
}

// LF after the first two fifths of the words, CR LF after the rest: a list
// keeps its line ends, but OK evens mixed ones out to the most, CR LF.
QByteArray manyWordsMixedEnds()
{
    QByteArray bytes;
    for (int i = 0; i < 100000; ++i)
        bytes += "Zauderer" + QByteArray::number(i) + "-Bedenkentr\xe4ger" + (i < 40000 ? "\n" : "\r\n");
    return bytes;
}

// The names in the program directory, one string, so a failure shows them.
std::string entries(const ProgramRun& run)
{
    return QDir(run.dir())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)
        .join(u' ')
        .toStdString();
}


class CrashSafeSaveTest : public testing::Test {
protected:
    // A write lasts microseconds to milliseconds: too short a time to aim a
    // kill at on a busy machine, unless the flush to the disk takes longer.
    static void slowSyncIn(ProgramRun& run)
    {
        run.setEnvironment("LD_PRELOAD", PBV_SLOW_SYNC);
        run.setEnvironment("ASAN_OPTIONS", qEnvironmentVariable("ASAN_OPTIONS") + ":verify_asan_link_order=0");
    }

    // Runs the step that starts a save, with a kill at a random moment. Every
    // other kill aims at the write: it waits until the program has a file of
    // the directory open and strikes within the time a write takes; the rest
    // strike anywhere from the step's start up to `limitUs`. The first time,
    // with no kill, measures both times.
    void killDuring(ProgramRun& run, const std::function<void()>& step, const std::function<bool()>& saved)
    {
        QElapsedTimer clock;
        if (limitUs_ == 0 || !killing_) {
            const bool starts = !run.running();
            clock.start();
            if (starts)
                step();
            std::atomic<bool> done = false;
            std::thread watcher([&, pid = run.pid()] {
                qint64 first = -1, last = -1;
                while (!done) {
                    if (pid > 0 && writingInto(pid, run.dir())) {
                        last = clock.nsecsElapsed() / 1000;
                        first = first < 0 ? last : first;
                    }
                    std::this_thread::yield();
                }
                if (first >= 0)
                    writeUs_ = std::max(writeUs_, last - first + 1000);
            });
            if (!starts)
                step();
            const bool ok = waitFor(saved);
            done = true;
            watcher.join();
            ASSERT_TRUE(ok);
            if (limitUs_ == 0)
                limitUs_ = clock.nsecsElapsed() / 1000 * 3 / 2;
            if (run.running() && run.kill()) {
                ASSERT_TRUE(run.waitForEnd());
            }
            return;
        }
        // Once the kills are in, only those aimed at a write are still wanted.
        const bool aim = kills_ >= wantedKills_ || attempts_++ % 2 == 0;
        const qint64 delayUs = qint64(QRandomGenerator::global()->bounded(quint64(aim ? writeUs_ : limitUs_) + 1));
        bool midWrite = false;
        bool sent = false;
        clock.start();
        // A step that starts the program returns once it runs; only then is
        // there a process to kill.
        const bool starts = !run.running();
        if (starts)
            step();
        const qint64 pid = run.pid();
        ASSERT_GT(pid, 0);
        // The sleep is the random moment itself, not a wait for a state.
        std::thread killer([&] {
            if (aim) {
                testsupport::waitOnFolders(pid_t(pid), {run.dir()}, IN_OPEN | IN_CREATE | IN_MODIFY,
                                           int(std::max<qint64>(0, limitUs_ * 4 / 1000 - clock.elapsed())),
                                           [&] { return writingInto(pid, run.dir()); });
                QThread::usleep(ulong(delayUs));
            } else {
                QThread::usleep(ulong(std::max<qint64>(0, delayUs - clock.nsecsElapsed() / 1000)));
            }
            midWrite = writingInto(pid, run.dir());
            sent = ::kill(pid_t(pid), SIGKILL) == 0;
        });
        if (!starts)
            step();
        killer.join();
        ASSERT_TRUE(run.waitForEnd());
        if (sent && run.exitStatus() == QProcess::CrashExit) {
            ++kills_;
            midWrites_ += midWrite ? 1 : 0;
        }
    }

    void TearDown() override
    {
        std::printf("%d kills, %d of them while a file of the program directory was open, %d between a whole "
                    "file's naming and its rename\n",
                    kills_, midWrites_, wholeLeftovers_);
    }

    // The entries, but for a hidden file that holds one of the complete new
    // contents: only a kill in the instant between a whole file's naming and
    // its rename over the target leaves one, and the next save removes it.
    std::string entriesBesideWholeCopies(const ProgramRun& run, const QList<QByteArray>& complete)
    {
        QStringList names;
        for (const QString& name :
             QDir(run.dir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
            if (name.startsWith(u'.') && complete.contains(run.read(name)))
                ++wholeLeftovers_;
            else
                names.append(name);
        }
        return names.join(u' ').toStdString();
    }

    // Runs the rounds until the kills are in, a quarter of them (at least one)
    // while a file was written, then one round more without a kill. A round
    // whose kill missed counts for nothing; a bounded number of them may.
    void killRounds(int wanted, const std::function<void()>& round)
    {
        wantedKills_ = wanted;
        const int wantedMidWrites = (wanted + 3) / 4;
        for (int attempt = 0; (kills_ < wanted || midWrites_ < wantedMidWrites) && attempt < 10 * wanted + 40
                              && !HasFatalFailure();
             ++attempt)
            round();
        EXPECT_GE(kills_, wanted);
        EXPECT_GE(midWrites_, wantedMidWrites) << "too few kills came while a file was written";
        killing_ = false;
        if (!HasFatalFailure())
            round();
    }

    int kills_ = 0;
    int midWrites_ = 0;
    int attempts_ = 0;
    int wantedKills_ = 0;
    int wholeLeftovers_ = 0;
    qint64 limitUs_ = 0;
    qint64 writeUs_ = 1000;
    bool killing_ = true;
};

TEST_F(CrashSafeSaveTest, OkWithAHundredThousandWords)
{
    ProgramRun run;
    slowSyncIn(run);
    const QByteArray oldSource = manyWordsMixedEnds();
    const QByteArray newSource = manyWords("\r\n");
    const QByteArray path = run.file("worte.pdq").toUtf8();
    const QByteArray oldSettings = "0\n16777215\n18\nDejaVu Sans\n" + path + "\n0\n0\n1\nalt\n";
    const QByteArray newSettings = "0\r\n16777215\r\n18\r\nDejaVu Sans\r\n" + path + "\r\n0\r\n0\r\n1\r\n";
    const std::string files = "paus42.cfg pausenbrotvertauscher worte.pdq";

    killRounds(kills(25), [&] {
        run.write("worte.pdq", oldSource);
        run.write("paus42.cfg", oldSettings);
        run.start({"/c"});
        const unsigned long dialog = SettingsDialog::waitForControls(run);
        ASSERT_NE(dialog, 0UL) << run.endReport();
        // Pressed beforehand, OK acts on the release.
        const QPoint ok = windowOrigin(dialog) + SettingsDialog::Ok;
        xdotool({"mousemove", QString::number(ok.x()), QString::number(ok.y())});
        xdotool({"mousedown", "1"});
        killDuring(run, [] { xdotool({"mouseup", "1"}); }, [&] { return !run.running(); });
        const QByteArray source = run.read("worte.pdq");
        const QByteArray settings = run.read("paus42.cfg");
        ASSERT_TRUE(source == oldSource || source == newSource) << "words of " << source.size() << " bytes";
        ASSERT_TRUE(settings == oldSettings || settings == newSettings) << settings.toStdString();
        ASSERT_TRUE(settings == oldSettings || source == newSource) << "the settings were written before the words";
        ASSERT_EQ(entriesBesideWholeCopies(run, {newSource, newSettings}), files);
    });
    EXPECT_EQ(entries(run), files);
}

TEST_F(CrashSafeSaveTest, SaveAsWithAHundredThousandWords)
{
    ProgramRun run;
    slowSyncIn(run);
    const QByteArray source = manyWords("\r\n");
    run.write("worte.pdq", source);
    run.write("paus42.cfg", "0\r\n16777215\r\n18\r\nDejaVu Sans\r\n" + run.file("worte.pdq").toUtf8() + "\r\n0\r\n0\r\n1\r\n");
    const auto before = run.snapshot();

    killRounds(kills(25), [&] {
        run.start({"/c"});
        const unsigned long dialog = SettingsDialog::waitForControls(run);
        ASSERT_NE(dialog, 0UL) << run.endReport();
        SettingsDialog::click(dialog, SettingsDialog::SaveAs);
        ASSERT_TRUE(SettingsDialog::chooseFile(SettingsDialog::SaveTitle, run.file("kopie.pdq"), false));
        killDuring(run, [] { xdotool({"key", "Return"}); }, [&] { return QFile::exists(run.file("kopie.pdq")); });
        ASSERT_TRUE(!QFile::exists(run.file("kopie.pdq")) || run.read("kopie.pdq") == source);
        QFile::remove(run.file("kopie.pdq"));
        ASSERT_EQ(run.snapshot(), before);
        ASSERT_EQ(entries(run), QStringList(before.keys()).join(u' ').toStdString());
    });
    EXPECT_EQ(entries(run), QStringList(before.keys()).join(u' ').toStdString());
}

TEST_F(CrashSafeSaveTest, DefaultSourceAtFirstStart)
{
    ProgramRun run;
    slowSyncIn(run);
    const QByteArray builtIn = builtInSourceBytes();
    ASSERT_FALSE(builtIn.isEmpty());

    killRounds(kills(160), [&] {
        killDuring(run, [&] { run.start({"/s"}); }, [&] { return QFile::exists(run.file("standard.pdq")); });
        ASSERT_TRUE(!QFile::exists(run.file("standard.pdq")) || run.read("standard.pdq") == builtIn);
        QFile::remove(run.file("standard.pdq"));
        ASSERT_EQ(entries(run), "pausenbrotvertauscher");
    });
    EXPECT_EQ(entries(run), "pausenbrotvertauscher");
}

} // namespace
