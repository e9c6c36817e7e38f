#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>
#include <memory>
#include <optional>

class QWidget;
class WordShow;

// Where the show's window is put up and what of the user's input reaches the
// show: the screens, in a window of its own, or a window a host made. The
// show's window draws the words and asks its place the rest.
class ShowPlace {
public:
    // What a place may ask of the show's window, which hands itself to the
    // place as it is made.
    class Window {
    public:
        virtual QWidget& widget() = 0;
        virtual WordShow& wordShow() = 0;
        // Loads what the show shows, as showing the window does.
        virtual void begin() = 0;
        // The window's paint handler, for a picture of it that Qt did not put up.
        virtual void paint() = 0;

    protected:
        ~Window() = default;
    };
    // The program chooses the place once and the show's window makes it.
    using Factory = std::function<std::unique_ptr<ShowPlace>(Window&)>;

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
