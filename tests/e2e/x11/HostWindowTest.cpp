#include "Desktop.h"
#include "support/CaseName.h"

#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>

// The show inside a window that another program made for it and names in
// XSCREENSAVER_WINDOW, as screen saver daemons and the preview panes of their
// settings do: the host owns the screen and the input, and ends the show.
namespace {

using testsupport::PrintTo;

// Where the two differ outside the place: empty where nothing changed there.
QRect changedOutside(const QImage& before, const QImage& after, QRect place)
{
    QRect changed;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (!place.contains(x, y) && before.pixel(x, y) != after.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    return changed;
}

class HostWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        XServer::require(Monitors::One);
        // Settings and word list as a user has them: nothing for the show to write.
        run.write("paus42.cfg", "0\r\n16777215\r\n28\r\nDejaVu Sans\r\n" + run.file("worte.pdq").toUtf8()
                                    + "\r\n0\r\n0\r\n1\r\n");
        run.write("worte.pdq", "Abschiedswinker\r\nBeipackzettelleser\r\n");
        files = run.snapshot();
    }

    void startIn(const QString& window)
    {
        run.setEnvironment("XSCREENSAVER_WINDOW", window);
        run.start({"/s"});
    }

    // Starts the show in the host's window and waits for its first word there.
    void startShowIn(const HostWindow& host)
    {
        ASSERT_FALSE(host.id().isEmpty()) << "the host's window never came";
        startIn(host.id());
        ASSERT_TRUE(waitFor([&] { return !run.running() || showsAWord(screenshot(), host.inside()); }))
            << run.endReport();
        ASSERT_TRUE(run.running()) << run.endReport();
    }

    // Ends the show as the host does, and sees it end as a saver should: of
    // itself, with status 0 and every file as it was. How soon is a figure of
    // bench/host.sh; here a hang fails after the tests' patience.
    void endAndExpectCleanEnd(const std::function<void()>& end)
    {
        QElapsedTimer since;
        since.start();
        end();
        ASSERT_TRUE(run.waitForEnd()) << run.endReport();
        RecordProperty("end_ms", int(since.elapsed()));
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << run.endReport();
        EXPECT_EQ(run.exitCode(), 0) << run.endReport();
        EXPECT_EQ(run.snapshot(), files);
    }

    void signal(int number) { ::kill(pid_t(run.pid()), number); }

    ProgramRun run;
    QMap<QString, QByteArray> files;
};

TEST_F(HostWindowTest, PreviewShowsWordsInsideTheWindowOnlyAndIgnoresTheMouse)
{
    HostWindow host("vorschau");
    ASSERT_FALSE(host.id().isEmpty());
    const QRect inside = host.inside();
    ASSERT_EQ(inside.size(), kHostPlace.size());
    const QImage before = screenshot();
    ASSERT_NO_FATAL_FAILURE(startShowIn(host));
    const QRect changed = changedOutside(before, screenshot(), inside); // no window of its own, no covers
    EXPECT_TRUE(changed.isEmpty()) << inside.x() << ',' << inside.y() << " / " << changed.x() << ',' << changed.y() << ' ' << changed.width() << 'x'
                                   << changed.height();

    for (int move = 0; move < 20; ++move)
        xdotool({"mousemove", QString::number(inside.x() + 10 + move * 9), QString::number(inside.y() + 10 + move * 6)});
    xdotool({"key", "a"});
    EXPECT_TRUE(waitForNextWord(run)) << run.endReport(); // the next tick saw the moves
    EXPECT_TRUE(showsAWord(screenshot(), inside));
    endAndExpectCleanEnd([&] { signal(SIGTERM); });
}

TEST_F(HostWindowTest, EndsWhenTheHostDestroysItsWindow)
{
    HostWindow host("vorschau");
    ASSERT_NO_FATAL_FAILURE(startShowIn(host));
    endAndExpectCleanEnd([&] { host.close(); });
}

TEST_F(HostWindowTest, EndsCleanlyOnEachSignalAHostSends)
{
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(number));
        HostWindow host("vorschau");
        ASSERT_NO_FATAL_FAILURE(startShowIn(host));
        endAndExpectCleanEnd([&] { signal(number); });
    }
}

// A preview and the full-screen show at once, and the settings beside them:
// the host's show holds no single-instance lock.
TEST_F(HostWindowTest, RunsBesideTheShowAndTheSettings)
{
    HostWindow host("vorschau");
    ASSERT_NO_FATAL_FAILURE(startShowIn(host));
    ProgramRun settings;
    settings.start({"/c"});
    EXPECT_TRUE(waitFor([] { return findWindow(QStringLiteral("Pausenbrotvertauscher - Einstellungen")) != 0; }))
        << settings.endReport();
    EXPECT_TRUE(run.running());
    settings.kill();
    endAndExpectCleanEnd([&] { signal(SIGTERM); });
}

