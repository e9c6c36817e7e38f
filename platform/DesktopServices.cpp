#include "platform/DesktopServices.h"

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
