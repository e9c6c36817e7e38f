// Whose file may be written, and how: a save never replaces a file its user
// may not write, and writes in place where the folder takes no new file.
// Run as root, each write runs in a child with an unprivileged user's ids.
#include "core/PlatformError.h"
#include "support/FileMetadata.h"
#include "core/text/SaveJournal.h"
#include "core/text/SaveWay.h"
#include "core/text/TextFile.h"
#include "core/text/WholeFile.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

using testsupport::PrintTo;

// Serves as both user and group id. Run as root, the fixture hands the test files to it, so that
// the child writes as their owner.
constexpr uid_t kUnprivilegedId = 65534;

// The write's error message, "" for none; a limit on the file size, if given.
QString unprivilegedWrite(const QString& path, const QByteArray& bytes, std::optional<rlim_t> fileSizeLimit = {},
                          const std::vector<gid_t>& groups = {})
{
    // An exception cannot cross from the child to the test, so its message travels through a pipe
    // as UTF-8.
    int channel[2];
    if (::pipe(channel) != 0)
        return QStringLiteral("no pipe");
    // Giving up root and lowering the hard limit cannot be taken back by an ordinary user. Both
    // happen in a child, and the parent keeps its rights for the next step of the test.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        // The order matters: the extra groups go first, then the group ids and the user ids last,
        // since without root the first two calls would be refused. Setting the real, effective and
        // saved ids together leaves no way back. A process that is not root keeps its ids, and the
        // groups argument then has no effect.
        bool dropped = ::geteuid() != 0
                       || (::setgroups(groups.size(), groups.data()) == 0 && ::setresgid(kUnprivilegedId, kUnprivilegedId, kUnprivilegedId) == 0
                           && ::setresuid(kUnprivilegedId, kUnprivilegedId, kUnprivilegedId) == 0);
        // If the drop fails, nothing is written: root passes the permission checks that the tests
        // are about. The text reaches the caller and fails its comparison.
        QByteArray result = dropped ? QByteArray() : QByteArray("cannot drop privileges");
        if (dropped && fileSizeLimit) {
            ::signal(SIGXFSZ, SIG_IGN);
            // The hard limit may be lowered as well, because the child ends soon after. With
            // SIGXFSZ ignored, the write that passes the limit returns an error rather than
            // killing the child.
            const rlimit limit{*fileSizeLimit, *fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (dropped) {
            try {
                WholeFile::write(path, bytes);
            } catch (const PlatformError& error) {
                result = error.message().toUtf8();
            }
        }
        // The child leaves by _exit, so that exit handlers and buffered output inherited from the
        // test process do not run a second time.
        const bool sent = ::write(channel[1], result.constData(), size_t(result.size())) == result.size();
        ::_exit(sent ? 0 : 1);
    }
    ::close(channel[1]);
    // The loop ends when the last writer closes the pipe. That is why the parent has closed its
    // own copy of the write end; with it open, read would wait for ever.
    QByteArray result;
    char buffer[512];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, n);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return QString::fromUtf8(result);
}

// Tells a file written in place from a replaced one: writing into the old file keeps the inode,
// and a new file renamed over it brings another. stat follows links, so a link yields its target's
// number. 0 means that stat failed.
ino_t inode(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// Each test starts with worte.pdq holding alt and CR LF, in a folder that belongs to the user who
// will write. dir is the folder under test and spare takes copies where dir cannot. The
// SaveJournal settings are made before a child is forked, so the child has them too.
class WholeFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        dir.write("worte.pdq", "alt\r\n");
        // Only root has to change the owner, and only root may. Otherwise the child runs as the
        // user who made the files.
        if (::geteuid() == 0) {
            for (const QString& path : {dir.path(), dir.file("worte.pdq"), spare.path()})
                ASSERT_EQ(::chown(QFile::encodeName(path).constData(), kUnprivilegedId, kUnprivilegedId), 0);
        }
        SaveJournal::setSpareFolders({spare.path()});
        SaveJournal::setReport([this](const QString& line) { reported.append(line); });
    }
    void TearDown() override
    {
        SaveJournal::setSpareFolders({});
        // The report function holds a pointer to this fixture, which is destroyed after the test,
        // so it must not stay set.
        SaveJournal::setReport({});
    }
    void setMode(const QString& path, mode_t mode) { ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0); }
    // Hidden and system entries are included so that a leftover whose name begins with a dot is
    // seen as well.
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }
    QStringList spareEntries() const { return QDir(spare.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }
    QString cannotCreate() const { return "Datei " + dir.file("worte.pdq") + " kann nicht erstellt werden"; }

    TempDir dir;
    // The user's own folder, for the copies of files written in place.
    TempDir spare;
    QStringList reported;
};

