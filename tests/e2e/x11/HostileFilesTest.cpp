// The real program, in both modes, fed settings files and data sources that
// are empty, missing, unreadable, links, noise, huge, or on a full disk. Each
// case ends in the documented error box or the program's rule: never a crash,
// a hang, or a file changed that it was not asked to write.
#include "Desktop.h"
#include "SettingsDialog.h"

#include "support/CaseName.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

namespace {

using testsupport::PrintTo;

// A folder outside the program directory, for link targets and a small disk.
struct Elsewhere {
    // Set up and removed with the fixture; the folder goes with all it holds, so a case leaves
    // nothing behind.
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.path() + u'/' + name; }
    // Set once the small disk is mounted on voll, and read by the destructor alone.
    bool mounted = false;
    // The body runs before dir is destroyed, so the disk is off its folder before that folder is
    // removed. MNT_DETACH takes it out of the tree at once, even while a process still has a file
    // open on it.
    ~Elsewhere()
    {
        if (mounted)
            ::umount2(QFile::encodeName(path("voll")).constData(), MNT_DETACH);
    }
};

// What a case's functions get to work with. It holds references, so it may not outlive the
// fixture, which owns both.
struct Files {
    ProgramRun& run;
    Elsewhere& elsewhere;
    QString dir() const { return run.dir(); }
};

using Prepare = std::function<void(Files&)>;
// What a case expects; {dir} and {elsewhere} stand for the two folders.
struct HostileCase {
    const char* name;
    // Runs before the folders are recorded, so whatever it makes belongs to the state that has to
    // survive.
    Prepare prepare;
    QStringList showErrors;     // error boxes in the screen saver, in order
    QStringList settingsErrors; // error boxes in the settings dialog, in order
    // Names relative to the program's folder. A listed file that was there before is still
    // compared.
    QStringList mayCreate = {}; // files the program may make at its start
    // Needed wherever a case rests on permission bits, which do not hold root back.
    bool unprivileged = false;
    bool pressOk = false;       // in the settings: OK instead of Cancel
    QStringList okErrors = {};  // error boxes after OK; the dialog then stays
    // Takes the place of the comparison of both folders, in the settings with pressOk only; the
    // same case in the show is still compared.
    std::function<void(Files&)> checkAfterOk = {};
    QString entered = {};       // in the settings: a word typed and added before OK
};

// Eight lines with CRLF ends, the source in the fifth. Several checks after OK expect exactly
// these bytes, so a change here must match what the program saves.
QByteArray settingsNaming(const QString& source)
{
    return "1\r\n255\r\n30\r\nDejaVu Sans\r\n" + source.toLocal8Bit() + "\r\n0\r\n0\r\n1\r\n";
}

// The bytes are made when a case runs, not when the table is built.
using Bytes = std::function<QByteArray()>;

// Settings that name worte.pdq, which holds the bytes.
Prepare source(const Bytes& bytes)
{
    // The bytes are captured by value: the parameter refers to a temporary that is gone long
    // before the case runs.
    return [bytes](Files& f) {
        f.run.write("worte.pdq", bytes());
        f.run.write("paus42.cfg", settingsNaming(f.run.file("worte.pdq")));
    };
}

// Writes paus42.cfg alone; no word list is made beside it.
Prepare settings(const Bytes& bytes)
{
    return [bytes](Files& f) { f.run.write("paus42.cfg", bytes()); };
}

// The fixed seed gives the same bytes on every run, so a failure can be repeated. bounded(256)
// yields 0 to 255, so NUL and line ends occur too.
QByteArray noise(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(11);
    for (char& c : bytes)
        c = char(generator.bounded(256));
    return bytes;
}

