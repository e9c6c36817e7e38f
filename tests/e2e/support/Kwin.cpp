/*
 * Starts a private KWin for the tests and talks to it over two channels. Input goes to a helper
 * program that takes one text command per line and answers it with one line. Questions about
 * windows go as JavaScript, loaded over D-Bus, whose printed result is fished out of KWin's log as
 * JSON. The constructor's order matters: the bus, then KWin, then the helper, which needs a
 * running compositor to connect to.
 */
#include "Kwin.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <stdexcept>

#include <sys/stat.h>

#ifndef PBV_KWIN_INPUT
#error "PBV_KWIN_INPUT names the fake-input program"
#endif

namespace {

// evdev codes, which fake input passes on as they are.
constexpr int kKeyA = 30;
constexpr int kKeyEnter = 28;
constexpr int kKeyDelete = 111;

} // namespace

// The rectangles given to the base class have to agree with the output count and size on the
// command line below.
Kwin::Kwin() : Compositor({QRect(0, 0, 1280, 720), QRect(1280, 0, 1280, 720)})
{
    // The installed binary carries a file capability that an unprivileged
    // start cannot take up here: a copy has none.
    const QString binary = rootPath() + QStringLiteral("/kwin_wayland");
    // A kwin_wayland that is not on the PATH gives an empty source name, so the copy fails and
    // this throws as well.
    if (!QFile::copy(QStandardPaths::findExecutable(QStringLiteral("kwin_wayland")), binary))
        throw std::runtime_error("cannot copy kwin_wayland");
    ::chmod(QFile::encodeName(binary).constData(), 0755);
    // The bus comes before KWin, which takes its name org.kde.KWin there; script() calls it by
    // that name.
    startBus();
    QProcessEnvironment env = environment(true);
    env.insert(QStringLiteral("KWIN_WAYLAND_NO_PERMISSION_CHECKS"), QStringLiteral("1"));
    // Q picks the QPainter compositor, which draws in software and needs no GPU.
    env.insert(QStringLiteral("KWIN_COMPOSE"), QStringLiteral("Q"));
    // What the scripts print goes to KWin's log, where the tests read it.
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("kwin_scripting.debug=true"));
    startCompositor(binary,
                    {QStringLiteral("--virtual"), QStringLiteral("--output-count"), QStringLiteral("2"), QStringLiteral("--width"),
                     QStringLiteral("1280"), QStringLiteral("--height"), QStringLiteral("720"), QStringLiteral("--socket"),
                     kSocketName, QStringLiteral("--xwayland")},
                    env, [&] { return findXwayland(); });

    // KWin offers its fake input only to a client whose program it can
    // reach as its user, which a build tree in a private folder is not.
    const QString input = rootPath() + QStringLiteral("/kwin_input");
    if (!QFile::copy(QStringLiteral(PBV_KWIN_INPUT), input))
        throw std::runtime_error("cannot copy the fake-input program");
    input_.setProcessEnvironment(environment(false));
    const QStringList command = asUnprivileged(input, {});
    input_.start(command.front(), command.mid(1));
    // The helper's first line must start with "ready". Reading it here also keeps the later
    // answers in step, so that input() reads the one to its own command.
    if (!input_.waitForStarted(10000) || !waitFor([&] { return input_.canReadLine() || input_.waitForReadyRead(100); })
        || !input_.readLine().startsWith("ready"))
        throw std::runtime_error("KWin's fake input does not come up: " + input_.readAllStandardError().toStdString());
}

// Closing the helper's input gives it end of file, its cue to leave; it is killed if it is still
// there after five seconds. This runs before the base class is torn down.
Kwin::~Kwin()
{
    if (input_.state() != QProcess::NotRunning) {
        input_.closeWriteChannel();
        if (!input_.waitForFinished(5000))
            input_.kill();
    }
}

// The command must hold no newline of its own: it would count as two commands and put the answers
// out of step.
void Kwin::input(const QByteArray& command)
{
    input_.write(command + '\n');
    // The compositor has it once the answer comes.
    waitFor([&] { return input_.canReadLine() || input_.waitForReadyRead(100); });
    input_.readLine();
}

void Kwin::setPointer(QPoint position)
{
    input("to " + QByteArray::number(position.x()) + ' ' + QByteArray::number(position.y()));
}

