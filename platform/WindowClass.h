#pragma once

#include <QByteArray>

class QWidget;

// Gives a top-level window a class of its own, instance and class alike, by
// which other programs and window manager rules find it; on X11 that is
// WM_CLASS. The native window is created at once, hidden, if it is not yet.
void setWindowClass(QWidget* window, const QByteArray& name);
