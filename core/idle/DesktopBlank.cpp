/*
 * Reads a desktop's own blank time from its settings text and moves the show's start before it
 * where needed. Both readers give seconds, with 0 for a blank that never comes, the form startFor
 * takes. A text that is no number leaves the GSettings reader with nothing, while the KDE reader
 * falls back to defaults and so gives a value even for an empty text.
 */
#include "core/idle/DesktopBlank.h"

#include <QByteArray>
#include <QList>

#include <algorithm>

namespace DesktopBlank {
namespace {

std::optional<quint64> number(QByteArrayView text)
{
    const QByteArray digits = text.trimmed().toByteArray();
    // Checked first, as toULongLong alone would also take a sign; a number too large for 64 bits
    // then fails through ok.
    if (digits.isEmpty() || !std::all_of(digits.cbegin(), digits.cend(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    bool ok = false;
    const quint64 value = digits.toULongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

} // namespace

std::optional<quint64> fromGSettings(QByteArrayView output)
{
    QByteArrayView text = output.trimmed();
    if (text.startsWith("uint32 "))
        text = text.sliced(7);
    return number(text);
}

std::optional<quint64> fromKScreenLocker(QByteArrayView config)
{
    bool inDaemon = false;
    bool autolock = true;
    quint64 minutes = 5;
    for (const QByteArray& raw : config.toByteArray().split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith('[')) {
            inDaemon = line == "[Daemon]";
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (!inDaemon || equals < 0)
            continue;
        const QByteArray key = line.first(equals).trimmed();
        const QByteArray value = line.sliced(equals + 1).trimmed();
        if (key == "Autolock")
            autolock = value != "false";
        else if (key == "Timeout")
            minutes = number(value).value_or(minutes);
    }
    return autolock ? minutes * 60 : 0;
}

Start startFor(quint64 chosenSeconds, std::optional<quint64> blankSeconds, const QString& desktop)
{
    if (!blankSeconds || *blankSeconds == 0 || chosenSeconds < *blankSeconds)
        return {chosenSeconds, {}};
    const quint64 blank = *blankSeconds;
    // A blank of 300 gives 240; 121 gives 61 and 120 gives 60, so the two rules meet without a
    // jump. The floor of 1 keeps a blank of 1 second from giving 0.
    const quint64 start = blank > 120 ? blank - 60 : std::max<quint64>(1, blank / 2);
    return {start,
            QStringLiteral("Die Ruhezeit von %1 Sekunden reicht bis an %2s Bildschirmabschaltung nach %3 Sekunden, "
                           "hinter der niemand die Wörter sähe: Der Bildschirmschoner beginnt schon nach %4 Sekunden. "
                           "Wer die Wörter länger sehen will, stellt in %2 eine längere Zeit ein.")
                .arg(chosenSeconds)
                .arg(desktop)
                .arg(blank)
                .arg(start)};
}

} // namespace DesktopBlank
