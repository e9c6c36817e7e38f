/*
 * Runs a headless sway in a temporary folder and lets a test drive it through command-line tools.
 * The constructor brings things up in a fixed order: folders and config, sway, a lasting keyboard,
 * then the pointer if wanted, waiting for each process to answer. Later calls find their way to
 * this sway through environment(), which looks for its sockets anew each time. When the tests run
 * as root, sway and the programs under test run as an unprivileged user, while the tools keep the
 * tests' own user. The free functions at the end measure screenshots.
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


bool asRoot()
{
    return ::geteuid() == 0;
}

QStringList asUnprivileged(const QString& program, const QStringList& arguments)
{
    if (!asRoot())
        return QStringList{program} + arguments;
    // The "--" keeps setpriv from taking the program's own options for its own.
    return QStringList{QStringLiteral("setpriv"), QStringLiteral("--reuid=%1").arg(kUnprivilegedId),
                       QStringLiteral("--regid=%1").arg(kUnprivilegedId), QStringLiteral("--clear-groups"),
                       QStringLiteral("--"), program}
           + arguments;
}

void handOver(const QString& path, int mode)
{
    ::chmod(QFile::encodeName(path).constData(), mode);
    if (asRoot() && ::chown(QFile::encodeName(path).constData(), kUnprivilegedId, kUnprivilegedId) != 0)
        throw std::runtime_error("cannot hand a folder to the unprivileged user");
}

// Returns what the tool wrote to standard output. One that outlasts the patience is killed and its
// output so far returned; one that cannot start gives an empty array.
QByteArray runWith(const QProcessEnvironment& env, const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    if (!process.waitForFinished(kPatienceMs))
        process.kill();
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

// QTemporaryDir opens its folder to the owner alone, so the root gets 0755; otherwise an
// unprivileged sway could not reach its config, runtime folder or home.
Sway::Sway(Pointer pointer) : runtime_(root_.path() + QStringLiteral("/runtime")), home_(root_.path() + QStringLiteral("/home"))
{
    ::chmod(QFile::encodeName(root_.path()).constData(), 0755);
    QDir().mkpath(runtime_);
    QDir().mkpath(home_);
    // A runtime folder has to belong to its user and be closed to others, hence the 0700 and the
    // change of owner.
    handOver(runtime_, 0700);
    handOver(home_, 0700);
    const QString config = root_.path() + QStringLiteral("/config");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write sway's config");
    // Output positions are given, or sway lays outputs out anew as they come.
    file.write("output * bg " + Background.name().toLatin1() + " solid_color\n"
               "output HEADLESS-1 resolution 1280x720 position 0 0\n"
               "xwayland enable\n");
    file.close();
    ::chmod(QFile::encodeName(config).constData(), 0644);

    sway_.setProcessEnvironment(environment(true));
    sway_.setProcessChannelMode(QProcess::MergedChannels);
    // A file takes any amount of output, where a pipe nobody reads could fill up and stall sway.
    sway_.setStandardOutputFile(root_.path() + QStringLiteral("/sway.log"));
    const QStringList command = asUnprivileged(QStringLiteral("sway"), {QStringLiteral("-c"), config});
    sway_.start(command.front(), command.mid(1));
    if (!sway_.waitForStarted(10000))
        throw std::runtime_error("sway does not start");
    // The order of the checks matters: swaymsg is asked only once the IPC socket exists, since
    // environment() can name it only then. QDir::System is what makes entryList() show sockets.
    const bool up = waitFor([&] {
        return sway_.state() == QProcess::Running && QFile::exists(socket())
               && !QDir(runtime_).entryList({QStringLiteral("sway-ipc.*.sock")}, QDir::System).isEmpty()
               && swaymsg({QStringLiteral("-t"), QStringLiteral("get_outputs")}).contains("HEADLESS-1");
    });
    if (!up)
        throw std::runtime_error("sway does not come up");

    // A keyboard all along, as a desktop has one: wtype's own keyboard exists
    // only while it runs, and a key it sends before a client has taken up the
    // new keyboard is lost. This one types nothing for a day.
    keyboard_.setProcessEnvironment(environment(false));
    keyboard_.start(QStringLiteral("wtype"), {QStringLiteral("-s"), QStringLiteral("86400000"), QString()});
    if (!keyboard_.waitForStarted(10000) || !waitFor([&] {
            // Bit 2 of a seat's capabilities stands for a keyboard: 3, pointer and keyboard,
            // passes, while 1, a pointer alone, does not.
            const QJsonArray seats = QJsonDocument::fromJson(swaymsg({QStringLiteral("-t"), QStringLiteral("get_seats")})).array();
            return !seats.isEmpty() && (seats.first().toObject().value(QStringLiteral("capabilities")).toInt() & 2) != 0;
        }))
        throw std::runtime_error("the keyboard does not come up");
    if (pointer == Pointer::None)
        return;
    pointer_.setProcessEnvironment(environment(false));
    pointer_.start(QStringLiteral(PBV_WAYLAND_POINTER), {});
    // canReadLine() comes first because a line already buffered would not make waitForReadyRead()
    // return true again.
    if (!pointer_.waitForStarted(10000)
        || !waitFor([&] { return pointer_.canReadLine() || pointer_.waitForReadyRead(100); })
        || !pointer_.readLine().startsWith("ready"))
        throw std::runtime_error("the virtual pointer does not come up");
}

Sway::~Sway()
{
    // The keyboard and pointer go before sway, as they are its clients.
    if (keyboard_.processId() > 0) {
        keyboard_.kill();
        keyboard_.waitForFinished(5000);
    }
    if (pointer_.state() != QProcess::NotRunning) {
        // The end of its input asks the pointer program to finish; it is killed only if it has not
        // done so within 5 seconds.
        pointer_.closeWriteChannel();
        if (!pointer_.waitForFinished(5000))
            pointer_.kill();
    }
    const qint64 pid = sway_.processId();
    // Never 0 or -1, which kill() takes for whole process groups.
    if (pid > 0)
        ::kill(pid_t(pid), SIGTERM);
    // sway gets 10 seconds to shut down after SIGTERM before it is killed; the last wait collects
    // the process.
    if (!sway_.waitForFinished(10000))
        sway_.kill();
    sway_.waitForFinished(5000);
}

// Before sway is up the result names no display at all; afterwards it names sway's Wayland and IPC
// sockets. DISPLAY stays out in both cases, and prepare() adds it for programs under test.
QProcessEnvironment Sway::environment(bool forTheUser) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The surrounding session's displays must go, or sway and the tools could end up on the
    // tester's own desktop.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SWAYSOCK", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_);
    // With the headless backend and the pixman software renderer, sway needs neither a screen nor
    // a graphics card.
    env.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
    env.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
    env.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
    if (forTheUser)
        env.insert(QStringLiteral("HOME"), home_);
    if (QFile::exists(socket()))
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), socket());
    const QStringList ipc = QDir(runtime_).entryList({QStringLiteral("sway-ipc.*.sock")}, QDir::System);
    if (!ipc.isEmpty())
        env.insert(QStringLiteral("SWAYSOCK"), runtime_ + u'/' + ipc.front());
    return env;
}

QByteArray Sway::swaymsg(const QStringList& arguments)
{
    return runWith(environment(false), QStringLiteral("swaymsg"), arguments);
}

// Addresses the new output as HEADLESS-2, which fits the first call on a Sway. A geometry of
// 1024x768 at (1280, 0) puts it directly right of the 1280 pixels wide HEADLESS-1.
void Sway::addOutput(QRect geometry)
{
    swaymsg({QStringLiteral("create_output")});
    swaymsg({QStringLiteral("output"), QStringLiteral("HEADLESS-2"), QStringLiteral("resolution"),
             QStringLiteral("%1x%2").arg(geometry.width()).arg(geometry.height()), QStringLiteral("position"),
             QString::number(geometry.x()), QString::number(geometry.y())});
    // Once a picture has the wanted size, the mode is in force and the output can be captured.
    waitFor([&] { return screenshot(QStringLiteral("HEADLESS-2")).size() == geometry.size(); });
}

// A null image when grim fails. RGB32 has no alpha, so colours compare exactly with opaque ones.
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
    // The leading "--" lets a negative distance such as -5 through, which swaymsg would otherwise
    // read as an option.
    swaymsg({QStringLiteral("--"), QStringLiteral("seat"), QStringLiteral("-"), QStringLiteral("cursor"),
             QStringLiteral("move"), QString::number(dx), QString::number(dy)});
}

void Sway::type(const QStringList& wtypeArguments)
{
    runWith(environment(false), QStringLiteral("wtype"), wtypeArguments);
}

// Asked once and then remembered; an empty answer is not kept, so the next call tries again.
QString Sway::xwaylandDisplay()
{
    if (!xwayland_.isEmpty())
        return xwayland_;
    // sway tells its XWayland's display only to what it starts itself.
    const QString file = home_ + QStringLiteral("/xwayland-display");
    swaymsg({QStringLiteral("exec"), QStringLiteral("echo $DISPLAY > '%1'").arg(file)});
    // The shell creates the file before echo fills it, so its existence is not enough: the wait
    // goes on until there is text.
    waitFor([&] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) && !(xwayland_ = QString::fromLatin1(f.readAll().trimmed())).isEmpty();
    });
    return xwayland_;
}

// Walks sway's tree from the root, through tiled and floating children alike, and collects the
// nodes that carry a process id. Empty when swaymsg gives no valid JSON.
QList<QJsonObject> Sway::windows()
{
    QList<QJsonObject> found;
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

// The caller owns the process, and destroying it kills the program. As root it is setpriv that
// gets started, so a missing program shows as an early exit, not as an exception.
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

void Sway::prepare(ProgramRun& run, bool xwayland)
{
    // As sway starts its clients: both displays named, whichever is used.
    run.setUnprivileged(true);
    run.setEnvironment(QStringLiteral("WAYLAND_DISPLAY"), socket());
    run.setEnvironment(QStringLiteral("DISPLAY"), xwaylandDisplay());
    // Qt then uses XWayland even though a Wayland display is named too.
    if (xwayland)
        run.setEnvironment(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
}

// Counts exact matches only: an uncovered 1280x720 output gives 921600, a fully covered one 0. A
// null image gives 0 as well, so check for that separately.
int backgroundPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == Sway::Background ? 1 : 0;
    }
    return count;
}

// The smallest rectangle around all pixels that have red but no green or blue, however dark: (90,
// 0, 0) counts, (255, 1, 1) does not. Pixels at (10, 20) and (14, 22) give a 5x3 area at (10, 20);
// without red the area is null. The count may be left out by passing null.
QRect redArea(const QImage& image, int* count)
{
    QRect area;
    int red = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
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
