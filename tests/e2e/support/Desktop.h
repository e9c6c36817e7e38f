#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QImage>
#include <QList>
#include <QMap>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

#include "Session.h"

// A private X server for the end-to-end tests, started once per test program,
// under the window manager that PBV_E2E_WINDOW_MANAGER names, if any.
class XServer {
public:
    static XServer& instance();
    // Asks for a layout before anything runs on the display; a server with
    // another layout is started anew.
    static void require(Monitors monitors);
    QString display() const { return display_; }
    Monitors monitors() const { return monitors_; }
    bool underWindowManager() const { return windowManager_ != nullptr; }
    bool running() const { return process_.state() == QProcess::Running; }
    ~XServer();

private:
    XServer();
    void start();
    void stop();
    QProcess process_;
    QString display_;
    Monitors monitors_ = Monitors::One;
    std::unique_ptr<QProcess> windowManager_;
};

// Runs a command on the test display and returns its standard output.
QByteArray onDisplay(const QString& program, const QStringList& arguments, int timeoutMs = 10000);
QByteArray xdotool(const QStringList& arguments);

// How long a test waits for a state it needs before it fails: generous, since
// a start can take seconds on a machine busy with other work.
inline constexpr int kPatienceMs = 30000;

// Polls until the condition holds or the time is up.
bool waitFor(const std::function<bool()>& condition, int timeoutMs = kPatienceMs);

// The whole test display.
QImage screenshot();
// One window as it is on the display; null where it cannot be read.
QImage windowImage(unsigned long window);
// Moves the pointer there and clicks the first button.
void clickAt(QPoint onScreen);

// A window's id by its title, or 0.
unsigned long findWindow(const QString& title);
// Every mapped window of that title.
QList<unsigned long> windowsTitled(const QString& title);
// The windows of an X11 class (the class part of WM_CLASS), mapped or not.
QList<unsigned long> windowsOfClass(const QString& windowClass);
// A window's WM_CLASS as xprop shows it: "instance", "class".
QString windowClassOf(unsigned long window);
bool isViewable(unsigned long window);
// Where a window's top-left corner is on the screen.
QPoint windowOrigin(unsigned long window);
// The text of a message box, copied through the clipboard.
QString messageBoxText(unsigned long window);

// A command run to its end (or the time given, five minutes unless said), in
// that environment: its exit code (-1 for a crash or a command killed at the
// time) and its standard and error output together.
struct CommandResult {
    int exitCode = -1;
    QByteArray output;
};
CommandResult runCommand(const QString& program, const QStringList& arguments, const QProcessEnvironment& env,
                         int timeoutMs = 300000);

// The title of the program's error boxes and messages.
inline const QString kMessageBoxTitle = QStringLiteral("Pausenbrotvertauscher v2.50");

// Whether a window of the show is mapped and viewable.
bool showIsUp();

// The built-in word list as the program writes it: its source file's bytes.
QByteArray builtInSourceBytes();

// The user the tests run the program and the hosts as, where they run as root.
inline constexpr uint kUnprivilegedId = 65534;
// A command line that runs the program as that user where the tests run as
// root (XScreenSaver and sway refuse root), and as it stands otherwise.
QStringList asUser(const QString& program, const QStringList& arguments, uint user = kUnprivilegedId);

// The whole display black but for a word: the show, in a host's window or its own.
bool showsAWordOnBlack();

// A host's window of a preview pane's size (200x150), made by xmessage under
// its own name, for the show to draw in; destroyed when it goes.
inline const QRect kHostPlace{100, 100, 200, 150};
class HostWindow {
public:
    explicit HostWindow(const QString& name, QRect place = kHostPlace);
    ~HostWindow() { close(); }
    // Empty where the window never came.
    QString id() const { return id_; }
    // Its inside on the screen, without its border.
    QRect inside() const;
    // Ends the host, which destroys its window.
    void close();

private:
    QProcess process_;
    QString id_;
};

// The show's black with a word on it in that place: mostly black, and some light pixels.
bool showsAWord(const QImage& image, QRect place);

// A running process as /proc shows it.
struct ProcessEntry {
    qint64 pid = 0;
    // One of its files, "cmdline", "environ" or "comm", whole; empty where it cannot be read.
    QByteArray read(const char* file) const;
    // The program file it runs.
    QString exe() const;
    // Whether its environment holds that line ("NAME=value").
    bool hasEnvironment(const QByteArray& line) const { return read("environ").split('\0').contains(line); }
};
// The running processes that match, by their process ids.
QList<qint64> processesWhere(const std::function<bool(const ProcessEntry&)>& matches);