// The ways a host names its window: XScreenSaver's daemon in the
// environment, its settings' preview pane on the command line after the
// saver's own ("COMMAND --window-id 0x…"), and other hosts as its savers
// take them. Each shows the words inside the pane.
struct NamingCase {
    const char* name;
    QStringList arguments; // "ID" and "DEC" stand for the window's id in hex and in decimal
    bool inEnvironment;
};

class HostNamingTest : public HostWindowTest, public testing::WithParamInterface<NamingCase> {};

TEST_P(HostNamingTest, ShowsTheWordsInThePane)
{
    HostWindow host("vorschau");
    ASSERT_FALSE(host.id().isEmpty());
    QStringList arguments;
    for (const QString& argument : GetParam().arguments)
        arguments.append(argument == u"ID"    ? host.id()
                         : argument == u"DEC" ? QString::number(host.id().toULong(nullptr, 16))
                                              : argument);
    if (GetParam().inEnvironment)
        run.setEnvironment("XSCREENSAVER_WINDOW", host.id());
    const QImage before = screenshot();
    run.start(arguments);
    ASSERT_TRUE(waitFor([&] { return !run.running() || showsAWord(screenshot(), host.inside()); }))
        << run.endReport();
    ASSERT_TRUE(run.running()) << run.endReport();
    EXPECT_TRUE(changedOutside(before, screenshot(), host.inside()).isEmpty()) << "a window of its own";
    endAndExpectCleanEnd([&] { signal(SIGTERM); });
}

INSTANTIATE_TEST_SUITE_P(
    , HostNamingTest,
    testing::Values(NamingCase{"Environment", {"/s"}, true},
                    NamingCase{"SettingsPreview", {"/s", "--window-id", "ID"}, false},
                    NamingCase{"WindowIdAlone", {"--window-id", "ID"}, false},
                    NamingCase{"OneDashDecimal", {"-window-id", "DEC"}, false},
                    NamingCase{"RootInHost", {"--root"}, true}),
    CaseName());

// Settings that cannot be read: the one line names the file, and the show
// goes on with the built-in words, having no list named to read.
TEST_F(HostWindowTest, UnreadableSettingsAreNamedOnce)
{
    QFile::setPermissions(run.file("paus42.cfg"), {});
    files = run.snapshot();
    run.setUnprivileged(true);
    HostWindow host("vorschau");
    ASSERT_NO_FATAL_FAILURE(startShowIn(host));
    endAndExpectCleanEnd([&] { signal(SIGTERM); });
    const QString report = QString::fromLocal8Bit(run.errorOutput());
    const QString line = "pausenbrotvertauscher: Datei " + run.file("paus42.cfg") + " kann nicht geöffnet werden.\n";
    EXPECT_EQ(report.count(line), 1) << qPrintable(report);
    EXPECT_EQ(report.count("pausenbrotvertauscher: "), 1) << qPrintable(report);
}

