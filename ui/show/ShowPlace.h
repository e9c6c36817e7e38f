#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

// Where the show's window is put up and what of the user's input reaches the
// show: the screens, in a window of its own, or a window a host made. The
// show's window draws the words and asks its place the rest.
class ShowPlace {
public:
    virtual ~ShowPlace() = default;

    // Puts the show's window up.
    virtual void open() = 0;
    // The room the words are placed in.
    virtual QSize room() const = 0;
    // Where the pointer is, for the end on a move; empty while it is not
    // known, and where a move ends nothing.
    virtual std::optional<QPoint> pointer() const = 0;
    // The first paint started the show.
    virtual void started() {}
    // The show's window was painted.
    virtual void painted() {}
    // The word's label moved from one part of the window to another.
    virtual void labelMoved(QRect before, QRect after) { (void)before, (void)after; }
};
