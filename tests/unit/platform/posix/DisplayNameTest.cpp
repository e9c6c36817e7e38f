/*
 * Checks the names under which a display and a session are known, so that different spellings of
 * the same one compare equal. displayServerName reduces an X display to its server, and
 * sessionDisplayName prefers the Wayland socket, falling back to the X server's name where no
 * Wayland display is given.
 */
#include "platform/posix/DisplayName.h"

#include <gtest/gtest.h>

namespace {

// The screen after the dot goes, a "unix" host goes and the number loses leading zeros, so
// "unix:1.0" and ":01" both become ":1". Other hosts stay, "localhost" too.
TEST(DisplayName, SpellingsOfOneServerGiveOneName)
{
    const std::pair<const char*, const char*> cases[] = {
        {":1", ":1"},
        {":1.0", ":1"},
        {":1.2", ":1"},
        {"unix:1", ":1"},
        {"unix:1.0", ":1"},
        {":01", ":1"},
        {"localhost:10.0", "localhost:10"},
        {"rechner:0", "rechner:0"},
        {"[::1]:3", "[::1]:3"},
    };
    for (const auto& [display, server] : cases)
        EXPECT_EQ(displayServerName(QString::fromLatin1(display)), QString::fromLatin1(server)) << display;
}

// One bad part leaves the whole text alone: ":1.x" keeps its ":1" and its ending, and a sign as in
// ":+1" makes no number.
TEST(DisplayName, WhatIsNoDisplayNameStaysAsItIs)
{
    for (const char* value : {"", "offscreen", ":", ":x", ":1.x", ":+1", "unix:", "wayland-0"})
        EXPECT_EQ(displayServerName(QString::fromLatin1(value)), QString::fromLatin1(value)) << value;
}

struct SessionCase {
    const char* display;
    const char* waylandDisplay;
    const char* runtimeDir;
    const char* session;
};

TEST(DisplayName, SessionIsTheWaylandDisplayWhereThereIsOne)
{
    // A relative socket name is joined to the runtime directory, an absolute one ignores it. The
    // path is then cleaned, so "/run/user//1000/./wayland-1" matches the plain spelling.
    const SessionCase cases[] = {
        // Under a compositor its socket counts, however it is named, and an
        // XWayland DISPLAY beside it changes nothing.
        {":0", "wayland-1", "/run/user/1000", "wayland:/run/user/1000/wayland-1"},
        {"", "wayland-1", "/run/user/1000", "wayland:/run/user/1000/wayland-1"},
        {"", "/run/user/1000/wayland-1", "/run/user/1000", "wayland:/run/user/1000/wayland-1"},
        {"", "wayland-1", "/run/user/1000/", "wayland:/run/user/1000/wayland-1"},
        {"", "/run/user//1000/./wayland-1", "/tmp", "wayland:/run/user/1000/wayland-1"},
        // Two compositors of one user, and one socket reached from another runtime directory.
        {"", "wayland-2", "/run/user/1000", "wayland:/run/user/1000/wayland-2"},
        {"", "/run/user/1000/wayland-1", "/tmp/other", "wayland:/run/user/1000/wayland-1"},
        {"", "wayland-1", "", "wayland:wayland-1"},
        // Without one, the X server.
        {":1.0", "", "/run/user/1000", ":1"},
        {"unix:0", "", "", ":0"},
        {"", "", "/run/user/1000", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sessionDisplayName(QString::fromLatin1(c.display), QString::fromLatin1(c.waylandDisplay),
                                     QString::fromLatin1(c.runtimeDir)),
                  QString::fromLatin1(c.session))
            << c.display << " | " << c.waylandDisplay << " | " << c.runtimeDir;
    }
}

} // namespace
