#include "ui/dialogs/DesktopServices.h"

#include "ui/dialogs/FontDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QUrl>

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

// A box or dialog belongs to the window the user works in, so that a window
// manager keeps it in front of that window and places it over it. Right after
// a dialog closed, no window is active yet: its owner still counts.
QWidget* owner()
{
    static QPointer<QWidget> last;
    if (QWidget* active = QApplication::activeWindow())
        last = active;
    return last && last->isVisible() ? last.data() : nullptr;
}

void showBox(QMessageBox::Icon icon, const QString& caption, const QString& text)
{
    CopyableMessageBox box(icon, caption, text, QMessageBox::Ok, owner());
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
}

// As the system's save dialog does, a name in a folder that does not exist is
// not taken: the dialog says so and stays open for the name to be corrected.
class SourceFileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
        const QStringList files = selectedFiles();
        if (acceptMode() == AcceptSave && !files.isEmpty()) {
            const QFileInfo file(files.constFirst());
            if (!file.absoluteDir().exists()) {
                showBox(QMessageBox::Warning, windowTitle(),
                        QStringLiteral("Der Pfad %1 existiert nicht.\nÜberprüfen Sie, ob der Pfad richtig angegeben "
                                       "wurde.")
                            .arg(QDir::toNativeSeparators(file.absolutePath())));
                return;
            }
        }
        QFileDialog::accept();
    }
};

} // namespace

void DesktopServices::showError(const QString& message)
{
    showBox(QMessageBox::Critical, ApplicationTitle, errorBoxText(message));
}

void DesktopServices::showWarning(const QString& caption, const QString& text)
{
    showBox(QMessageBox::Warning, caption, text);
}

void DesktopServices::showNotice(const QString& caption, const QString& text)
{
    showBox(QMessageBox::Information, caption, text);
}

void DesktopServices::quit()
{
    QApplication::quit();
}

std::optional<FontSpec> DesktopServices::chooseFont(QWidget* parent, const FontSpec& font, const QStringList& faces,
                                                    const std::function<void(const FontSpec&)>& apply)
{
    FontDialog dialog(*this, parent, font, faces);
    QObject::connect(&dialog, &FontDialog::applied, [&] { apply(dialog.selectedFont()); });
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedFont();
}

bool DesktopServices::execute(FileDialog& dialog)
{
    const bool open = dialog.kind == FileDialog::Kind::Open;
    SourceFileDialog box(owner(), dialog.title);
    box.setWindowModality(Qt::ApplicationModal);
    box.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // Open: the file must exist. Save: the folder must exist, and replacing asks first.
    box.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    box.setNameFilter(QStringLiteral("%1 (%2)").arg(dialog.filterName, dialog.filterPattern));
    box.setOption(QFileDialog::HideNameFilterDetails); // the name alone, as the system's dialogs show it
    box.setDefaultSuffix(dialog.defaultExtension);
    if (!dialog.fileName.isEmpty()) {
        const QFileInfo start(dialog.fileName);
        box.setDirectory(start.absolutePath());
        box.selectFile(start.fileName());
    }
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty())
        return false;
    dialog.fileName = box.selectedFiles().constFirst();
    return true;
}

void DesktopServices::showMessage(const QString& text)
{
    showBox(QMessageBox::NoIcon, ApplicationTitle, text);
}

// Outside a sandbox, Qt on X11 hands the address to xdg-open from PATH in a
// detached process, whatever the desktop; a file goes as a percent-encoded
// file:// address, so no path is ever read as a command line.
void DesktopServices::openUrl(const QString& url)
{
    QDesktopServices::openUrl(QUrl(url));
}

void DesktopServices::openFile(const QString& path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