void Kwin::movePointer(int dx, int dy)
{
    input("move " + QByteArray::number(dx) + ' ' + QByteArray::number(dy));
}

void Kwin::press(Key key)
{
    // Whatever is neither Character nor Delete is sent as Enter; Delete, for one, becomes "key
    // 111".
    const int code = key == Key::Character ? kKeyA : key == Key::Delete ? kKeyDelete : kKeyEnter;
    input("key " + QByteArray::number(code));
}

QString Kwin::xwaylandDisplay()
{
    return xwayland_;
}

// The body is that of a JavaScript function and must return an array. Any other JSON, or a result
// that never shows up in the log, comes back as an empty array.
QJsonArray Kwin::script(const QString& body)
{
    // The counter gives each call its own marker, file and script name, "PBV-1 " and "pbv1" for
    // the first, so output of an earlier call is not taken for this one's.
    const QString marker = QStringLiteral("PBV-%1 ").arg(++scripts_);
    const QString name = QStringLiteral("pbv%1").arg(scripts_);
    const QString path = rootPath() + u'/' + name + QStringLiteral(".js");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write a KWin script");
    // Both values go in with a single arg() call, so a %1 inside the body stays as it is.
    // JSON.stringify escapes line breaks, which keeps the result on one log line.
    file.write((QStringLiteral("print(\"%1\" + JSON.stringify((function () {%2})()));\n").arg(marker, body)).toUtf8());
    file.close();
    ::chmod(QFile::encodeName(path).constData(), 0644);
    // The reply of gdbus is not looked at; the marker in the log tells that the script ran.
    const auto call = [&](const QStringList& method) {
        QProcess gdbus;
        gdbus.setProcessEnvironment(environment(false));
        gdbus.start(QStringLiteral("gdbus"), QStringList{QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("-d"),
                                                         QStringLiteral("org.kde.KWin"), QStringLiteral("-o"),
                                                         QStringLiteral("/Scripting"), QStringLiteral("-m")}
                                                 + method);
        if (!gdbus.waitForFinished(kPatienceMs))
            gdbus.kill();
        // Returns at once if the process has ended, and collects it if it was just killed.
        gdbus.waitForFinished(5000);
    };
    // Loading only registers the script; the start call runs it.
    call({QStringLiteral("org.kde.kwin.Scripting.loadScript"), path, name});
    call({QStringLiteral("org.kde.kwin.Scripting.start")});
    QByteArray found;
    const QByteArray needle = "js: " + marker.toUtf8();
    waitFor([&] {
        const QByteArray log = logText().toUtf8();
        const qsizetype at = log.lastIndexOf(needle);
        if (at < 0)
            return false;
        // Without a line end the line may be only half written, so the next round looks again.
        const qsizetype end = log.indexOf('\n', at);
        if (end < 0)
            return false;
        // With the needle "js: PBV-1 " of 10 bytes found at 200 and the line end at 250, this
        // takes the 40 bytes from 210.
        found = log.mid(at + needle.size(), end - at - needle.size());
        return true;
    });
    call({QStringLiteral("org.kde.kwin.Scripting.unloadScript"), name});
    return QJsonDocument::fromJson(found).array();
}

QList<Compositor::Window> Kwin::windows(ProgramRun&)
{
    // The keys pushed here are the ones the loop below reads. The run is not needed, since KWin
    // itself lists its windows.
    const QJsonArray listed = script(QStringLiteral(
        "var listed = [], all = workspace.clientList();"
        " for (var i = 0; i < all.length; ++i) { var w = all[i], g = w.frameGeometry; if (!g) continue;"
        " listed.push({title: w.caption, x: g.x, y: g.y, width: g.width, height: g.height, fullScreen: w.fullScreen}); }"
        " return listed;"));
    QList<Window> found;
    for (const QJsonValue& value : listed) {
        const QJsonObject object = value.toObject();
        Window window;
        window.title = object.value(QStringLiteral("title")).toString();
        // Logical coordinates, which may have fractions.
        const auto at = [&](const char* key) { return qRound(object.value(QString::fromLatin1(key)).toDouble()); };
        // Each value is rounded by itself, so 100.5 becomes 101 and 640.4 becomes 640; a missing
        // key counts as 0.
        window.geometry = QRect(at("x"), at("y"), at("width"), at("height"));
        window.fullScreen = object.value(QStringLiteral("fullScreen")).toBool();
        found.append(window);
    }
    return found;
}
