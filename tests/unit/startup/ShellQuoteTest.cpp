/*
 * Checks the quoting by giving its result to a real /bin/sh and comparing the words that come out
 * with the path that went in. shellQuoted protects a path for one shell; doubleQuoted wraps a
 * whole command line so that a first shell passes it on as one word. Each path goes through both
 * tests.
 */
#include "core/startup/ShellQuote.h"
#include "support/CaseName.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

using testsupport::PrintTo;

// What /bin/sh makes of a command line: its words, each ended by "|".
QString shellWords(const QString& command)
{
    QProcess sh;
    // printf repeats its format for each argument, which makes the word borders visible: '/a b' /s
    // gives /a b|/s|, where an unquoted blank would give /a|b|/s|.
    sh.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("printf '%s|' ") + command});
    sh.waitForFinished(10000);
    return QString::fromUtf8(sh.readAllStandardOutput());
}

struct PathCase {
    const char* name;
    QString path;
};

class ShellQuoteTest : public testing::TestWithParam<PathCase> {};

TEST_P(ShellQuoteTest, PathComesBackAsOneWord)
{
    const QString& path = GetParam().path;
    EXPECT_EQ(shellWords(shellQuoted(path) + QStringLiteral(" /s")), path + QStringLiteral("|/s|"));
}

// xautolock's locker: one word for the first shell, the command for the second.
TEST_P(ShellQuoteTest, LockerCommandSurvivesTwoShells)
{
    const QString& path = GetParam().path;
    const QString locker = shellQuoted(path) + QStringLiteral(" /s");
    // The first shell may take off only the outer quoting; the quotes around the path must still
    // be in what it prints.
    EXPECT_EQ(shellWords(doubleQuoted(locker)), locker + u'|');
    EXPECT_EQ(shellWords(locker), path + QStringLiteral("|/s|"));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ShellQuoteTest,
    testing::Values(PathCase{"Plain", "/opt/pbv/pausenbrotvertauscher"},
                    PathCase{"Blanks", "/home/anna/Meine Programme/pausenbrotvertauscher"},
                    PathCase{"SingleQuote", "/home/o'brien/pausenbrotvertauscher"},
                    PathCase{"ShellSigns", "/tmp/$HOME `id` \"x\" \\ ; & * ~/pausenbrotvertauscher"},
                    PathCase{"Umlauts", QStringLiteral("/home/jürgen/Bildschirmschoner/pausenbrotvertauscher")}),
    CaseName{});

} // namespace
