#pragma once

#include <QString>

#include <stdexcept>

// A failure of the platform: a file that cannot be opened or created, a number
// out of range, a list index out of range. It carries the German text that the
// error box shows, and ends the handler it happened in.
class PlatformError : public std::runtime_error {
public:
    explicit PlatformError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}

    const QString& message() const { return message_; }

    static PlatformError cannotOpen(const QString& path)
    {
        return PlatformError(QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(path));
    }
    static PlatformError cannotCreate(const QString& path)
    {
        return PlatformError(QStringLiteral("Datei %1 kann nicht erstellt werden").arg(path));
    }
    // A character that a file in code page 1252 cannot hold.
    static PlatformError cannotStore(const QString& path, char32_t c)
    {
        return PlatformError(QStringLiteral("Datei %1 kann nicht erstellt werden: Das Zeichen %2 kann in ihr "
                                            "nicht gespeichert werden")
                                 .arg(path, character(c)));
    }
    static PlatformError readsBackAsUtf8(const QString& path)
    {
        return PlatformError(QStringLiteral("Datei %1 kann nicht erstellt werden: In Codepage 1252 geschrieben, "
                                            "würden ihre Wörter als UTF-8 gelesen und verändert")
                                 .arg(path));
    }
    // A character that the current data source, in code page 1252, cannot hold.
    static PlatformError unencodableInFile(const QString& path, char32_t c)
    {
        return PlatformError(QStringLiteral("Datei %1 enthält das Zeichen %2, das die aktuelle Datenquelle "
                                            "nicht speichern kann")
                                 .arg(path, character(c)));
    }
    static PlatformError nulBytes(const QString& path)
    {
        return PlatformError(QStringLiteral("Datei %1 enthält Nullbytes (etwa als UTF-16- oder Binärdatei) und "
                                            "kann nicht als Datenquelle gelesen werden")
                                 .arg(path));
    }
    static PlatformError listIndex(qsizetype index)
    {
        return PlatformError(QStringLiteral("Der Index der Liste überschreitet das Maximum (%1)").arg(index));
    }

private:
    // Quoted, with its code point, since it may be invisible or look like another.
    static QString character(char32_t c)
    {
        const QString code = QString::number(uint(c), 16).toUpper().rightJustified(4, u'0');
        return QStringLiteral("„%1“ (U+%2)").arg(QString::fromUcs4(&c, 1), code);
    }

    QString message_;
};
