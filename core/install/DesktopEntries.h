#pragma once

#include <QByteArray>

// The desktop entries that the per-user install writes, with the paths of
// the programs they start: bytes, as a path may be in any encoding.
namespace DesktopEntries {

// The session's screen saver service, started at login (~/.config/autostart).
QByteArray autostart(const QByteArray& locker, const QByteArray& icon);
// The menu entry that opens the settings (/c).
QByteArray menu(const QByteArray& program, const QByteArray& icon);
// The saver entry in applications/screensavers, for MATE's screen saver.
QByteArray saver(const QByteArray& program, const QByteArray& icon);

// A path as Exec's first argument: in double quotes, in which ", `, $ and
// the backslash take a backslash; then, as in every string value, each backslash once
// more, and % is written %%.
QByteArray execArgument(const QByteArray& path);
// A string value: a backslash doubled, and the breaks a value cannot hold
// as their escapes.
QByteArray stringValue(const QByteArray& value);

} // namespace DesktopEntries
