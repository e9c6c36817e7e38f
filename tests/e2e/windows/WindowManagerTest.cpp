#include "Desktop.h"
#include "SettingsDialog.h"
#include "support/CaseName.h"


#include <gtest/gtest.h>

// The windows as a window manager frames and stacks them, and where they
// appear on one monitor or two. Decorations and stacking are checked only
// where a window manager runs (PBV_E2E_WINDOW_MANAGER); places always.
namespace {

using testsupport::PrintTo;

// OK in the About and Links windows' client areas.
const QPoint kAboutOk{188 + 74, 364 + 12};
const QPoint kLinksOk{184 + 37, 348 + 12};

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

    // Past the picture phase.
    void openSettings()
    {
        run.start({"/c"});
        ASSERT_NE(dialog = SettingsDialog::waitForControls(run), 0UL);
    }

    // Once a box is gone, the dialog takes clicks again when the program has
    // seen the box end; on a busy machine the first click can come before.
    void cancelUntilEnded()
    {
        EXPECT_TRUE(waitFor([&] {
            if (run.running())
                SettingsDialog::click(dialog, SettingsDialog::Cancel);
            return run.waitForEnd(2000);
        }));
    }

    unsigned long open(QPoint button, const QString& title) { return SettingsDialog::openWindow(dialog, button, title); }

    // Closed with its OK and opened again from the dialog, twice: the window
    // comes back centred, wherever it was moved to before.
    void expectCentredWhenShownAgain(unsigned long& window, const QString& title, QPoint opener, QPoint ok)
    {
        for (int showing = 2; showing <= 3; ++showing) {
            xdotool({"windowmove", "--sync", QString::number(window), "5", "7"});
            clickAt(windowOrigin(window) + ok);
            ASSERT_TRUE(waitFor([&] { return findWindow(title) == 0; })) << showing;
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
            EXPECT_TRUE(waitFor([&] { return activeWindow() == box; }));
            const QList<unsigned long> stack = stackingOrder();
            EXPECT_GT(stack.indexOf(box), stack.indexOf(dialog));
            EXPECT_EQ(transientFor(box), dialog);
        }
        // Whether the click ended the program shows once the box is closed:
        // the program handles the click before the key that closes the box.
        SettingsDialog::click(dialog, SettingsDialog::Cancel);
        if (managed) {
            // The click gives the dialog no focus past its box.
            EXPECT_TRUE(waitFor([&] { return activeWindow() == box; }));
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
    unsigned long about = open(SettingsDialog::About, SettingsDialog::AboutTitle);
    ASSERT_NE(about, 0UL);
    expectCentredOn(about, primary(), managed);
    expectCentredWhenShownAgain(about, SettingsDialog::AboutTitle, SettingsDialog::About, kAboutOk);
    if (!managed)
        return;
    const QMargins frame = frameExtents(about);
    EXPECT_GT(frame.left(), 0);
    EXPECT_EQ(frame.top(), frame.left()); // only the border, no title above
}

TEST_P(WindowManagerTest, LinksIsCentredWithACloseBoxButNoMaximise)
{
    openSettings();
    unsigned long links = open(SettingsDialog::Links, SettingsDialog::LinksTitle);
    ASSERT_NE(links, 0UL);
    expectCentredOn(links, primary(), managed);
    expectCentredWhenShownAgain(links, SettingsDialog::LinksTitle, SettingsDialog::Links, kLinksOk);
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
    const unsigned long files = open(SettingsDialog::Change, SettingsDialog::OpenTitle);
    ASSERT_NE(files, 0UL);
    expectInFrontAndBlocking(files);
    xdotool({"windowfocus", "--sync", QString::number(files)});
    xdotool({"key", "Escape"});
    ASSERT_TRUE(waitFor([&] { return findWindow(SettingsDialog::OpenTitle) == 0; }));
    EXPECT_TRUE(run.running());
    cancelUntilEnded();
}

TEST_P(WindowManagerTest, MessageComesUpInFrontAndBlocksTheDialog)
{
    openSettings();
    ASSERT_NE(open(SettingsDialog::Merge, SettingsDialog::OpenTitle), 0UL);
    ASSERT_TRUE(SettingsDialog::chooseFile(SettingsDialog::OpenTitle, run.file("mehr.pdq")));
    unsigned long message = 0;
    ASSERT_TRUE(waitFor([&] { return (message = findWindow(kMessageBoxTitle)) != 0; }));
    expectInFrontAndBlocking(message);
    xdotool({"windowfocus", "--sync", QString::number(message)});
    xdotool({"key", "Escape"});
    ASSERT_TRUE(waitFor([&] { return findWindow(kMessageBoxTitle) == 0; }));
    EXPECT_TRUE(run.running());
    cancelUntilEnded();
}

INSTANTIATE_TEST_SUITE_P(Monitors, WindowManagerTest, testing::Values(Monitors::One, Monitors::TwoPrimaryRight),
                         [](const testing::TestParamInfo<Monitors>& row) { return std::string(nameOf(row.param)); });

} // namespace
