/*
 * Runs the program under test on a private X display and reads back what it shows, writes and
 * leaves behind. The one X server starts when its instance is first used, which onDisplay and
 * ProgramRun::start both do, so a layout is best required before either. Looking, typing and
 * clicking go through command-line tools run on that display, and their printed output is parsed
 * here. A ProgramRun gets its files and settings first, is then started, and is then watched by
 * polling. The remaining helpers start, find and end other processes, such as hosts and buses.
 */
#include "Desktop.h"
#include "SessionBus.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include <stdexcept>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/stat.h>
#include <unistd.h>

#ifndef PBV_PROGRAM
#error "PBV_PROGRAM names the program under test"
#endif
#ifndef PBV_SOURCE_DIR
#error "PBV_SOURCE_DIR names the checkout the program is built from"
#endif

namespace {
// The layout the next XServer::start() uses. It lives outside the class so that require() can set
// it before the server object exists.
Monitors requiredMonitors = Monitors::One;
}

XServer& XServer::instance()
{
    static XServer server;
    return server;
}

// The wish is stored before instance() is called: where that call makes the server, it comes up
// with the right layout at once and the comparison below finds nothing to do. A restart may bring
// another display number, so display() must be asked again afterwards.
void XServer::require(Monitors monitors)
{
    requiredMonitors = monitors;
    XServer& server = instance();
    if (server.monitors_ != monitors) {
        server.stop();
        server.start();
    }
}

XServer::XServer()
{
    start();
}

// Throws where Xvfb does not come up. Within the constructor this leaves the static in instance()
// unmade, so the next use tries again.
void XServer::start()
{
    monitors_ = requiredMonitors;
    // -displayfd picks a free display and reports it, so test programs can run side by side.
    // -noreset: by default the server resets whenever its last client leaves,
    // and a program that connects during the reset fails to connect at all.
    process_.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-noreset"),
                                            QStringLiteral("-screen"), QStringLiteral("0"),
                                            screenSize(monitors_), QStringLiteral("-nolisten"),
                                            QStringLiteral("tcp"), QStringLiteral("-noreset"), QStringLiteral("-ac")});
    if (!process_.waitForStarted(kPatienceMs))
        throw std::runtime_error("Xvfb does not start");
    QByteArray number;
    QElapsedTimer clock;
    clock.start();
    // The number may come in pieces, and only the newline shows that it is whole: of "12" and a
    // newline, a first read might hold just the 1.
    while (!number.contains('\n') && clock.elapsed() < kPatienceMs) {
        process_.waitForReadyRead(500);
        number += process_.readAllStandardOutput();
    }
    if (!number.contains('\n'))
        throw std::runtime_error("Xvfb reports no display");
    display_ = u':' + QString::fromLatin1(number.trimmed());
    // The monitors are set up before the window manager starts, so that it finds the final layout.
    setUpMonitors(display_, monitors_);
    windowManager_ = startWindowManager(display_, qEnvironmentVariable("PBV_E2E_WINDOW_MANAGER"));
}

// The window manager goes first, being a client of the server. The waits let start() use process_
// again, and the reset makes underWindowManager() false until a new one runs.
void XServer::stop()
{
    if (windowManager_) {
        windowManager_->terminate();
        windowManager_->waitForFinished(5000);
        windowManager_.reset();
    }
    process_.terminate();
    process_.waitForFinished(5000);
}

XServer::~XServer()
{
    stop();
}

// Starts the X server where none runs yet. The exit code is not looked at: a tool that fails or
// runs out of time just yields what it printed until then, often nothing, and the callers treat
// that as "not found".
QByteArray onDisplay(const QString& program, const QStringList& arguments, int timeoutMs)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), XServer::instance().display());
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    process.waitForFinished(timeoutMs);
    return process.readAllStandardOutput();
}

QByteArray xdotool(const QStringList& arguments)
{
    return onDisplay(QStringLiteral("xdotool"), arguments);
}

namespace {

// Directories of this test process alone: a program left running by another
// test on a display number now reused can never hold this one's lock, and
// no cache another run left in a shared home is met.
struct PrivateDirs {
    // Must stay the first member: the paths below are built from it, and members are initialised
    // in the order of their declaration.
    QTemporaryDir root;
    QString runtime = root.path() + QStringLiteral("/runtime");
    QString unprivilegedRuntime = root.path() + QStringLiteral("/runtime-unprivileged");
    QString unprivilegedHome = root.path() + QStringLiteral("/home-unprivileged");

