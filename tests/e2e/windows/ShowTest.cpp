/*
 * Runs the show on a real X display and judges it from outside: screenshots are scanned for the
 * word's colour, xdotool sends mouse and key input, and windows are looked up by class or title.
 * After input that must not end the show, a test waits for another word as proof that it goes on.
 * The last test writes its own settings instead of calling startShow, because its word file has to
 * be unreadable.
 */
#include "ShowFixture.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>


namespace {

struct Pixels {
    int exact = 0; // pixels of exactly the expected colour
    int other = 0; // pixels that are neither black nor a shade of it
};

// Counts the word's pixels: anti-aliasing on black gives shades of the colour.
Pixels countPixels(const QImage& image, QColor color)
{
    Pixels pixels;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // With red expected, (128, 0, 0) is an anti-aliased edge and counts in neither field,
            // while (128, 10, 0) has too much green and counts as other.
            if (c == color)
                ++pixels.exact;
            else if (c != Qt::black && !(c.red() <= color.red() && c.green() <= color.green() && c.blue() <= color.blue()))
                ++pixels.other;
        }
    }
    return pixels;
}

TEST_F(ShowTest, WordIsShownInTheSettingsColourOnBlack)
{
    startShow("255"); // 0x0000FF is red
    const QImage image = screenshot();
    ASSERT_EQ(image.size(), QSize(1280, 1024));
    const Pixels pixels = countPixels(image, QColor(255, 0, 0));
    EXPECT_GT(pixels.exact, 200);
    EXPECT_EQ(pixels.other, 0);
}

TEST_F(ShowTest, BlackWordsAreShownWhite)
{
    startShow("0");
    // Every colour is a shade of white, so other stays 0 here and only exact tells anything.
    const Pixels pixels = countPixels(screenshot(), QColor(255, 255, 255));
    EXPECT_GT(pixels.exact, 200);
}

TEST_F(ShowTest, SmallMouseMovesAddUpUntilTheShowEnds)
{
    startShow();
    xdotool({"mousemove", "645", "512"});
    EXPECT_TRUE(waitForNextWord(run)) << run.endReport();
    // One pixel further ends the show, so the distance counts from the start and not from the
    // previous move.
    xdotool({"mousemove", "646", "512"});
    expectEndedUntouched(run, before);
}

TEST_F(ShowTest, WindowIsFoundByItsClass)
{
    startShow();
    const QList<unsigned long> windows = windowsOfClass("TfrmRozudav");
    ASSERT_EQ(windows.size(), 1);
    EXPECT_EQ(windowClassOf(windows.front()), R"("TfrmRozudav", "TfrmRozudav")");
    EXPECT_TRUE(isViewable(windows.front()));
}

TEST_F(ShowTest, MouseClickDoesNotEndTheShow)
{
    startShow();
    xdotool({"click", "1"});
    EXPECT_TRUE(waitForNextWord(run)) << run.endReport();
}

TEST_F(ShowTest, KeysWithoutCharacterKeepItRunning)
{
    startShow();
    for (const char* key : {"shift", "Tab", "Left", "ctrl", "F5", "alt+a", "Delete", "Insert", "ctrl+backslash"})
        xdotool({"key", key});
    // One wait after the last key covers the whole list.
    EXPECT_TRUE(waitForNextWord(run)) << run.endReport();
}

TEST_F(ShowTest, UnreadableSourceShowsTheErrorThenTheBuiltInWords)
{
    run.write("worte.pdq", "Mmmmmmm\r\n");
    QFile::setPermissions(run.file("worte.pdq"), {});
    run.write("paus42.cfg", "0\r\n65280\r\n30\r\nDejaVu Sans\r\n" + run.file("worte.pdq").toUtf8() + "\r\n");
    // Root reads a file whatever its permissions, so removing them is not enough under root.
    run.setUnprivileged(true);
    xdotool({"mousemove", "640", "512"});
    run.start({"/s"});
    // Once when the settings dialog reads its list, once when the show starts.
    for (int box = 0; box < 2; ++box) {
        unsigned long window = 0;
        ASSERT_TRUE(waitFor([&] { return (window = findWindow(kMessageBoxTitle)) != 0; }));
        EXPECT_TRUE(messageBoxText(window).contains("Datei " + run.file("worte.pdq") + QStringLiteral(" kann nicht geöffnet werden.")));
        xdotool({"key", "Return"});
        // The second box may already be up, so this waits for a different window, not for none.
        ASSERT_TRUE(waitFor([&] { return findWindow(kMessageBoxTitle) != window; }));
    }
    EXPECT_TRUE(waitFor([&] { return countPixels(screenshot(), QColor(0, 255, 0)).exact > 100; })); // green: 0x00FF00
    ASSERT_TRUE(run.running());
}

} // namespace
