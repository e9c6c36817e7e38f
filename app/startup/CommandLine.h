#pragma once

#include <QString>
#include <QStringList>

// How the program's arguments are told apart: characters 1 to 32 separate
// them, double quotes group blanks into one, touching quoted and unquoted
// stretches join, and the count stops at the first argument that comes out
// empty.
namespace CommandLine {

// The arguments after the program name in a raw command line, as a Windows
// build receives it.
QStringList split(QStringView rawCommandLine);

// The arguments of an argv that the shell has already split: each element is
// one argument with its quotes removed.
QStringList fromArgv(const QStringList& elements);

} // namespace CommandLine
