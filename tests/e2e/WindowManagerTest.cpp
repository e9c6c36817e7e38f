#include "Desktop.h"
#include "support/CaseName.h"

#include <QImage>

#include <gtest/gtest.h>

// The windows as a window manager frames and stacks them, and where they
// appear on one monitor or two. Decorations and stacking are checked only
// where a window manager runs (PBV_E2E_WINDOW_MANAGER); places always.
namespace {

using testsupport::PrintTo;

const QString kSettingsTitle = QStringLiteral("Pausenbrotvertauscher - Einstellungen");
const QString kAboutTitle = QStringLiteral("Über Pausenbrotvertauscher");
const QString kLinksTitle = QStringLiteral("Links");
const QString kOpenTitle = QStringLiteral("Pausenbrotvertauscher - Datenquelle wählen");
const QString kMessageTitle = QStringLiteral("Pausenbrotvertauscher v2.50");
constexpr int kLimitMs = 30000;

// Centres of controls in the settings dialog's client area.
const QPoint kAboutButton{322 + 10 + 41, 132 + 132 + 12};
const QPoint kLinksButton{322 + 102 + 41, 132 + 196 + 12};
const QPoint kChangeButton{322 + 10 + 41, 4 + 48 + 12};
const QPoint kMergeButton{322 + 10 + 41, 4 + 80 + 12};
const QPoint kCancelButton{424 + 41, 368 + 12};
// OK in the About and Links windows' client areas.
const QPoint kAboutOk{188 + 74, 364 + 12};
const QPoint kLinksOk{184 + 37, 348 + 12};

bool isDialogFace(QColor colour)
{
    return colour.red() == colour.green() && colour.green() == colour.blue() && colour.red() > 200
           && colour.red() < 255;
}

QSize clientSize(unsigned long window)
{
    const QByteArray geometry = xdotool({"getwindowgeometry", "--shell", QString::number(window)});
    QSize size;
    for (const QByteArray& line : geometry.split('\n')) {
        if (line.startsWith("WIDTH="))
            size.setWidth(line.mid(6).toInt());
        if (line.startsWith("HEIGHT="))
            size.setHeight(line.mid(7).toInt());
    }
    return size;
}

QRect clientRect(unsigned long window)
{
    return {windowOrigin(window), clientSize(window)};
}

// The window's centre, its frame's where a window manager frames it, lies on
// the monitor's, give or take a pixel of rounding.
void expectCentredOn(unsigned long window, QRect monitor, bool managed)
{
    const QRect outer = managed ? clientRect(window).marginsAdded(frameExtents(window)) : clientRect(window);
    const QPoint offset = outer.center() - monitor.center();
    EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << ',' << offset.y();
}

class WindowManagerTest : public testing::TestWithParam<Monitors> {
protected:
    void SetUp() override
    {
        XServer::require(GetParam());
        managed = XServer::instance().underWindowManager();
        run.write("mehr.pdq", "drei\r\n");
    }

    QRect primary() const { return primaryMonitor(GetParam()); }

    void openSettings()
    {
        run.start({"/c"});
        ASSERT_TRUE(waitFor([&] { return (dialog = findWindow(kSettingsTitle)) != 0; }, kLimitMs));
        // Past the picture phase: the dialog's face shows between two group boxes.
        ASSERT_TRUE(waitFor([&] {
            const QImage image = QImage::fromData(onDisplay("import", {"-window", QString::number(dialog), "png:-"}), "PNG");
            return !image.isNull() && isDialogFace(image.pixelColor(500, 128));
        }, kLimitMs));
    }

    void click(QPoint inDialog)
    {
        const QPoint at = windowOrigin(dialog) + inDialog;
        xdotool({"mousemove", QString::number(at.x()), QString::number(at.y())});
        xdotool({"click", "1"});
    }

    // Once a box is gone, the dialog takes clicks again when the program has
    // seen the box end; on a busy machine the first click can come before.
    void cancelUntilEnded()
    {
        EXPECT_TRUE(waitFor([&] {
            if (run.running())
                click(kCancelButton);
            return run.waitForEnd(2000);
        }, kLimitMs));
    }

    unsigned long open(QPoint button, const QString& title)
    {
        click(button);
        unsigned long window = 0;
        waitFor([&] { return (window = findWindow(title)) != 0; }, kLimitMs);
        return window;
    }

    // Closed with its OK and opened again from the dialog, twice: the window
    // comes back centred, wherever it was moved to before.
    void expectCentredWhenShownAgain(unsigned long& window, const QString& title, QPoint opener, QPoint ok)
    {
        for (int showing = 2; showing <= 3; ++showing) {
            xdotool({"windowmove", "--sync", QString::number(window), "5", "7"});
            const QPoint at = windowOrigin(window) + ok;
            xdotool({"mousemove", QString::number(at.x()), QString::number(at.y())});
            xdotool({"click", "1"});
            ASSERT_TRUE(waitFor([&] { return findWindow(title) == 0; }, kLimitMs)) << showing;
            window = open(opener, title);
            ASSERT_NE(window, 0UL) << showing;
            SCOPED_TRACE(showing);
            expectCentredOn(window, primary(), managed);
        }
    }

