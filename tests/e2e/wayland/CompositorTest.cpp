#include "Compositor.h"
#include "Desktop.h"
#include "SettingsDialog.h"
#include "support/CaseName.h"

#include <QFileInfo>

#include <gtest/gtest.h>


// The show and the settings on headless KWin and mutter with two outputs,
// the program natively on Wayland and on the compositor's XWayland; sway's
// are WaylandTest's, and here only its centring. None of them takes
// screenshots here, so what each test sees is what the compositor tells of
// the program's windows (KWin's scripting, sway's tree), what the program's
// Wayland trace tells (mutter), or what the X server
// holds of its windows (XWayland): the words are seen in the X server's
// picture of a window on XWayland, and natively only as the program changing
// word-sized parts of one window, one word after another, not as pixels on
// an output.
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

using Param = std::tuple<Compositor::Kind, Via>;

class CompositorTest : public testing::TestWithParam<Param> {
protected:
    void SetUp() override
    {
        const QString missing = Compositor::missing(kind());
        if (!missing.isEmpty())
            GTEST_SKIP() << "missing here: " << missing.toStdString();
        compositor = Compositor::start(kind());
    }

    Compositor::Kind kind() const { return std::get<0>(GetParam()); }
    bool xwayland() const { return std::get<1>(GetParam()) == Via::XWayland; }

    void start(const QStringList& arguments)
    {
        handOverFolder(run);
        compositor->prepare(run, xwayland());
        // The trace tells what the compositor did with the program's windows.
        if (!xwayland())
            run.setEnvironment("WAYLAND_DEBUG", "client");
        before = run.snapshot();
        run.start(arguments);
    }

    // On XWayland the X server's view: the covers there are windows no
    // compositor manages.
    QList<Compositor::Window> windowsNow()
    {
        return xwayland() ? compositor->x11Windows() : compositor->windows(run);
    }

    // Whether every output has a full-screen window of the show of its size.
    bool coversEveryOutput()
    {
        windows = windowsNow();
        for (const QRect& output : compositor->outputs()) {
            const bool covered = std::any_of(windows.cbegin(), windows.cend(), [&](const Compositor::Window& window) {
                return window.fullScreen && window.geometry == output;
            });
            if (!covered)
                return false;
        }
        return true;
    }

    std::string windowList() const
    {
        std::string text;
        for (const Compositor::Window& window : windows) {
            text += "\n  \"" + window.title.toStdString() + "\" " + std::to_string(window.geometry.x()) + ','
                    + std::to_string(window.geometry.y()) + ' ' + std::to_string(window.geometry.width()) + 'x'
                    + std::to_string(window.geometry.height()) + (window.fullScreen ? " full-screen" : "");
        }
        return text;
    }

    // Red words of the default size; the pointer in the middle of the first output.
    void startShow()
    {
        run.write("worte.pdq", "Mmmmmmm\r\n");
        run.write("standard.pdq", builtInSourceBytes());
        run.write("paus42.cfg", "1\r\n255\r\n30\r\nDejaVu Sans\r\n" + run.file("worte.pdq").toUtf8() + "\r\n0\r\n0\r\n1\r\n");
        compositor->setPointer(compositor->outputs().front().center());
        start({"/s"});
        const bool covered = waitFor([&] { return !run.running() || coversEveryOutput(); });
        ASSERT_TRUE(run.running()) << run.endReport();
        ASSERT_TRUE(covered) << "the outputs are not all covered:" << windowList();
    }

    bool waitForNextWord()
    {
        return ::waitForNextWord(run, [&] { return compositor->look(run, xwayland()); });
    }

    std::unique_ptr<Compositor> compositor;
    ProgramRun run;
    QMap<QString, QByteArray> before;
    QList<Compositor::Window> windows;
};

TEST_P(CompositorTest, TheShowCoversEveryOutputAndShowsTheWordsOnOne)
{
    startShow();
    for (int word = 0; word < 2; ++word) {
        EXPECT_EQ(compositor->windowsWithAWord(run, xwayland()), 1);
        ASSERT_TRUE(waitForNextWord()) << run.endReport();
    }
    EXPECT_TRUE(coversEveryOutput()) << windowList();
    EXPECT_TRUE(run.running());
}

