/*
 * Checks when the show must start to come before the desktop's blank, and how that blank is read
 * from the desktop's own settings. The readers for GNOME's gsettings output and for
 * KScreenLocker's configuration both give seconds, the unit startFor takes. Zero stands for a
 * desktop that never blanks and no value for a time not known; in both cases the chosen start
 * stays and nothing is warned of.
 */
#include "core/idle/DesktopBlank.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace {

using testsupport::PrintTo;

// When the show starts, from the time chosen and the desktop's blank.
struct StartCase {
    const char* name;
    quint64 chosen;
    std::optional<quint64> blank;
    quint64 start;
    bool warns;
};

class DesktopBlankStartTest : public testing::TestWithParam<StartCase> {};

TEST_P(DesktopBlankStartTest, StartsBeforeTheDesktopBlanks)
{
    const DesktopBlank::Start start = DesktopBlank::startFor(GetParam().chosen, GetParam().blank, QStringLiteral("GNOME"));
    EXPECT_EQ(start.seconds, GetParam().start);
    EXPECT_EQ(!start.warning.isEmpty(), GetParam().warns) << qPrintable(start.warning);
    if (GetParam().warns) {
        EXPECT_TRUE(start.warning.contains(QString::number(GetParam().start))) << qPrintable(start.warning);
    }
}

// A blank of 300 leaves 300 - 60 = 240, one of 600 leaves 540. At 60 a full minute would leave
// nothing, so half is expected, 30; at 1 even the half would round down to 0, and the start stays
// at 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, DesktopBlankStartTest,
    testing::Values(StartCase{"BeforeTheBlank", 240, 300, 240, false},
                    // GNOME's and Plasma's defaults meet the watcher's: a minute of words first.
                    StartCase{"AtTheBlank", 300, 300, 240, true},
                    StartCase{"PastTheBlank", 900, 600, 540, true},
                    StartCase{"ShortBlankHalved", 60, 60, 30, true},
                    StartCase{"VeryShortBlank", 5, 1, 1, true},
                    StartCase{"BlankNever", 300, 0, 300, false},
                    StartCase{"BlankUnknown", 300, std::nullopt, 300, false}),
    CaseName{});

TEST(DesktopBlank, ReadsGnomesIdleDelay)
{
    EXPECT_EQ(DesktopBlank::fromGSettings("uint32 300\n"), 300u);
    EXPECT_EQ(DesktopBlank::fromGSettings("uint32 0\n"), 0u);
    EXPECT_EQ(DesktopBlank::fromGSettings(""), std::nullopt);
    EXPECT_EQ(DesktopBlank::fromGSettings("No such schema “org.gnome.desktop.session”\n"), std::nullopt);
}

// Timeout counts minutes, so 10 gives 600 seconds; a missing or unreadable one counts as 300.
// Autolock=false gives 0 even with a Timeout beside it.
struct LockerCase {
    const char* name;
    QByteArray config;
    quint64 seconds;
};

class KScreenLockerTest : public testing::TestWithParam<LockerCase> {};

TEST_P(KScreenLockerTest, ReadsTheLockersTime)
{
    EXPECT_EQ(DesktopBlank::fromKScreenLocker(GetParam().config), GetParam().seconds);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KScreenLockerTest,
    testing::Values(LockerCase{"NoFile", "", 300},
                    LockerCase{"Timeout", "[Daemon]\nTimeout=10\n", 600},
                    LockerCase{"Off", "[Daemon]\nAutolock=false\nTimeout=10\n", 0},
                    LockerCase{"OtherGroupIgnored", "[Greeter]\nTimeout=1\n[Daemon]\nLockGrace=5\n", 300},
                    LockerCase{"BlanksAroundTheSign", "[Daemon]\nTimeout = 2\n", 120},
                    LockerCase{"BadNumberKeepsTheDefault", "[Daemon]\nTimeout=zehn\n", 300}),
    CaseName{});

} // namespace