TEST_F(WholeFileTest, AFileTheUserMayNotWriteIsRefusedAndKept)
{
    // The folder still takes new files, so renaming a new file over this one would succeed. The
    // refusal has to come from the mode of the file itself.
    setMode(dir.file("worte.pdq"), 0444);
    const ino_t before = inode(dir.file("worte.pdq"));
    EXPECT_EQ(unprivilegedWrite(dir.file("worte.pdq"), "neu\r\n"), cannotCreate());
    EXPECT_EQ(dir.read("worte.pdq"), QByteArray("alt\r\n"));
    EXPECT_EQ(inode(dir.file("worte.pdq")), before);
    EXPECT_EQ(entries(), QStringList{"worte.pdq"});
}

TEST_F(WholeFileTest, AWritableFileInAFolderThatTakesNoNewFileIsWrittenInPlace)
{
    const ino_t before = inode(dir.file("worte.pdq"));
    // Without the write right on the folder no temporary file can be made or renamed there, while
    // the file itself can still be opened for writing.
    setMode(dir.path(), 0555);
    EXPECT_EQ(unprivilegedWrite(dir.file("worte.pdq"), "ein l\xe4ngeres Wort\r\nneu\r\n"), QString());
    // Given back at once, because an ordinary user could not remove the folder's content without
    // it.
    setMode(dir.path(), 0755);
    EXPECT_EQ(dir.read("worte.pdq"), QByteArray("ein l\xe4ngeres Wort\r\nneu\r\n"));
    EXPECT_EQ(inode(dir.file("worte.pdq")), before);
    EXPECT_EQ(entries(), QStringList{"worte.pdq"});

    // The content goes from 24 bytes to 6. A write in place that did not shorten the file would
    // leave 18 old bytes at its end.
    setMode(dir.path(), 0555);
    EXPECT_EQ(unprivilegedWrite(dir.file("worte.pdq"), "kurz\r\n"), QString()) << "a shorter content is cut to its size";
    setMode(dir.path(), 0755);
    EXPECT_EQ(dir.read("worte.pdq"), QByteArray("kurz\r\n"));
    EXPECT_EQ(spareEntries(), QStringList()) << "the copy of the old content outlived the save";
}

// Without a place for the copy of the old content, a kill could tear the
// file for good: it is not written.
TEST_F(WholeFileTest, InPlaceWithNowhereToKeepTheOldContentIsRefused)
{
    // The file itself stays writable here. What is missing is a place for the copy: the folder is
    // closed and there is no spare one.
    SaveJournal::setSpareFolders({});
    setMode(dir.path(), 0555);
    EXPECT_EQ(unprivilegedWrite(dir.file("worte.pdq"), "neu\r\n"), cannotCreate());
    setMode(dir.path(), 0755);
    EXPECT_EQ(dir.read("worte.pdq"), QByteArray("alt\r\n"));
}

// A save whose bytes are those already in the file writes nothing, and so
// succeeds for a file the user may only read; a change to it is refused.
struct UnchangedCase {
    const char* name;
    mode_t mode;
    QByteArray bytes;
    bool refused;
};

// Uses the folder and file of WholeFileTest and adds only the parameter. TestWithParam would bring
// in testing::Test as a base a second time, hence the bare interface.
class UnchangedTest : public WholeFileTest, public testing::WithParamInterface<UnchangedCase> {};

