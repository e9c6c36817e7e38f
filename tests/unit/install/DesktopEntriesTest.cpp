#include "core/install/DesktopEntries.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace {

using testsupport::PrintTo;

// A program's path, and its Exec and TryExec values as the entries must hold
// them for the desktop to start that path.
struct PathCase {
    const char* name;
    QByteArray path;
    QByteArray exec;
    QByteArray tryExec;
};

class DesktopEntriesTest : public testing::TestWithParam<PathCase> {};

TEST_P(DesktopEntriesTest, EveryEntryStartsThePath)
{
    const PathCase& row = GetParam();
    const QByteArray icon = "/home/anna/.local/share/pausenbrotvertauscher/pausenbrotvertauscher.svg";
    const QByteArray tryExec = "\nTryExec=" + row.tryExec + "\n";
    const QByteArray autostart = DesktopEntries::autostart(row.path, icon);
    EXPECT_TRUE(autostart.contains("\nExec=" + row.exec + "\n")) << autostart.toStdString();
    EXPECT_TRUE(autostart.contains(tryExec)) << autostart.toStdString();
    const QByteArray menu = DesktopEntries::menu(row.path, icon);
    EXPECT_TRUE(menu.contains("\nExec=" + row.exec + " /c\n")) << menu.toStdString();
    EXPECT_TRUE(menu.contains(tryExec)) << menu.toStdString();
    const QByteArray saver = DesktopEntries::saver(row.path, icon);
    EXPECT_TRUE(saver.contains("\nExec=" + row.exec + " /s\n")) << saver.toStdString();
    EXPECT_TRUE(saver.contains(tryExec)) << saver.toStdString();
    for (const QByteArray& entry : {autostart, menu, saver}) {
        EXPECT_TRUE(entry.startsWith("[Desktop Entry]\nType=Application\n")) << entry.toStdString();
        EXPECT_TRUE(entry.contains("\nIcon=" + icon + "\n")) << entry.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, DesktopEntriesTest,
    testing::Values(
        PathCase{"Plain", "/opt/pbv/pausenbrotvertauscher", "\"/opt/pbv/pausenbrotvertauscher\"",
                 "/opt/pbv/pausenbrotvertauscher"},
        PathCase{"BlankAndQuote", "/home/Peter's Heim/pausenbrotvertauscher", "\"/home/Peter's Heim/pausenbrotvertauscher\"",
                 "/home/Peter's Heim/pausenbrotvertauscher"},
        // Quoted for Exec, then escaped once more as every string value; % is a field code.
        PathCase{"ExecSigns", "/tmp/a\"b$c`d\\e%f/p", "\"/tmp/a\\\\\"b\\\\$c\\\\`d\\\\\\\\e%%f/p\"",
                 "/tmp/a\"b$c`d\\\\e%f/p"},
        // A value holds no line break: it is written as its escape.
        PathCase{"LineBreak", "/tmp/a\nb/p", "\"/tmp/a\\nb/p\"", "/tmp/a\\nb/p"},
        PathCase{"Umlauts", "/home/j\xc3\xbcrgen/pausenbrotvertauscher", "\"/home/j\xc3\xbcrgen/pausenbrotvertauscher\"",
                 "/home/j\xc3\xbcrgen/pausenbrotvertauscher"}),
    CaseName{});

} // namespace
