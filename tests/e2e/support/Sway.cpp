/*
 * Runs a headless sway for a test and drives it with command-line tools. The constructor writes
 * the config, waits until sway answers over its IPC socket, then brings up a lasting keyboard and,
 * if wanted, a virtual pointer; the destructor ends both helpers. Later calls go through
 * runWith(), mostly by way of swaymsg(), with an environment built anew each time so that it
 * carries the current socket. Window lists come from sway's JSON tree, pictures from grim and keys
 * from wtype.
 */
#include "Sway.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>

#include <stdexcept>

#include <csignal>

#include <sys/stat.h>
#include <unistd.h>

#ifndef PBV_WAYLAND_POINTER
#error "PBV_WAYLAND_POINTER names the virtual pointer program"
#endif

namespace {

// Blocks until the program ends and returns its standard output alone. Exit code and error output
// are dropped, so callers notice a failure only by an empty or unparsable answer.
QByteArray runWith(const QProcessEnvironment& env, const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    if (!process.waitForFinished(kPatienceMs))
        process.kill();
    // After a kill this collects the dead process; after a normal end it returns at once.
    process.waitForFinished(5000);
    return process.readAllStandardOutput();
}

} // namespace

bool Sway::available()
{
    for (const char* tool : {"sway", "swaymsg", "grim", "wtype", "swayidle", "setpriv"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return false;
    }
    return true;
}

// The rectangle handed to the base class repeats the resolution and position of HEADLESS-1 in the
// config below: change them together.
Sway::Sway(Pointer pointer) : Compositor({QRect(0, 0, 1280, 720)})
{
    const QString config = rootPath() + QStringLiteral("/config");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write sway's config");
    // Output positions are given, or sway lays outputs out anew as they come.
    file.write("output * bg " + Background.name().toLatin1() + " solid_color\n"
               "output HEADLESS-1 resolution 1280x720 position 0 0\n"
               "xwayland enable\n");
    // Closing flushes the text to disk, which must happen before sway reads it.
    file.close();
    ::chmod(QFile::encodeName(config).constData(), 0644);

    // The socket file alone does not count as ready: sway must also answer and name its first
    // output, as everything after this talks to it.
    startCompositor(QStringLiteral("sway"), {QStringLiteral("-c"), config}, environment(true), [&] {
        return !QDir(runtimeDir()).entryList({QStringLiteral("sway-ipc.*.sock")}, QDir::System).isEmpty()
               && swaymsg({QStringLiteral("-t"), QStringLiteral("get_outputs")}).contains("HEADLESS-1");
    });

    // A keyboard all along, as a desktop has one: wtype's own keyboard exists
    // only while it runs, and a key it sends before a client has taken up the
    // new keyboard is lost. This one types nothing for a day.
    keyboard_.setProcessEnvironment(environment(false));
    keyboard_.start(QStringLiteral("wtype"), {QStringLiteral("-s"), QStringLiteral("86400000"), QString()});
    // Bit 2 of a seat's capabilities is the keyboard, bit 1 the pointer: 3 & 2 gives 2 and ends
    // the wait, 1 & 2 gives 0 and it goes on.
    if (!keyboard_.waitForStarted(10000) || !waitFor([&] {
            const QJsonArray seats = QJsonDocument::fromJson(swaymsg({QStringLiteral("-t"), QStringLiteral("get_seats")})).array();
            return !seats.isEmpty() && (seats.first().toObject().value(QStringLiteral("capabilities")).toInt() & 2) != 0;
        }))
        throw std::runtime_error("the keyboard does not come up");
    if (pointer == Pointer::None)
        return;
    pointer_.setProcessEnvironment(environment(false));
    pointer_.start(QStringLiteral(PBV_WAYLAND_POINTER), {});
    if (!pointer_.waitForStarted(10000)
        || !waitFor([&] { return pointer_.canReadLine() || pointer_.waitForReadyRead(100); })
        || !pointer_.readLine().startsWith("ready"))
        throw std::runtime_error("the virtual pointer does not come up");
}

Sway::~Sway()
{
    // The keyboard would sleep on for the rest of its day, so it is killed outright.
    if (keyboard_.processId() > 0) {
        keyboard_.kill();
        keyboard_.waitForFinished(5000);
    }
    // Not running when the test asked for no pointer. Otherwise closing its input comes first, and
    // it is killed only if it has not ended within five seconds.
    if (pointer_.state() != QProcess::NotRunning) {
        pointer_.closeWriteChannel();
        if (!pointer_.waitForFinished(5000))
            pointer_.kill();
    }
}

QProcessEnvironment Sway::environment(bool forTheUser) const
{
    QProcessEnvironment env = Compositor::environment(forTheUser);
    env.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
    // Without this wlroots refuses to start where it finds no input devices.
    env.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
    // Pixman draws in software, so no GPU is needed.
    env.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
    // QDir lists sockets only under the System filter. Before sway is up the list is empty and
    // SWAYSOCK is not set here.
    const QStringList ipc = QDir(runtimeDir()).entryList({QStringLiteral("sway-ipc.*.sock")}, QDir::System);
    if (!ipc.isEmpty())
        env.insert(QStringLiteral("SWAYSOCK"), runtimeDir() + u'/' + ipc.front());
    return env;
}

QByteArray Sway::swaymsg(const QStringList& arguments)
{
    return runWith(environment(false), QStringLiteral("swaymsg"), arguments);
}

// Good for one further output, as the name HEADLESS-2 is fixed.
void Sway::addOutput(QRect geometry)
{
    swaymsg({QStringLiteral("create_output")});
    swaymsg({QStringLiteral("output"), QStringLiteral("HEADLESS-2"), QStringLiteral("resolution"),
             QStringLiteral("%1x%2").arg(geometry.width()).arg(geometry.height()), QStringLiteral("position"),
             QString::number(geometry.x()), QString::number(geometry.y())});
    // A picture of the right size shows that the output exists and has taken its mode; until then
    // a failed grim yields a null image, whose size does not match.
    waitFor([&] { return screenshot(QStringLiteral("HEADLESS-2")).size() == geometry.size(); });
    outputs_.append(geometry);
}

QImage Sway::screenshot(const QString& output)
{
    return QImage::fromData(runWith(environment(false), QStringLiteral("grim"), {QStringLiteral("-o"), output, QStringLiteral("-")}),
                            "PNG")
        .convertToFormat(QImage::Format_RGB32);
}

void Sway::setPointer(QPoint position)
{
    swaymsg({QStringLiteral("seat"), QStringLiteral("-"), QStringLiteral("cursor"), QStringLiteral("set"),
             QString::number(position.x()), QString::number(position.y())});
}

void Sway::movePointer(int dx, int dy)
{
    // The "--" keeps swaymsg from taking a negative distance such as -5 for an option.
    swaymsg({QStringLiteral("--"), QStringLiteral("seat"), QStringLiteral("-"), QStringLiteral("cursor"),
             QStringLiteral("move"), QString::number(dx), QString::number(dy)});
}

void Sway::press(Key key)
{
    switch (key) {
    case Key::Character:
        type({QStringLiteral("a")});
        break;
    case Key::Delete:
        type({QStringLiteral("-k"), QStringLiteral("Delete")});
        break;
    case Key::Enter:
        type({QStringLiteral("-k"), QStringLiteral("Return")});
        break;
    }
}

void Sway::type(const QStringList& wtypeArguments)
{
    runWith(environment(false), QStringLiteral("wtype"), wtypeArguments);
}

QString Sway::xwaylandDisplay()
{
    // Asked once and then remembered; an empty answer is not kept, so the next call asks again.
    if (!xwayland_.isEmpty())
        return xwayland_;
    // sway tells its XWayland's display only to what it starts itself.
    const QString file = home() + QStringLiteral("/xwayland-display");
    swaymsg({QStringLiteral("exec"), QStringLiteral("echo $DISPLAY > '%1'").arg(file)});
    // The shell creates the file before echo fills it, hence the wait for content and not just for
    // the file.
    waitFor([&] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) && !(xwayland_ = QString::fromLatin1(f.readAll().trimmed())).isEmpty();
    });
    return xwayland_;
}

