/*
 * Runs a compositor as an unprivileged user in folders of its own and reports what a program under
 * test shows on it. A bus started by startBus has to be up before environment() is asked for,
 * since that adds its address; startCompositor then waits for the socket, and findXwayland fills
 * in the X display and its authority file, which prepare and runAsUser hand on. What the program
 * shows is read in two ways: X11 windows through xwininfo, xprop and import, Wayland surfaces from
 * the protocol trace in its error output, which WaylandTrace replays line by line. look and
 * windowsWithAWord choose between the two by their xwayland flag.
 */
#include "Compositor.h"

#include "Kwin.h"
#include "Mutter.h"
#include "Sway.h"
#include "SessionBus.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <stdexcept>

#include <csignal>

#include <sys/stat.h>
#include <unistd.h>

#ifndef PBV_KWIN_INPUT
#error "PBV_KWIN_INPUT names the fake-input program, or is empty"
#endif

namespace {

bool asRoot()
{
    return ::geteuid() == 0;
}

} // namespace

// Does nothing unless the tests run as root, as only root may give files away. Files directly in
// the run's folder are handed over, hidden ones included, but not subfolders or what is in them. A
// failed ASSERT leaves this function only, so the caller goes on with the failure recorded.
void handOverFolder(ProgramRun& run)
{
    if (!asRoot())
        return;
    for (const QString& name : QDir(run.dir()).entryList(QDir::Files | QDir::Hidden))
        ASSERT_EQ(::chown(QFile::encodeName(run.file(name)).constData(), kUnprivilegedId, kUnprivilegedId), 0);
    ASSERT_EQ(::chown(QFile::encodeName(run.dir()).constData(), kUnprivilegedId, kUnprivilegedId), 0);
}

// The result is a whole command line: callers start its front() and pass mid(1) as the arguments.
QStringList asUnprivileged(const QString& program, const QStringList& arguments)
{
    return asUser(program, arguments, kUnprivilegedId);
}

const char* nameOf(Compositor::Kind kind)
{
    switch (kind) {
    case Compositor::Kind::Sway:
        return "Sway";
    case Compositor::Kind::Kwin:
        return "Kwin";
    case Compositor::Kind::Mutter:
        return "Mutter";
    }
    return "?";
}

// Empty when every tool is found, otherwise the absent ones joined by commas.
QString Compositor::missing(Kind kind)
{
    QStringList tools{QStringLiteral("setpriv"), QStringLiteral("xwininfo"), QStringLiteral("xprop"),
                      QStringLiteral("import"), QStringLiteral("Xwayland")};
    switch (kind) {
    case Kind::Sway:
        tools << QStringLiteral("sway") << QStringLiteral("swaymsg") << QStringLiteral("grim") << QStringLiteral("wtype");
        break;
    case Kind::Kwin:
        tools << QStringLiteral("kwin_wayland") << QStringLiteral("dbus-daemon") << QStringLiteral("gdbus");
        // This text is no program's name, so the search below does not find it and it ends up in
        // the result as the explanation itself.
        if (QStringLiteral(PBV_KWIN_INPUT).isEmpty())
            tools << QStringLiteral("kwin_input (built where plasma-wayland-protocols is installed)");
        break;
    case Kind::Mutter:
        tools << QStringLiteral("mutter") << QStringLiteral("dbus-daemon");
        break;
    }
    QStringList absent;
    for (const QString& tool : tools) {
        if (QStandardPaths::findExecutable(tool).isEmpty())
            absent << tool;
    }
    return absent.join(QStringLiteral(", "));
}

std::unique_ptr<Compositor> Compositor::start(Kind kind)
{
    switch (kind) {
    case Kind::Sway: {
        auto sway = std::make_unique<Sway>();
        // The second output spans x 1280 to 2303 and y 0 to 767, in the coordinates all outputs
        // share.
        sway->addOutput(QRect(1280, 0, 1024, 768));
        return sway;
    }
    case Kind::Kwin:
        return std::make_unique<Kwin>();
    case Kind::Mutter:
        return std::make_unique<Mutter>();
    }
    return {};
}

