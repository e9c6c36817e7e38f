/*
 * Builds the text of three desktop entries around a program's path and an icon's. The paths pass
 * through one of two escapers: stringValue for a key that holds a plain value, execArgument for
 * Exec, whose value is a command line. execArgument ends in stringValue, since its quoted text is
 * itself a string value.
 */
#include "core/install/DesktopEntries.h"

namespace DesktopEntries {

QByteArray stringValue(const QByteArray& value)
{
    QByteArray escaped;
    // One pass over the bytes, so the backslash written for a line break is not doubled in turn.
    for (const char c : value) {
        if (c == '\\')
            escaped += "\\\\";
        else if (c == '\n')
            escaped += "\\n";
        else if (c == '\r')
            escaped += "\\r";
        else
            escaped += c;
    }
    return escaped;
}

QByteArray execArgument(const QByteArray& path)
{
    QByteArray quoted = "\"";
    for (const char c : path) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    // Escaped last, so that the backslashes set above are doubled too: /a$b is first "/a\$b" in
    // its quotes, then "/a\\$b". A backslash in the path ends up as four.
    return stringValue(quoted).replace("%", "%%");
}

QByteArray autostart(const QByteArray& locker, const QByteArray& icon)
{
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Pausenbrotvertauscher Bildschirmschoner-Dienst\n"
           "Comment=Startet den Bildschirmschoner, wenn die Sitzung ruht\n"
           "TryExec=" + stringValue(locker) + "\n"
           "Exec=" + execArgument(locker) + "\n"
           "Icon=" + stringValue(icon) + "\n"
           "Terminal=false\n"
           "NoDisplay=true\n";
}

QByteArray menu(const QByteArray& program, const QByteArray& icon)
{
    // The /c stands outside the quotes, so it reaches the program as an argument of its own.
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Pausenbrotvertauscher\n"
           "GenericName=Bildschirmschoner\n"
           "Comment=Einstellungen des Bildschirmschoners: Wortliste, Schriftart, Datenquellen\n"
           "TryExec=" + stringValue(program) + "\n"
           "Exec=" + execArgument(program) + " /c\n"
           "Icon=" + stringValue(icon) + "\n"
           "Terminal=false\n"
           "Categories=Settings;DesktopSettings;\n";
}

// MATE's screen saver lists the entries of this folder, but runs only
// programs in the system's saver folders: the package's entry works there.
// Menus elsewhere leave it out: it would start the show, not the settings.
QByteArray saver(const QByteArray& program, const QByteArray& icon)
{
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Pausenbrotvertauscher\n"
           "Comment=Vertauscht Wörter in bunten Schriften auf dem Bildschirm\n"
           "TryExec=" + stringValue(program) + "\n"
           "Exec=" + execArgument(program) + " /s\n"
           "Icon=" + stringValue(icon) + "\n"
           "Terminal=false\n"
           "StartupNotify=false\n"
           "Categories=Screensaver;\n"
           "OnlyShowIn=MATE;\n";
}

} // namespace DesktopEntries