    // The root is opened for passing through, since QTemporaryDir makes it for its owner only and
    // the unprivileged user has to reach its folders below. Those folders themselves stay closed
    // to everyone but their owner.
    PrivateDirs()
    {
        ::chmod(QFile::encodeName(root.path()).constData(), 0755);
        for (const QString& dir : {runtime, unprivilegedRuntime, unprivilegedHome}) {
            QDir().mkpath(dir);
            ::chmod(QFile::encodeName(dir).constData(), 0700);
        }
        for (const QString& dir : {unprivilegedRuntime, unprivilegedHome}) {
            // Only root can give a folder away, so a failure counts only for root; for an ordinary
            // user the folders simply stay its own.
            if (::chown(QFile::encodeName(dir).constData(), kUnprivilegedId, kUnprivilegedId) != 0 && ::geteuid() == 0)
                throw std::runtime_error("cannot hand a directory to the unprivileged user");
        }
    }
};

PrivateDirs& privateDirs()
{
    static PrivateDirs dirs;
    return dirs;
}

} // namespace

// The picture comes as a PNG on standard output. Output that cannot be decoded gives a null image,
// which waitForNextWord() takes as nothing seen.
QImage screenshot()
{
    return QImage::fromData(onDisplay(QStringLiteral("import"), {"-window", "root", "png:-"}), "PNG");
}

QImage windowImage(unsigned long window)
{
    return QImage::fromData(onDisplay(QStringLiteral("import"), {"-window", QString::number(window), "png:-"}), "PNG");
}

void clickAt(QPoint onScreen)
{
    xdotool({QStringLiteral("mousemove"), QString::number(onScreen.x()), QString::number(onScreen.y())});
    xdotool({QStringLiteral("click"), QStringLiteral("1")});
}

// The condition is tested before the clock, so it runs at least once even with a timeout of 0. The
// time is checked only between tests, so a slow condition can make the wait longer than asked.
bool waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QThread::msleep(50);
    }
    return true;
}

QList<unsigned long> windowsTitled(const QString& title)
{
    QList<unsigned long> windows;
    // The search takes a regular expression, so the title is escaped and anchored: the dot in
    // "v2.50" matches only a dot, and a longer title that contains this one does not match.
    const QByteArray ids = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                    QStringLiteral("--name"), u'^' + QRegularExpression::escape(title) + u'$'});
    for (const QByteArray& id : ids.split('\n')) {
        // The output ends with a newline, so the split leaves an empty last piece, which would
        // otherwise become a window 0.
        if (!id.trimmed().isEmpty())
            windows.append(id.trimmed().toULong());
    }
    return windows;
}

unsigned long findWindow(const QString& title)
{
    return windowsTitled(title).value(0);
}

QList<unsigned long> windowsOfClass(const QString& windowClass)
{
    QList<unsigned long> windows;
    // Searches without --onlyvisible, so unmapped windows come too; showIsUp() sorts them out with
    // isViewable().
    const QByteArray ids = xdotool({QStringLiteral("search"), QStringLiteral("--class"),
                                    u'^' + QRegularExpression::escape(windowClass) + u'$'});
    for (const QByteArray& id : ids.split('\n')) {
        if (!id.trimmed().isEmpty())
            windows.append(id.trimmed().toULong());
    }
    return windows;
}

QString windowClassOf(unsigned long window)
{
    const QByteArray line = onDisplay(QStringLiteral("xprop"),
                                      {QStringLiteral("-id"), QString::number(window), QStringLiteral("WM_CLASS")});
    // The value follows " = ", three characters long. Where the window has no such property or is
    // gone, the separator is absent and the result is a null string.
    const qsizetype equals = line.indexOf(" = ");
    return equals < 0 ? QString() : QString::fromUtf8(line.mid(equals + 3).trimmed());
}

// A window counts as viewable only when all its ancestors are mapped as well; one mapped inside an
// unmapped parent is reported otherwise. A window that is gone gives false.
bool isViewable(unsigned long window)
{
    return onDisplay(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)})
        .contains("Map State: IsViewable");
}

