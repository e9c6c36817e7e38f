// Kills a save in place with SIGKILL at moments spread over its write, and
// checks that after the next read, as the next start does it, each list is
// wholly its old content or wholly its new one, and that no copy of the old
// content is left. The lists are those that a rename cannot keep: one with
// two names, one in a folder that takes no new file, and another owner's
// that the user's group may write. Each save runs in a child with an
// unprivileged user's ids where the test runs as root.
#include "core/text/SaveJournal.h"
#include "core/text/WholeFile.h"
#include "support/CaseName.h"
#include "support/FolderChanges.h"
#include "support/TempDir.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using testsupport::PrintTo;

constexpr uid_t kUser = 65534;
constexpr gid_t kSharedGroup = 1;

// PBV_KILLS_PER_CASE sets the kills, as a sanitized build, several times slower, does.
int kills(int normally)
{
    const int fromEnvironment = qEnvironmentVariableIntValue("PBV_KILLS_PER_CASE");
    return fromEnvironment > 0 ? fromEnvironment : normally;
}

// `count` words; `changed` alters the first word and every line end, so that
// the whole text differs from the old one.
QByteArray manyWords(int count, bool changed)
{
    QByteArray bytes;
    bytes.reserve(qsizetype(count) * 26);
    const QByteArray end = changed ? "\r\n" : "\n";
    bytes += changed ? "Erstesneuwort" + end : "Erstesaltwort" + end;
    for (int i = 1; i < count; ++i)
        bytes += "BrotK\xe4seSchulApfel" + QByteArray::number(i) + end;
    return bytes;
}

// Runs `work` in a child with the user's ids and the shared group; returns
// its pid at once.
pid_t asUser(const std::function<void()>& work)
{
    const pid_t child = ::fork();
    if (child == 0) {
        const gid_t groups[] = {kSharedGroup};
        if (::geteuid() == 0
            && (::setgroups(1, groups) != 0 || ::setresgid(kUser, kUser, kUser) != 0
                || ::setresuid(kUser, kUser, kUser) != 0))
            ::_exit(3);
        work();
        ::_exit(0);
    }
    return child;
}

int waitFor(pid_t child)
{
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

// A minute bounds a save that hangs.
bool waitWhileSaving(pid_t child, const QStringList& folders, const std::function<bool()>& holds)
{
    return testsupport::waitOnFolders(child, folders, IN_MODIFY | IN_CREATE | IN_MOVED_TO, 60'000, holds);
}

struct KillCase {
    const char* name;
    // Makes the list in the folder; returns its path.
    std::function<QString(const TempDir& folder, const QByteArray& old)> prepare;
    bool folderTakesNoNewFile;
    int words;
    int kills;
};

void chownTo(const QString& path, uid_t user, gid_t group, mode_t mode)
{
    if (::geteuid() != 0)
        return;
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), user, group), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

class InPlaceKillTest : public testing::TestWithParam<KillCase> {
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "owners and groups need root to set up";
        chownTo(spare.path(), kUser, kUser, 0700);
        chownTo(folder.path(), kUser, kUser, 0755);
        SaveJournal::setSpareFolders({spare.path()});
        SaveJournal::setReport([](const QString&) {});
    }
    void TearDown() override
    {
        SaveJournal::setSpareFolders({});
        SaveJournal::setReport({});
        ::chmod(QFile::encodeName(folder.path()).constData(), 0755);
    }

    // Puts the old content back into the same file, keeping its inode.
    void restore(const QString& list)
    {
        QFile file(list);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(oldBytes), oldBytes.size());
    }

    QStringList leftovers() const
    {
        QStringList names = QDir(spare.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QString& name : QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            if (name.startsWith(u'.'))
                names.append(name);
        }
        return names;
    }

    // The copy of the old content, whole: the overwrite comes next.
    bool copyIsWhole(const QString& list) const
    {
        for (const QString& dir : {folder.path(), spare.path()}) {
            for (const QFileInfo& file : QDir(dir).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
                if (file.fileName().contains("journal") && file.size() == copySize(list))
                    return true;
            }
        }
        return false;
    }
    qsizetype copySize(const QString& list) const
    {
        return qsizetype(std::strlen("PBV-JOURNAL 1\n")) + QFile::encodeName(list).size() + 1
               + QByteArray::number(oldBytes.size()).size() + 1 + oldBytes.size() + 32;
    }

    TempDir folder;
    TempDir spare;
    QByteArray oldBytes = manyWords(GetParam().words, false);
    QByteArray newBytes = manyWords(GetParam().words, true);
};

