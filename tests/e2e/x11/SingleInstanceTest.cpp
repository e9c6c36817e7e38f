/*
 * Starts real copies of the program on one X display and checks that a further copy gives way
 * while another holds the session. Each test drives its copies through ProgramRun, waits for a
 * window or an end rather than for a fixed time where it can, and then looks at which copies still
 * run.
 */
#include "Desktop.h"
#include "SettingsDialog.h"

#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

TEST(SingleInstance, TwentyStartsAtOnceLeaveOneRunning)
{
    std::vector<std::unique_ptr<ProgramRun>> runs;
    for (int i = 0; i < 20; ++i)
        runs.push_back(std::make_unique<ProgramRun>());
    // All twenty objects exist before the first start, so the starts follow closely and compete
    // with each other.
    for (auto& run : runs)
        run->start({"/c"});
    ASSERT_TRUE(waitFor([&] { return countRunning(runs) <= 1; }));
    // The wait above also accepts zero running copies; this tells one survivor from none.
    ASSERT_EQ(countRunning(runs), 1);
    for (auto& run : runs) {
        if (!run->running()) {
            EXPECT_EQ(run->exitCode(), 0);
        }
    }
    // The others may all have ended before the one left has its dialog up.
    EXPECT_TRUE(waitFor([] { return findWindow(SettingsDialog::Title) != 0; }));
    EXPECT_EQ(countRunning(runs), 1);
}

// Killed before, while and after it takes the lock: the next start runs.
TEST(SingleInstance, KilledCopyNeverBlocksTheNextStart)
{
    // Values from 0 up are milliseconds to sleep before the kill; -1 waits for the show instead.
    for (const int afterMs : {0, 50, 150, 400, -1}) {
        {
            ProgramRun killed;
            killed.start({"/s"});
            if (afterMs < 0)
                ASSERT_TRUE(waitFor(showIsUp));
            else
                QThread::msleep(afterMs); // a moment of the start, not a wait for a state
            ASSERT_TRUE(killed.kill());
            // Without this wait, the killed copy's show could be taken for that of the next one.
            ASSERT_TRUE(killed.waitForEnd());
        }
        ProgramRun next;
        next.start({"/s"});
        // Ending on either outcome lets a copy that gave way fail at once instead of after the
        // whole timeout.
        EXPECT_TRUE(waitFor([&] { return !next.running() || showIsUp(); })) << afterMs;
        EXPECT_TRUE(next.running()) << "killed " << afterMs << " ms after its start";
    }
}

TEST(SingleInstance, CopyStartedWhileTheFileDialogIsOpenEndsAtOnce)
{
    ProgramRun first;
    first.start({"/c"});
    const unsigned long dialog = SettingsDialog::waitForControls(first);
    ASSERT_NE(dialog, 0UL);
    SettingsDialog::click(dialog, SettingsDialog::Change);
    ASSERT_TRUE(waitFor([] { return findWindow(SettingsDialog::OpenTitle) != 0; }));
    expectFurtherCopiesEndAtOnce({QStringList{"/s"}, QStringList{"/c"}});
    EXPECT_TRUE(first.running());
    EXPECT_NE(findWindow(SettingsDialog::OpenTitle), 0UL);
}

// Xlib reads all of these as the one local server; so does the lock.
TEST(SingleInstance, SpellingsOfOneDisplayAreOneSession)
{
    // Dropping the colon leaves the bare number: ":99" gives "99", and so ":99", ":99.0",
    // "unix:99" and "unix:99.0".
    const QString number = XServer::instance().display().mid(1);
    const QStringList spellings = {":" + number, ":" + number + ".0", "unix:" + number, "unix:" + number + ".0"};
    // Each of the two first spellings meets all four, its own included: eight pairs.
    for (const QString& firstSpelling : {spellings[1], spellings[2]}) {
        ProgramRun first;
        first.setEnvironment("DISPLAY", firstSpelling);
        first.start({"/s"});
        ASSERT_TRUE(waitFor(showIsUp)) << firstSpelling.toStdString();
        for (const QString& spelling : spellings) {
            ProgramRun second;
            second.setEnvironment("DISPLAY", spelling);
            second.start({"/s"});
            EXPECT_TRUE(second.waitForEnd()) << firstSpelling.toStdString() << " then " << spelling.toStdString();
        }
        EXPECT_TRUE(first.running());
    }
}

} // namespace
