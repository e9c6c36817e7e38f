// Word lists of every kind a careful user keeps, saved by an unprivileged
// user with a plain OK and with one added word: all of a file but its words
// stays as it was (which file it is where a new one could not keep the rest,
// owner, group, mode, access list, attributes, links), and so do its line
// ends and its encoding.
#include "Desktop.h"
#include "support/FileMetadata.h"
#include "SettingsDialog.h"

#include "support/CaseName.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using testsupport::PrintTo;

constexpr uint kUser = 65534;
constexpr uint kShared = 1; // daemon: a group the user is put in, or the owner of an ACL entry

using Kept = testsupport::FileMetadata;
constexpr auto keptOf = testsupport::metadataOf;

void own(const QString& path, uint user, uint group, mode_t mode)
{
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), user, group), 0) << path.toStdString();
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()) << path.toStdString();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

void run(const QString& program, const QStringList& arguments)
{
    const CommandResult result = runCommand(program, arguments, QProcessEnvironment::systemEnvironment());
    ASSERT_EQ(result.exitCode, 0) << program.toStdString() << ": " << result.output.toStdString();
}

// The places of a case: the program directory with a folder of the user's for
// the lists, and a folder on another file system.
struct Places {
    ProgramRun& program;
    QString lists;    // ends in '/'
    QString tmpfs;    // ends in '/'
    QString named;    // the path the settings name
    QString file;     // the file that holds the words
};

QByteArray settingsNaming(const QString& source)
{
    return "0\r\n16777215\r\n18\r\nDejaVu Sans\r\n" + source.toUtf8() + "\r\n0\r\n0\r\n1\r\n";
}

// Presses OK in the settings of a program run by the unprivileged user, after
// typing a word where one is given; true where the program then ended well.
bool saveWithOk(ProgramRun& program, const QString& word)
{
    program.start({"/c"});
    const unsigned long dialog = SettingsDialog::waitForControls(program);
    EXPECT_NE(dialog, 0UL) << program.endReport();
    if (dialog == 0)
        return false;
    if (!word.isEmpty()) {
        SettingsDialog::click(dialog, SettingsDialog::Entry);
        xdotool({"type", "--delay", "10", word});
        xdotool({"key", "Return"});
    }
    SettingsDialog::click(dialog, SettingsDialog::Ok);
    const bool ended = program.waitForEnd();
    EXPECT_TRUE(ended) << "an error box, or a hang: " << program.endReport();
    EXPECT_EQ(program.exitCode(), 0);
    return ended && program.exitCode() == 0;
}

// Presses OK once a file dialog has just closed, again until the program
// ends: on a busy machine the first click can come while the dialog still
// takes no input. A box of the program's stops it, and the program runs on.
bool okEndsTheProgram(ProgramRun& program, unsigned long dialog)
{
    const bool ended = waitFor([&] {
        if (findWindow(kMessageBoxTitle) != 0)
            return true;
        SettingsDialog::click(dialog, SettingsDialog::Ok);
        program.waitForEnd(1000);
        return !program.running();
    });
    return ended && !program.running();
}

const QByteArray kWords = "Angsthase\nHasenfu\xdf\n";
// The user's own list, in the form the program writes.
const QByteArray kOwnWords = "Angsthase\r\nHasenfu\xdf\r\nZauderer\r\n";

struct FileCase {
    const char* name;
    std::function<void(Places&)> prepare; // makes the file and sets `named` and `file`
    QList<uint> groups = {};              // the user's, beside its own
    bool inPlace = false;                 // written over its content: the same inode
    bool dangling = false;                // no file: the program takes its default list
};

// How the list is saved: by OK, with or without a word typed in; by
// "Vereinigen..." of another file into it; by "Speichern als..." of another
// list over it.
enum class Save { PlainOk, AddedWord, Merge, SaveAs };
using FileParam = std::tuple<FileCase, Save>;

