#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The program's arguments as its start decides on them.
namespace CommandLine {

// The arguments of an argv that the shell has already split: each element is
// one argument with its quotes removed, and the count stops at the first
// argument that comes out empty.
QStringList fromArgv(const QStringList& elements);

// What a screen saver host adds to the command line, as XScreenSaver's savers
// take it: "--window-id ID" names the window to draw in (its settings' preview
// pane), "--root" asks for the window that XSCREENSAVER_WINDOW names, or the
// screens; each also with one dash.
struct HostArguments {
    std::optional<QString> windowId; // as given
    bool root = false;
};

// The host's arguments where they come alone or beside one argument that
// starts the show ("/s"); empty where there are none, and for any other
// command line, which keeps the rules of the program's own arguments.
std::optional<HostArguments> hostArguments(const QStringList& arguments);

} // namespace CommandLine
