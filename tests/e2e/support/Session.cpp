/*
 * Lays out X displays for the tests, starts window managers and plain windows on them, and reads
 * window properties, all through command-line tools such as xrandr, xprop, xdotool and xmessage.
 * The layout functions belong together: the screen size has to hold both monitor rectangles, and
 * setUpMonitors() cuts the screen along them. Setup steps name their display and throw when a tool
 * fails. The property queries go through one parser, which gives empty text for a property that is
 * not set, so a missing window id ends up as 0.
 */
#include "Session.h"

#include "Desktop.h"

#include <QRegularExpression>

#include <stdexcept>

// Letters only, since googletest takes no spaces or dashes in test names.
const char* nameOf(Monitors monitors)
{
    return monitors == Monitors::One ? "OneMonitor" : "TwoMonitors";
}

// The wide screen is 1024 + 1280 = 2304 pixels across and as high as the taller monitor; the last
// number is the colour depth.
QString screenSize(Monitors monitors)
{
    return monitors == Monitors::One ? QStringLiteral("1280x1024x24") : QStringLiteral("2304x1024x24");
}

QRect primaryMonitor(Monitors monitors)
{
    return monitors == Monitors::One ? QRect(0, 0, 1280, 1024) : QRect(1024, 0, 1280, 1024);
}

// A null rectangle where there is no second monitor. With two, the strip below this one, from y
// 768 to 1023, belongs to no monitor.
QRect secondaryMonitor(Monitors monitors)
{
    return monitors == Monitors::One ? QRect() : QRect(0, 0, 1024, 768);
}

namespace {

// Throws when the program does not start, does not end in time or exits with an error. Inside a
// waitFor() condition that ends the waiting too, instead of leading to another try.
QByteArray run(const QString& display, const QString& program, const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    if (!process.waitForFinished(kPatienceMs) || process.exitCode() != 0)
        throw std::runtime_error("failed: " + program.toStdString() + ' ' + arguments.join(u' ').toStdString());
    return process.readAllStandardOutput();
}

// xrandr's monitor geometry: size in pixels and millimetres (96 dpi), position.
QString monitorGeometry(QRect r)
{
    // An inch is 25.4 mm or 96 pixels, hence 254/960, multiplied first to stay in whole numbers.
    // The primary of two gives "1280/338x1024/270+1024+0".
    return QStringLiteral("%1/%2x%3/%4+%5+%6")
        .arg(r.width())
        .arg(r.width() * 254 / 960)
        .arg(r.height())
        .arg(r.height() * 254 / 960)
        .arg(r.x())
        .arg(r.y());
}

// A property as xprop prints it after its name and type: "NAME(TYPE) = values",
// or for windows "NAME(WINDOW): window id # ids".
QByteArray property(unsigned long window, const char* name)
{
    // Window 0 stands for the root window, where the window manager keeps its lists.
    const QStringList where = window ? QStringList{QStringLiteral("-id"), QString::number(window)}
                                     : QStringList{QStringLiteral("-root")};
    const QByteArray line = onDisplay(QStringLiteral("xprop"), where + QStringList{QString::fromLatin1(name)});
    const qsizetype type = line.indexOf(')');
    // A property that is not set is printed without a type in brackets, so it ends here with empty
    // text.
    if (type < 0 || type + 1 >= line.size() || (line[type + 1] != ':' && line.mid(type + 1, 3) != " = "))
        return {};
    // Skips ":" and a space, or " = ", after the bracket: "_NET_FRAME_EXTENTS(CARDINAL) = 1, 1,
    // 20, 5" gives "1, 1, 20, 5".
    return line.mid(line[type + 1] == ':' ? type + 2 : type + 4).trimmed();
}

// Picks out the hexadecimal numbers in their order and passes over the words around them: "window
// id # 0x1400003, 0x1600007" gives two ids, empty text none.
QList<unsigned long> windowIds(const QByteArray& text)
{
    QList<unsigned long> ids;
    static const QRegularExpression hex(QStringLiteral("0x[0-9a-f]+"));
    for (auto it = hex.globalMatch(QString::fromLatin1(text)); it.hasNext();)
        ids.append(it.next().captured().toULong(nullptr, 16));
    return ids;
}

} // namespace

