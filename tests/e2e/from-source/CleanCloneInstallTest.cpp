#include "UserInstall.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// As a newcomer runs it: in a fresh copy of the checkout, with no build
// folder, the command builds what it installs, installs, and removes again.
// Slow: it builds the programs from nothing.
using CleanCloneInstallTest = InstallTest;

TEST_F(CleanCloneInstallTest, BuildsWhatItInstallsAndRemovesIt)
{
    const QString source = QStringLiteral(PBV_SOURCE_DIR);
    const CommandResult listed = runCommand("git", {"-C", source, "ls-files", "-z"}, env);
    if (listed.exitCode != 0)
        GTEST_SKIP() << "the source is no git checkout";
    // The checkout's files as they stand, changes not yet committed included.
    const QString clone = root.path() + "/klon";
    for (const QByteArray& name : listed.output.split('\0')) {
        if (name.isEmpty())
            continue;
        const QString from = source + u'/' + QFile::decodeName(name);
        const QString to = clone + u'/' + QFile::decodeName(name);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(to).path()));
        // A file deleted and not yet committed is no longer there.
        const bool copied = QFileInfo(from).isSymLink()  ? QFile::link(QFileInfo(from).symLinkTarget(), to)
                            : QFileInfo::exists(from) ? QFile::copy(from, to)
                                                      : true;
        ASSERT_TRUE(copied) << qPrintable(from);
    }
    ASSERT_FALSE(QFileInfo::exists(clone + "/build"));
    // The compiler cache of whoever runs the test, not one in the fresh home:
    // the objects the build of this checkout compiled with the same flags.
    QProcessEnvironment buildEnv = env;
    const CommandResult cache =
        runCommand("ccache", {"--get-config", "cache_dir"}, QProcessEnvironment::systemEnvironment());
    if (cache.exitCode == 0)
        buildEnv.insert("CCACHE_DIR", QString::fromLocal8Bit(cache.output.trimmed()));

    // A build from nothing takes many minutes beside the other tests.
    const CommandResult installed = runCommand("bash", {clone + "/scripts/install-desktop.sh"}, buildEnv, 1800000);
    ASSERT_EQ(installed.exitCode, 0) << installed.output.toStdString();
    for (const char* file : {"pausenbrotvertauscher", "pausenbrotvertauscher-idle", "pausenbrotvertauscher-locker",
                             "saver_pausenbrotvertauscher"})
        EXPECT_TRUE(QFileInfo(folder + u'/' + file).isExecutable()) << file;
    EXPECT_TRUE(QFile::exists(menu));
    EXPECT_TRUE(QFile::exists(autostart));
    // The installed program runs.
    const CommandResult version = runCommand(folder + "/pausenbrotvertauscher", {"/p", "1234"}, env);
    EXPECT_EQ(version.exitCode, 0) << version.output.toStdString();

    const CommandResult removed = runCommand("bash", {clone + "/scripts/install-desktop.sh", "--remove"}, buildEnv);
    ASSERT_EQ(removed.exitCode, 0) << removed.output.toStdString();
    EXPECT_EQ(QDir(home).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList())
        << "left in the home";
}

} // namespace
