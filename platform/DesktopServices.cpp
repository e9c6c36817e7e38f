/*
 * Puts messages and the font choice before the user as modal dialogs. Each is a local object run
 * by exec(), which holds the caller until it closes while events go on. Both message boxes share
 * showBox; the error path alone passes its text through errorBoxText.
 */
#include "platform/DesktopServices.h"

#include "platform/FontDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>

namespace {

// A message box that, like the system boxes of other desktops, copies its
// caption and text on Ctrl+C.
class CopyableMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->matches(QKeySequence::Copy)) {
            QGuiApplication::clipboard()->setText(windowTitle() + QStringLiteral("\n\n") + text());
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
};

void showBox(QMessageBox::Icon icon, const QString& caption, const QString& text)
{
    CopyableMessageBox box(icon, caption, text, QMessageBox::Ok);
    box.exec();
}

} // namespace

void DesktopServices::showError(const QString& message)
{
    showBox(QMessageBox::Critical, ApplicationTitle, errorBoxText(message));
}

void DesktopServices::showNotice(const QString& caption, const QString& text)
{
    showBox(QMessageBox::Information, caption, text);
}

void DesktopServices::terminate()
{
    // Asks the event loop to end and returns, so the caller's remaining code still runs.
    QApplication::quit();
}

std::optional<FontSpec> DesktopServices::chooseFont(QWidget* parent, const FontSpec& font, const QStringList& faces,
                                                    const std::function<void(const FontSpec&)>& apply)
{
    FontDialog dialog(parent, font, faces);
    // Capturing by reference holds because the connection dies with the dialog, inside this frame.
    // A font applied before a cancel is not taken back here.
    QObject::connect(&dialog, &FontDialog::applied, [&] { apply(dialog.selectedFont()); });
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedFont();
}