void setUpMonitors(const QString& display, Monitors monitors)
{
    // The whole screen is one monitor already.
    if (monitors == Monitors::One)
        return;
    // Xvfb's only output goes into the primary, so that no third monitor appears.
    run(display, QStringLiteral("xrandr"),
        {QStringLiteral("--setmonitor"), QStringLiteral("*primary"), monitorGeometry(primaryMonitor(monitors)),
         QStringLiteral("screen")});
    run(display, QStringLiteral("xrandr"),
        {QStringLiteral("--setmonitor"), QStringLiteral("secondary"), monitorGeometry(secondaryMonitor(monitors)),
         QStringLiteral("none")});
}

// Returns only after the manager has announced itself, framed a probe window and let go of it
// again. The caller owns the process, and destroying it ends the window manager.
std::unique_ptr<QProcess> startWindowManager(const QString& display, const QString& name)
{
    if (name.isEmpty())
        return nullptr;
    auto manager = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    manager->setProcessEnvironment(env);
    manager->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    manager->start(name, name == u"openbox" ? QStringList{QStringLiteral("--sm-disable")} : QStringList{});
    if (!manager->waitForStarted(kPatienceMs))
        throw std::runtime_error("the window manager does not start");
    // A window manager announces itself on the root window once it manages the display.
    const bool ready = waitFor([&] {
        // xprop prints "window id" only when the property is set, so its absence means not ready
        // yet.
        return run(display, QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
            .contains("window id");
    });
    if (!ready)
        throw std::runtime_error("the window manager does not take the display");
    // openbox announces itself before its start is done, and while it starts it
    // takes events off its connection into a queue of its own that its main loop
    // does not look at: a window mapped in that moment stays unmapped until the
    // next event on the display wakes it, for good on an idle display. So it is
    // ready once it has framed a window of the test's own; until then, a property
    // set on the root window, which it watches, wakes it.
    QProcess probe;
    probe.setProcessEnvironment(env);
    probe.start(QStringLiteral("xmessage"), {QStringLiteral("-name"), QStringLiteral("pbvprobe"), QStringLiteral("-geometry"),
                                              QStringLiteral("20x20+0+0"), QStringLiteral("bereit")});
    if (!probe.waitForStarted(kPatienceMs))
        throw std::runtime_error("xmessage does not start");
    // Any id will do, as the probe is the only client window on the display at this point.
    const auto managesAWindow = [&] {
        return run(display, QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST")}).contains("0x");
    };
    const QString wake = QStringLiteral("_PBV_E2E_WAKE");
    // Looks first and wakes after, so that the property is set only while the probe is still
    // unmanaged; the next round sees whether it helped.
    const bool framed = waitFor([&] {
        if (managesAWindow())
            return true;
        run(display, QStringLiteral("xprop"),
            {QStringLiteral("-root"), QStringLiteral("-f"), wake, QStringLiteral("32c"), QStringLiteral("-set"), wake, QStringLiteral("1")});
        return false;
    });
    // The probe and the wake property go away before the outcome is judged, so a failure leaves
    // neither behind.
    probe.kill();
    probe.waitForFinished(kPatienceMs);
    run(display, QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("-remove"), wake});
    if (!framed)
        throw std::runtime_error("the window manager does not frame a window");
    // The tests count on a display with no window of their own.
    if (!waitFor([&] { return !managesAWindow(); }))
        throw std::runtime_error("the window manager keeps a closed window");
    return manager;
}

// All zero where the property is missing, since empty text does not split into four values. The
// property's order differs from that of QMargins: "1, 1, 20, 5" becomes left 1, top 20, right 1,
// bottom 5.
QMargins frameExtents(unsigned long window)
{
    const QList<QByteArray> values = property(window, "_NET_FRAME_EXTENTS").split(',');
    if (values.size() != 4)
        return {};
    // left, right, top, bottom
    return {values[0].trimmed().toInt(), values[2].trimmed().toInt(), values[1].trimmed().toInt(),
            values[3].trimmed().toInt()};
}

// Without the property the list holds one empty entry and is not itself empty, so look for an
// action in it rather than test for emptiness.
QList<QByteArray> allowedActions(unsigned long window)
{
    QList<QByteArray> actions;
    for (const QByteArray& action : property(window, "_NET_WM_ALLOWED_ACTIONS").split(','))
        actions.append(action.trimmed());
    return actions;
}

QList<unsigned long> stackingOrder()
{
    return windowIds(property(0, "_NET_CLIENT_LIST_STACKING"));
}

// Gives 0 for a window that names no parent.
unsigned long transientFor(unsigned long window)
{
    const QList<unsigned long> ids = windowIds(property(window, "WM_TRANSIENT_FOR"));
    return ids.isEmpty() ? 0 : ids.front();
}

// Gives 0 both when the property is missing and when the window manager has set it to 0x0 because
// no window is active.
unsigned long activeWindow()
{
    const QList<unsigned long> ids = windowIds(property(0, "_NET_ACTIVE_WINDOW"));
    return ids.isEmpty() ? 0 : ids.front();
}

// The window lives as long as the process does, so the caller has to keep the process object while
// it needs the window.
unsigned long startPlainWindow(QProcess& process, const QString& name, QRect place, const QString& colour)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), XServer::instance().display());
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    QStringList arguments{QStringLiteral("-name"), name, QStringLiteral("-geometry"),
                          QStringLiteral("%1x%2+%3+%4").arg(place.width()).arg(place.height()).arg(place.x()).arg(place.y())};
    // Text in the colour of its background cannot be seen, which leaves a plain area.
    if (!colour.isEmpty())
        arguments << QStringLiteral("-bg") << colour << QStringLiteral("-fg") << colour;
    // xmessage wants a message; a space shows nothing.
    process.start(QStringLiteral("xmessage"), arguments << QStringLiteral(" "));
    if (!process.waitForStarted(kPatienceMs))
        throw std::runtime_error("xmessage does not start");
    unsigned long window = 0;
    waitFor([&] {
        // The anchors keep "panel10" from finding "panel1024". The name goes in as a regular
        // expression, so special characters in it would count as such.
        const QByteArray ids = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                        QStringLiteral("--classname"), u'^' + name + u'$'});
        // Empty output turns into 0, which means another round; of several ids the first is taken.
        window = ids.split('\n').front().trimmed().toULong();
        return window != 0;
    });
    return window;
}