// Gives a file or folder the mode, and to the unprivileged user where the tests run as root.
void handOver(const QString& path, int mode);
// Asks a process the test started to end, and kills it where it does not.
void endProcess(QProcess& process);
// Starts a bus that every user of the tests may reach, its configuration
// written into the folder, run as the unprivileged user where asked; its
// address, or an empty one where it does not start.
QString startOpenBus(QProcess& bus, const QString& folder, bool asUnprivileged = false);

// Whether the process has a file of the folder open: a save under way.
bool writingInto(qint64 pid, const QString& dir);

// A key's value in a desktop entry's text, or in a desktop entry file.
QString entryValue(const QByteArray& entry, const QString& key);
QString entryValueIn(const QString& file, const QString& key);

// The program, copied into a program directory of its own in the system's
// temporary folder, which every user may pass through: a run as the
// unprivileged user reaches it wherever the checkout and the build are.
class ProgramRun {
public:
    // In a folder of that name inside the temporary one, where one is given.
    explicit ProgramRun(const QString& folder = {});
    ~ProgramRun();

    QString dir() const { return dir_.path() + u'/' + (folder_.isEmpty() ? QString() : folder_ + u'/'); }
    QString file(const QString& name) const { return dir() + name; }
    void write(const QString& name, const QByteArray& bytes) const;
    QByteArray read(const QString& name) const;
    // Every file in the directory with its content, to see that nothing changed.
    QMap<QString, QByteArray> snapshot() const;

    // Runs the program as an unprivileged user where the tests run as root,
    // so that file permissions hold. It gets a home and a runtime directory
    // that this test made, as every program a test starts does.
    void setUnprivileged(bool on) { unprivileged_ = on; }
    // Groups of the unprivileged user beside its own (none by default).
    void setGroups(const QList<uint>& groups) { groups_ = groups; }
    // An environment variable for the program, set over the test's own.
    void setEnvironment(const QString& name, const QString& value) { environment_.insert(name, value); }
    // Takes a variable of the test's own away from the program.
    void unsetEnvironment(const QString& name) { environment_.insert(name, QString()); }
    // A start that cannot keep its files anywhere: the folder is not the
    // unprivileged user's, and the user's data folder would lie below a
    // regular file ("datei", made here). Returns where the program then
    // looks for its files, with a trailing slash.
    QString withoutAnyFolderToWrite()
    {
        setUnprivileged(true);
        write("datei", {});
        setEnvironment("XDG_DATA_HOME", file("datei"));
        return file("datei/pausenbrotvertauscher/");
    }
    void start(const QStringList& arguments);
    bool waitForEnd(int timeoutMs = kPatienceMs);
    // Asks the process, since QProcess learns of its end only when asked.
    bool running()
    {
        process_.waitForFinished(0);
        return process_.state() != QProcess::NotRunning;
    }
    int exitCode() const { return process_.exitCode(); }
    QProcess::ExitStatus exitStatus() const { return process_.exitStatus(); }
    qint64 pid() const { return process_.processId(); }
    // Kills the program at once, as a crash or a power cut would; false if
    // there was no process to kill.
    bool kill();
    // How the program ended, with what it wrote to its error output: for a
    // test's failure message.
    std::string endReport();
    // All it has written to its error output so far.
    QByteArray errorOutput()
    {
        errors_ += process_.readAllStandardError();
        return errors_;
    }

private:
    QTemporaryDir dir_;
    QString folder_;
    QProcess process_;
    bool unprivileged_ = false;
    QList<uint> groups_;
    QMap<QString, QString> environment_;
    QByteArray errors_;
};

// How many of these copies of the program still run.
int countRunning(std::vector<std::unique_ptr<ProgramRun>>& runs);

// Waits until the show puts up its next word, or ends: true only when a new
// word came, seen as a change of what `look` shows, while the show still
// runs. The tick that shows a word also looks at the mouse, and it comes after
// every key sent before, so a show still running then was not ended by them.
bool waitForNextWord(ProgramRun& run, const std::function<QImage()>& look = screenshot);

// The show ended of itself with status 0, and left every file as it was.
void expectEndedUntouched(ProgramRun& run, const QMap<QString, QByteArray>& before);

// While one copy runs: a further copy started with each of these argument
// lists ends at once, with exit code 0 and no file of its folder changed.
void expectFurtherCopiesEndAtOnce(const QList<QStringList>& argumentLists);