TEST_P(UnchangedTest, WritesNothing)
{
    const QString file = dir.file("worte.pdq");
    setMode(file, GetParam().mode);
    const testsupport::FileMetadata old = testsupport::metadataOf(file);
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &before), 0);
    EXPECT_EQ(unprivilegedWrite(file, GetParam().bytes), GetParam().refused ? cannotCreate() : QString());
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &after), 0);
    EXPECT_EQ(testsupport::metadataOf(file), old);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    // The nanoseconds count because a rewrite within the same second would otherwise pass
    // unnoticed.
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(dir.read("worte.pdq"), QByteArray("alt\r\n"));
    EXPECT_EQ(entries(), QStringList{"worte.pdq"});
}

// alT is as long as alt, so comparing sizes would take it for unchanged; only the bytes themselves
// show the difference. The read-only rows prove that the comparison comes before the refusal.
INSTANTIATE_TEST_SUITE_P(Cases, UnchangedTest,
                         testing::Values(UnchangedCase{"UsersOwn", 0644, "alt\r\n", false},
                                         UnchangedCase{"ReadOnly", 0444, "alt\r\n", false},
                                         UnchangedCase{"ReadOnlyChanged", 0444, "alt\r\nneu\r\n", true},
                                         UnchangedCase{"ReadOnlySameSizeChanged", 0444, "alT\r\n", true}),
                         CaseName{});

