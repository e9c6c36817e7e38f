#include "Desktop.h"
#include "SettingsDialog.h"
#include "Sway.h"
#include "support/CaseName.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>


// The show and the settings under a Wayland compositor, headless sway: the
// program natively on Wayland, and on sway's XWayland.
namespace {

enum class Via { Native, XWayland };

const char* nameOf(Via via)
{
    return via == Via::Native ? "Native" : "XWayland";
}

void PrintTo(Via via, std::ostream* out)
{
    *out << nameOf(via);
}

using testsupport::PrintTo;

const QRect kFirst(0, 0, 1280, 720);
// A smaller second output to the right of the first.
const QRect kSecond(1280, 0, 1024, 768);

class WaylandTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!Sway::available())
            GTEST_SKIP() << "sway, swaymsg, grim, wtype, swayidle or setpriv is missing";
        sway = std::make_unique<Sway>(pointer());
    }
    virtual Sway::Pointer pointer() const { return Sway::Pointer::Virtual; }

    // Red words of the default size, and the built-in list already written.
    void writeShowFiles()
    {
        run.write("worte.pdq", "Mmmmmmm\r\n");
        run.write("standard.pdq", builtInSourceBytes());
        run.write("paus42.cfg", "1\r\n255\r\n30\r\nDejaVu Sans\r\n" + run.file("worte.pdq").toUtf8()
                                    + "\r\n0\r\n0\r\n1\r\n");
    }

    bool wordShown()
    {
        int red = 0;
        redArea(sway->screenshot(), &red);
        return red > 200;
    }

    void startShow(Via via, QPoint pointerAt)
    {
        writeShowFiles();
        sway->setPointer(pointerAt);
        sway->prepare(run, via == Via::XWayland);
        before = run.snapshot();
        run.start({"/s"});
        // The first word comes 400 ms after the first paint, or later on a busy machine.
        ASSERT_TRUE(waitFor([&] { return !run.running() || wordShown(); })) << run.endReport();
        ASSERT_TRUE(run.running()) << run.endReport();
    }

    // The first output, where the words are.
    bool waitForNextWord()
    {
        return ::waitForNextWord(run, [this] { return sway->screenshot(); });
    }

    std::unique_ptr<Sway> sway;
    ProgramRun run;
    QMap<QString, QByteArray> before;
};

class WaylandShowTest : public WaylandTest, public testing::WithParamInterface<Via> {
protected:
    QString swayidleShowCommand();
};

class WaylandOutputsTest : public WaylandShowTest {
protected:
    Sway::Pointer pointer() const override { return Sway::Pointer::None; }
};

TEST_P(WaylandOutputsTest, EveryOutputIsBlackAndTheWordStaysOnTheFirst)
{
    sway->addOutput(kSecond);
    startShow(GetParam(), kFirst.center());
    // Several words, each at a place of its own.
    for (int word = 0; word < 3; ++word) {
        const QImage first = sway->screenshot(QStringLiteral("HEADLESS-1"));
        const QImage second = sway->screenshot(QStringLiteral("HEADLESS-2"));
        ASSERT_EQ(first.size(), kFirst.size());
        ASSERT_EQ(second.size(), kSecond.size());
        int red = 0;
        const QRect shown = redArea(first, &red);
        EXPECT_GT(red, 200);
        EXPECT_TRUE(first.rect().adjusted(1, 1, -1, -1).contains(shown))
            << shown.x() << ',' << shown.y() << ' ' << shown.width() << 'x' << shown.height();
        EXPECT_EQ(backgroundPixels(first), 0);
        int redOnSecond = 0;
        redArea(second, &redOnSecond);
        EXPECT_EQ(redOnSecond, 0);
        EXPECT_EQ(backgroundPixels(second), 0);
        if (word < 2) {
            ASSERT_TRUE(waitForNextWord());
        }
    }
    EXPECT_TRUE(run.running());
}

