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
    static PlatformError listIndex(qsizetype index)
    {
        return PlatformError(QStringLiteral("Der Index der Liste überschreitet das Maximum (%1)").arg(index));
    }

private:
    QString message_;
};