QPoint windowOrigin(unsigned long window)
{
    // xwininfo's absolute position holds under a window manager's frame too,
    // where this xdotool counts the frame's offset twice.
    QPoint origin;
    const QByteArray info = onDisplay(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)});
    for (const QByteArray& line : info.split('\n')) {
        // The lines are indented, hence the trim. Each label is 22 characters long, so "Absolute
        // upper-left X:  100" leaves 100. A coordinate that is not found stays 0.
        const QByteArray field = line.trimmed();
        if (field.startsWith("Absolute upper-left X:"))
            origin.setX(field.mid(22).trimmed().toInt());
        if (field.startsWith("Absolute upper-left Y:"))
            origin.setY(field.mid(22).trimmed().toInt());
    }
    return origin;
}

// The window is focused first, because the key press goes to whatever has the focus. The copy
// reaches the clipboard some time after the key, so the clipboard is read again and again until it
// holds text; an empty result means that none came in time.
QString messageBoxText(unsigned long window)
{
    const QString id = QString::number(window);
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), id});
    xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+c")});
    QString text;
    waitFor([&] {
        text = QString::fromUtf8(onDisplay(QStringLiteral("xclip"),
                                           {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")},
                                           2000));
        return !text.isEmpty();
    });
    return text;
}

bool showIsUp()
{
    for (const unsigned long window : windowsOfClass(QStringLiteral("TfrmRozudav"))) {
        if (isViewable(window))
            return true;
    }
    return false;
}

QByteArray builtInSourceBytes()
{
    QFile f(QStringLiteral(PBV_SOURCE_DIR "/resources/builtin-words.pdq"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Copies the program into the fresh folder, so what a run writes beside itself never touches the
// build.
ProgramRun::ProgramRun(const QString& folder) : folder_(folder)
{
    if (!folder.isEmpty() && !QDir(dir_.path()).mkdir(folder))
        throw std::runtime_error("cannot make the program folder");
    const QString target = dir() + QStringLiteral("pausenbrotvertauscher");
    if (!QFile::copy(QStringLiteral(PBV_PROGRAM), target))
        throw std::runtime_error("cannot copy the program");
    // Others may enter and read but not write, which withoutAnyFolderToWrite() relies on. Without
    // a subfolder both paths name the same directory, and setting it twice does no harm.
    for (const QString& path : {dir_.path(), dir()})
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                        | QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
}


// dir_ deletes the folder only after this body has run. By then the program must have ended, and
// the owner must be able to write in the folder again, or files would be left behind.
ProgramRun::~ProgramRun()
{
    if (running()) {
        process_.kill();
        process_.waitForFinished(3000);
    }
    QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void ProgramRun::write(const QString& name, const QByteArray& bytes) const
{
    QFile f(file(name));
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write test file");
}

QByteArray ProgramRun::read(const QString& name) const
{
    QFile f(file(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Takes the files directly in the folder, hidden ones and the program's own copy included, but
// does not go into subfolders. As names are the keys, comparing two snapshots shows added and
// removed files as well as changed ones.
QMap<QString, QByteArray> ProgramRun::snapshot() const
{
    QMap<QString, QByteArray> files;
    for (const QString& name : QDir(dir()).entryList(QDir::Files | QDir::Hidden))
        files.insert(name, read(name));
    return files;
}

namespace {

// setpriv wants to be told what becomes of the supplementary groups when it changes the group id.
// Groups 5 and 7 give "--groups=5,7"; an empty list drops them all, root's included.
QString groupsOption(const QList<uint>& groups)
{
    if (groups.isEmpty())
        return QStringLiteral("--clear-groups");
    QStringList numbers;
    for (const uint group : groups)
        numbers.append(QString::number(group));
    return QStringLiteral("--groups=") + numbers.join(u',');
}

} // namespace

// Builds the environment in layers, where the later one wins: the test's own, the private display
// and runtime directory, the variables set on this run, and last the unprivileged user's
// directories.
void ProgramRun::start(const QStringList& arguments)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), XServer::instance().display());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), privateDirs().runtime);
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // On the test's X server, whatever session the tests run in; the Wayland
    // tests name their compositor themselves.
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("XDG_SESSION_TYPE"));
    for (auto it = environment_.cbegin(); it != environment_.cend(); ++it) {
        // A null value is the mark that unsetEnvironment() leaves. An empty value that is not null
        // still sets the variable, to nothing.
        if (it.value().isNull())
            env.remove(it.key());
        else
            env.insert(it.key(), it.value());
    }
    const QString program = dir() + QStringLiteral("pausenbrotvertauscher");
    // Start elsewhere, so nothing relies on the current directory.
    process_.setWorkingDirectory(QDir::tempPath());
    if (unprivileged_ && ::geteuid() == 0) {
        // These two come after the loop and so override an XDG_RUNTIME_DIR or HOME given through
        // setEnvironment(). setpriv replaces itself with the program, so pid() is the program's
        // own and kill() reaches it.
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), privateDirs().unprivilegedRuntime);
        env.insert(QStringLiteral("HOME"), privateDirs().unprivilegedHome);
        process_.setProcessEnvironment(env);
        process_.start(QStringLiteral("setpriv"),
                       QStringList{QStringLiteral("--reuid=%1").arg(kUnprivilegedId),
                                   QStringLiteral("--regid=%1").arg(kUnprivilegedId), groupsOption(groups_),
                                   QStringLiteral("--"), program}
                           + arguments);
    } else {
        process_.setProcessEnvironment(env);
        process_.start(program, arguments);
    }
    if (!process_.waitForStarted(5000))
        throw std::runtime_error("the program does not start");
}

