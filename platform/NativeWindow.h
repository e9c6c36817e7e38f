#pragma once

#include <QByteArray>

class QWidget;

// What Qt's window flags cannot ask of the window system. Both create the
// native window at once, hidden, if it is not yet.

// Gives a top-level window a class of its own, instance and class alike, by
// which other programs and window manager rules find it; on X11 that is
// WM_CLASS.
void setWindowClass(QWidget* window, const QByteArray& name);

// Takes the title bar off a top-level window and keeps its border; it can
// still be resized. Where the window system cannot be asked for that, the
// window loses its frame.
void removeTitleBar(QWidget* window);