TEST_P(InPlaceKillTest, LeavesTheOldOrTheNewListAfterTheNextRead)
{
    const QString list = GetParam().prepare(folder, oldBytes);
    ASSERT_FALSE(HasFatalFailure());
    const QString name = QFileInfo(list).fileName();
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(list).constData(), &before), 0);
    if (GetParam().folderTakesNoNewFile)
        ::chmod(QFile::encodeName(folder.path()).constData(), 0555);
    const auto save = [&] {
        return asUser([&] {
            try {
                WholeFile::write(list, newBytes);
            } catch (...) {
                ::_exit(2);
            }
        });
    };

    // Once without a kill: the save works, in place, and how long it and its
    // overwrite take.
    QElapsedTimer clock;
    clock.start();
    const pid_t first = save();
    const QStringList folders{folder.path(), spare.path()};
    const auto copied = [&] { return copyIsWhole(list); };
    const qint64 overwriteFromUs = waitWhileSaving(first, folders, copied) ? clock.nsecsElapsed() / 1000 : -1;
    ASSERT_EQ(waitFor(first), 0);
    const qint64 saveUs = clock.nsecsElapsed() / 1000;
    const qint64 overwriteUs = overwriteFromUs < 0 ? saveUs : saveUs - overwriteFromUs;
    ASSERT_TRUE(folder.read(name) == newBytes);
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(list).constData(), &after), 0);
    ASSERT_EQ(after.st_ino, before.st_ino) << "not written in place";
    ASSERT_EQ(leftovers(), QStringList());

    // Every other kill is aimed at the overwrite: it waits for the whole copy
    // and strikes within the overwrite's time; the rest strike anywhere in
    // the save. Kills go on until enough came while the list was being
    // overwritten (the whole copy still there), within a bound.
    const int wanted = kills(GetParam().kills);
    const int wantedMidOverwrite = (wanted + 3) / 4;
    int killed = 0, midOverwrite = 0, torn = 0, oldOnes = 0, newOnes = 0;
    for (int attempt = 0; (killed < wanted || midOverwrite < wantedMidOverwrite) && attempt < 4 * wanted
                          && !HasFatalFailure();
         ++attempt) {
        ASSERT_NO_FATAL_FAILURE(restore(list));
        const bool aim = attempt % 2 == 0;
        const qint64 delayUs = qint64(QRandomGenerator::global()->bounded(quint64(aim ? overwriteUs : saveUs) + 1));
        clock.start();
        const pid_t child = save();
        if (aim)
            waitWhileSaving(child, folders, copied);
        QThread::usleep(ulong(delayUs)); // the random moment itself, not a wait for a state
        ::kill(child, SIGKILL);
        const int status = waitFor(child);
        if (!WIFSIGNALED(status))
            continue; // ended before the kill
        ++killed;
        midOverwrite += copyIsWhole(list) ? 1 : 0;
        const QByteArray left = folder.read(name);
        torn += left != oldBytes && left != newBytes ? 1 : 0;
        // The next start reads the list first.
        ASSERT_EQ(waitFor(asUser([&] { WholeFile::finishInterrupted(list); })), 0);
        const QByteArray now = folder.read(name);
        ASSERT_TRUE(now == oldBytes || now == newBytes) << "a torn list of " << now.size() << " bytes after kill " << killed;
        oldOnes += now == oldBytes ? 1 : 0;
        newOnes += now == newBytes ? 1 : 0;
        ASSERT_EQ(leftovers(), QStringList()) << "after kill " << killed;
    }
    std::printf("%d kills in a save of %lld ms (its overwrite %lld ms), %d of them during the overwrite, %d leaving "
                "the list torn until the next read, which made %d the old list and %d the new one\n",
                killed, saveUs / 1000, overwriteUs / 1000, midOverwrite, torn, oldOnes, newOnes);
    EXPECT_GE(killed, wanted);
    EXPECT_GE(midOverwrite, wantedMidOverwrite) << "too few kills came while the list was overwritten";
}

// The two names carry the kills; the other two, a fifth of them, show that
// the copy is kept where the user may write.
INSTANTIATE_TEST_SUITE_P(
    Cases, InPlaceKillTest,
    testing::Values(KillCase{"TwoNames",
                             [](const TempDir& folder, const QByteArray& old) {
                                 folder.write("worte.pdq", old);
                                 chownTo(folder.file("worte.pdq"), kUser, kUser, 0644);
                                 ::link(QFile::encodeName(folder.file("worte.pdq")).constData(),
                                        QFile::encodeName(folder.file("zweitname.pdq")).constData());
                                 return folder.file("worte.pdq");
                             },
                             false, 500'000, 100},
                    KillCase{"FolderTakesNoNewFile",
                             [](const TempDir& folder, const QByteArray& old) {
                                 folder.write("worte.pdq", old);
                                 chownTo(folder.file("worte.pdq"), kUser, kUser, 0644);
                                 return folder.file("worte.pdq");
                             },
                             true, 500'000, 20},
                    KillCase{"AnotherOwnersGroupWritable",
                             [](const TempDir& folder, const QByteArray& old) {
                                 folder.write("worte.pdq", old);
                                 chownTo(folder.file("worte.pdq"), 0, kSharedGroup, 0664);
                                 return folder.file("worte.pdq");
                             },
                             false, 500'000, 20}),
    CaseName{});

} // namespace
