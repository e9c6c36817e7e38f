#include "platform/DesktopServices.h"

#include <QMessageBox>

void DesktopServices::showError(const QString& message)
{
    QMessageBox box(QMessageBox::Critical, ApplicationTitle, errorBoxText(message), QMessageBox::Ok);
    box.exec();
}

void DesktopServices::showNotice(const QString& caption, const QString& text)
{
    QMessageBox box(QMessageBox::Information, caption, text, QMessageBox::Ok);
    box.exec();
}