class KeptFilesTest : public testing::TestWithParam<FileParam> {
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "owners, groups and the unprivileged user need root";
        if (QStandardPaths::findExecutable("setfacl").isEmpty() || QStandardPaths::findExecutable("setfattr").isEmpty())
            GTEST_SKIP() << "setfacl or setfattr is missing (packages acl, attr)";
        ASSERT_TRUE(tmpfs.isValid());
        own(program.dir(), kUser, kUser, 0755);
        QDir(program.dir()).mkdir("daten");
        own(program.file("daten"), kUser, kUser, 0755);
        own(tmpfs.path(), kUser, kUser, 0755);
    }

    // "Vereinigen..." of a file with one more word into the list in use, whose
    // message then saves it; or "Speichern als..." of the user's own list
    // over it, the replacement confirmed. Then OK, which has nothing left to write.
    void saveByCommand(const Places& places, Save save)
    {
        if (save == Save::SaveAs) {
            program.write("paus42.cfg", settingsNaming(program.file("eigene.pdq")));
            program.write("eigene.pdq", kOwnWords);
            own(program.file("eigene.pdq"), kUser, kUser, 0644);
        } else {
            writeFile(places.lists + "dazu.pdq", "Zauderer\n");
            own(places.lists + "dazu.pdq", kUser, kUser, 0644);
        }
        own(program.file("paus42.cfg"), kUser, kUser, 0644);
        program.start({"/c"});
        const unsigned long dialog = SettingsDialog::waitForControls(program);
        ASSERT_NE(dialog, 0UL) << program.endReport();
        if (save == Save::Merge) {
            SettingsDialog::click(dialog, SettingsDialog::Merge);
            ASSERT_TRUE(SettingsDialog::chooseFile(SettingsDialog::OpenTitle, places.lists + "dazu.pdq"));
            unsigned long message = 0;
            ASSERT_TRUE(waitFor([&] { return (message = findWindow(kMessageBoxTitle)) != 0; })) << program.endReport();
            xdotool({"windowfocus", "--sync", QString::number(message)});
            xdotool({"key", "Escape"});
        } else {
            SettingsDialog::click(dialog, SettingsDialog::SaveAs);
            unsigned long fileDialog = 0;
            ASSERT_TRUE(waitFor([&] { return (fileDialog = findWindow(SettingsDialog::SaveTitle)) != 0; }));
            ASSERT_TRUE(SettingsDialog::chooseFile(SettingsDialog::SaveTitle, places.named));
            // The file dialog asks before it replaces a file; "Ja" by its key.
            QList<unsigned long> windows;
            ASSERT_TRUE(waitFor([&] { return (windows = windowsTitled(SettingsDialog::SaveTitle)).size() == 2; }))
                << program.endReport();
            windows.removeAll(fileDialog);
            xdotool({"windowfocus", "--sync", QString::number(windows.value(0))});
            xdotool({"key", "alt+j"});
        }
        ASSERT_TRUE(waitFor([&] {
            return findWindow(kMessageBoxTitle) == 0 && windowsTitled(SettingsDialog::SaveTitle).isEmpty()
                   && windowsTitled(SettingsDialog::OpenTitle).isEmpty();
        })) << program.endReport();
        ASSERT_TRUE(okEndsTheProgram(program, dialog)) << "an error box, or a hang: " << program.endReport();
        EXPECT_EQ(program.exitCode(), 0);
    }

    ProgramRun program;
    QTemporaryDir tmpfs{QStringLiteral("/dev/shm/pbv-kept-XXXXXX")};
};