namespace {

// Where a program that should have moved on is: every thread's stack, for a
// failure message. Empty where gdb cannot attach.
std::string stacksOf(qint64 pid)
{
    QProcess gdb;
    gdb.start(QStringLiteral("gdb"), {QStringLiteral("-p"), QString::number(pid), QStringLiteral("-batch"),
                                      QStringLiteral("-nx"), QStringLiteral("-ex"), QStringLiteral("thread apply all bt 30")});
    // A gdb that hangs is given a minute and then killed, so a failing test still gets its
    // message, without the stacks.
    if (!gdb.waitForFinished(60000)) {
        gdb.kill();
        gdb.waitForFinished(5000);
        return {};
    }
    return gdb.readAllStandardOutput().right(8000).toStdString();
}

} // namespace

std::string ProgramRun::endReport()
{
    // Asked first, since exit status and code mean something only once the process has ended. The
    // stacks can take up to a minute to come.
    if (running()) {
        return std::string("still running (the X server ")
               + (XServer::instance().running() ? "runs" : "has ended") + "); its threads:\n" + stacksOf(pid());
    }
    const QString report = QStringLiteral("ended %1 with code %2 (the X server %4); error output: %3")
                               .arg(process_.exitStatus() == QProcess::NormalExit ? QStringLiteral("normally")
                                                                                 : QStringLiteral("by a crash or kill"))
                               .arg(process_.exitCode())
                               .arg(QString::fromLocal8Bit(errorOutput().right(4000)))
                               .arg(XServer::instance().running() ? QStringLiteral("runs") : QStringLiteral("has ended"));
    return report.toStdString();
}

// QProcess returns false here also for a process whose end it has already noticed, so callers ask
// running() first where the program may be gone.
bool ProgramRun::waitForEnd(int timeoutMs)
{
    return process_.waitForFinished(timeoutMs);
}

bool waitForNextWord(ProgramRun& run, const std::function<QImage()>& look)
{
    // The picture that later ones are compared with. Where it cannot be taken no change could be
    // told, so the wait is given up at once.
    const QImage before = look();
    if (before.isNull())
        return false;
    // A word stays for at most 4.8 s on an idle machine.
    bool changed = false;
    waitFor([&] {
        const QImage now = look();
        changed = !now.isNull() && now != before;
        return changed || !run.running();
    });
    // A show that ends changes the picture too, by uncovering what lay behind it. The change
    // therefore counts only while the program still runs.
    return changed && run.running();
}

void expectEndedUntouched(ProgramRun& run, const QMap<QString, QByteArray>& before)
{
    // Waits only where the program still runs. A failure here leaves this function but not the
    // calling test, and skips the checks that need an ended process.
    ASSERT_TRUE(!run.running() || run.waitForEnd()) << run.endReport();
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << run.endReport();
    EXPECT_EQ(run.exitCode(), 0) << run.endReport();
    EXPECT_EQ(run.snapshot(), before);
}