// Both paths derive from root_, so root_ has to be declared before them: members are initialised
// in the order of their declaration. The root folder is opened to 0755 so that the unprivileged
// user can pass through it, while the two folders inside stay closed to others at 0700, as
// XDG_RUNTIME_DIR is required to be.
Compositor::Compositor(QList<QRect> outputs)
    : outputs_(std::move(outputs)), runtime_(root_.path() + QStringLiteral("/runtime")), home_(root_.path() + QStringLiteral("/home"))
{
    ::chmod(QFile::encodeName(root_.path()).constData(), 0755);
    QDir().mkpath(runtime_);
    QDir().mkpath(home_);
    handOver(runtime_, 0700);
    handOver(home_, 0700);
    // XWayland's sockets, which an X server started first would have made.
    if (QDir().mkpath(QStringLiteral("/tmp/.X11-unix")))
        ::chmod("/tmp/.X11-unix", 01777);
}

Compositor::~Compositor()
{
    // The compositor ends first, so that it does not lose its bus while it still runs.
    endProcess(compositor_);
    endProcess(bus_);
}

// Throws when the config cannot be written or the daemon does not answer. The config is made
// readable for everyone because the daemon runs as another user than the one who writes it.
void Compositor::startBus()
{
    const QString config = root_.path() + QStringLiteral("/bus.conf");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the bus's config");
    file.write(kOpenSessionBusConfig);
    file.close();
    ::chmod(QFile::encodeName(config).constData(), 0644);
    // With --nofork the daemon stays the process that bus_ holds, so the destructor ends the right
    // one. --print-address=1 writes the address to standard output, where it is read below.
    const QStringList command = asUnprivileged(QStringLiteral("dbus-daemon"),
                                               {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                                                QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
    bus_.setWorkingDirectory(QDir::tempPath());
    bus_.start(command.front(), command.mid(1));
    // waitForReadyRead does the reading itself, as no event loop runs here to fill the buffer that
    // canReadLine looks at.
    if (!bus_.waitForStarted(10000) || !waitFor([&] { return bus_.canReadLine() || bus_.waitForReadyRead(100); }))
        throw std::runtime_error("the compositor's bus does not come up");
    busAddress_ = QString::fromLatin1(bus_.readLine().trimmed());
}

// The result depends on when it is asked for: the Wayland socket and the bus address are added
// only once they exist. forTheUser decides about HOME alone.
QProcessEnvironment Compositor::environment(bool forTheUser) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Names of the session the tests were started from, removed so that a child does not connect
    // to that desktop.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SWAYSOCK", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE", "XAUTHORITY"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_);
    if (forTheUser)
        env.insert(QStringLiteral("HOME"), home_);
    if (QFile::exists(socket()))
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), socket());
    if (!busAddress_.isEmpty())
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress_);
    return env;
}

// The environment, the channels and the log file are set before start(), as QProcess takes them
// over when it launches. Throws if the program does not start or does not become ready in time.
void Compositor::startCompositor(const QString& program, const QStringList& arguments, const QProcessEnvironment& env,
                                 const std::function<bool()>& ready)
{
    compositor_.setProcessEnvironment(env);
    compositor_.setWorkingDirectory(QDir::tempPath());
    compositor_.setProcessChannelMode(QProcess::MergedChannels);
    compositor_.setStandardOutputFile(root_.path() + QStringLiteral("/compositor.log"));
    const QStringList command = asUnprivileged(program, arguments);
    compositor_.start(command.front(), command.mid(1));
    if (!compositor_.waitForStarted(10000))
        throw std::runtime_error(program.toStdString() + " does not start");
    // ready() is asked only while the process runs and its socket exists, so it may rely on both.
    // On failure the last 2000 characters of the log go into the message.
    if (!waitFor([&] { return compositor_.state() == QProcess::Running && QFile::exists(socket()) && ready(); }))
        throw std::runtime_error(program.toStdString() + " does not come up: " + logText().right(2000).toStdString());
}