QList<QJsonObject> Sway::swayWindows()
{
    QList<QJsonObject> found;
    // Depth first, a node before its children. Nodes without a pid are only passed through, and
    // floating windows hang in a list of their own. It is a std::function because it calls itself.
    const std::function<void(const QJsonObject&)> visit = [&](const QJsonObject& node) {
        if (node.contains(QStringLiteral("pid")) && node.value(QStringLiteral("type")).toString() != u"workspace")
            found.append(node);
        for (const char* key : {"nodes", "floating_nodes"}) {
            for (const QJsonValue& child : node.value(QString::fromLatin1(key)).toArray())
                visit(child.toObject());
        }
    };
    visit(QJsonDocument::fromJson(swaymsg({QStringLiteral("-t"), QStringLiteral("get_tree")})).object());
    return found;
}

// Lists the windows of all programs, whichever run is passed. "window_rect" is relative to "rect",
// so the two are added: a rect at 100,50 with an inner 2,20 puts the content at 102,70, with the
// inner width and height.
QList<Compositor::Window> Sway::windows(ProgramRun&)
{
    QList<Window> found;
    for (const QJsonObject& node : swayWindows()) {
        const QJsonObject rect = node.value(QStringLiteral("rect")).toObject();
        const QJsonObject inner = node.value(QStringLiteral("window_rect")).toObject();
        Window window;
        window.title = node.value(QStringLiteral("name")).toString();
        window.geometry = QRect(rect.value(QStringLiteral("x")).toInt() + inner.value(QStringLiteral("x")).toInt(),
                                rect.value(QStringLiteral("y")).toInt() + inner.value(QStringLiteral("y")).toInt(),
                                inner.value(QStringLiteral("width")).toInt(), inner.value(QStringLiteral("height")).toInt());
        window.fullScreen = node.value(QStringLiteral("fullscreen_mode")).toInt() != 0;
        found.append(window);
    }
    return found;
}

// The caller owns the process and must hold on to it: destroying a QProcess kills the program it
// runs.
std::unique_ptr<QProcess> Sway::startAsSwayUser(const QString& program, const QStringList& arguments)
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = environment(true);
    process->setProcessEnvironment(env);
    const QStringList command = asUnprivileged(program, arguments);
    process->start(command.front(), command.mid(1));
    if (!process->waitForStarted(10000))
        throw std::runtime_error("cannot start " + program.toStdString());
    return process;
}

