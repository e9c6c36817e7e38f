/*
 * Stands in for the desktop when nothing may open: every text ends up in writeLine() on standard
 * error, requests for a font or a file come back as cancelled, and requests to open something do
 * nothing. Only quit() still reaches Qt.
 */
#include "ui/widgets/HostServices.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

// One line whatever the message holds, as a log reads it.
void writeLine(const QString& text)
{
    // Each break or tab becomes its own space, so "a\r\nb" is written with two spaces between the
    // letters.
    QString line = text;
    for (QChar& c : line) {
        if (c == u'\n' || c == u'\r' || c == u'\t')
            c = u' ';
    }
    std::fprintf(stderr, "pausenbrotvertauscher: %s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
}

} // namespace

void HostServices::showError(const QString& message)
{
    writeLine(errorBoxText(message));
}

void HostServices::showNotice(const QString&, const QString& text)
{
    writeLine(text);
}

void HostServices::showWarning(const QString&, const QString& text)
{
    writeLine(text);
}

void HostServices::quit()
{
    QCoreApplication::quit();
}

std::optional<FontSpec> HostServices::chooseFont(QWidget*, const FontSpec&, const QStringList&,
                                                 const std::function<void(const FontSpec&)>&)
{
    return std::nullopt;
}

bool HostServices::execute(FileDialog&)
{
    return false;
}

void HostServices::showMessage(const QString& text)
{
    writeLine(text);
}

void HostServices::openUrl(const QString&) {}

void HostServices::openFile(const QString&) {}