// The mark FF FE announces little-endian, and the code units follow in the machine's own order, so
// this holds on little-endian machines. "1" becomes 31 00. size() counts 16-bit units, hence the
// times two.
QByteArray utf16(const QString& text)
{
    return QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

// 100 MiB of words, 50 bytes a line.
QByteArray hundredMegabytes()
{
    QByteArray line = "Zauderer-Bedenkentraeger-Angsthase-Hasenfuss-00\r\n";
    QByteArray bytes;
    bytes.reserve(100 << 20);
    // Stops before a line would cross the limit, so the last line is whole and the reserved space
    // is never outgrown.
    while (bytes.size() + line.size() <= (100 << 20))
        bytes += line;
    return bytes;
}

// Reserving first spares regrowth: a million times "\r\n" is 2,000,000 bytes in one block.
QByteArray repeated(const QByteArray& piece, int times)
{
    QByteArray bytes;
    bytes.reserve(piece.size() * times);
    for (int i = 0; i < times; ++i)
        bytes += piece;
    return bytes;
}

// The target need not exist, which the dangling links rely on. A failed ASSERT only leaves this
// helper; the test asks HasFatalFailure() once the preparation is over.
void makeLink(const QString& target, const QString& link)
{
    ASSERT_TRUE(QFile::link(target, link)) << link.toStdString();
}

// Every entry under a folder: a file's bytes, a link's target, a folder's mark.
QMap<QString, QByteArray> tree(const QString& root)
{
    QMap<QString, QByteArray> entries;
    // Hidden and System bring in dot files, pipes and dangling links, which would otherwise come
    // and go unseen. Without FollowSymlinks the walk does not enter linked folders.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        // Keys are relative to the root, and QMap keeps them sorted, so two recordings of one
        // folder can be compared key by key.
        QByteArray& entry = entries[QDir(root).relativeFilePath(path)];
        // Has to come first, since isDir() and isFile() look through a link at its target. A link
        // replaced by a regular file with the same bytes thus counts as a change.
        if (info.isSymLink()) {
            entry = "link to " + info.symLinkTarget().toUtf8();
        } else if (info.isDir()) {
            entry = "folder";
        } else if (!info.isFile()) {
            entry = "special file"; // a pipe: reading it would wait for a writer
        } else {
            QFile file(path);
            // A file that cannot be opened still gets an entry, so its disappearance would show.
            entry = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
        }
    }
    return entries;
}

// {dir} goes in just as run.dir() gives it, with the file name right behind it in the messages;
// {elsewhere} gets its slash here, as QTemporaryDir::path() has none. With /tmp/x,
// "{elsewhere}voll/worte.pdq" becomes "/tmp/x/voll/worte.pdq".
QString fill(QString text, const Files& f)
{
    return text.replace("{dir}", f.run.dir()).replace("{elsewhere}", f.elsewhere.dir.path() + u'/');
}

enum class Mode { Show, Settings };

// GoogleTest finds this by the type's namespace and prints the name in failures instead of raw
// bytes.
void PrintTo(Mode mode, std::ostream* out)
{
    *out << (mode == Mode::Show ? "Show" : "Settings");
}
using Param = std::tuple<HostileCase, Mode>;

class HostileFilesTest : public testing::TestWithParam<Param> {
protected:
    // Answers the expected error boxes in order with Enter.
    void answerErrors(const QStringList& expected, const Files& f)
    {
        // An empty list passes at once; that no box is up is checked by the test itself, later.
        for (const QString& message : expected) {
            unsigned long box = 0;
            // The wait also ends when the program does, so a crash fails at once and not after the
            // full patience. box is then still 0, which the second half of the condition turns
            // into a failure.
            ASSERT_TRUE(waitFor([&] { return !run.running() || (box = findWindow(kMessageBoxTitle)) != 0; }) && box != 0)
                << "no box for: " << message.toStdString();
            const QString text = messageBoxText(box);
            EXPECT_TRUE(text.contains(fill(message, f))) << text.toStdString();
            xdotool({"key", "Return"});
            // Waits for this very window to go: the next find gives 0 or another id. Two boxes
            // with the same text in a row, as the show expects for a refused source, are so
            // answered one by one.
            ASSERT_TRUE(waitFor([&] { return findWindow(kMessageBoxTitle) != box; }));
        }
    }

    ProgramRun run;
    // Declared after run and so destroyed before it, the small disk included.
    Elsewhere elsewhere;
};