// What a kill leaves in the middle of a save in place: the copy of the old
// content, and the file torn. Made by a child that ends as a kill would,
// without a destructor, so that the copy stays.
void tornInPlace(const QString& file, const QByteArray& old, const QByteArray& torn, qsizetype copyCutTo = -1)
{
    // With copyCutTo left at -1 the child tears the file itself. From 0 upwards it sets the copy
    // to that length and leaves the file alone.
    const pid_t child = ::fork();
    if (child == 0) {
        const auto journal = SaveJournal::keep(file, old);
        bool ok = journal.has_value();
        if (ok && copyCutTo >= 0) {
            // The kill came while the copy was written: the file is untouched.
            const QStringList copies = QDir(QFileInfo(file).path()).entryList({".*journal*"}, QDir::Files | QDir::Hidden);
            // Exactly one copy may match, so one left by an earlier round makes the set-up fail
            // rather than go unnoticed. The search also expects keep to have put the copy into the
            // file's own folder.
            ok = copies.size() == 1 && ::truncate(QFile::encodeName(QFileInfo(file).path() + u'/' + copies.front()).constData(), copyCutTo) == 0;
        } else if (ok) {
            TempDir::writeTo(file, torn);
        }
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A failed ASSERT only leaves this helper, so callers wrap the call in ASSERT_NO_FATAL_FAILURE
    // to stop as well.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(WholeFileTest, AKillInTheMiddleOfASaveInPlaceIsUndoneAtTheNextRead)
{
    const QString file = dir.file("worte.pdq");
    ASSERT_NO_FATAL_FAILURE(tornInPlace(file, "alt\r\n", "ne"));
    EXPECT_EQ(entries().size(), 2) << "the copy of the old content";
    // The file holds only ne at this point and the copy holds the old five bytes. The read puts
    // them back, removes the copy and reports one line. It runs in this process because a line
    // reported in a child would not reach the reported list here.
    EXPECT_EQ(TextFile::read(file), QByteArray("alt\r\n"));
    EXPECT_EQ(entries(), QStringList{"worte.pdq"});
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported.front().contains(file)) << qPrintable(reported.front());
}

TEST_F(WholeFileTest, AKillWhileTheOldContentWasCopiedLeavesTheFileAsItWas)
{
    const QString file = dir.file("worte.pdq");
    // Whatever the length, the copy has to be dropped and not put back: restoring the empty one
    // would wipe a file that was never touched. As nothing was repaired, nothing is reported.
    for (const qsizetype cut : {0, 5, 40}) {
        ASSERT_NO_FATAL_FAILURE(tornInPlace(file, "alt\r\n", {}, cut));
        EXPECT_EQ(TextFile::read(file), QByteArray("alt\r\n")) << cut;
        EXPECT_EQ(entries(), QStringList{"worte.pdq"}) << cut;
    }
    EXPECT_EQ(reported, QStringList());
}

// A later save first undoes a torn one: otherwise the copy would outlive the
// new content, and the next read would take the copy for its old content.
TEST_F(WholeFileTest, ASaveAfterATornOneLeavesNoCopyBehind)
{
    const QString file = dir.file("worte.pdq");
    ASSERT_NO_FATAL_FAILURE(tornInPlace(file, "alt\r\n", "ne"));
    WholeFile::write(file, "neu\r\n");
    EXPECT_EQ(entries(), QStringList{"worte.pdq"});
    EXPECT_EQ(TextFile::read(file), QByteArray("neu\r\n"));
}

TEST_F(WholeFileTest, WhereNeitherWorksNothingChanges)
{
    // Both ways are closed: the file cannot be opened for writing, and the folder takes no
    // replacement.
    setMode(dir.file("worte.pdq"), 0444);
    setMode(dir.path(), 0555);
    EXPECT_EQ(unprivilegedWrite(dir.file("worte.pdq"), "neu\r\n"), cannotCreate());
    // A file that does not exist yet cannot be written in place, so the closed folder alone is
    // enough for the refusal.
    EXPECT_EQ(unprivilegedWrite(dir.file("neu.pdq"), "neu\r\n"), "Datei " + dir.file("neu.pdq") + " kann nicht erstellt werden");
    setMode(dir.path(), 0755);
    EXPECT_EQ(dir.read("worte.pdq"), QByteArray("alt\r\n"));
    EXPECT_EQ(entries(), QStringList{"worte.pdq"});
}

TEST_F(WholeFileTest, AnInPlaceWriteThatFailsPutsTheOldContentBack)
{
    setMode(dir.path(), 0555);
    // No file may grow past 8 bytes: neither the copy of the old content nor
    // the new content can be written.
    EXPECT_EQ(unprivilegedWrite(dir.file("worte.pdq"), "ein ziemlich langes Wort\r\n", 8), cannotCreate());
    setMode(dir.path(), 0755);
    EXPECT_EQ(dir.read("worte.pdq"), QByteArray("alt\r\n"));
}

TEST_F(WholeFileTest, ANewFileGetsTheUsualModeAndAReplacedFileKeepsItsOwn)
{
    // The mode of a new file depends on the umask, so it is fixed for both writes and then put
    // back: 0666 without 022 gives 0644.
    const mode_t umask = ::umask(022);
    WholeFile::write(dir.file("neu.pdq"), "neu\r\n");
    // 0640 is not what a new file would get under this umask, so keeping it shows that the mode
    // was carried over.
    setMode(dir.file("worte.pdq"), 0640);
    WholeFile::write(dir.file("worte.pdq"), "neu\r\n");
    ::umask(umask);
    struct stat made {}, replaced {};
    ASSERT_EQ(::stat(QFile::encodeName(dir.file("neu.pdq")).constData(), &made), 0);
    ASSERT_EQ(::stat(QFile::encodeName(dir.file("worte.pdq")).constData(), &replaced), 0);
    EXPECT_EQ(made.st_mode & 07777, 0644u);
    EXPECT_EQ(replaced.st_mode & 07777, 0640u);
    EXPECT_EQ(entries(), (QStringList{"neu.pdq", "worte.pdq"}));
}

// How a file is written, from what is known of it.
struct WayCase {
    const char* name;
    SaveWay::OldFile old;
    SaveWay::Way way;
};

class SaveWayTest : public testing::TestWithParam<WayCase> {};

TEST_P(SaveWayTest, KeepsTheFileTheSameFile)
{
    EXPECT_EQ(SaveWay::choose(GetParam().old), GetParam().way);
}

using SaveWay::Way;
// The values stand for: exists, is a regular file, is writable, number of names, belongs to the
// user, user is the administrator. Rows leave out the later ones, whose defaults are those of the
// user's own plain file. A file that is not writable is refused, whoever owns it. A second name
// forces a write in place even for the administrator, as a replacement would leave the other name
// with the old content. Another's file is replaced only by the administrator, who can give the new
// one to its owner.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveWayTest,
    testing::Values(WayCase{"NoFileYet", {false}, Way::Create},
                    WayCase{"UsersOwnFile", {true}, Way::Replace},
                    WayCase{"NotWritable", {true, true, false}, Way::Refuse},
                    WayCase{"NotARegularFile", {true, false}, Way::Refuse},
                    WayCase{"TwoNames", {true, true, true, 2}, Way::InPlace},
                    WayCase{"AnotherOwners", {true, true, true, 1, false}, Way::InPlace},
                    WayCase{"AnotherOwnersForTheAdministrator", {true, true, true, 1, false, true}, Way::Replace},
                    WayCase{"TwoNamesForTheAdministrator", {true, true, true, 3, true, true}, Way::InPlace},
                    WayCase{"AnotherOwnersNotWritable", {true, true, false, 1, false}, Way::Refuse}),
    CaseName{});


