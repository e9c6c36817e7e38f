#pragma once

#include <QString>

// Quoting for a POSIX shell, so that a command with a path in it works when
// pasted, whatever characters the path holds.

// In single quotes: nothing inside is special; a single quote becomes '\''.
QString shellQuoted(const QString& text);
// In double quotes, for a command that a program hands to a shell itself
// (xautolock's locker): $, `, " and \ take a backslash.
QString doubleQuoted(const QString& text);