// How high the lit pixels in the place reach: a word's height, where one shows.
int wordHeight(const QImage& image, QRect place)
{
    int top = place.bottom() + 1;
    int bottom = place.top() - 1;
    for (int y = place.top(); y <= place.bottom(); ++y) {
        for (int x = place.left(); x <= place.right(); ++x) {
            if (qGray(image.pixel(x, y)) > 160) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return std::max(0, bottom - top + 1);
}

// A preview pane that grows: the words grow with it, as high as in a pane
// that had its new size from the start, though the small pane had shrunk them.
TEST_F(HostWindowTest, WordsFollowAPreviewPaneThatGrows)
{
    run.write("worte.pdq", "Beipackzettelleser\r\n"); // too wide for 200 pixels at 28 points
    files = run.snapshot();
    const QRect large{100, 100, 600, 450};
    const auto heightOfAWord = [&](const HostWindow& host) {
        QImage shot;
        const bool shown = waitFor([&] {
            shot = screenshot();
            return !run.running() || showsAWord(shot, host.inside());
        });
        return shown && run.running() ? wordHeight(shot, host.inside()) : 0;
    };

    int expected = 0;
    {
        HostWindow reference("gross", large);
        startIn(reference.id());
        expected = heightOfAWord(reference);
        ASSERT_GT(expected, 0) << run.endReport();
        ::kill(pid_t(run.pid()), SIGTERM);
        ASSERT_TRUE(run.waitForEnd()) << run.endReport();
    }

    HostWindow host("vorschau");
    startIn(host.id());
    const int small = heightOfAWord(host);
    ASSERT_GT(small, 0) << run.endReport();
    EXPECT_LT(small, expected - 4);
    xdotool({"windowsize", host.id(), QString::number(large.width()), QString::number(large.height())});
    ASSERT_TRUE(waitFor([&] { return host.inside().size() == large.size(); }));
    int grown = 0;
    EXPECT_TRUE(waitFor([&] {
        grown = heightOfAWord(host);
        return !run.running() || std::abs(grown - expected) <= 1;
    })) << "words " << grown << " pixels high, in a pane of that size from the start " << expected;

    endAndExpectCleanEnd([&] { signal(SIGTERM); });
}

// A window inside a host's window is no business of a window manager: it
// asks for no state (above the others, full screen), which a host that
// watches the root window would take for a request about its own window.
TEST_F(HostWindowTest, AsksNoWindowManagerForAState)
{
    HostWindow host("vorschau");
    QProcess watch;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", XServer::instance().display());
    watch.setProcessEnvironment(environment);
    watch.start("xev", {"-root", "-event", "structure", "-event", "property"});
    QByteArray seen;
    // A property set on the root marks a point in what the watch has seen.
    const auto mark = [&](const QString& name) {
        return waitFor([&] {
            onDisplay("xprop", {"-root", "-f", name, "8s", "-set", name, "1"});
            watch.waitForReadyRead(200);
            seen += watch.readAll();
            return seen.contains(name.toLatin1());
        });
    };
    ASSERT_TRUE(mark("PBV_ANFANG")) << seen.toStdString();
    ASSERT_NO_FATAL_FAILURE(startShowIn(host));
    endAndExpectCleanEnd([&] { signal(SIGTERM); });
    ASSERT_TRUE(mark("PBV_ENDE")) << seen.toStdString();
    EXPECT_FALSE(seen.contains("_NET_WM_STATE")) << seen.toStdString();
    watch.kill();
    watch.waitForFinished(kPatienceMs);
}

// A value that names no window on the display gets the show of its own, a
// line on standard error, and ends as that show does.
struct BadWindowCase {
    std::string name;
    QString value; // "closed": a window that existed and is gone; "input-only": one that cannot be drawn in
};

// A window that takes input but cannot be drawn in, made by the tests' own
// helper; it goes when its helper's input closes.
class InputOnlyWindow {
public:
    InputOnlyWindow()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", XServer::instance().display());
        process_.setProcessEnvironment(environment);
        process_.start(PBV_INPUT_ONLY_WINDOW, {});
        if (process_.waitForReadyRead(kPatienceMs))
            id_ = QString::fromLatin1(process_.readLine().trimmed());
    }
    ~InputOnlyWindow()
    {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(kPatienceMs))
            process_.kill();
    }
    QString id() const { return id_; }

private:
    QProcess process_;
    QString id_;
};

class BadHostWindowTest : public HostWindowTest, public testing::WithParamInterface<BadWindowCase> {};

TEST_P(BadHostWindowTest, GetsTheShowOfItsOwn)
{
    QString value = GetParam().value;
    if (value == "closed") {
        HostWindow gone("weg");
        value = gone.id();
    }
    std::optional<InputOnlyWindow> inputOnly;
    if (value == "input-only")
        value = inputOnly.emplace().id();
    startIn(value);
    ASSERT_TRUE(waitFor([&] { return !run.running() || showIsUp(); })) << run.endReport();
    ASSERT_TRUE(run.running()) << run.endReport();
    xdotool({"key", "a"}); // ends the show of its own
    ASSERT_TRUE(run.waitForEnd()) << run.endReport();
    EXPECT_EQ(run.exitCode(), 0);
    const std::string report = run.endReport();
    EXPECT_NE(report.find("XSCREENSAVER_WINDOW="), std::string::npos) << report;
    EXPECT_NE(report.find("showing in a window of its own"), std::string::npos) << report;
}

// Named on the command line, the line says so.
TEST_F(HostWindowTest, BadWindowIdOnTheCommandLineGetsTheShowOfItsOwn)
{
    run.start({"/s", "--window-id", "Fenster"});
    ASSERT_TRUE(waitFor([&] { return !run.running() || showIsUp(); })) << run.endReport();
    ASSERT_TRUE(run.running()) << run.endReport();
    xdotool({"key", "a"});
    ASSERT_TRUE(run.waitForEnd()) << run.endReport();
    EXPECT_EQ(run.exitCode(), 0);
    const std::string report = run.endReport();
    EXPECT_NE(report.find("--window-id Fenster: \"Fenster\" is no window id; showing in a window of its own"),
              std::string::npos)
        << report;
}

INSTANTIATE_TEST_SUITE_P(, BadHostWindowTest,
                         testing::Values(BadWindowCase{"Garbage", "Fenster"}, BadWindowCase{"Zero", "0"},
                                         BadWindowCase{"HexPrefixOnly", "0x"}, BadWindowCase{"Negative", "-5"},
                                         BadWindowCase{"BadHexDigit", "0x1g"},
                                         BadWindowCase{"TooLarge", "0x123456789"},
                                         BadWindowCase{"NoSuchWindow", "0x3fffff1"},
                                         BadWindowCase{"ClosedWindow", "closed"},
                                         BadWindowCase{"InputOnlyWindow", "input-only"}),
                         CaseName());

} // namespace