// With the focus on the second output, a compositor puts the full-screen
// show there: every output is still black and the word is shown.
TEST_P(WaylandOutputsTest, EveryOutputIsCoveredWhereverTheFocusIs)
{
    sway->addOutput(kSecond);
    sway->swaymsg({"focus", "output", "HEADLESS-2"});
    writeShowFiles();
    sway->prepare(run, GetParam() == Via::XWayland);
    run.start({"/s"});
    QImage first, second;
    int red = 0;
    const bool covered = waitFor([&] {
        first = sway->screenshot(QStringLiteral("HEADLESS-1"));
        second = sway->screenshot(QStringLiteral("HEADLESS-2"));
        int onFirst = 0, onSecond = 0;
        redArea(first, &onFirst);
        redArea(second, &onSecond);
        red = onFirst + onSecond;
        return !run.running()
               || (!first.isNull() && !second.isNull() && backgroundPixels(first) == 0 && backgroundPixels(second) == 0
                   && red > 200);
    });
    ASSERT_TRUE(run.running()) << run.endReport();
    EXPECT_TRUE(covered) << "uncovered: " << backgroundPixels(first) << " pixels on the first output, "
                         << backgroundPixels(second) << " on the second; " << red << " red pixels";
}

TEST_P(WaylandShowTest, ACharacterKeyEndsTheShowAndDeleteDoesNot)
{
    startShow(GetParam(), kFirst.center());
    sway->type({"-k", "Delete"});
    ASSERT_TRUE(waitForNextWord()) << run.endReport();
    // Each wtype brings a keymap of its own, and now and then the program
    // loses the key that comes with the change of keymaps; a keyboard of a
    // desktop keeps one keymap. So the key comes again until the show ends.
    EXPECT_TRUE(waitFor([&] {
        sway->type({"a"});
        return run.waitForEnd(1000);
    })) << run.endReport();
    expectEndedUntouched(run, before);
}

// A compositor draws its own cursor over a window until the window sets one
// after the pointer entered it: the show hides it at each entry.
TEST_F(WaylandTest, TheCursorIsHiddenWheneverThePointerEntersTheShow)
{
    sway->addOutput(kSecond);
    run.setEnvironment("WAYLAND_DEBUG", "client");
    startShow(Via::Native, kFirst.center());
    sway->movePointer(3, 0); // within the five pixels: the show goes on
    ASSERT_TRUE(waitForNextWord()) << run.endReport();
    // Each entry into a window of the show, then whether a blank cursor came
    // after it; read until it says so, since the trace reaches the test late.
    WaylandTrace::Entries pointer;
    waitFor([&] {
        pointer = WaylandTrace::pointerEntries(run.errorOutput());
        return pointer.count >= 1 && pointer.cursorHiddenAfterLast;
    });
    EXPECT_GE(pointer.count, 1);
    EXPECT_TRUE(pointer.cursorHiddenAfterLast) << "no blank cursor after the last of " << pointer.count << " entries";
}

// swayidle starts the show after a second without input, as the installed
// autostart entry has it do after five minutes; input ends it.
TEST_P(WaylandShowTest, SwayidleStartsTheShowAndInputEndsIt)
{
    writeShowFiles();
    handOverFolder(run);
    const QString ended = sway->home() + QStringLiteral("/show-ended");
    QString command = QStringLiteral("'%1' /s; echo $? > '%2'").arg(run.file("pausenbrotvertauscher"), ended);
    if (GetParam() == Via::XWayland)
        command = QStringLiteral("QT_QPA_PLATFORM=xcb DISPLAY=%1 ").arg(sway->xwaylandDisplay()) + command;
    sway->setPointer(kFirst.center());
    const auto swayidle = sway->startAsSwayUser(QStringLiteral("swayidle"), {"-w", "timeout", "1", command});
    ASSERT_TRUE(waitFor([&] { return wordShown(); }));
    EXPECT_FALSE(QFile::exists(ended));
    sway->movePointer(20, 0);
    ASSERT_TRUE(waitFor([&] { return QFile::exists(ended); }));
    QFile status(ended);
    ASSERT_TRUE(waitFor([&] { return status.open(QIODevice::ReadOnly) && !status.readAll().trimmed().isEmpty(); }));
    swayidle->terminate();
    swayidle->waitForFinished(5000);
}