QString Compositor::logText() const
{
    QFile log(root_.path() + QStringLiteral("/compositor.log"));
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

// Can be called again until it returns true; what it found is kept in xwayland_ and xauthority_.
bool Compositor::findXwayland()
{
    // Other Xwayland servers may run on the machine; ours is the one that inherited this runtime
    // folder.
    const QByteArray ours = "XDG_RUNTIME_DIR=" + QFile::encodeName(runtime_);
    const QList<qint64> found = processesWhere([&](const ProcessEntry& p) {
        return p.read("comm").trimmed() == "Xwayland" && p.hasEnvironment(ours);
    });
    if (found.isEmpty())
        return false;
    // The kernel separates the arguments in cmdline by zero bytes. The display is the argument
    // that starts with a colon: ":3" gives the socket /tmp/.X11-unix/X3 below. The authority file
    // follows "-auth" and stays unset where that is not passed.
    const QList<QByteArray> arguments = ProcessEntry{found.front()}.read("cmdline").split('\0');
    for (int i = 1; i < arguments.size(); ++i) {
        if (arguments[i].startsWith(':'))
            xwayland_ = QString::fromLatin1(arguments[i]);
        if (arguments[i] == "-auth" && i + 1 < arguments.size())
            xauthority_ = QFile::decodeName(arguments[i + 1]);
    }
    // Its socket is there once it takes clients.
    return !xwayland_.isEmpty() && QFile::exists(QStringLiteral("/tmp/.X11-unix/X") + xwayland_.mid(1));
}

void Compositor::prepare(ProgramRun& run, bool xwayland)
{
    // As a session starts its programs: both displays named, whichever is used.
    run.setUnprivileged(true);
    run.setEnvironment(QStringLiteral("WAYLAND_DISPLAY"), socket());
    run.setEnvironment(QStringLiteral("DISPLAY"), xwaylandDisplay());
    if (!xauthority_.isEmpty())
        run.setEnvironment(QStringLiteral("XAUTHORITY"), xauthority_);
    // Both displays are named, so Qt has to be told to use X11; otherwise the choice is left to
    // the program.
    if (xwayland)
        run.setEnvironment(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
}

// Gives standard output only: a tool that fails, hangs or is absent shows as empty or short
// output, not as an error. Callers therefore treat output that does not match as "nothing there".
QByteArray Compositor::runAsUser(const QString& program, const QStringList& arguments)
{
    QProcessEnvironment env = environment(true);
    env.insert(QStringLiteral("DISPLAY"), xwaylandDisplay());
    if (!xauthority_.isEmpty())
        env.insert(QStringLiteral("XAUTHORITY"), xauthority_);
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(QDir::tempPath());
    const QStringList command = asUnprivileged(program, arguments);
    process.start(command.front(), command.mid(1));
    if (!process.waitForFinished(kPatienceMs))
        process.kill();
    // Collects the process after a kill; if it has already finished, this returns at once.
    process.waitForFinished(5000);
    return process.readAllStandardOutput();
}

// Lists the program's visible windows by asking xwininfo for the whole tree and then for each
// window whose class matches. It starts up to three processes per window, so each call takes a
// while and windows can change in between.
QList<Compositor::Window> Compositor::x11Windows()
{
    QList<Window> found;
    // 0x400009 "Pausenbrotvertauscher - Einstellungen": ("pausenbrotvertauscher" "pausenbrotvertauscher")  524x401+0+0  +378+159
    static const QRegularExpression line(
        QStringLiteral(R"re(^\s*(0x[0-9a-f]+) "(.*)": \("[^"]*" "(?:TfrmRozudav|pausenbrotvertauscher)"\)\s+(\d+)x(\d+)[+-]-?\d+[+-]-?\d+\s+\+(-?\d+)\+(-?\d+))re"));
    const QByteArray tree = runAsUser(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
    for (const QByteArray& text : tree.split('\n')) {
        const QRegularExpressionMatch match = line.match(QString::fromUtf8(text));
        if (!match.hasMatch())
            continue;
        Window window;
        // For the sample line above this is 0x400009. The geometry becomes QRect(378, 159, 524,
        // 401): the last pair of offsets is the place on the screen, the +0+0 before it is
        // relative to the parent and is not captured.
        window.x11 = match.captured(1).toULong(nullptr, 16);
        const QByteArray info = runAsUser(QStringLiteral("xwininfo"), {QStringLiteral("-id"), match.captured(1)});
        // A window is viewable only if it and all its ancestors are mapped; hidden ones are left
        // out.
        if (!info.contains("Map State: IsViewable"))
            continue;
        window.title = match.captured(2);
        window.geometry = QRect(match.captured(5).toInt(), match.captured(6).toInt(), match.captured(3).toInt(),
                                match.captured(4).toInt());
        // A window no window manager handles is where it puts itself, with
        // nothing around it: one of an output's size covers that output.
        const QByteArray properties = runAsUser(
            QStringLiteral("xprop"), {QStringLiteral("-id"), match.captured(1), QStringLiteral("_NET_WM_STATE"), QStringLiteral("_NET_FRAME_EXTENTS")});
        window.fullScreen = info.contains("Override Redirect State: yes") || properties.contains("_NET_WM_STATE_FULLSCREEN");
        // _NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom
        static const QRegularExpression extents(QStringLiteral(R"re(_NET_FRAME_EXTENTS\(CARDINAL\) = (\d+), (\d+), (\d+), (\d+))re"));
        const QRegularExpressionMatch frame = extents.match(QString::fromLatin1(properties));
        // QMargins takes left, top, right, bottom, hence the swapped captures: "4, 5, 30, 6"
        // becomes QMargins(4, 30, 5, 6). Without the property the frame keeps its default.
        if (frame.hasMatch())
            window.frame = QMargins(frame.captured(1).toInt(), frame.captured(3).toInt(), frame.captured(2).toInt(), frame.captured(4).toInt());
        found.append(window);
    }
    return found;
}

// import takes the id in hexadecimal, so 4194313 is passed as 0x400009, and writes the PNG to
// standard output. Output that is no PNG gives a null image. The conversion to RGB32 is what lets
// look copy the rows as QRgb values.
QImage Compositor::x11Picture(unsigned long window)
{
    return QImage::fromData(runAsUser(QStringLiteral("import"), {QStringLiteral("-silent"), QStringLiteral("-window"),
                                                                 QStringLiteral("0x%1").arg(window, 0, 16), QStringLiteral("png:-")}),
                            "PNG")
        .convertToFormat(QImage::Format_RGB32);
}

// Gives an image to compare with an earlier one, not necessarily one to look at: it changes when
// the program draws. Null means that there is nothing to compare yet.
QImage Compositor::look(ProgramRun& run, bool xwayland)
{
    if (!xwayland) {
        // One pixel per surface: how many of its pictures changed a part of it only.
        const QList<WaylandTrace::Surface> surfaces = WaylandTrace(run.errorOutput()).toplevels();
        if (surfaces.isEmpty())
            return {};
        QImage drawn(int(surfaces.size()), 1, QImage::Format_RGB32);
        // A surface with three partial paints gets the pixel value 3, so the next partial paint
        // makes the image differ.
        for (int i = 0; i < surfaces.size(); ++i)
            drawn.setPixel(i, 0, uint(surfaces[i].partPaints));
        return drawn;
    }
    QList<QImage> pictures;
    int width = 0;
    int height = 0;
    for (const Window& window : x11Windows()) {
        const QImage picture = x11Picture(window.x11);
        // One failed picture voids the whole look, as leaving it out would pass for a change on
        // the screen.
        if (picture.isNull())
            return {};
        pictures.append(picture);
        width = std::max(width, picture.width());
        height += picture.height();
    }
    if (pictures.isEmpty())
        return {};
    // The pictures are stacked from top to bottom: 524x401 and 300x100 make 524x501. White fills
    // what lies right of the narrower ones, which would otherwise be uninitialised memory and
    // differ at random.
    QImage all(width, height, QImage::Format_RGB32);
    all.fill(Qt::white);
    int y = 0;
    for (const QImage& picture : pictures) {
        for (int row = 0; row < picture.height(); ++row)
            std::copy_n(reinterpret_cast<const QRgb*>(picture.constScanLine(row)), picture.width(),
                        reinterpret_cast<QRgb*>(all.scanLine(y + row)));
        y += picture.height();
    }
    return all;
}

// Counts the windows that show a word. On Wayland this waits for the next word and returns -1 if
// none comes; on X11 it returns 0 when the wait runs out or the program ends without one.
int Compositor::windowsWithAWord(ProgramRun& run, bool xwayland)
{
    if (!xwayland) {
        const QList<WaylandTrace::Surface> before = WaylandTrace(run.errorOutput()).toplevels();
        if (!waitForNextWord(run, [&] { return look(run, false); }))
            return -1;
        const QList<WaylandTrace::Surface> after = WaylandTrace(run.errorOutput()).toplevels();
        int drawnAgain = 0;
        // Surfaces are matched by index, which works because WaylandTrace lists them in the order
        // of their creation and keeps destroyed ones. A window opened in the meantime has no
        // earlier count and is left out.
        for (int i = 0; i < before.size() && i < after.size(); ++i)
            drawnAgain += after[i].partPaints > before[i].partPaints ? 1 : 0;
        return drawnAgain;
    }
    // The first word comes 400 ms after the first paint, or later on a busy machine.
    int withAWord = 0;
    waitFor([&] {
        // Each round counts afresh, so that a window is not added again by every poll.
        withAWord = 0;
        for (const Window& window : x11Windows()) {
            int red = 0;
            redArea(x11Picture(window.x11), &red);
            // More than 200 red pixels are needed, so a few stray ones do not count as a word.
            withAWord += red > 200 ? 1 : 0;
        }
        return withAWord > 0 || !run.running();
    });
    return withAWord;
}

// Counts how often the pointer entered a surface and whether the cursor was hidden since the last
// time. An enter followed by set_cursor(5, nil, 0, 0) gives one entry with the cursor hidden;
// another enter makes it two and not hidden, since a client has to set its cursor again after each
// enter.
WaylandTrace::Entries WaylandTrace::pointerEntries(const QByteArray& trace)
{
    Entries entries;
    for (const QByteArray& line : trace.split('\n')) {
        if (line.contains("wl_pointer@") && line.contains(".enter(")) {
            ++entries.count;
            entries.cursorHiddenAfterLast = false;
        } else if (line.contains("-> wl_pointer@") && line.contains(".set_cursor(") && line.contains(", nil, ")) {
            entries.cursorHiddenAfterLast = true;
        }
    }
    return entries;
}

WaylandTrace::WaylandTrace(const QByteArray& trace)
{
    // [1234567.890]  -> xdg_toplevel@21.set_title("...")
    // The time is in milliseconds, padded to seven digits with blanks: it wraps
    // every 72 minutes and has fewer digits for the first 17 of them.
    static const QRegularExpression message(QStringLiteral(R"(^\[\s*[\d.]+\]\s+(->\s+)?(\w+)@(\d+)\.(\w+)\((.*)\)\s*$)"));
    static const QRegularExpression newId(QStringLiteral(R"(new id (\w+)@(\d+))"));
    static const QRegularExpression object(QStringLiteral(R"((\w+)@(\d+))"));
    QHash<int, QRect> outputs;               // wl_output id: its place
    QHash<int, int> surfaceOfXdgSurface;     // xdg_surface id: wl_surface id
    QHash<int, int> surfaceOfToplevel;       // xdg_toplevel id: wl_surface id
    QHash<int, int> toplevelOfSurface;       // wl_surface id: index in toplevels_
    QHash<int, QSize> pendingSize;           // xdg_toplevel id: the size of its last configure
    for (const QByteArray& raw : trace.split('\n')) {
        const QRegularExpressionMatch match = message.match(QString::fromUtf8(raw));
        if (!match.hasMatch())
            continue;
        // The arrow marks what the client sends; without it the line is an event from the
        // compositor. Some names, such as those of configure and enter, count only in one
        // direction.
        const bool request = !match.captured(1).isEmpty();
        const QString interface = match.captured(2);
        const int id = match.captured(3).toInt();
        const QString name = match.captured(4);
        const QString arguments = match.captured(5);
        const QStringList parts = arguments.split(QStringLiteral(", "));
        if (interface == u"wl_output" && !request) {
            // Place and size come in separate events. Each setter leaves the other part alone, so
            // their order does not matter. Bit 1 of the mode's flags marks the current mode; other
            // modes on offer are ignored.
            QRect& place = outputs[id];
            if (name == u"geometry" && parts.size() >= 2)
                place.moveTopLeft(QPoint(parts[0].toInt(), parts[1].toInt()));
            else if (name == u"mode" && parts.size() >= 3 && (parts[0].toUInt() & 1) != 0)
                place.setSize(QSize(parts[1].toInt(), parts[2].toInt()));
        } else if (interface == u"xdg_wm_base" && request && name == u"get_xdg_surface") {
            const QRegularExpressionMatch created = newId.match(arguments);
            // The search starts behind the new id, as the pattern would otherwise find the new
            // xdg_surface itself.
            const QRegularExpressionMatch surface = object.match(arguments, created.capturedEnd());
            if (created.hasMatch() && surface.hasMatch())
                surfaceOfXdgSurface[created.captured(2).toInt()] = surface.captured(2).toInt();
        } else if (interface == u"xdg_surface" && request && name == u"get_toplevel") {
            const QRegularExpressionMatch created = newId.match(arguments);
            if (!created.hasMatch())
                continue;
            const int surface = surfaceOfXdgSurface.value(id);
            surfaceOfToplevel[created.captured(2).toInt()] = surface;
            // The index is taken before the append, so it is that of the entry added next. Entries
            // are not removed later, only marked as gone, which keeps the indices valid.
            toplevelOfSurface[surface] = int(toplevels_.size());
            toplevels_.append(Surface{});
        } else if (interface == u"xdg_toplevel") {
            const auto at = toplevelOfSurface.constFind(surfaceOfToplevel.value(id, -1));
            if (at == toplevelOfSurface.cend())
                continue;
            Surface& surface = toplevels_[*at];
            if (request && name == u"set_title")
                surface.title = arguments.mid(1, arguments.size() - 2);
            else if (request && name == u"set_fullscreen")
                surface.askedForFullScreen = true;
            else if (request && name == u"unset_fullscreen")
                surface.askedForFullScreen = false;
            else if (request && name == u"destroy")
                surface.gone = true;
            else if (!request && name == u"configure" && parts.size() >= 2)
                surface.configured = QSize(parts[0].toInt(), parts[1].toInt());
        } else if (interface == u"wl_surface") {
            const auto at = toplevelOfSurface.constFind(id);
            if (at == toplevelOfSurface.cend())
                continue;
            Surface& surface = toplevels_[*at];
            if (!request && name == u"enter") {
                const QRegularExpressionMatch output = object.match(arguments);
                // The output's place is copied as it is known at this moment; an output not
                // described yet gives an empty rectangle.
                if (output.hasMatch())
                    surface.output = outputs.value(output.captured(2).toInt());
            } else if (request && (name == u"damage_buffer" || name == u"damage") && parts.size() == 4) {
                const QRect damaged(parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt());
                // With 1280x720 configured, damage of 0, 0, 1280, 720 covers the whole window,
                // while 600, 300, 80, 40 is a part of it.
                if (damaged.contains(QRect(QPoint(0, 0), surface.configured)))
                    surface.wholeDamaged = true;
                else
                    surface.partDamaged = true;
            } else if (request && name == u"commit") {
                // Damage takes effect with the commit, so it is judged here: a commit counts only
                // if all its damage was partial. One with no damage, or with a whole repaint among
                // it, adds nothing. The flags then start anew for the next picture.
                surface.partPaints += surface.partDamaged && !surface.wholeDamaged ? 1 : 0;
                surface.partDamaged = surface.wholeDamaged = false;
            } else if (request && name == u"destroy") {
                // Wayland reuses the ids of destroyed objects, so a later surface with this id
                // must not write into the old entry.
                toplevelOfSurface.remove(id);
            }
        }
    }
}

// Counts exact matches only: a pixel blended with anything else is not background. A null image
// gives 0.
int backgroundPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == Sway::Background ? 1 : 0;
    }
    return count;
}

// Returns the smallest rectangle around all red pixels, or a null one if there are none; count may
// be null. Pixels at (10, 5) and (14, 8) give QRect(10, 5, 5, 4).
QRect redArea(const QImage& image, int* count)
{
    QRect area;
    int red = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Any brightness of pure red counts, so the darker edge pixels of smoothed text on
            // black do too: (90, 0, 0) is red, (255, 1, 0) is not.
            if (c.red() > 0 && c.green() == 0 && c.blue() == 0) {
                area |= QRect(x, y, 1, 1);
                ++red;
            }
        }
    }
    if (count)
        *count = red;
    return area;
}
