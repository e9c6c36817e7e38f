#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

// UTF-8 as the program's files may hold it: lists, and the settings file,
// that the code page cannot hold.
namespace Utf8 {

constexpr QByteArrayView kByteOrderMark("\xEF\xBB\xBF");

// Decodes the code point at `at`; nullopt for anything but well-formed UTF-8
// (no overlong forms, no surrogates, nothing past U+10FFFF).
std::optional<char32_t> codePoint(QByteArrayView bytes, qsizetype& at);

// Valid UTF-8 that is not plain ASCII: bytes in code page 1252 with umlauts
// are practically never that.
bool isMultiByte(QByteArrayView bytes);

// A line of a file, with any byte order marks it begins with kept as U+FEFF:
// only the file's first mark is no part of its text.
QString decodeKeepingMarks(QByteArrayView line);

} // namespace Utf8