// The process has to be declared before the window id in the class, because the id's initialiser
// already starts the process. The x position is part of the name, so panels with different left
// edges are told apart.
Panel::Panel(QRect geometry, const QString& colour)
    : window_(startPlainWindow(process_, QStringLiteral("panel%1").arg(geometry.x()), geometry, colour))
{
    if (!window_) {
        throw std::runtime_error("the panel does not appear among: "
                                 + onDisplay(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")})
                                       .toStdString());
    }
    // A window manager reads a window's type and state when the window is mapped.
    const QString id = QString::number(window_);
    // Waiting for the unmap matters: a window manager may clear _NET_WM_STATE when a window is
    // withdrawn, and would then wipe the value set below.
    xdotool({QStringLiteral("windowunmap"), QStringLiteral("--sync"), id});
    onDisplay(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("-f"), QStringLiteral("_NET_WM_WINDOW_TYPE"),
                                        QStringLiteral("32a"), QStringLiteral("-set"), QStringLiteral("_NET_WM_WINDOW_TYPE"),
                                        QStringLiteral("_NET_WM_WINDOW_TYPE_DOCK")});
    onDisplay(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("-f"), QStringLiteral("_NET_WM_STATE"),
                                        QStringLiteral("32a"), QStringLiteral("-set"), QStringLiteral("_NET_WM_STATE"),
                                        QStringLiteral("_NET_WM_STATE_ABOVE")});
    xdotool({QStringLiteral("windowmap"), QStringLiteral("--sync"), id});
}

// The X server removes the window when its client's connection closes, so killing the process is
// enough to end the panel.
Panel::~Panel()
{
    process_.kill();
    process_.waitForFinished(5000);
}
