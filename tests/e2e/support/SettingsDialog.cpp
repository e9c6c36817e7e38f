#include "SettingsDialog.h"

#include <QImage>

#include <functional>

namespace SettingsDialog {

namespace {

// The grey of the dialog's face, neither the white of the pictures nor the
// black of a window not yet painted.
bool isDialogFace(QColor colour)
{
    return colour.red() == colour.green() && colour.green() == colour.blue() && colour.red() > 200
           && colour.red() < 255;
}

} // namespace

bool controlsShown(const QImage& dialog)
{
    // During the picture phase the place of Cancel is all white, and so is
    // the face between the two group boxes on the right.
    const QPoint cancel = Cancel - QPoint(0, 7);
    const QPoint face(500, 128);
    return dialog.rect().contains(cancel) && dialog.rect().contains(face) && dialog.pixelColor(cancel) != Qt::white
           && isDialogFace(dialog.pixelColor(face));
}

namespace {

unsigned long waitForControlsWhile(const std::function<bool()>& running, int patienceMs = kPatienceMs)
{
    unsigned long window = 0;
    if (!waitFor([&] { return !running() || (window = findWindow(Title)) != 0; }, patienceMs) || window == 0)
        return 0;
    return waitFor([&] { return controlsShown(windowImage(window)); }, patienceMs) ? window : 0;
}

} // namespace

unsigned long waitForControls(ProgramRun& run, int patienceMs)
{
    return waitForControlsWhile([&] { return run.running(); }, patienceMs);
}

unsigned long waitForControls(QProcess& process)
{
    return waitForControlsWhile([&] {
        process.waitForFinished(0);
        return process.state() != QProcess::NotRunning;
    });
}

void click(unsigned long dialog, QPoint inDialog)
{
    clickAt(windowOrigin(dialog) + inDialog);
}

unsigned long openWindow(unsigned long dialog, QPoint button, const QString& title)
{
    click(dialog, button);
    unsigned long window = 0;
    waitFor([&] { return (window = findWindow(title)) != 0; });
    return window;
}

bool chooseFile(const QString& title, const QString& path, bool confirm)
{
    unsigned long dialog = 0;
    if (!waitFor([&] { return (dialog = findWindow(title)) != 0; }))
        return false;
    // Alt+N, the mnemonic of "Datei&name:", puts the focus in the name
    // field wherever it was: keys typed into the list of files would pick a
    // file there, which Return then takes instead of the name.
    const auto type = [&] {
        xdotool({"windowfocus", "--sync", QString::number(dialog)});
        xdotool({"key", "--clearmodifiers", "alt+n"});
        xdotool({"key", "--clearmodifiers", "ctrl+a"});
        xdotool({"type", "--delay", "10", path});
    };
    if (!confirm) {
        type();
        return true;
    }
    // Typed anew until the dialog answers, by closing or by a box of its own
    // over it: a program slow to open the dialog may lose the first keys.
    for (int attempt = 0; attempt < 3; ++attempt) {
        type();
        xdotool({"key", "Return"});
        if (waitFor([&] { return windowsTitled(title).size() != 1; }, kPatienceMs / 3))
            return true;
    }
    return false;
}

} // namespace SettingsDialog