int countRunning(std::vector<std::unique_ptr<ProgramRun>>& runs)
{
    int running = 0;
    for (auto& run : runs)
        running += run->running() ? 1 : 0;
    return running;
}

// Returns once the signal is sent, without waiting for the end, so a caller that needs the process
// gone calls waitForEnd() next. The leading :: picks the system call over this method of the same
// name.
bool ProgramRun::kill()
{
    // Never 0 or -1, which kill() takes for whole process groups.
    const qint64 id = pid();
    return id > 0 && ::kill(pid_t(id), SIGKILL) == 0;
}

void expectFurtherCopiesEndAtOnce(const QList<QStringList>& argumentLists)
{
    for (const QStringList& arguments : argumentLists) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        ProgramRun further;
        // Each copy has a new folder of its own, so this holds just the program file, and anything
        // the copy writes beside it shows up as a difference.
        const auto before = further.snapshot();
        further.start(arguments);
        ASSERT_TRUE(further.waitForEnd());
        EXPECT_EQ(further.exitCode(), 0);
        EXPECT_EQ(further.snapshot(), before);
    }
}

CommandResult runCommand(const QString& program, const QStringList& arguments, const QProcessEnvironment& env,
                         int timeoutMs)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(5000);
    }
    // A process ended by kill() counts as crashed, so running out of time gives -1 just as a crash
    // does; a normal exit code is never negative.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAll()};
}

// Only root can change the user, so otherwise the command stays as it is. The "--" keeps setpriv
// from taking the program's options for its own. The first element is what to start, and the rest
// are its arguments.
QStringList asUser(const QString& program, const QStringList& arguments, uint user)
{
    if (::geteuid() != 0)
        return QStringList{program} + arguments;
    return QStringList{"setpriv", QStringLiteral("--reuid=%1").arg(user), QStringLiteral("--regid=%1").arg(user),
                       "--clear-groups", "--", program}
        + arguments;
}

bool showsAWordOnBlack()
{
    const QImage image = screenshot();
    int black = 0;
    bool light = false;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            // Green weighs most in qGray: white gives 255, but pure red only 87, which counts
            // neither as black nor as light.
            const int grey = qGray(image.pixel(x, y));
            black += grey < 16 ? 1 : 0;
            light = light || grey > 160;
        }
    }
    // Only every second pixel of every second row is looked at, a quarter of them all. At 1280x720
    // that makes 230400 samples, of which more than 86400 must be black, three eighths. A null
    // image has no light pixel and gives false.
    return light && black > image.width() * image.height() / 8 * 3 / 4;
}

HostWindow::HostWindow(const QString& name, QRect place)
{
    // The id is kept in hexadecimal, so window 4194305 becomes "0x400001". A returned 0 means no
    // window, and id_ stays empty.
    if (const unsigned long window = startPlainWindow(process_, name, place))
        id_ = QStringLiteral("0x%1").arg(window, 0, 16);
}

QRect HostWindow::inside() const
{
    const QString info = QString::fromLatin1(onDisplay("xwininfo", {"-id", id_}));
    const auto value = [&](const QString& name) {
        // The match is case-sensitive, which keeps "Width" from matching the "Border width" line.
        // A value that is not found reads as 0.
        return QRegularExpression(name + QStringLiteral(":\\s*(-?\\d+)")).match(info).captured(1).toInt();
    };
    const int border = value("Border width"); // the corner xwininfo gives is the border's
    // With a corner at 100 and a border of 2 the inside starts at 102. Width and height are taken
    // as they are, since X counts them without the border.
    return {value("Absolute upper-left X") + border, value("Absolute upper-left Y") + border, value("Width"),
            value("Height")};
}

// May be called early by a test; the destructor's second call then finds no process and does
// nothing. The X server destroys a client's windows when its connection ends.
void HostWindow::close()
{
    process_.kill();
    process_.waitForFinished(kPatienceMs);
}

