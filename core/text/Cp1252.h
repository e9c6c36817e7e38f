#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

// Windows code page 1252, the single-byte form of every file the program reads
// and writes. Every byte but NUL maps to one character and back again.
namespace Cp1252 {

QString decode(QByteArrayView bytes);

// Characters the code page cannot hold become '?', one per code point.
QByteArray encode(QStringView text);

bool canEncode(char32_t c);
// The first character of the text that the code page cannot hold.
std::optional<char32_t> firstUnencodable(QStringView text);

} // namespace Cp1252