// The show as swayidle starts it, in the background as the install's line
// has it, with its files in place; through XWayland where the row asks.
QString WaylandShowTest::swayidleShowCommand()
{
    writeShowFiles();
    handOverFolder(run);
    QString command = QStringLiteral("'%1' /s &").arg(run.file("pausenbrotvertauscher"));
    if (GetParam() == Via::XWayland)
        command = QStringLiteral("QT_QPA_PLATFORM=xcb DISPLAY=%1 ").arg(sway->xwaylandDisplay()) + command;
    return command;
}

// The show in the background, as the install's swayidle line has it, holds
// back none of the user's other idle actions, even with -w.
TEST_P(WaylandShowTest, SwayidleGoesOnToTheOtherIdleActionsWhileTheShowRuns)
{
    const QString command = swayidleShowCommand();
    const QString locked = sway->home() + QStringLiteral("/gesperrt");
    sway->setPointer(kFirst.center());
    const auto swayidle = sway->startAsSwayUser(
        QStringLiteral("swayidle"), {"-w", "timeout", "1", command, "timeout", "2", QStringLiteral("touch '%1'").arg(locked)});
    ASSERT_TRUE(waitFor([&] { return wordShown(); }));
    EXPECT_TRUE(waitFor([&] { return QFile::exists(locked); })) << "the second idle action never came";
    EXPECT_TRUE(wordShown()) << "the show ended before";
    // SIGTERM ends swayidle at once, the show running on.
    swayidle->terminate();
    EXPECT_TRUE(swayidle->waitForFinished(kPatienceMs));
    sway->movePointer(20, 0);
}

// The line in docs/desktops.md for a swayidle that also locks: the lock's command ends
// the show first, so that nothing of it runs behind the lock. A file stands
// in for swaylock, which needs a real seat.
TEST_P(WaylandShowTest, TheLockLineEndsTheShowBeforeTheLock)
{
    const QString command = swayidleShowCommand();
    const QString locked = sway->home() + QStringLiteral("/gesperrt");
    const QString lock = QStringLiteral("pkill -f \"[p]ausenbrotvertauscher /s\"; touch '%1'").arg(locked);
    sway->setPointer(kFirst.center());
    const auto swayidle = sway->startAsSwayUser(QStringLiteral("swayidle"), {"-w", "timeout", "1", command, "timeout", "3", lock});
    ASSERT_TRUE(waitFor([&] { return wordShown(); }));
    EXPECT_TRUE(waitFor([&] { return QFile::exists(locked); })) << "the lock never came";
    ASSERT_FALSE(HasFailure());
    // swayidle started the show: it is found by its program file.
    const QByteArray program = QFile::encodeName(run.file("pausenbrotvertauscher")) + '\0';
    const auto showRuns = [&] {
        return !processesWhere([&](const ProcessEntry& p) { return p.read("cmdline").startsWith(program); }).isEmpty();
    };
    EXPECT_TRUE(waitFor([&] { return !showRuns(); })) << "the show runs on behind the lock";
    swayidle->terminate();
    EXPECT_TRUE(swayidle->waitForFinished(kPatienceMs));
}

const auto viaName = [](const testing::TestParamInfo<Via>& via) { return std::string(nameOf(via.param)); };
INSTANTIATE_TEST_SUITE_P(Via, WaylandShowTest, testing::Values(Via::Native, Via::XWayland), viaName);
INSTANTIATE_TEST_SUITE_P(Via, WaylandOutputsTest, testing::Values(Via::Native, Via::XWayland), viaName);

struct MoveCase {
    const char* name;
    QPoint start;
    QPoint smallMove; // five pixels: the show goes on
    QPoint oneMore;   // the sixth ends it
};

const MoveCase kMoves[] = {
    {"OnTheFirst", {640, 360}, {5, 0}, {1, 0}},
    {"OnTheSecond", {1780, 400}, {0, -5}, {0, -1}},
    {"FromTheFirstOntoTheSecond", {1277, 300}, {5, 0}, {1, 0}},
};

class WaylandPointerTest : public WaylandTest, public testing::WithParamInterface<std::tuple<Via, MoveCase>> {};

TEST_P(WaylandPointerTest, FivePixelsKeepTheShowAndSixEndIt)
{
    const auto& [via, move] = GetParam();
    sway->addOutput(kSecond);
    startShow(via, move.start);
    sway->movePointer(move.smallMove.x(), move.smallMove.y());
    ASSERT_TRUE(waitForNextWord()) << run.endReport();
    sway->movePointer(move.oneMore.x(), move.oneMore.y());
    expectEndedUntouched(run, before);
}