using Kept = testsupport::FileMetadata;
constexpr auto keptOf = testsupport::metadataOf;

// An access list of the owner, one more user, the group and the others.
std::string accessList(uid_t user)
{
    // One entry takes eight bytes: two for the tag, two for the rights and four for the id.
    const auto entry = [](std::uint16_t tag, std::uint16_t perm, std::uint32_t id) {
        return std::string(reinterpret_cast<const char*>(&tag), 2) + std::string(reinterpret_cast<const char*>(&perm), 2)
               + std::string(reinterpret_cast<const char*>(&id), 4);
    };
    const std::uint32_t version = 2;
    // The value of the attribute system.posix_acl_access is a version followed by the entries,
    // here 4 + 5 * 8 = 44 bytes. The tag 0x10 is the mask, which a list must have as soon as it
    // names a further user. Entries that name nobody carry ~0u as id.
    return std::string(reinterpret_cast<const char*>(&version), 4) + entry(0x01, 6, ~0u) + entry(0x02, 6, user)
           + entry(0x04, 4, ~0u) + entry(0x10, 6, ~0u) + entry(0x20, 0, ~0u);
}

// Differs from the user's own group. Whether the saving child belongs to it is decided by the
// groups of the row.
constexpr gid_t kSharedGroup = 1;

struct MetadataCase {
    const char* name;
    // Runs with the rights of root, after the file has been given to the user with mode 0640, so a
    // row states only what differs from that.
    std::function<void(const TempDir&, const QString& file)> prepare;
    std::vector<gid_t> groups; // the saving user's, beside its own
    bool inPlace;              // the same inode
};

class MetadataTest : public testing::TestWithParam<MetadataCase> {};

TEST_P(MetadataTest, ASaveKeepsAllButTheContent)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "owners and groups need root to set up";
    TempDir dir;
    const QString file = dir.file("worte.pdq");
    dir.write("worte.pdq", "alt\n");
    for (const QString& path : {dir.path(), file})
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), kUnprivilegedId, kUnprivilegedId), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0640), 0);
    GetParam().prepare(dir, file);
    // An ASSERT that fails inside prepare ends only that function. Without this check the save
    // would run on a file that is half set up.
    if (HasFatalFailure())
        return;
    const Kept before = keptOf(file);

    EXPECT_EQ(unprivilegedWrite(file, "alt\nneu\n", {}, GetParam().groups), QString());
    EXPECT_EQ(dir.read("worte.pdq"), QByteArray("alt\nneu\n"));
    Kept after = keptOf(file);
    EXPECT_EQ(after.inode == before.inode, GetParam().inPlace);
    // The inode has been judged on its own, so it is made equal here and one comparison covers the
    // rest of the metadata.
    after.inode = before.inode;
    EXPECT_EQ(after, before);
    // Only names with pbv are looked for, because a row may add files of its own, as TwoHardLinks
    // does with zweit.pdq.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).filter("pbv"), QStringList());
}

void own(const QString& path, uid_t user, gid_t group, mode_t mode)
{
    // The owner is set before the mode because chown can clear the set-group-ID bit, which the row
    // with 02750 needs.
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), user, group), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