TEST_P(HostileFilesTest, EndsInTheRuleNeverACrashNorALostFile)
{
    const auto& [hostile, mode] = GetParam();
    Files f{run, elsewhere};
    hostile.prepare(f);
    // An ASSERT or GTEST_SKIP inside prepare returns from that function only. Without this the
    // program would run on files that are half made.
    if (HasFatalFailure() || IsSkipped())
        return;
    run.setUnprivileged(hostile.unprivileged);
    // Recorded after prepare and before the start, so each difference found later arose while the
    // program ran.
    const auto before = tree(run.dir());
    const auto beforeElsewhere = tree(elsewhere.dir.path());
    // Puts the pointer at a known place before the start. The move to 700, 560 that ends the show
    // is then a real one, 60 pixels across and 48 down.
    xdotool({"mousemove", "640", "512"});

    run.start({mode == Mode::Show ? "/s" : "/c"});
    // These boxes come before the show or the dialog is up, so they have to be answered before
    // either is waited for.
    answerErrors(mode == Mode::Show ? hostile.showErrors : hostile.settingsErrors, f);
    if (HasFatalFailure())
        return;
    unsigned long dialog = 0;
    // A hundred megabytes take a sanitized build on a busy machine more than
    // the usual patience to read before the show or the dialog comes up.
    const int readingPatienceMs = 4 * kPatienceMs;
    // Also true when the program has ended; the check of running() below then fails with its
    // report.
    if (mode == Mode::Show)
        ASSERT_TRUE(waitFor([&] { return !run.running() || showIsUp(); }, readingPatienceMs));
    else
        dialog = SettingsDialog::waitForControls(run, readingPatienceMs);
    ASSERT_TRUE(run.running()) << run.endReport();
    // Catches a surplus box, such as a third one where the case lists two.
    EXPECT_EQ(findWindow(kMessageBoxTitle), 0UL) << "an error box no case expects";
    ASSERT_TRUE(mode == Mode::Show || dialog != 0);

    // Has to come before OK, as the word is to be part of the list that gets saved.
    if (mode == Mode::Settings && !hostile.entered.isEmpty()) {
        SettingsDialog::click(dialog, SettingsDialog::Entry);
        xdotool({"type", "--delay", "10", hostile.entered});
        xdotool({"key", "Return"});
    }
    if (mode == Mode::Settings && hostile.pressOk) {
        SettingsDialog::click(dialog, SettingsDialog::Ok);
        answerErrors(hostile.okErrors, f);
        // After a failed save the dialog is still open, so Cancel has to end the program. Where no
        // error is expected, OK itself ends it.
        if (!hostile.okErrors.isEmpty()) {
            ASSERT_TRUE(run.running()) << "OK ended the program after a failed save";
            SettingsDialog::click(dialog, SettingsDialog::Cancel);
        }
    } else if (mode == Mode::Settings) {
        SettingsDialog::click(dialog, SettingsDialog::Cancel);
    } else {
        // The movement ends the show.
        xdotool({"mousemove", "700", "560"});
    }
    ASSERT_TRUE(run.waitForEnd(readingPatienceMs));
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 0);

    // Taken only after the program has ended, when it can write no more.
    auto after = tree(run.dir());
    auto afterElsewhere = tree(elsewhere.dir.path());
    // A successful OK may write, so the case judges the result itself. A case with pressOk but no
    // check, such as a read-only file, goes on to the comparison: a refused save must leave
    // everything as it was.
    if (mode == Mode::Settings && hostile.pressOk && hostile.checkAfterOk) {
        hostile.checkAfterOk(f);
        return;
    }
    for (const QString& name : hostile.mayCreate) {
        // Only a file that is new is forgiven; one that existed stays in the comparison.
        if (!before.contains(name))
            after.remove(name);
    }
    // Finds files that were added or removed; the loop below finds changed contents.
    EXPECT_EQ(after.keys(), before.keys());
    // EXPECT_TRUE on the comparison, not EXPECT_EQ, keeps a failure from printing contents that
    // can be 100 MiB long.
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        EXPECT_TRUE(after.value(it.key()) == it.value()) << "changed: " << it.key().toStdString();
    EXPECT_TRUE(afterElsewhere == beforeElsewhere) << "a file elsewhere changed";
}

