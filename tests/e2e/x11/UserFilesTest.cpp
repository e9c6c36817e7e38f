#include "Desktop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>

#include <sys/mount.h>
#include <sys/stat.h>

#ifndef PBV_IDLE_WATCHER
#error "PBV_IDLE_WATCHER names the program that writes the install's files"
#endif

// The writing of ~/.xscreensaver for pausenbrotvertauscher-desktop, where the
// file is not a plain one of the user's: the install keeps its kind, its
// mode and its link, and where it cannot write, it says so and leaves the
// file as it was, with no copy beside it.
namespace {

const QByteArray kBefore = "timeout:\t0:05:00\nprograms:\t\\\n\tmaze --root \\n\\\n\n";
const QString kProgram = QStringLiteral("/opt/pbv/pausenbrotvertauscher");

std::optional<QByteArray> readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

unsigned modeOf(const QString& path)
{
    struct stat info = {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// The file as the install finds it: `make` sets it up, or says why it cannot here.
struct FileCase {
    const char* name;
    std::function<QString(const QString& dotFile)> make;
    bool writable;
};

void PrintTo(const FileCase& row, std::ostream* out) { *out << row.name; }

const FileCase kCases[] = {
    {"PrivateFile",
     [](const QString& dotFile) {
         return writeFile(dotFile, kBefore) && ::chmod(QFile::encodeName(dotFile).constData(), 0600) == 0
                    ? QString() : QStringLiteral("cannot write");
     },
     true},
    // Kept with the user's other settings files, and linked from the home.
    {"LinkToFileElsewhere",
     [](const QString& dotFile) {
         const QString target = QFileInfo(dotFile).path() + QStringLiteral("/dotfiles/xscreensaver");
         return QDir().mkpath(QFileInfo(target).path()) && writeFile(target, kBefore)
                        && QFile::link(QStringLiteral("dotfiles/xscreensaver"), dotFile)
                    ? QString() : QStringLiteral("cannot link");
     },
     true},
    {"Folder", [](const QString& dotFile) { return QDir().mkpath(dotFile) ? QString() : QStringLiteral("no folder"); },
     false},
    // A pipe would hold a reader until someone writes into it.
    {"Pipe",
     [](const QString& dotFile) {
         return ::mkfifo(QFile::encodeName(dotFile).constData(), 0600) == 0 ? QString() : QStringLiteral("no pipe");
     },
     false},
    // The file on a read-only mount of its own: only root can make one.
    {"ReadOnlyMount",
     [](const QString& dotFile) {
         const QByteArray path = QFile::encodeName(dotFile);
         if (!writeFile(dotFile, kBefore) || ::mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) != 0)
             return QStringLiteral("no bind mount here");
         if (::mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
             ::umount(path.constData());
             return QStringLiteral("no read-only mount here");
         }
         return QString();
     },
     false},
};

class UserFiles : public testing::TestWithParam<FileCase> {
protected:
    void TearDown() override { ::umount(QFile::encodeName(dotFile).constData()); }

    CommandResult run(const QString& mode)
    {
        return runCommand(QStringLiteral(PBV_IDLE_WATCHER), {mode, dotFile, kProgram},
                          QProcessEnvironment::systemEnvironment());
    }

    QTemporaryDir home;
    QString dotFile = home.path() + QStringLiteral("/.xscreensaver");
    QString copy = dotFile + QStringLiteral(".before-pausenbrotvertauscher");
};

TEST_P(UserFiles, KeepsTheFilesKindOrSaysWhyNot)
{
    const FileCase& row = GetParam();
    const QString unavailable = row.make(dotFile);
    if (!unavailable.isEmpty())
        GTEST_SKIP() << unavailable.toStdString();
    const bool wasLink = QFileInfo(dotFile).isSymLink();
    const unsigned mode = modeOf(dotFile);

    const CommandResult added = run(QStringLiteral("--xscreensaver-add"));
    if (!row.writable) {
        EXPECT_EQ(added.exitCode, 1) << added.output.toStdString();
        EXPECT_TRUE(added.output.contains(QFile::encodeName(dotFile))) << added.output.toStdString();
        EXPECT_FALSE(QFileInfo::exists(copy));
        if (QFileInfo(dotFile).isFile()) {
            EXPECT_EQ(readFile(dotFile), kBefore);
        }
        return;
    }
    ASSERT_EQ(added.exitCode, 0) << added.output.toStdString();
    const auto installed = readFile(dotFile);
    ASSERT_TRUE(installed);
    EXPECT_TRUE(installed->contains("\"Pausenbrotvertauscher\"")) << installed->toStdString();
    EXPECT_EQ(readFile(copy), kBefore);
    EXPECT_EQ(modeOf(dotFile), mode);
    EXPECT_EQ(modeOf(copy), mode);
    EXPECT_EQ(QFileInfo(dotFile).isSymLink(), wasLink);

    const CommandResult removed = run(QStringLiteral("--xscreensaver-remove"));
    ASSERT_EQ(removed.exitCode, 0) << removed.output.toStdString();
    EXPECT_EQ(readFile(dotFile), kBefore);
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_EQ(QFileInfo(dotFile).isSymLink(), wasLink);
}

INSTANTIATE_TEST_SUITE_P(XScreenSaverFile, UserFiles, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FileCase>& row) { return std::string(row.param.name); });

} // namespace
