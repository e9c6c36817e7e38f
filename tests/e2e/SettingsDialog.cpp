/*
 * Drives the settings dialog from outside, as a user would: it finds windows by title, judges from
 * a screenshot whether the controls are there, and sends mouse and keyboard input through xdotool.
 */
#include "SettingsDialog.h"

#include <QImage>

namespace SettingsDialog {

unsigned long waitForControls(ProgramRun& run)
{
    unsigned long window = 0;
    // The wait also ends when the program does, so the window has to be checked again.
    if (!waitFor([&] { return !run.running() || (window = findWindow(Title)) != 0; }) || window == 0)
        return 0;
    // During the picture phase the place of Cancel is all white.
    const bool shown = waitFor([&] {
        const QImage image = QImage::fromData(onDisplay("import", {"-window", QString::number(window), "png:-"}), "PNG");
        return !image.isNull() && image.pixelColor(Cancel.x(), Cancel.y() - 7) != Qt::white;
    });
    return shown ? window : 0;
}

void click(unsigned long dialog, QPoint inDialog)
{
    const QPoint at = windowOrigin(dialog) + inDialog;
    xdotool({"mousemove", QString::number(at.x()), QString::number(at.y())});
    xdotool({"click", "1"});
}

bool chooseFile(const QString& title, const QString& path, bool confirm)
{
    unsigned long dialog = 0;
    if (!waitFor([&] { return (dialog = findWindow(title)) != 0; }))
        return false;
    // The keys go to the focused window; Ctrl+A selects the text already there, so the path
    // replaces it.
    xdotool({"windowfocus", "--sync", QString::number(dialog)});
    xdotool({"key", "--clearmodifiers", "ctrl+a"});
    xdotool({"type", "--delay", "10", path});
    if (confirm)
        xdotool({"key", "Return"});
    return true;
}

} // namespace SettingsDialog
