// Kills the program at random moments while OK saves a list of a shared
// group with an access list and an attribute, as an unprivileged user in
// that group: the list is always wholly old or wholly new, and always has
// its owner, group, mode, access list and attribute.
#include "Desktop.h"
#include "SettingsDialog.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

namespace {

constexpr uint kUser = 65534;
constexpr uint kShared = 1;

// All of a file a save must keep but its content and inode.
std::string metadataOf(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (::stat(native.constData(), &st) != 0)
        return "missing";
    std::string text = std::to_string(st.st_uid) + ":" + std::to_string(st.st_gid) + " mode "
                       + std::to_string(st.st_mode & 07777);
    char names[4096];
    const ssize_t length = ::listxattr(native.constData(), names, sizeof names);
    std::map<std::string, std::string> attributes;
    for (ssize_t at = 0; at < length; at += ssize_t(std::strlen(names + at)) + 1) {
        char value[4096];
        const ssize_t size = ::getxattr(native.constData(), names + at, value, sizeof value);
        attributes[names + at] = std::string(value, size_t(std::max<ssize_t>(size, 0)));
    }
    for (const auto& [name, value] : attributes)
        text += ", " + name + " (" + std::to_string(value.size()) + " bytes)";
    return text;
}


// 20,000 words; LF after the first two fifths, which OK evens out to CR LF.
QByteArray words(bool mixed)
{
    QByteArray bytes;
    for (int i = 0; i < 20000; ++i)
        bytes += "Zauderer" + QByteArray::number(i) + "-Bedenkentr\xe4ger" + (mixed && i < 8000 ? "\n" : "\r\n");
    return bytes;
}

TEST(KeptFilesKillTest, AKillLeavesTheListWholeAndWithAllItKeeps)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "owners, groups and the unprivileged user need root";
    if (QStandardPaths::findExecutable("setfacl").isEmpty() || QStandardPaths::findExecutable("setfattr").isEmpty())
        GTEST_SKIP() << "setfacl or setfattr is missing (packages acl, attr)";
    ProgramRun program;
    ASSERT_EQ(::chown(QFile::encodeName(program.dir()).constData(), kUser, kUser), 0);
    const QString list = program.file("worte.pdq");
    const QByteArray oldWords = words(true);
    const QByteArray newWords = words(false);
    program.write("worte.pdq", oldWords);
    ASSERT_EQ(::chown(QFile::encodeName(list).constData(), kUser, kShared), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(list).constData(), 0664), 0);
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    ASSERT_EQ(runCommand("setfacl", {"-m", "u:daemon:rw", list}, env).exitCode, 0);
    ASSERT_EQ(runCommand("setfattr", {"-n", "user.x", "-v", "1", list}, env).exitCode, 0);
    program.write("paus42.cfg", "0\r\n16777215\r\n18\r\nDejaVu Sans\r\n" + list.toUtf8() + "\r\n0\r\n0\r\n1\r\n");
    ASSERT_EQ(::chown(QFile::encodeName(program.file("paus42.cfg")).constData(), kUser, kUser), 0);
    const std::string kept = metadataOf(list);
    const QStringList entries = QDir(program.dir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);

    program.setUnprivileged(true);
    program.setGroups({kShared});
    // Each flush to the disk takes its time, so that the save lasts long enough to be hit.
    program.setEnvironment("LD_PRELOAD", PBV_SLOW_SYNC);
    program.setEnvironment("ASAN_OPTIONS", qEnvironmentVariable("ASAN_OPTIONS") + ":verify_asan_link_order=0");
    // A save that ends before its kill counts for nothing, so a busy machine
    // needs more attempts: the test tries until it has its kills, aiming them
    // inside the time the quickest whole save took.
    constexpr int kWantedKills = 20;
    qint64 aimUs = 150000;
    int kills = 0;
    int midSaves = 0;
    int saved = 0;
    for (int attempt = 0; (kills < kWantedKills || midSaves < 1) && attempt < 10 * kWantedKills + 40 && !HasFatalFailure();
         ++attempt) {
        // Old words again, written over the content: the same file, all it keeps kept.
        QFile reset(list);
        ASSERT_TRUE(reset.open(QIODevice::WriteOnly | QIODevice::Truncate) && reset.write(oldWords) == oldWords.size());
        reset.close();
        program.start({"/c"});
        const unsigned long dialog = SettingsDialog::waitForControls(program);
        ASSERT_NE(dialog, 0UL) << program.endReport();
        // Pressed beforehand, OK acts on the release; the kill comes at a
        // random moment of the save after it (the sleep is that moment).
        const QPoint ok = windowOrigin(dialog) + SettingsDialog::Ok;
        xdotool({"mousemove", QString::number(ok.x()), QString::number(ok.y())});
        xdotool({"mousedown", "1"});
        xdotool({"mouseup", "1"});
        QElapsedTimer sinceRelease;
        sinceRelease.start();
        QThread::usleep(ulong(QRandomGenerator::global()->bounded(quint64(aimUs) + 1)));
        const bool midSave = program.pid() > 0 && writingInto(program.pid(), program.dir());
        program.kill();
        ASSERT_TRUE(program.waitForEnd());
        if (program.exitStatus() == QProcess::CrashExit) {
            ++kills;
            midSaves += midSave ? 1 : 0;
        } else {
            ++saved;
            aimUs = std::min(aimUs, sinceRelease.nsecsElapsed() / 1000);
        }
        const QByteArray bytes = program.read("worte.pdq");
        ASSERT_TRUE(bytes == oldWords || bytes == newWords) << "a torn list of " << bytes.size() << " bytes";
        ASSERT_EQ(metadataOf(list), kept);
        // But for a whole new list that a kill between its naming and its
        // rename left, which the next save removes.
        QStringList now = QDir(program.dir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
        now.removeIf([&](const QString& name) {
            return name.startsWith(".worte.pdq.pbv-") && program.read(name) == newWords;
        });
        ASSERT_EQ(now, entries);
    }
    std::printf("%d kills, %d of them while a file of the program directory was open; %d saves whole\n", kills,
                midSaves, saved);
    EXPECT_GE(kills, kWantedKills);
    EXPECT_GE(midSaves, 1) << "no kill came while the list was written";
}

} // namespace