TEST_P(KeptFilesTest, ASaveChangesOnlyTheWords)
{
    const auto& [file, save] = GetParam();
    Places places{program, program.file("daten/"), tmpfs.path() + u'/', {}, {}};
    file.prepare(places);
    if (HasFatalFailure())
        return;
    program.write("paus42.cfg", settingsNaming(places.named));
    own(program.file("paus42.cfg"), kUser, kUser, 0644);
    const QStringList entriesBefore = QDir(places.lists).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
    const QString linkBefore = QFileInfo(places.named).symLinkTarget();
    const Kept before = keptOf(places.file);
    const QFileInfo beforeInfo(places.file);
    const QDateTime modifiedBefore = beforeInfo.lastModified();

    program.setUnprivileged(true);
    program.setGroups(file.groups);
    if (save == Save::Merge || save == Save::SaveAs) {
        ASSERT_NO_FATAL_FAILURE(saveByCommand(places, save));
    } else {
        ASSERT_TRUE(saveWithOk(program, save == Save::AddedWord ? QStringLiteral("Zauderer") : QString()));
    }

    EXPECT_EQ(QFileInfo(places.named).symLinkTarget(), linkBefore) << "a link was replaced";
    if (file.dangling) {
        EXPECT_FALSE(QFileInfo::exists(places.file));
        EXPECT_TRUE(program.read("paus42.cfg").contains(program.file("standard.pdq").toUtf8()));
        EXPECT_EQ(QDir(places.lists).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), entriesBefore);
        return;
    }
    EXPECT_EQ(readFile(places.file), save == Save::PlainOk ? kWords : save == Save::SaveAs ? kOwnWords : kWords + "Zauderer\n");
    Kept after = keptOf(places.file);
    // Unchanged words are not written at all.
    const bool sameFile = file.inPlace || save == Save::PlainOk;
    EXPECT_EQ(after.inode == before.inode, sameFile) << "the inode " << (sameFile ? "changed" : "stayed");
    if (save == Save::PlainOk) {
        EXPECT_EQ(QFileInfo(places.file).lastModified(), modifiedBefore) << "written though unchanged";
    }
    after.inode = before.inode;
    EXPECT_EQ(after, before);
    QStringList entriesAfter = QDir(places.lists).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
    entriesAfter.removeAll("dazu.pdq");
    EXPECT_EQ(entriesAfter, entriesBefore) << "a file left behind, or one gone";
    EXPECT_EQ(QDir(places.tmpfs).entryList(QDir::Files | QDir::Hidden | QDir::System).filter("pbv"), QStringList());
    EXPECT_EQ(QDir(program.dir()).entryList(QDir::Files | QDir::Hidden | QDir::System).filter("journal"), QStringList());
    EXPECT_FALSE(QFileInfo::exists(program.file("standard.pdq"))) << "the list was not read";
}

// A file of the user's own in the lists' folder, its words in code page 1252 with LF ends.
void plainFile(Places& p, uint owner = kUser, uint group = kUser, mode_t mode = 0644)
{
    p.file = p.named = p.lists + "worte.pdq";
    writeFile(p.file, kWords);
    own(p.file, owner, group, mode);
}

void link(const QString& target, const QString& link)
{
    ASSERT_TRUE(QFile::link(target, link)) << link.toStdString();
    ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), kUser, kUser), 0);
}

FileCase fileCases[] = {
    {"GroupOfTheUsers", [](Places& p) { plainFile(p); }},
    {"SharedGroup", [](Places& p) { plainFile(p, kUser, kShared, 0664); }, {kShared}},
    {"AnotherOwnersGroupWritableFile", [](Places& p) { plainFile(p, 0, kShared, 0664); }, {kShared}, true},
    {"AccessList",
     [](Places& p) {
         plainFile(p);
         run("setfacl", {"-m", "u:daemon:rw", p.file});
     }},
    {"UserAttribute",
     [](Places& p) {
         plainFile(p);
         run("setfattr", {"-n", "user.x", "-v", "1", p.file});
     }},
    {"TwoHardLinks",
     [](Places& p) {
         plainFile(p);
         ASSERT_EQ(::link(QFile::encodeName(p.file).constData(), QFile::encodeName(p.lists + "zweit.pdq").constData()), 0);
     },
     {}, true},
    {"LinkToAFile",
     [](Places& p) {
         plainFile(p);
         link(p.file, p.lists + "verweis.pdq");
         p.named = p.lists + "verweis.pdq";
     }},
    {"LinkToALinkToAFile",
     [](Places& p) {
         plainFile(p);
         link("worte.pdq", p.lists + "mitte.pdq");
         link(p.lists + "mitte.pdq", p.lists + "verweis.pdq");
         p.named = p.lists + "verweis.pdq";
     }},
    {"LinkIntoAnotherFileSystem",
     [](Places& p) {
         p.file = p.tmpfs + "worte.pdq";
         writeFile(p.file, kWords);
         own(p.file, kUser, kUser, 0644);
         link(p.file, p.lists + "verweis.pdq");
         p.named = p.lists + "verweis.pdq";
     }},
    {"DanglingLink",
     [](Places& p) {
         p.file = p.lists + "fehlt.pdq";
         link(p.file, p.lists + "verweis.pdq");
         p.named = p.lists + "verweis.pdq";
     },
     {}, false, true},
};

