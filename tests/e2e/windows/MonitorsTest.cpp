#include "Desktop.h"
#include "support/CaseName.h"

#include <QImage>

#include <gtest/gtest.h>

// The show on a desktop as users have one: two monitors of different sizes,
// the smaller left of the primary, and a panel above the windows on each.
namespace {

using testsupport::PrintTo;

const QColor kRoot(0x33, 0x66, 0xAA); // what no window covers
const QColor kPanel(255, 255, 0);

struct Area {
    int red = 0;   // pixels of the word
    int other = 0; // pixels neither black nor a shade of red
    QRect word;    // where the red pixels are
};

Area look(const QImage& image, QRect rect)
{
    Area area;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c == Qt::black)
                continue;
            if (c.green() == 0 && c.blue() == 0) {
                ++area.red;
                area.word |= QRect(x, y, 1, 1);
            } else {
                ++area.other;
            }
        }
    }
    return area;
}

class MonitorsTest : public testing::Test {
protected:
    void SetUp() override
    {
        XServer::require(Monitors::TwoPrimaryRight);
        onDisplay("xsetroot", {"-solid", kRoot.name()});
    }

    QRect primary() const { return primaryMonitor(Monitors::TwoPrimaryRight); }
    QRect secondary() const { return secondaryMonitor(Monitors::TwoPrimaryRight); }

    // Words of 60 letters at 30 points are wider than the primary but not
    // than both monitors together: each must be made smaller to fit the primary.
    void startShow(QPoint mouse, const QByteArray& words = "Mmmmmmm\r\n")
    {
        run.write("worte.pdq", words);
        run.write("paus42.cfg", "1\r\n255\r\n30\r\nDejaVu Sans\r\n" + run.file("worte.pdq").toUtf8()
                                    + "\r\n0\r\n0\r\n1\r\n");
        xdotool({"mousemove", QString::number(mouse.x()), QString::number(mouse.y())});
        run.start({"/s"});
        ASSERT_TRUE(waitFor([&] { return !run.running() || look(screenshot(), primary()).red > 0; }));
        ASSERT_TRUE(run.running());
    }

    ProgramRun run;
};

TEST_F(MonitorsTest, EveryMonitorIsBlackAndTheWordStaysOnThePrimary)
{
    const Panel left(QRect(0, 0, 1024, 30), kPanel.name());
    const Panel right(QRect(1024, 0, 1280, 30), kPanel.name());
    startShow(primary().center(), QByteArray(60, 'M') + "\r\n");
    // Several words, each at a place of its own.
    for (int word = 0; word < 3; ++word) {
        const QImage image = screenshot();
        const Area shown = look(image, primary());
        EXPECT_GT(shown.red, 200);
        EXPECT_EQ(shown.other, 0);
        EXPECT_TRUE(primary().contains(shown.word)) << shown.word.x() << ',' << shown.word.y() << ' '
                                                    << shown.word.width() << 'x' << shown.word.height();
        const Area other = look(image, secondary());
        EXPECT_EQ(other.red + other.other, 0);
        const QRect before = shown.word;
        if (word < 2) {
            ASSERT_TRUE(waitFor([&] { return look(screenshot(), primary()).word != before; }));
        }
    }
    EXPECT_TRUE(run.running());
}

struct MoveCase {
    const char* name;
    QPoint start;
    QPoint smallMove; // five pixels: the show goes on
    QPoint end;       // one pixel more
};

class MonitorsMouseTest : public MonitorsTest, public testing::WithParamInterface<MoveCase> {};

TEST_P(MonitorsMouseTest, MoveOfMoreThanFivePixelsEndsTheShowAnywhere)
{
    const MoveCase& c = GetParam();
    startShow(c.start);
    xdotool({"mousemove", QString::number(c.smallMove.x()), QString::number(c.smallMove.y())});
    EXPECT_TRUE(waitForNextWord(run));
    xdotool({"mousemove", QString::number(c.end.x()), QString::number(c.end.y())});
    EXPECT_TRUE(run.waitForEnd());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MonitorsMouseTest,
    testing::Values(MoveCase{"OnTheSecondary", {500, 400}, {500, 405}, {500, 406}},
                    MoveCase{"OnThePrimary", {1600, 500}, {1595, 500}, {1594, 500}},
                    MoveCase{"FromThePrimaryOntoTheSecondary", {1026, 300}, {1021, 300}, {1020, 300}}),
    CaseName{});

TEST_F(MonitorsTest, KeyEndsTheShowWhileThePointerIsOnTheSecondary)
{
    startShow({500, 400});
    // A click on the secondary's black gives it no keyboard.
    xdotool({"click", "1"});
    ASSERT_TRUE(waitForNextWord(run));
    xdotool({"key", "a"});
    EXPECT_TRUE(run.waitForEnd());
}

} // namespace