    // A box over the dialog comes up in front of it, takes the focus, and
    // keeps the dialog from taking clicks while it is open: Cancel does not
    // end the program.
    void expectInFrontAndBlocking(unsigned long box)
    {
        if (managed) {
            EXPECT_TRUE(waitFor([&] { return activeWindow() == box; }, kLimitMs));
            const QList<unsigned long> stack = stackingOrder();
            EXPECT_GT(stack.indexOf(box), stack.indexOf(dialog));
            EXPECT_EQ(transientFor(box), dialog);
        }
        // Whether the click ended the program shows once the box is closed:
        // the program handles the click before the key that closes the box.
        click(kCancelButton);
        if (managed) {
            // The click gives the dialog no focus past its box.
            EXPECT_TRUE(waitFor([&] { return activeWindow() == box; }, kLimitMs));
            const QList<unsigned long> stack = stackingOrder();
            EXPECT_GT(stack.indexOf(box), stack.indexOf(dialog));
        }
    }

    ProgramRun run;
    bool managed = false;
    unsigned long dialog = 0;
};

TEST_P(WindowManagerTest, DialogIsCentredWithATitleButNoMaximiseOrResize)
{
    openSettings();
    expectCentredOn(dialog, primary(), managed);
    if (!managed)
        return;
    EXPECT_GT(frameExtents(dialog).top(), frameExtents(dialog).left()); // a title bar
    const QList<QByteArray> actions = allowedActions(dialog);
    EXPECT_FALSE(actions.contains("_NET_WM_ACTION_MAXIMIZE_HORZ"));
    EXPECT_FALSE(actions.contains("_NET_WM_ACTION_MAXIMIZE_VERT"));
    EXPECT_FALSE(actions.contains("_NET_WM_ACTION_RESIZE"));
    // The dialog asks for moving alone, no minimise, maximise or close; this
    // window manager still gives every dialog its minimise and close buttons.
    EXPECT_TRUE(onDisplay("xprop", {"-id", QString::number(dialog), "_MOTIF_WM_HINTS"})
                    .contains("= 0x1, 0x6, 0x0"));
}

TEST_P(WindowManagerTest, AboutIsCentredWithABorderButNoTitleBar)
{
    openSettings();
    unsigned long about = open(kAboutButton, kAboutTitle);
    ASSERT_NE(about, 0UL);
    expectCentredOn(about, primary(), managed);
    expectCentredWhenShownAgain(about, kAboutTitle, kAboutButton, kAboutOk);
    if (!managed)
        return;
    const QMargins frame = frameExtents(about);
    EXPECT_GT(frame.left(), 0);
    EXPECT_EQ(frame.top(), frame.left()); // only the border, no title above
}

TEST_P(WindowManagerTest, LinksIsCentredWithACloseBoxButNoMaximise)
{
    openSettings();
    unsigned long links = open(kLinksButton, kLinksTitle);
    ASSERT_NE(links, 0UL);
    expectCentredOn(links, primary(), managed);
    expectCentredWhenShownAgain(links, kLinksTitle, kLinksButton, kLinksOk);
    if (!managed)
        return;
    EXPECT_GT(frameExtents(links).top(), frameExtents(links).left());
    const QList<QByteArray> actions = allowedActions(links);
    EXPECT_TRUE(actions.contains("_NET_WM_ACTION_CLOSE"));
    EXPECT_FALSE(actions.contains("_NET_WM_ACTION_MAXIMIZE_HORZ"));
}

TEST_P(WindowManagerTest, FileDialogComesUpInFrontAndBlocksTheDialog)
{
    openSettings();
    const unsigned long files = open(kChangeButton, kOpenTitle);
    ASSERT_NE(files, 0UL);
    expectInFrontAndBlocking(files);
    xdotool({"windowfocus", "--sync", QString::number(files)});
    xdotool({"key", "Escape"});
    ASSERT_TRUE(waitFor([&] { return findWindow(kOpenTitle) == 0; }, kLimitMs));
    EXPECT_TRUE(run.running());
    cancelUntilEnded();
}

TEST_P(WindowManagerTest, MessageComesUpInFrontAndBlocksTheDialog)
{
    openSettings();
    const unsigned long files = open(kMergeButton, kOpenTitle);
    ASSERT_NE(files, 0UL);
    xdotool({"windowfocus", "--sync", QString::number(files)});
    xdotool({"key", "--clearmodifiers", "ctrl+a"});
    xdotool({"type", "--delay", "10", run.file("mehr.pdq")});
    xdotool({"key", "Return"});
    unsigned long message = 0;
    ASSERT_TRUE(waitFor([&] { return (message = findWindow(kMessageTitle)) != 0; }, kLimitMs));
    expectInFrontAndBlocking(message);
    xdotool({"windowfocus", "--sync", QString::number(message)});
    xdotool({"key", "Escape"});
    ASSERT_TRUE(waitFor([&] { return findWindow(kMessageTitle) == 0; }, kLimitMs));
    EXPECT_TRUE(run.running());
    cancelUntilEnded();
}

INSTANTIATE_TEST_SUITE_P(Monitors, WindowManagerTest, testing::Values(Monitors::One, Monitors::TwoPrimaryRight),
                         [](const testing::TestParamInfo<Monitors>& row) {
                             return row.param == Monitors::One ? std::string("OneMonitor") : std::string("TwoMonitors");
                         });

} // namespace