std::string fileCaseName(const testing::TestParamInfo<FileParam>& info)
{
    const char* saves[] = {"_PlainOk", "_AddedWord", "_Merge", "_SaveAs"};
    return std::string(std::get<0>(info.param).name) + saves[int(std::get<1>(info.param))];
}

// Every file with every save; a dangling link's list is never read, so it
// only meets OK.
std::vector<FileParam> fileParams()
{
    std::vector<FileParam> params;
    for (const FileCase& file : fileCases) {
        for (const Save save : {Save::PlainOk, Save::AddedWord, Save::Merge, Save::SaveAs}) {
            if (!file.dangling || save == Save::PlainOk || save == Save::AddedWord)
                params.emplace_back(file, save);
        }
    }
    return params;
}

INSTANTIATE_TEST_SUITE_P(Files, KeptFilesTest, testing::ValuesIn(fileParams()), fileCaseName);

// A list the user may only read, as a shared list of the family or a
// system's dictionary in a folder of root's: it can be the list in use, and
// a save that leaves its words as they are writes nothing and succeeds; a
// change to it gets the error box, and nothing changes.
enum class ReadOnlyStep { PlainOk, AddedWord, SwitchToIt };

struct ReadOnlyCase {
    const char* name;
    bool folderOfRoots; // as /usr/share/dict
    ReadOnlyStep step;
};

class ReadOnlyListTest : public testing::TestWithParam<ReadOnlyCase> {
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "the unprivileged user needs root";
        own(program.dir(), kUser, kUser, 0755);
    }
    ProgramRun program;
    QTemporaryDir shared;
};

TEST_P(ReadOnlyListTest, CanBeTheListInUse)
{
    const ReadOnlyCase& c = GetParam();
    const QString folder = c.folderOfRoots ? shared.path() + "/dict" : program.file("daten");
    ASSERT_TRUE(QDir().mkpath(folder));
    own(shared.path(), 0, 0, 0755);
    own(folder, c.folderOfRoots ? 0 : kUser, c.folderOfRoots ? 0 : kUser, 0755);
    const QString list = folder + "/familie.pdq";
    writeFile(list, kWords);
    own(list, 0, 0, 0644);
    // The settings name the read-only list, or the user's own, from which "Wechseln..." goes to it.
    const QString own = program.file("eigene.pdq");
    program.write("eigene.pdq", "Zauderer\r\n");
    program.write("paus42.cfg", settingsNaming(c.step == ReadOnlyStep::SwitchToIt ? own : list));
    for (const char* name : {"eigene.pdq", "paus42.cfg"})
        ::chown(QFile::encodeName(program.file(name)).constData(), kUser, kUser);
    const Kept before = keptOf(list);
    const QDateTime modifiedBefore = QFileInfo(list).lastModified();

    program.setUnprivileged(true);
    program.start({"/c"});
    const unsigned long dialog = SettingsDialog::waitForControls(program);
    ASSERT_NE(dialog, 0UL) << program.endReport();
    if (c.step == ReadOnlyStep::AddedWord) {
        SettingsDialog::click(dialog, SettingsDialog::Entry);
        xdotool({"type", "--delay", "10", "Zauderer"});
        xdotool({"key", "Return"});
    }
    if (c.step == ReadOnlyStep::SwitchToIt) {
        SettingsDialog::click(dialog, SettingsDialog::Change);
        ASSERT_TRUE(SettingsDialog::chooseFile(SettingsDialog::OpenTitle, list));
        // No box comes: a box after OK keeps the program from ending, which fails below.
        ASSERT_TRUE(waitFor([&] { return findWindow(SettingsDialog::OpenTitle) == 0; }));
    }
    if (c.step == ReadOnlyStep::SwitchToIt) {
        ASSERT_TRUE(okEndsTheProgram(program, dialog)) << "an error box, or a hang: " << program.endReport();
    } else {
        SettingsDialog::click(dialog, SettingsDialog::Ok);
    }
    if (c.step == ReadOnlyStep::AddedWord) {
        unsigned long box = 0;
        ASSERT_TRUE(waitFor([&] { return !program.running() || (box = findWindow(kMessageBoxTitle)) != 0; }))
            << program.endReport();
        ASSERT_NE(box, 0UL) << program.endReport();
        EXPECT_TRUE(messageBoxText(box).contains("Datei " + list + " kann nicht erstellt werden."))
            << messageBoxText(box).toStdString();
        program.kill();
    } else {
        ASSERT_TRUE(waitFor([&] { return !program.running(); })) << "an error box, or a hang: " << program.endReport();
        EXPECT_EQ(program.exitCode(), 0);
        EXPECT_EQ(findWindow(kMessageBoxTitle), 0UL);
    }
    EXPECT_EQ(readFile(list), kWords);
    EXPECT_EQ(keptOf(list), before);
    EXPECT_EQ(QFileInfo(list).lastModified(), modifiedBefore);
    if (c.step == ReadOnlyStep::SwitchToIt) {
        EXPECT_TRUE(program.read("paus42.cfg").contains(list.toUtf8())) << "the read-only list is not the one in use";
    }
}

