#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// A window that a host program made for the show to draw in, such as a
// screen saver daemon's window or a settings program's preview pane. Hosts
// name it in the environment variable XSCREENSAVER_WINDOW, in hexadecimal
// ("0x3a00007") or in decimal.
namespace HostWindow {

inline constexpr const char* EnvironmentVariable = "XSCREENSAVER_WINDOW";

struct Id {
    std::optional<std::uint32_t> window; // empty: `problem` says why
    QString problem;
};

// Reads the variable's value; surrounding blanks are allowed, nothing else.
// 0 names no window.
Id parse(const QString& value);

} // namespace HostWindow
