#pragma once

#include <QString>
#include <QStringList>

// The program's arguments as its start decides on them.
namespace CommandLine {

// The arguments of an argv that the shell has already split: each element is
// one argument with its quotes removed, and the count stops at the first
// argument that comes out empty.
QStringList fromArgv(const QStringList& elements);

} // namespace CommandLine
