#pragma once

class QWidget;

// What a screen reader learns of the program's own controls beyond what Qt
// tells it: links with their role and action, pictures and the drawn labels
// with their text, and the windows that are dialogs. Installed once; every
// window calls it before its first control exists.
void installAccessibility();

// A window of its own that a screen reader presents as a dialog, which a
// plain QWidget window is not.
void presentAsDialog(QWidget* window);
