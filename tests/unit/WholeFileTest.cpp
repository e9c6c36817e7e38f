// Whose file may be written, and how: a save never replaces a file its user
// may not write, and writes in place where the folder takes no new file.
// Run as root, each write runs in a child with an unprivileged user's ids.
#include "core/PlatformError.h"
#include "core/text/WholeFile.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <csignal>
#include <optional>

#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr uid_t kUnprivilegedId = 65534;

// The write's error message, "" for none; a limit on the file size, if given.
QString unprivilegedWrite(const QString& path, const QByteArray& bytes, std::optional<rlim_t> fileSizeLimit = {})
{
    // The child has its own memory, so its error text comes back through this pipe.
    int channel[2];
    if (::pipe(channel) != 0)
        return QStringLiteral("no pipe");
    // Given-up ids and a lowered hard limit cannot be taken back by an unprivileged process, so
    // they are confined to a child. The test itself keeps its rights.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        // The order matters: once the user id is changed, the process may no longer change its
        // groups. A run that is not root keeps its ids as they are.
        bool dropped = ::geteuid() != 0
                       || (::setgroups(0, nullptr) == 0 && ::setresgid(kUnprivilegedId, kUnprivilegedId, kUnprivilegedId) == 0
                           && ::setresuid(kUnprivilegedId, kUnprivilegedId, kUnprivilegedId) == 0);
        // A failed drop is returned like a write error, so it matches none of the results the
        // tests expect.
        QByteArray result = dropped ? QByteArray() : QByteArray("cannot drop privileges");
        // Passing the limit raises SIGXFSZ, which by default kills the process. Ignored, it lets
        // the write fail with an error instead.
        if (dropped && fileSizeLimit) {
            ::signal(SIGXFSZ, SIG_IGN);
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
        // `_exit` leaves without running destructors or exit handlers, which would otherwise act
        // on the child's copy of the test, its scratch directory included.
        const bool sent = ::write(channel[1], result.constData(), size_t(result.size())) == result.size();
        ::_exit(sent ? 0 : 1);
    }
    ::close(channel[1]);
    QByteArray result;
    char buffer[512];
    // The loop ends when no write end is open any more, which is why the parent closed its own
    // first; otherwise it would wait forever.
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, n);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return QString::fromUtf8(result);
}

// Gives 0 where the file cannot be examined. An unchanged number shows that the file was not
// replaced by a new one.
ino_t inode(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

class WholeFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        dir.write("worte.pdq", "alt\r\n");
        // As root the directory and file would belong to root, and the child could not write them
        // even where a test expects it to.
        if (::geteuid() == 0) {
            for (const QString& path : {dir.path(), dir.file("worte.pdq")})
                ASSERT_EQ(::chown(QFile::encodeName(path).constData(), kUnprivilegedId, kUnprivilegedId), 0);
        }
    }
    void setMode(const QString& path, mode_t mode) { ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0); }
    // Hidden files are listed too, so that a temporary file left behind by a save shows up.
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }
    QString cannotCreate() const { return "Datei " + dir.file("worte.pdq") + " kann nicht erstellt werden"; }

    TempDir dir;
};

TEST_F(WholeFileTest, AFileTheUserMayNotWriteIsRefusedAndKept)
{
    // The folder stays writable, so replacing the file by a rename would be possible; the refusal
    // has to come from the file's own mode.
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
    // Without write permission on the folder no file can be created beside the old one. The mode
    // is set back after the write, so that the folder can be cleaned up.
    setMode(dir.path(), 0555);
    EXPECT_EQ(unprivilegedWrite(dir.file("worte.pdq"), "ein l\xe4ngeres Wort\r\nneu\r\n"), QString());
    setMode(dir.path(), 0755);
    EXPECT_EQ(dir.read("worte.pdq"), QByteArray("ein l\xe4ngeres Wort\r\nneu\r\n"));
    EXPECT_EQ(inode(dir.file("worte.pdq")), before);
    EXPECT_EQ(entries(), QStringList{"worte.pdq"});

    setMode(dir.path(), 0555);
    EXPECT_EQ(unprivilegedWrite(dir.file("worte.pdq"), "kurz\r\n"), QString()) << "a shorter content is cut to its size";
    setMode(dir.path(), 0755);
    EXPECT_EQ(dir.read("worte.pdq"), QByteArray("kurz\r\n"));
}

TEST_F(WholeFileTest, WhereNeitherWorksNothingChanges)
{
    setMode(dir.file("worte.pdq"), 0444);
    setMode(dir.path(), 0555);
    EXPECT_EQ(unprivilegedWrite(dir.file("worte.pdq"), "neu\r\n"), cannotCreate());
    // A file that does not exist yet fails with the same message, under its own name.
    EXPECT_EQ(unprivilegedWrite(dir.file("neu.pdq"), "neu\r\n"), "Datei " + dir.file("neu.pdq") + " kann nicht erstellt werden");
    setMode(dir.path(), 0755);
    EXPECT_EQ(dir.read("worte.pdq"), QByteArray("alt\r\n"));
    EXPECT_EQ(entries(), QStringList{"worte.pdq"});
}

TEST_F(WholeFileTest, AnInPlaceWriteThatFailsPutsTheOldContentBack)
{
    // The closed folder forces the write in place, where the old content is overwritten. The new
    // text has 26 bytes and breaks off at 8; the old one has 5 and so still fits under the limit
    // when it is put back.
    setMode(dir.path(), 0555);
    // The file may not grow past 8 bytes: the new content breaks off there.
    EXPECT_EQ(unprivilegedWrite(dir.file("worte.pdq"), "ein ziemlich langes Wort\r\n", 8), cannotCreate());
    setMode(dir.path(), 0755);
    EXPECT_EQ(dir.read("worte.pdq"), QByteArray("alt\r\n"));
}

TEST_F(WholeFileTest, ANewFileGetsTheUsualModeAndAReplacedFileKeepsItsOwn)
{
    // With this mask a new file asked for with 0666 gets 0644. The old file is set to 0640, so a
    // mode taken from the mask instead of from the file would show.
    const mode_t umask = ::umask(022);
    WholeFile::write(dir.file("neu.pdq"), "neu\r\n");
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

} // namespace
