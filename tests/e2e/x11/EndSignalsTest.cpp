#include "Desktop.h"
#include "SettingsDialog.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>

// A host, a locker or the user ends the program with SIGTERM, SIGINT or
// SIGHUP: in every mode, also while an error box waits for an answer, it
// ends at once with status 0 and writes nothing.
namespace {

enum class Mode { HostWindow, Show, Settings };
// After a failure: no folder takes the files, neither the program's nor
// the user's, so the start cannot make "standard.pdq". On its own the program says
// so in an error box, which is up when the signal comes; in a host's window
// it says so on standard error and shows the built-in words.
enum class State { Normal, AfterAFailure };
using Param = std::tuple<int, Mode, State>;

void PrintTo(Mode mode, std::ostream* out)
{
    *out << (mode == Mode::HostWindow ? "HostWindow" : mode == Mode::Show ? "Show" : "Settings");
}

void PrintTo(State state, std::ostream* out)
{
    *out << (state == State::Normal ? "Normal" : "ErrorBox");
}

std::string signalName(int signal)
{
    return signal == SIGTERM ? "SIGTERM" : signal == SIGINT ? "SIGINT" : "SIGHUP";
}

std::string caseName(const testing::TestParamInfo<Param>& info)
{
    const auto& [signal, mode, state] = info.param;
    const char* modes[] = {"HostWindow", "Show", "Settings"};
    return signalName(signal) + '_' + modes[int(mode)] + (state == State::Normal ? "_Normal" : "_ErrorBox");
}

class EndSignalsTest : public testing::TestWithParam<Param> {
protected:
    void SetUp() override { XServer::require(Monitors::One); }

    ProgramRun run;
    QString userFolder;
};

TEST_P(EndSignalsTest, EndsAtOnceWithStatusZeroAndWritesNothing)
{
    const auto& [signal, mode, state] = GetParam();
    if (state == State::Normal) {
        // Settings and word list as a user has them: nothing for a start to write.
        run.write("paus42.cfg", "0\r\n16777215\r\n28\r\nDejaVu Sans\r\n" + run.file("worte.pdq").toUtf8()
                                    + "\r\n0\r\n0\r\n1\r\n");
        run.write("worte.pdq", "Abschiedswinker\r\nBeipackzettelleser\r\n");
    } else {
        userFolder = run.withoutAnyFolderToWrite();
    }
    const auto files = run.snapshot();

    std::unique_ptr<HostWindow> pane;
    if (mode == Mode::HostWindow) {
        pane = std::make_unique<HostWindow>("signalvorschau");
        ASSERT_FALSE(pane->id().isEmpty());
        run.setEnvironment("XSCREENSAVER_WINDOW", pane->id());
    }
    xdotool({"mousemove", "640", "512"});
    run.start({mode == Mode::Settings ? "/c" : "/s"});

    // Wait for the state the signal is to meet.
    bool reached = false;
    if (mode == Mode::HostWindow)
        reached = waitFor([&] { return !run.running() || showsAWord(screenshot(), pane->inside()); });
    else if (state == State::AfterAFailure)
        reached = waitFor([&] { return !run.running() || findWindow(kMessageBoxTitle) != 0; });
    else if (mode == Mode::Show)
        reached = waitFor([&] { return !run.running() || showIsUp(); });
    else
        reached = SettingsDialog::waitForControls(run) != 0;
    ASSERT_TRUE(reached && run.running()) << run.endReport();
    if (mode == Mode::HostWindow) {
        EXPECT_EQ(findWindow(kMessageBoxTitle), 0UL) << "a box on the desktop beside the host's window";
    }

    QElapsedTimer since;
    since.start();
    ::kill(pid_t(run.pid()), signal);
    ASSERT_TRUE(run.waitForEnd()) << run.endReport();
    RecordProperty("end_ms", int(since.elapsed()));
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << run.endReport();
    EXPECT_EQ(run.exitCode(), 0) << run.endReport();
    EXPECT_EQ(run.snapshot(), files);
    if (mode == Mode::HostWindow && state == State::AfterAFailure) {
        const std::string report = run.endReport();
        const std::string line = "pausenbrotvertauscher: Datei " + (userFolder + "standard.pdq").toStdString()
                                 + " kann nicht erstellt werden.\n";
        EXPECT_NE(report.find(line), std::string::npos) << report;
    }
}

INSTANTIATE_TEST_SUITE_P(, EndSignalsTest,
                         testing::Combine(testing::Values(SIGTERM, SIGINT, SIGHUP),
                                          testing::Values(Mode::HostWindow, Mode::Show, Mode::Settings),
                                          testing::Values(State::Normal, State::AfterAFailure)),
                         caseName);

// The phases before the show: from the first moment the program's own code
// runs, and while a list loads that takes its time (a huge one, a slow disk),
// a signal ends it at once, with status 0 and nothing written.
enum class Phase { AtTheStart, LoadingAList };
using PhaseParam = std::tuple<int, Phase>;

void PrintTo(Phase phase, std::ostream* out)
{
    *out << (phase == Phase::AtTheStart ? "AtTheStart" : "LoadingAList");
}

// Whether the process catches that signal by now, as /proc tells.
bool catches(qint64 pid, int signal)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1;
    }
    return false;
}

