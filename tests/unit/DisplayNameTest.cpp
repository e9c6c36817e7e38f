/*
 * Checks that spellings of one X display reduce to one server name: the screen number, a `unix`
 * host and leading zeros go, so `unix:1.0` and `:01` both become `:1`.
 */
#include "platform/posix/DisplayName.h"

#include <gtest/gtest.h>

namespace {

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

// A bad part anywhere keeps the whole value: `:1.x` does not become `:1`.
TEST(DisplayName, WhatIsNoDisplayNameStaysAsItIs)
{
    for (const char* value : {"", "offscreen", ":", ":x", ":1.x", ":+1", "unix:", "wayland-0"})
        EXPECT_EQ(displayServerName(QString::fromLatin1(value)), QString::fromLatin1(value)) << value;
}

} // namespace
