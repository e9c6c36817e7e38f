#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

// The desktop's own blank or lock, which covers the show: GNOME blanks and
// locks after its Screen Blank time (org.gnome.desktop.session idle-delay),
// KDE Plasma's screen locker after its timeout. A show that starts at that
// moment or later is never seen, so the watcher starts it before, and says so.
namespace DesktopBlank {

// GNOME's idle-delay as `gsettings get` prints it ("uint32 300"); 0 is never.
std::optional<quint64> fromGSettings(QByteArrayView output);
// KDE's screen locker, from kscreenlockerrc: [Daemon] Autolock (on unless
// false) after Timeout minutes (5 unless set); 0 where it never locks.
std::optional<quint64> fromKScreenLocker(QByteArrayView config);

struct Start {
    quint64 seconds = 0; // when the show starts
    QString warning;     // for standard error; empty where the chosen time stands
};

// The chosen time, or where it is at or past the desktop's blank (known, not
// never), a time before it that leaves a minute of words, or half the time
// for a short one.
Start startFor(quint64 chosenSeconds, std::optional<quint64> blankSeconds, const QString& desktop);

} // namespace DesktopBlank