INSTANTIATE_TEST_SUITE_P(
    , ReadOnlyListTest,
    testing::Values(ReadOnlyCase{"PlainOk", false, ReadOnlyStep::PlainOk},
                    ReadOnlyCase{"AddedWord", false, ReadOnlyStep::AddedWord},
                    ReadOnlyCase{"SwitchToIt", false, ReadOnlyStep::SwitchToIt},
                    ReadOnlyCase{"SystemFolderPlainOk", true, ReadOnlyStep::PlainOk},
                    ReadOnlyCase{"SystemFolderAddedWord", true, ReadOnlyStep::AddedWord},
                    ReadOnlyCase{"SystemFolderSwitchToIt", true, ReadOnlyStep::SwitchToIt}),
    CaseName{});

// A list keeps its line ends and its encoding on the dialog's way: a plain
// OK leaves it byte for byte, and a word with an umlaut goes in as the rest
// of it is. Which form each list has is the word list's unit table; this one
// differs from the program's own in both.
TEST(LineEndsTest, PlainOkLeavesThemAndAWordTakesThem)
{
    // A key of its own for the umlaut before the program starts: where
    // xdotool maps one while it types, the program can miss the key.
    onDisplay("xmodmap", {"-e", "keycode any = odiaeresis Odiaeresis"});
    ProgramRun program;
    const QByteArray before = "Angsthase\nHasenfu\xc3\x9f\n";
    program.write("worte.pdq", before);
    program.write("paus42.cfg", settingsNaming(program.file("worte.pdq")));

    ASSERT_TRUE(saveWithOk(program, {}));
    EXPECT_EQ(program.read("worte.pdq"), before);
    ASSERT_TRUE(saveWithOk(program, QStringLiteral("Zögerer")));
    EXPECT_EQ(program.read("worte.pdq"), before + "Z\xc3\xb6gerer\n");
}

// A program folder whose name the code page cannot hold: OK saves, and the
// next start reads the settings back, so its list is the one named there.
TEST(ProgramFolderTest, ANameOutsideTheCodePageIsSavedAndReadBack)
{
    ProgramRun program(QStringLiteral("Łódź"));
    const QString source = program.file(QStringLiteral("wörter-ł.pdq"));
    writeFile(source, "Angsthase\r\n");
    program.write("paus42.cfg", settingsNaming(source));

    ASSERT_TRUE(saveWithOk(program, QStringLiteral("Zauderer")));
    EXPECT_EQ(program.read("paus42.cfg"), settingsNaming(source));
    ASSERT_TRUE(saveWithOk(program, QStringLiteral("Hasenfuss")));
    EXPECT_EQ(readFile(source), QByteArray("Angsthase\r\nZauderer\r\nHasenfuss\r\n"));
    EXPECT_EQ(program.read("paus42.cfg"), settingsNaming(source));
    EXPECT_FALSE(QFileInfo::exists(program.file("standard.pdq"))) << "the settings were not read back";
}

} // namespace