// Natively the pointer starts on the first output. Headless sway with its
// virtual pointer on the second output from the start now and then sends the
// program no pointer event at all, not even after moves (seen in the
// program's trace): nothing a client can mend. Natively the second output is
// reached from the first; through XWayland the pointer starts there too.
std::vector<std::tuple<Via, MoveCase>> pointerCases()
{
    std::vector<std::tuple<Via, MoveCase>> cases;
    for (const Via via : {Via::Native, Via::XWayland}) {
        for (const MoveCase& move : kMoves) {
            if (via == Via::XWayland || kFirst.contains(move.start))
                cases.emplace_back(via, move);
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, WaylandPointerTest, testing::ValuesIn(pointerCases()),
                         [](const testing::TestParamInfo<std::tuple<Via, MoveCase>>& param) {
                             return std::string(nameOf(std::get<0>(param.param))) + std::get<1>(param.param).name;
                         });

// A window of that name on sway, and where its content is on the outputs.
std::optional<QRect> windowNamed(Sway& sway, const QString& name)
{
    for (const QJsonObject& window : sway.swayWindows()) {
        if (window.value("name").toString() != name)
            continue;
        const QJsonObject rect = window.value("rect").toObject();
        const QJsonObject inner = window.value("window_rect").toObject();
        return QRect(rect.value("x").toInt() + inner.value("x").toInt(), rect.value("y").toInt() + inner.value("y").toInt(),
                     inner.value("width").toInt(), inner.value("height").toInt());
    }
    return std::nullopt;
}

void clickAt(Sway& sway, QPoint position)
{
    sway.setPointer(position);
    sway.swaymsg({"seat", "-", "cursor", "press", "button1"});
    sway.swaymsg({"seat", "-", "cursor", "release", "button1"});
}

TEST_F(WaylandTest, SettingsAboutAndLinksOpenAndOkSaves)
{
    run.write("worte.pdq", "eins\r\nzwei\r\n");
    run.write("standard.pdq", builtInSourceBytes());
    const QByteArray settings = "3\r\n255\r\n14\r\nDejaVu Sans\r\n" + run.file("worte.pdq").toUtf8();
    run.write("paus42.cfg", settings + "\r\n1\r\n0\r\n1\r\n");
    handOverFolder(run);
    sway->prepare(run, false);
    run.start({"/c"});
    // The controls come after the picture phase: the place of Cancel is then
    // no longer all white. Where the dialog is is read each time, for sway
    // places it anew once it has its title bar.
    QPoint origin;
    ASSERT_TRUE(waitFor([&] {
        const std::optional<QRect> dialog = windowNamed(*sway, SettingsDialog::Title);
        if (!run.running() || !dialog)
            return !run.running();
        origin = dialog->topLeft();
        return SettingsDialog::controlsShown(sway->screenshot().copy(*dialog))
               && windowNamed(*sway, SettingsDialog::Title) == dialog;
    }));
    ASSERT_TRUE(run.running()) << run.endReport();
    // The compositor places each window: About and Links open wherever it puts them.
    for (const auto& opener :
         {std::pair{SettingsDialog::About, SettingsDialog::AboutTitle}, std::pair{SettingsDialog::Links, SettingsDialog::LinksTitle}}) {
        const QString& title = opener.second;
        clickAt(*sway, origin + opener.first);
        EXPECT_TRUE(waitFor([&] { return windowNamed(*sway, title).has_value(); })) << title.toStdString();
    }
    // The settings dialog is where it was: sway floats a window of fixed size.
    ASSERT_EQ(windowNamed(*sway, SettingsDialog::Title).value_or(QRect()).topLeft(), origin);
    clickAt(*sway, origin + SettingsDialog::RandomFont);
    clickAt(*sway, origin + SettingsDialog::Ok);
    ASSERT_TRUE(run.waitForEnd()) << run.endReport();
    EXPECT_EQ(run.exitCode(), 0);
    EXPECT_EQ(run.read("paus42.cfg"), settings + "\r\n0\r\n0\r\n1\r\n");
}

// On a Wayland session the install's autostart entry starts swayidle, and
// the install prints the line for sway's config, which reads no autostart
// entries; --remove names that line where the config still has it.
TEST_F(WaylandTest, InstallOnWaylandTakesSwayidle)
{
    QTemporaryDir root;
    const QString home = root.path() + QStringLiteral("/Heim mit Leerzeichen");
    ASSERT_TRUE(QDir().mkpath(home + QStringLiteral("/.config/sway")));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home);
    env.remove("XDG_DATA_HOME");
    env.remove("XDG_CONFIG_HOME");
    env.remove("DISPLAY");
    env.insert("XDG_RUNTIME_DIR", sway->runtimeDir());
    env.insert("WAYLAND_DISPLAY", sway->socket());
    const auto script = [&](const QStringList& more) {
        QProcess process;
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start("bash", QStringList{QStringLiteral(PBV_SOURCE_DIR "/scripts/install-desktop.sh"), "--build-dir",
                                          QStringLiteral(PBV_BINARY_DIR), "--no-build"}
                                  + more);
        process.waitForFinished(300000);
        return process.readAll();
    };
    const QString program = home + "/.local/share/pausenbrotvertauscher/pausenbrotvertauscher";
    // The path has blanks: quoted for swayidle's shell, and all of it once more for sway's.
    const QString line = "exec swayidle -w timeout 300 ''\"'\"'" + program + "'\"'\"' /s &'";
    const QByteArray installed = script({});
    ASSERT_TRUE(installed.contains("  " + line.toUtf8() + '\n')) << installed.toStdString();

    // The autostart entry's command, as a session starts it, becomes swayidle.
    QString exec;
    QFile entry(home + "/.config/autostart/pausenbrotvertauscher-locker.desktop");
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    for (const QByteArray& entryLine : entry.readAll().split('\n')) {
        if (entryLine.startsWith("Exec="))
            exec = QString::fromUtf8(entryLine.mid(5));
    }
    ASSERT_TRUE(exec.startsWith(u'"') && exec.endsWith(u'"')) << exec.toStdString();
    QProcess locker;
    locker.setProcessEnvironment(env);
    locker.start(exec.mid(1, exec.size() - 2), {});
    ASSERT_TRUE(locker.waitForStarted(kPatienceMs));
    EXPECT_TRUE(waitFor([&] {
        QFile comm(QStringLiteral("/proc/%1/comm").arg(locker.processId()));
        return comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "swayidle";
    }));
    locker.kill();
    locker.waitForFinished(5000);

    QFile config(home + "/.config/sway/config");
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(line.toUtf8() + '\n');
    config.close();
    const QByteArray removed = script({"--remove"});
    EXPECT_FALSE(QFile::exists(entry.fileName()));
    EXPECT_TRUE(removed.contains(line.toUtf8())) << removed.toStdString();
}

// One copy per Wayland display, as per X server: a second start on the same
// compositor ends at once, natively or through its XWayland; one on another
// compositor runs beside it.
TEST_F(WaylandTest, OneCopyPerWaylandDisplay)
{
    startShow(Via::Native, kFirst.center());
    for (const Via via : {Via::Native, Via::XWayland}) {
        SCOPED_TRACE(nameOf(via));
        ProgramRun further;
        sway->prepare(further, via == Via::XWayland);
        further.start({"/s"});
        ASSERT_TRUE(further.waitForEnd()) << further.endReport();
        EXPECT_EQ(further.exitCode(), 0);
    }
    Sway other;
    ProgramRun beside;
    beside.write("worte.pdq", "Mmmmmmm\r\n");
    beside.write("standard.pdq", builtInSourceBytes());
    beside.write("paus42.cfg", "1\r\n255\r\n30\r\nDejaVu Sans\r\n" + beside.file("worte.pdq").toUtf8()
                                   + "\r\n0\r\n0\r\n1\r\n");
    other.prepare(beside, false);
    beside.start({"/s"});
    EXPECT_TRUE(waitFor([&] {
        int red = 0;
        redArea(other.screenshot(), &red);
        return !beside.running() || red > 200;
    }));
    EXPECT_TRUE(beside.running()) << beside.endReport();
    EXPECT_TRUE(run.running()) << run.endReport();
}

} // namespace