bool showsAWord(const QImage& image, QRect place)
{
    int black = 0;
    int light = 0;
    // bottom() and right() are the last row and column inside the rectangle, hence the <=. The
    // place must lie within the image, as pixel() takes only valid positions.
    for (int y = place.top(); y <= place.bottom(); ++y) {
        for (int x = place.left(); x <= place.right(); ++x) {
            const int grey = qGray(image.pixel(x, y));
            black += grey < 16 ? 1 : 0;
            light += grey > 160 ? 1 : 0;
        }
    }
    // Looks at every pixel, unlike showsAWordOnBlack(). A place of 200x150 has 30000, so more than
    // 15000 must be black, and one light pixel is enough for the word.
    return black > place.width() * place.height() / 2 && light > 0;
}

QByteArray ProcessEntry::read(const char* file) const
{
    QFile entry(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(file)));
    return entry.open(QIODevice::ReadOnly) ? entry.readAll() : QByteArray();
}

// Empty where the link cannot be read, as for a process that has ended or that belongs to another
// user.
QString ProcessEntry::exe() const
{
    return QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
}

void handOver(const QString& path, int mode)
{
    ::chmod(QFile::encodeName(path).constData(), mode_t(mode));
    if (::geteuid() == 0 && ::chown(QFile::encodeName(path).constData(), kUnprivilegedId, kUnprivilegedId) != 0)
        throw std::runtime_error("cannot hand a file to the unprivileged user");
}

void endProcess(QProcess& process)
{
    const qint64 pid = process.processId();
    // Never 0 or -1, which kill() takes for whole process groups.
    if (pid > 0)
        ::kill(pid_t(pid), SIGTERM);
    // Ten seconds to end by itself, then the kill. For a process that has already ended the wait
    // fails at once, and the kill has nothing to act on.
    if (!process.waitForFinished(10000))
        process.kill();
    process.waitForFinished(5000);
}

QString startOpenBus(QProcess& bus, const QString& folder, bool asUnprivileged)
{
    QFile config(folder + QStringLiteral("/bus.conf"));
    if (!config.open(QIODevice::WriteOnly) || config.write(kOpenSessionBusConfig) < 0)
        return {};
    // Closing writes out what is still buffered, so that the daemon finds the whole configuration.
    config.close();
    ::chmod(QFile::encodeName(config.fileName()).constData(), 0644);
    // Without forking, the daemon stays the child that the QProcess can end later. It prints its
    // address to standard output, where the first line is read below.
    const QStringList arguments{"--config-file=" + config.fileName(), "--nofork", "--nopidfile", "--print-address=1"};
    const QStringList command = asUnprivileged ? asUser("dbus-daemon", arguments) : QStringList{"dbus-daemon"} + arguments;
    bus.start(command.front(), command.mid(1));
    // canReadLine() is asked first, because waitForReadyRead() reports only newly arrived data and
    // would miss a line that is already buffered.
    if (!bus.waitForStarted(kPatienceMs) || !waitFor([&] { return bus.canReadLine() || bus.waitForReadyRead(100); }))
        return {};
    return QString::fromUtf8(bus.readLine().trimmed());
}

QList<qint64> processesWhere(const std::function<bool(const ProcessEntry&)>& matches)
{
    QList<qint64> found;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        // Names that are no number, such as "self", are skipped, so the test's own process is not
        // listed twice. A process may end while the list is made, so a matcher has to cope with
        // empty reads.
        if (number && matches(ProcessEntry{pid}))
            found.append(pid);
    }
    return found;
}

// Any open descriptor counts, whether for reading or writing. The folder is compared as a plain
// prefix, so it should end with a slash as ProgramRun::dir() does; "/tmp/a" would match
// "/tmp/ab/x" too.
bool writingInto(qint64 pid, const QString& dir)
{
    const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
    for (const QString& fd : QDir(fds).entryList(QDir::Files | QDir::System)) {
        if (QFile::symLinkTarget(fds + u'/' + fd).startsWith(dir))
            return true;
    }
    return false;
}

QString entryValue(const QByteArray& entry, const QString& key)
{
    for (const QByteArray& line : entry.split('\n')) {
        // The "=" must follow the key directly, so "Name" does not match "Name[de]=". The first
        // match wins, whichever group of the entry it stands in.
        if (line.startsWith(key.toUtf8() + '='))
            return QString::fromUtf8(line.mid(key.size() + 1));
    }
    return {};
}

// A file that cannot be opened gives the same null string as a missing key.
QString entryValueIn(const QString& file, const QString& key)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? entryValue(f.readAll(), key) : QString();
}
