#include "platform/DesktopLock.h"

#include <QDBusConnection>
#include <QObject>

#include <utility>

namespace {

class Watch : public QObject {
    Q_OBJECT
public:
    Watch(QObject* owner, std::function<void()> comes)
        : QObject(owner), comes_(std::move(comes))
    {
    }

public slots:
    void activeChanged(bool active)
    {
        if (active)
            comes_();
    }

private:
    std::function<void()> comes_;
};

// Each service by its name, whose owner alone is heard, on any of its paths:
// KDE announces on /ScreenSaver and on /org/freedesktop/ScreenSaver. GNOME
// Shell announces under a name of its own; org.gnome.ScreenSaver is a relay
// that exists only once something has called it.
constexpr const char* Services[][2] = {
    {"org.gnome.Shell.ScreenShield", "org.gnome.ScreenSaver"},
    {"org.gnome.ScreenSaver", "org.gnome.ScreenSaver"},
    {"org.freedesktop.ScreenSaver", "org.freedesktop.ScreenSaver"},
};

} // namespace

namespace DesktopLock {

void whenActive(QObject* owner, std::function<void()> comes)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    auto* watch = new Watch(owner, std::move(comes));
    for (const auto& [service, interface] : Services)
        bus.connect(QString::fromLatin1(service), QString(), QString::fromLatin1(interface),
                    QStringLiteral("ActiveChanged"), watch, SLOT(activeChanged(bool)));
}

} // namespace DesktopLock

#include "DesktopLock.moc"
