#pragma once

class QWidget;

// Takes the title bar off a top-level window and keeps its sizing border, so
// that the user can still drag its edges. Qt's window flags cannot ask for a
// border without a title on X11; elsewhere the window loses its frame.
void removeTitleBar(QWidget* window);