// Filled in two steps: arg() puts in the file name when the table is built, fill() the folder when
// the case runs. These strings must stand above the table, as globals of one file are initialized
// in the order of their definition.
const QString kCannotOpen = QStringLiteral("Datei {dir}%1 kann nicht geöffnet werden.");
const QString kCannotCreate = QStringLiteral("Datei {dir}%1 kann nicht erstellt werden.");
const QString kCannotOpenInUserFolder = QStringLiteral("Datei {elsewhere}datei/pausenbrotvertauscher/%1 kann nicht geöffnet werden.");
const QString kCannotCreateInUserFolder = QStringLiteral("Datei {elsewhere}datei/pausenbrotvertauscher/%1 kann nicht erstellt werden.");

// chmod sets the bits exactly, whatever the umask left when the file was written.
void setMode(const QString& path, mode_t mode)
{
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
}

// Settings with LF ends show whether they were saved, since a save writes CRLF.
QByteArray withLfEnds(QByteArray bytes)
{
    return bytes.replace("\r\n", "\n");
}

// Fields go by position, and those left out at the end keep their defaults. Each case runs in both
// modes; the show takes no notice of pressOk and what follows it. A source that is refused costs
// two boxes in the show and one in the settings.
HostileCase cases[] = {
    {"EmptySettingsFile", settings([] { return QByteArray(""); }), {}, {}, {"standard.pdq"}},
    {"EmptySource", source([] { return QByteArray(""); }), {}, {}},
    {"SettingsFileIsAFolder", [](Files& f) { QDir().mkdir(f.run.file("paus42.cfg")); }, {}, {}, {"standard.pdq"},
     false, true, {kCannotCreate.arg("paus42.cfg")}},
    // What is no regular file is refused as a data source: a pipe would wait
    // for a writer, a device may never end.
    {"SourceIsAFolder",
     [](Files& f) {
         QDir().mkdir(f.run.file("worte.pdq"));
         f.run.write("paus42.cfg", settingsNaming(f.run.file("worte.pdq")));
     },
     {kCannotOpen.arg("worte.pdq"), kCannotOpen.arg("worte.pdq")}, {kCannotOpen.arg("worte.pdq")}},
    {"SourceIsANamedPipe",
     [](Files& f) {
         ASSERT_EQ(::mkfifo(QFile::encodeName(f.run.file("worte.pdq")).constData(), 0666), 0);
         f.run.write("paus42.cfg", settingsNaming(f.run.file("worte.pdq")));
     },
     {kCannotOpen.arg("worte.pdq"), kCannotOpen.arg("worte.pdq")}, {kCannotOpen.arg("worte.pdq")}},
    {"SourceIsADevice", [](Files& f) { f.run.write("paus42.cfg", settingsNaming("/dev/zero")); },
     {"Datei /dev/zero kann nicht geöffnet werden.", "Datei /dev/zero kann nicht geöffnet werden."},
     {"Datei /dev/zero kann nicht geöffnet werden."}},
    {"UnreadableSettingsFile",
     [](Files& f) {
         // worte.pdq is named but not made, and the name cannot be read either: the show's second
         // box is expected with an empty name, hence the two blanks in its text.
         f.run.write("paus42.cfg", settingsNaming(f.run.file("worte.pdq")));
         QFile::setPermissions(f.run.file("paus42.cfg"), {});
     },
     {kCannotOpen.arg("paus42.cfg"), "Datei  kann nicht geöffnet werden."}, {kCannotOpen.arg("paus42.cfg")}, {}, true},
    {"UnreadableSource",
     [](Files& f) {
         // Builds the preparation and runs it at once, so that the permissions can be taken from a
         // finished file.
         source([] { return QByteArray("Angsthase\r\n"); })(f);
         QFile::setPermissions(f.run.file("worte.pdq"), {});
     },
     {kCannotOpen.arg("worte.pdq"), kCannotOpen.arg("worte.pdq")}, {kCannotOpen.arg("worte.pdq")}, {}, true},
    {"DanglingLinkAsSettingsFile", [](Files& f) { makeLink(f.elsewhere.path("fehlt.cfg"), f.run.file("paus42.cfg")); },
     {}, {}, {"standard.pdq"}},
    {"DanglingLinkAsSource",
     [](Files& f) {
         // Unlike an unreadable source, this expects no box. fehlt.pdq must not come into being:
         // the comparison of the other folder would find it.
         makeLink(f.elsewhere.path("fehlt.pdq"), f.run.file("worte.pdq"));
         f.run.write("paus42.cfg", settingsNaming(f.run.file("worte.pdq")));
     },
     {}, {}, {"standard.pdq"}},
    {"LinkElsewhereAsSettingsFile",
     [](Files& f) {
         source([] { return QByteArray("Angsthase\r\n"); })(f);
         QFile::rename(f.run.file("paus42.cfg"), f.elsewhere.path("einstellungen.cfg"));
         // The link takes the place of the file just moved away, so the program finds its settings
         // under the usual name.
         makeLink(f.elsewhere.path("einstellungen.cfg"), f.run.file("paus42.cfg"));
         // Its target differs from what OK writes: a ninth line, LF ends.
         QFile target(f.elsewhere.path("einstellungen.cfg"));
         target.open(QIODevice::Append);
         target.write("neunte Zeile\n");
     },
     {}, {}, {}, false, true, {},
     [](Files& f) {
         // A save that put a new file in place of the link would fail here, even with the right
         // bytes.
         EXPECT_TRUE(QFileInfo(f.run.file("paus42.cfg")).isSymLink());
         QFile target(f.elsewhere.path("einstellungen.cfg"));
         ASSERT_TRUE(target.open(QIODevice::ReadOnly));
         EXPECT_EQ(target.readAll(), settingsNaming(f.run.file("worte.pdq")));
     }},
    {"LinkElsewhereAsSource",
     [](Files& f) {
         QFile target(f.elsewhere.path("woerter.pdq"));
         ASSERT_TRUE(target.open(QIODevice::WriteOnly));
         target.write("Angsthase\nHasenfu\xdf\n");
         target.close();
         makeLink(f.elsewhere.path("woerter.pdq"), f.run.file("worte.pdq"));
         f.run.write("paus42.cfg", settingsNaming(f.run.file("worte.pdq")));
     },
     {}, {}, {}, false, true, {},
     [](Files& f) {
         EXPECT_TRUE(QFileInfo(f.run.file("worte.pdq")).isSymLink());
         QFile target(f.elsewhere.path("woerter.pdq"));
         ASSERT_TRUE(target.open(QIODevice::ReadOnly));
         EXPECT_EQ(target.readAll(), QByteArray("Angsthase\nHasenfu\xdf\n")); // its own line ends
         // No helper file of the save may be left beside the target.
         EXPECT_EQ(QDir(f.elsewhere.dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"woerter.pdq"});
     }},
    {"BinaryNoiseAsSettingsFile", settings([] { return noise(65536); }), {}, {}, {"standard.pdq"}},
    {"BinaryNoiseAsSource", source([] { return noise(65536); }), {}, {}},
    {"Utf16SettingsFile", settings([] { return utf16("1\r\n255\r\n30\r\n"); }), {}, {}, {"standard.pdq"}},
    {"Utf16Source", source([] { return utf16("Angsthase\r\nHasenfuß\r\n"); }), {}, {}},
    {"Utf8SettingsFile", settings([] { return QStringLiteral("1\r\n255\r\n30\r\nSchrift äöü\r\n").toUtf8(); }),
     {}, {}, {"standard.pdq"}},
    {"Utf8Source", source([] { return QStringLiteral("Angsthase\r\nHasenfuß\r\nÄngstling\r\n").toUtf8(); }), {}, {}},
    {"HundredMegabyteSettingsFile", settings([] { return QByteArray("1\r\n255\r\n30\r\n" + hundredMegabytes()); }),
     {}, {}, {"standard.pdq"}},
    {"HundredMegabyteSource", source([] { return hundredMegabytes(); }), {}, {}},
    {"MillionCharacterLineInSettingsFile",
     settings([] { return QByteArray("1\r\n255\r\n30\r\n" + QByteArray(1000000, 'W') + "\r\n"); }), {}, {},
     {"standard.pdq"}},
    {"MillionCharacterLineAsSource", source([] { return QByteArray(1000000, 'W'); }), {}, {}},
    {"MillionEmptyLinesAsSettingsFile", settings([] { return repeated("\r\n", 1000000); }), {}, {}, {"standard.pdq"}},
    {"MillionEmptyLinesAsSource", source([] { return repeated("\r\n", 1000000); }), {}, {}},
    {"LoneCrsInSettingsFile",
     [](Files& f) { f.run.write("paus42.cfg", settingsNaming(f.run.file("worte.pdq")).replace("\r\n", "\r")); }, {}, {},
     {"standard.pdq"}},
    {"LoneCrsAsSource", source([] { return repeated("\r", 1000); }), {}, {}},
    {"SourceByARelativePath",
     [](Files& f) {
         // Taken from the current directory, where the tests start the program.
         f.run.write("worte.pdq", "Angsthase\r\n");
         // For a program folder /tmp/abc this names abc/worte.pdq.
         f.run.write("paus42.cfg", settingsNaming(QDir(QDir::tempPath()).relativeFilePath(f.run.file("worte.pdq"))));
     },
     {}, {}},
    {"SourcePathWithBlanksAndUmlauts",
     [](Files& f) {
         QDir(f.run.dir()).mkdir(QStringLiteral("Meine Wörter"));
         const QString path = f.run.file(QStringLiteral("Meine Wörter/Zauderer äöü ß.pdq"));
         QFile file(path);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         file.write("Angsthase\r\n");
         file.close();
         // Written out by hand, not by settingsNaming(): the path has to be in Latin-1 here, while
         // toLocal8Bit() follows the locale of the tests and may give two bytes for an umlaut.
         f.run.write("paus42.cfg", "1\r\n255\r\n30\r\nDejaVu Sans\r\n" + path.toLatin1() + "\r\n0\r\n0\r\n1\r\n");
     },
     {}, {}, {}, false, true, {},
     [](Files& f) {
         QFile file(f.run.file(QStringLiteral("Meine Wörter/Zauderer äöü ß.pdq")));
         ASSERT_TRUE(file.open(QIODevice::ReadOnly));
         EXPECT_EQ(file.readAll(), QByteArray("Angsthase\r\n"));
         // The saved path still has one byte for each umlaut, F6 for ö.
         EXPECT_TRUE(f.run.read("paus42.cfg").contains("Meine W\xf6rter/Zauderer \xe4\xf6\xfc \xdf.pdq\r\n"));
     }},
    // A file the user may not write stays as it is, though the folder would
    // let a new file replace it; mixed line ends, which a save would even
    // out, show it.
    {"ReadOnlySourceInAWritableFolder",
     [](Files& f) {
         f.run.write("worte.pdq", "Angsthase\r\nHasenfu\xdf\nZauderer\n");
         f.run.write("paus42.cfg", withLfEnds(settingsNaming(f.run.file("worte.pdq"))));
         setMode(f.run.file("worte.pdq"), 0444);
         // The open folder would let a save swap in a new file, so only respect for the file's own
         // mode keeps it. With the error, paus42.cfg has to keep its LF ends too.
         setMode(f.run.dir(), 0777);
     },
     {}, {}, {}, true, true, {kCannotCreate.arg("worte.pdq")}},
    {"ReadOnlySettingsFileInAWritableFolder",
     [](Files& f) {
         // A single word with a CRLF end is the form a save gives it, so the list compares equal
         // whether or not it was saved before the settings were refused.
         f.run.write("worte.pdq", "Angsthase\r\n");
         f.run.write("paus42.cfg", withLfEnds(settingsNaming(f.run.file("worte.pdq"))));
         setMode(f.run.file("worte.pdq"), 0666);
         setMode(f.run.file("paus42.cfg"), 0444);
         setMode(f.run.dir(), 0777);
     },
     {}, {}, {}, true, true, {kCannotCreate.arg("paus42.cfg")}},
    // Files the user may write, in folders that take no new file: written in place.
    {"WritableFilesInFoldersThatTakeNoNewFile",
     [](Files& f) {
         QDir(f.run.dir()).mkdir("nur-lesen");
         f.run.write("nur-lesen/worte.pdq", "Angsthase\nHasenfu\xdf\n");
         f.run.write("paus42.cfg", withLfEnds(settingsNaming(f.run.file("nur-lesen/worte.pdq"))));
         setMode(f.run.file("nur-lesen/worte.pdq"), 0666);
         setMode(f.run.file("paus42.cfg"), 0666);
         // Set last, as the list has to be written into the folder first. Mode 0555 lets the
         // program enter and read but make no file.
         setMode(f.run.file("nur-lesen"), 0555);
     },
     {}, {}, {}, true, true, {},
     [](Files& f) {
         // The added word takes on the LF ends of the list, while the settings below change to
         // CRLF.
         EXPECT_EQ(f.run.read("nur-lesen/worte.pdq"), QByteArray("Angsthase\nHasenfu\xdf\nZauderer\n"));
         EXPECT_EQ(f.run.read("paus42.cfg"), settingsNaming(f.run.file("nur-lesen/worte.pdq")));
         EXPECT_EQ(QDir(f.run.file("nur-lesen")).entryList(QDir::Files | QDir::Hidden), QStringList{"worte.pdq"});
         EXPECT_EQ(QDir(f.run.dir()).entryList(QDir::Files | QDir::Hidden),
                   (QStringList{"paus42.cfg", "pausenbrotvertauscher"}));
     },
     "Zauderer"},
    // The program folder the user may not write gives way to the user's
    // folder, which cannot be made here: its parent is a file.
    {"ProgramDirectoryNotWritableNorUserFolder",
     [](Files& f) {
         // An empty regular file. XDG_DATA_HOME points at it, so no folder can be made beneath,
         // and the messages name the path that was tried.
         QFile file(f.elsewhere.path("datei"));
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         f.run.setEnvironment("XDG_DATA_HOME", f.elsewhere.path("datei"));
     },
     {kCannotCreateInUserFolder.arg("standard.pdq"), kCannotOpenInUserFolder.arg("standard.pdq")},
     {kCannotCreateInUserFolder.arg("standard.pdq")}, {}, true},
    {"FullDiskWhileSaving",
     [](Files& f) {
         const QString disk = f.elsewhere.path("voll");
         QDir().mkdir(disk);
         // mount is tried only as root. It can fail even then, as in a container without the right
         // to mount; both ways skip the case.
         if (::geteuid() != 0 || ::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=64k") != 0)
             GTEST_SKIP() << "a small disk needs root";
         // Set before the assertions that follow, so that the disk is unmounted even if one of
         // them fails.
         f.elsewhere.mounted = true;
         // 40 KiB, and a word added: the list with it does not fit beside the old one on 64 KiB.
         QFile words(disk + QStringLiteral("/worte.pdq"));
         ASSERT_TRUE(words.open(QIODevice::WriteOnly));
         // 4096 lines of 10 bytes are 40,960 bytes, which leaves 24 KiB of the 64. The list with
         // "Zauderer" added needs 40,969.
         words.write(repeated("Hasenfuss\n", 4096));
         words.close();
         f.run.write("paus42.cfg", settingsNaming(words.fileName()));
     },
     {}, {}, {}, false, true, {"Datei {elsewhere}voll/worte.pdq kann nicht erstellt werden."},
     [](Files& f) {
         QFile words(f.elsewhere.path("voll/worte.pdq"));
         ASSERT_TRUE(words.open(QIODevice::ReadOnly));
         // The old list must be there in full: a save that emptied the file before writing would
         // have lost words.
         EXPECT_EQ(words.readAll(), repeated("Hasenfuss\n", 4096));
         EXPECT_EQ(QDir(f.elsewhere.path("voll")).entryList(QDir::Files | QDir::Hidden), QStringList{"worte.pdq"});
         EXPECT_EQ(f.run.read("paus42.cfg"), settingsNaming(words.fileName()));
     },
     "Zauderer"},
};

// Joins case and mode, as in EmptySource_Show. GoogleTest wants such names unique and made of
// letters, digits and underscores, so a new case needs a name of that kind.
std::string caseName(const testing::TestParamInfo<Param>& info)
{
    return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) == Mode::Show ? "_Show" : "_Settings");
}

// Combine pairs each case with both modes, so one new entry in the table adds two tests.
INSTANTIATE_TEST_SUITE_P(Cases, HostileFilesTest,
                         testing::Combine(testing::ValuesIn(cases), testing::Values(Mode::Show, Mode::Settings)),
                         caseName);

} // namespace