// A compositor draws its own cursor over a window until the window sets one
// after the pointer entered it: the show hides it at each entry. Natively,
// where the trace tells it.
class CompositorCursorTest : public CompositorTest {};

TEST_P(CompositorCursorTest, TheCursorIsHiddenWheneverThePointerEntersTheShow)
{
    startShow();
    compositor->movePointer(2, 0);
    ASSERT_TRUE(waitForNextWord()) << run.endReport();
    // The trace may be read between an entry and the program's answer to it.
    WaylandTrace::Entries pointer;
    waitFor([&] {
        pointer = WaylandTrace::pointerEntries(run.errorOutput());
        return (pointer.count >= 1 && pointer.cursorHiddenAfterLast) || !run.running();
    });
    EXPECT_GE(pointer.count, 1);
    EXPECT_TRUE(pointer.cursorHiddenAfterLast) << "no blank cursor after the last of " << pointer.count << " entries";
    EXPECT_TRUE(run.running()) << run.endReport();
}

TEST_P(CompositorTest, DeleteKeepsTheShowAndACharacterKeyEndsIt)
{
    startShow();
    compositor->press(Compositor::Key::Delete);
    ASSERT_TRUE(waitForNextWord()) << run.endReport();
    // A key the program missed while a keymap came (sway's wtype brings one
    // with each key) comes again until the show ends.
    EXPECT_TRUE(waitFor([&] {
        compositor->press(Compositor::Key::Character);
        return run.waitForEnd(1000);
    })) << run.endReport();
    expectEndedUntouched(run, before);
}

// The first move may only tell the show where the pointer is (XWayland
// reports an entry at a guess of its own): two pixels keep the show, six
// more end it wherever it counts from.
TEST_P(CompositorTest, TwoPixelsKeepTheShowAndSixMoreEndIt)
{
    startShow();
    compositor->movePointer(2, 0);
    ASSERT_TRUE(waitForNextWord()) << run.endReport();
    compositor->movePointer(1, 0);
    ASSERT_TRUE(waitForNextWord()) << run.endReport();
    compositor->movePointer(6, 0);
    expectEndedUntouched(run, before);
}

// Enter presses OK, the default button, wherever the dialog is: mutter tells
// no Wayland client where its window is.
TEST_P(CompositorTest, TheSettingsOpenAndOkSaves)
{
    run.write("worte.pdq", "eins\r\nzwei\r\n");
    run.write("standard.pdq", builtInSourceBytes());
    const QByteArray settings = "3\r\n255\r\n14\r\nDejaVu Sans\r\n" + run.file("worte.pdq").toUtf8() + "\r\n1\r\n0\r\n1\r\n";
    // With LF ends, which OK writes as CR LF: unchanged settings would not be written at all.
    run.write("paus42.cfg", QByteArray(settings).replace("\r\n", "\n"));
    start({"/c"});
    const bool shown = waitFor([&] {
        windows = windowsNow();
        return !run.running() || std::any_of(windows.cbegin(), windows.cend(), [](const Compositor::Window& window) {
                   return window.title == SettingsDialog::Title && !window.fullScreen;
               });
    });
    ASSERT_TRUE(run.running()) << run.endReport();
    ASSERT_TRUE(shown) << windowList();
    // Until its controls are there the dialog takes no keys: Enter comes again until it ends.
    EXPECT_TRUE(waitFor([&] {
        compositor->press(Compositor::Key::Enter);
        return run.waitForEnd(1000);
    })) << run.endReport();
    ASSERT_FALSE(run.running());
    ASSERT_EQ(run.exitStatus(), QProcess::NormalExit) << run.endReport();
    EXPECT_EQ(run.exitCode(), 0) << run.endReport();
    EXPECT_EQ(run.read("paus42.cfg"), settings) << "the settings were not written";
}

const auto kinds = testing::Values(Compositor::Kind::Sway, Compositor::Kind::Kwin, Compositor::Kind::Mutter);
// WaylandTest checks all of this on sway, natively and through XWayland.
const auto kindsBesideSway = testing::Values(Compositor::Kind::Kwin, Compositor::Kind::Mutter);
const auto paramName = [](const testing::TestParamInfo<Param>& param) {
    return std::string(nameOf(std::get<0>(param.param))) + nameOf(std::get<1>(param.param));
};
INSTANTIATE_TEST_SUITE_P(On, CompositorTest, testing::Combine(kindsBesideSway, testing::Values(Via::Native, Via::XWayland)), paramName);
INSTANTIATE_TEST_SUITE_P(On, CompositorCursorTest, testing::Combine(kindsBesideSway, testing::Values(Via::Native)), paramName);