// A file is replaced where its owner can give the new one the same metadata. A member of the
// shared group may hand a new file to that group, so SharedGroup gets a new inode; without the
// membership that is not allowed, and the file is written in place. An ordinary user cannot give a
// file to another owner at all. With two hard links, only a write in place keeps both names on the
// same content.
INSTANTIATE_TEST_SUITE_P(
    Cases, MetadataTest,
    testing::Values(
        MetadataCase{"UsersGroup", [](const TempDir&, const QString&) {}, {}, false},
        MetadataCase{"SharedGroup", [](const TempDir&, const QString& f) { own(f, kUnprivilegedId, kSharedGroup, 0660); },
                     {kSharedGroup}, false},
        MetadataCase{"GroupTheUserIsNotIn",
                     [](const TempDir&, const QString& f) { own(f, kUnprivilegedId, kSharedGroup, 0660); }, {}, true},
        MetadataCase{"AnotherOwnersGroupWritable", [](const TempDir&, const QString& f) { own(f, 0, kSharedGroup, 0664); },
                     {kSharedGroup}, true},
        MetadataCase{"AccessList",
                     [](const TempDir&, const QString& f) {
                         const std::string acl = accessList(kSharedGroup);
                         ASSERT_EQ(::setxattr(QFile::encodeName(f).constData(), "system.posix_acl_access", acl.data(),
                                              acl.size(), 0),
                                   0);
                     },
                     {}, false},
        MetadataCase{"UserAttribute",
                     [](const TempDir&, const QString& f) {
                         ASSERT_EQ(::setxattr(QFile::encodeName(f).constData(), "user.x", "eins", 4, 0), 0);
                     },
                     {}, false},
        MetadataCase{"SetGroupIdBit", [](const TempDir&, const QString& f) { own(f, kUnprivilegedId, kUnprivilegedId, 02750); },
                     {}, false},
        MetadataCase{"TwoHardLinks",
                     [](const TempDir& dir, const QString& f) {
                         ASSERT_EQ(::link(QFile::encodeName(f).constData(), QFile::encodeName(dir.file("zweit.pdq")).constData()), 0);
                     },
                     {}, true}),
    CaseName{});

// The administrator gives the new file to the old one's owner.
TEST_F(WholeFileTest, TheAdministratorKeepsTheOwner)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root";
    const Kept before = keptOf(dir.file("worte.pdq"));
    // No child here: the save runs as root while the file belongs to the unprivileged user. The
    // new inode below shows that the file was replaced, so its owner must have been set anew.
    WholeFile::write(dir.file("worte.pdq"), "neu\r\n");
    Kept after = keptOf(dir.file("worte.pdq"));
    EXPECT_NE(after.inode, before.inode);
    after.inode = before.inode;
    EXPECT_EQ(after, before);
}

TEST_F(WholeFileTest, AChainOfLinksIsFollowedToItsFile)
{
    QDir(dir.path()).mkdir("echt");
    dir.write("echt/worte.pdq", "alt\r\n");
    ASSERT_TRUE(QFile::link("echt/worte.pdq", dir.file("mitte.pdq"))); // relative to the link's folder
    ASSERT_TRUE(QFile::link(dir.file("mitte.pdq"), dir.file("anfang.pdq")));
    // The path goes from anfang.pdq over mitte.pdq to echt/worte.pdq. The second step is relative
    // and has to be resolved against the folder of the link, not the current directory of the
    // process.
    WholeFile::write(dir.file("anfang.pdq"), "neu\r\n");
    EXPECT_EQ(dir.read("echt/worte.pdq"), QByteArray("neu\r\n"));
    // Had the save renamed its new file onto a link, that link would now be a plain file and the
    // real one would keep its old content.
    EXPECT_TRUE(QFileInfo(dir.file("anfang.pdq")).isSymLink());
    EXPECT_TRUE(QFileInfo(dir.file("mitte.pdq")).isSymLink());
    EXPECT_EQ(QFileInfo(dir.file("mitte.pdq")).symLinkTarget(), dir.file("echt/worte.pdq"));
}

TEST_F(WholeFileTest, APipeIsNoFileToWrite)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.file("rohr.pdq")).constData(), 0666), 0);
    // The umask takes bits away from the mode given to mkfifo, so it is set again.
    setMode(dir.file("rohr.pdq"), 0666); // writable: refused as no file
    // Opening a pipe for writing normally waits for a reader, and there is none. The refusal has
    // to come before such an open, or the test would hang.
    EXPECT_EQ(unprivilegedWrite(dir.file("rohr.pdq"), "neu\r\n"), "Datei " + dir.file("rohr.pdq") + " kann nicht erstellt werden");
    EXPECT_FALSE(QFileInfo(dir.file("rohr.pdq")).isFile());
}

} // namespace
