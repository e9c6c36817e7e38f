/*
 * Maps the argument list to one start mode by tests whose order matters: the count, then the two
 * long options as whole words, then the second character alone. The long options must come before
 * that last test, where their second dash would mean Hidden. The text functions supply what the
 * help and version modes print.
 */
#include "core/startup/StartMode.h"

StartMode startModeFor(const QStringList& arguments)
{
    if (arguments.isEmpty())
        return StartMode::Notice;
    // Counted before any argument is read, so "--help /s" ends too. Host arguments that
    // startPlanFor recognises never reach this count.
    if (arguments.size() > 1)
        return StartMode::End;
    // What a user on this system types first; the system's own arguments
    // start with a slash, and their second character is what counts.
    if (arguments.front() == u"--help")
        return StartMode::Help;
    if (arguments.front() == u"--version")
        return StartMode::Version;
    // The first character is never looked at: the system puts a slash there.
    const QString& argument = arguments.front();
    // An empty or one-character argument has no second character; the null QChar matches no letter
    // below and ends as Hidden.
    const QChar mode = argument.size() > 1 ? argument[1] : QChar();
    if (mode == u'S' || mode == u's')
        return StartMode::ScreenSaver;
    // Only the small letter counts here, unlike for the show: "/C" goes on to Hidden.
    if (mode == u'c')
        return StartMode::Settings;
    return StartMode::Hidden;
}

QString usageText()
{
    return QStringLiteral(
        "Aufruf: pausenbrotvertauscher [/s | /c]\n"
        "        pausenbrotvertauscher [/s] --window-id FENSTER | --root\n"
        "\n"
        "  /s                    der Bildschirmschoner: ein Wort nach dem anderen auf Schwarz,\n"
        "                        bis die Maus sich bewegt oder eine Taste kommt\n"
        "  /c                    die Einstellungen: Wortliste, Schrift und Farbe, Datenquellen\n"
        "  --window-id FENSTER   der Bildschirmschoner im Fenster, das ein Bildschirmschoner-\n"
        "                        Programm ihm gibt (seine Vorschau), wie -window-id\n"
        "  --root                im Fenster, das XSCREENSAVER_WINDOW nennt, sonst wie /s; wie -root\n"
        "  --help                diese Hilfe\n"
        "  --version             die Version\n"
        "\n"
        "Ohne Argument zeigt es, wie man es von einem Bildschirmschoner-Dienst starten lässt.\n"
        "Nur das zweite Zeichen zählt: /s, /S und -s sind dasselbe. Zwei oder mehr Argumente\n"
        "beenden es sofort.\n");
}

QString versionText()
{
    return QStringLiteral("Pausenbrotvertauscher 2.50\n");
}