std::string phaseCaseName(const testing::TestParamInfo<PhaseParam>& row)
{
    const auto& [signal, phase] = row.param;
    return signalName(signal) + (phase == Phase::AtTheStart ? "_AtTheStart" : "_LoadingAList");
}

class EndSignalsPhaseTest : public testing::TestWithParam<PhaseParam> {
protected:
    void SetUp() override { XServer::require(Monitors::One); }
    ProgramRun run;
};

TEST_P(EndSignalsPhaseTest, EndsAtOnceWithStatusZeroAndWritesNothing)
{
    // Plain copies: a lambda may not take a structured binding everywhere (clang 14).
    const int signal = std::get<0>(GetParam());
    const Phase phase = std::get<1>(GetParam());
    run.write("paus42.cfg", "0\r\n16777215\r\n28\r\nDejaVu Sans\r\n" + run.file("stockt.pdq").toUtf8()
                                + "\r\n0\r\n0\r\n1\r\n");
    run.write("stockt.pdq", "Abschiedswinker\r\nBeipackzettelleser\r\n");
    const auto files = run.snapshot();
    QTemporaryDir markDir;
    const QString mark = markDir.filePath("stockt");
    if (phase == Phase::LoadingAList) {
        // The list's read never returns: only an end that does not wait for the load can come.
        run.setEnvironment("LD_PRELOAD", PBV_STALLED_READ);
        run.setEnvironment("ASAN_OPTIONS", qEnvironmentVariable("ASAN_OPTIONS") + ":verify_asan_link_order=0");
        run.setEnvironment("PBV_STALL_SUFFIX", "/stockt.pdq");
        run.setEnvironment("PBV_STALL_MARK", mark);
    }
    run.start({"/s"});
    const bool reached = phase == Phase::AtTheStart
                             ? waitFor([&] { return !run.running() || catches(run.pid(), signal); })
                             : waitFor([&] { return !run.running() || QFile::exists(mark); });
    ASSERT_TRUE(reached) << run.endReport();
    ASSERT_TRUE(run.running()) << run.endReport();
    if (phase == Phase::LoadingAList) {
        EXPECT_FALSE(showIsUp());
    }

    ::kill(pid_t(run.pid()), signal);
    ASSERT_TRUE(run.waitForEnd()) << run.endReport();
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << run.endReport();
    EXPECT_EQ(run.exitCode(), 0) << run.endReport();
    EXPECT_EQ(run.snapshot(), files);
}

INSTANTIATE_TEST_SUITE_P(, EndSignalsPhaseTest,
                         testing::Combine(testing::Values(SIGTERM, SIGINT, SIGHUP),
                                          testing::Values(Phase::AtTheStart, Phase::LoadingAList)),
                         phaseCaseName);

// After the error boxes of a start that could not make its word list, the
// full-screen show that follows still ends as it should: on a key, and on a
// move of the pointer.
enum class WayOut { Key, Pointer };

void PrintTo(WayOut way, std::ostream* out)
{
    *out << (way == WayOut::Key ? "Key" : "Pointer");
}

class ShowAfterErrorBoxTest : public testing::TestWithParam<WayOut> {
protected:
    void SetUp() override { XServer::require(Monitors::One); }
    ProgramRun run;
};

TEST_P(ShowAfterErrorBoxTest, StillEndsOnTheWayOut)
{
    run.withoutAnyFolderToWrite();
    xdotool({"mousemove", "640", "512"});
    run.start({"/s"});
    // Answered with Enter, as a user at the keyboard does: the pointer stays.
    for (int box = 0; box < 2; ++box) {
        unsigned long window = 0;
        ASSERT_TRUE(waitFor([&] { return !run.running() || (window = findWindow(kMessageBoxTitle)) != 0; }))
            << run.endReport();
        ASSERT_NE(window, 0UL) << run.endReport();
        xdotool({"windowfocus", "--sync", QString::number(window)});
        xdotool({"key", "Return"});
        ASSERT_TRUE(waitFor([&] { return findWindow(kMessageBoxTitle) != window; }));
    }
    // The words themselves may not show: the settings font never came, and
    // the design font is in the window text's colour. The keyboard is the show's.
    const auto showHasTheFocus = [] {
        const unsigned long focus = QString::fromLatin1(xdotool({"getwindowfocus"})).trimmed().toULong();
        return windowsOfClass(QStringLiteral("TfrmRozudav")).contains(focus);
    };
    ASSERT_TRUE(waitFor([&] { return !run.running() || (showIsUp() && showHasTheFocus()); })) << run.endReport();
    ASSERT_TRUE(run.running()) << run.endReport();
    if (GetParam() == WayOut::Key)
        xdotool({"key", "a"});
    else
        xdotool({"mousemove", "700", "560"});
    ASSERT_TRUE(run.waitForEnd()) << run.endReport();
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(, ShowAfterErrorBoxTest, testing::Values(WayOut::Key, WayOut::Pointer),
                         [](const testing::TestParamInfo<WayOut>& row) {
                             return std::string(row.param == WayOut::Key ? "Key" : "Pointer");
                         });

} // namespace