// A window manager frames a window in steps, and a frame that KWin had not
// sized yet once sent the dialog's corner, instead of its middle, to the
// middle of the output in most starts: each of several starts is checked,
// where the X server has the dialog and its frame once it shows its controls.
class XWaylandCentringTest : public testing::TestWithParam<Compositor::Kind> {};

TEST_P(XWaylandCentringTest, TheSettingsAreCentredOnEveryStart)
{
    const QString missing = Compositor::missing(GetParam());
    if (!missing.isEmpty())
        GTEST_SKIP() << "missing here: " << missing.toStdString();
    const auto compositor = Compositor::start(GetParam());
    const QRect output = compositor->outputs().front();
    for (int start = 1; start <= 5; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        ProgramRun run;
        run.write("worte.pdq", "eins\r\nzwei\r\n");
        run.write("standard.pdq", builtInSourceBytes());
        run.write("paus42.cfg", "3\r\n255\r\n14\r\nDejaVu Sans\r\n" + run.file("worte.pdq").toUtf8() + "\r\n1\r\n0\r\n1\r\n");
        handOverFolder(run);
        compositor->prepare(run, true);
        run.start({"/c"});
        // The controls come after the picture phase, long after the window
        // manager framed the dialog.
        std::optional<QRect> placed;
        const bool painted = waitFor([&] {
            if (!run.running())
                return true;
            for (const Compositor::Window& window : compositor->x11Windows()) {
                if (window.title == SettingsDialog::Title && SettingsDialog::controlsShown(compositor->x11Picture(window.x11)))
                    placed = window.geometry.marginsAdded(window.frame);
            }
            return placed.has_value();
        });
        ASSERT_TRUE(run.running()) << run.endReport();
        ASSERT_TRUE(painted && placed) << "the dialog never showed its controls";
        const QPoint centre = placed->topLeft() + QPoint(placed->width() / 2, placed->height() / 2);
        const QPoint offCentre = centre - (output.topLeft() + QPoint(output.width() / 2, output.height() / 2));
        EXPECT_LE(offCentre.manhattanLength(), 2)
            << "at " << placed->x() << ',' << placed->y() << ' ' << placed->width() << 'x' << placed->height();
        run.kill();
        run.waitForEnd();
    }
}

INSTANTIATE_TEST_SUITE_P(On, XWaylandCentringTest, kinds,
                         [](const testing::TestParamInfo<Compositor::Kind>& param) { return std::string(nameOf(param.param)); });

} // namespace

// The trace's clock is padded to seven digits with blanks and wraps every 72
// minutes: the windows read the same whatever it shows.
TEST(WaylandTraceTest, ReadsTheWindowsAtEveryWidthOfTheClock)
{
    for (const char* time : {"[4294967.295]", "[1000000.000]", "[ 999999.999]", "[      0.001]"}) {
        SCOPED_TRACE(time);
        QByteArray trace;
        for (const char* message : {"  -> xdg_wm_base@17.get_xdg_surface(new id xdg_surface@21, wl_surface@20)",
                                    "  -> xdg_surface@21.get_toplevel(new id xdg_toplevel@22)",
                                    "  -> xdg_toplevel@22.set_title(\"Pausenbrotvertauscher\")",
                                    " xdg_toplevel@22.configure(800, 600, array[0])",
                                    "  -> wl_surface@20.damage_buffer(10, 10, 50, 20)",
                                    "  -> wl_surface@20.commit()"})
            trace += time + QByteArray(message) + '\n';
        const QList<WaylandTrace::Surface> toplevels = WaylandTrace(trace).toplevels();
        ASSERT_EQ(toplevels.size(), 1);
        EXPECT_EQ(toplevels[0].title, u"Pausenbrotvertauscher");
        EXPECT_EQ(toplevels[0].configured, QSize(800, 600));
        EXPECT_EQ(toplevels[0].partPaints, 1);
    }
}
