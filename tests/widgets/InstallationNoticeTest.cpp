/*
 * Takes the indented command lines out of the installation notice and runs them through a real
 * shell, to show that a program path with a blank in it survives pasting.
 */
#include "app/Program.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

// The notice's commands, pasted into a shell where stand-ins for both
// services print the words they were given.
QString pasted(const QString& command)
{
    QProcess bash;
    bash.start(QStringLiteral("bash"),
               {QStringLiteral("-c"), QStringLiteral("xautolock() { printf '%s|' \"$@\"; }; "
                                                     "xss-lock() { printf '%s|' \"$@\"; }; ")
                                          + command});
    bash.waitForFinished(10000);
    return QString::fromUtf8(bash.readAllStandardOutput());
}

TEST(InstallationNotice, CommandsWorkWhenPastedWithBlanksInThePath)
{
    const QString path = QStringLiteral("/home/anna/Meine Programme/pausenbrotvertauscher");
    QStringList commands;
    for (const QString& line : installationNotice(path).split(u'\n')) {
        if (line.startsWith(QStringLiteral("    ")))
            commands.append(line.trimmed());
    }
    ASSERT_EQ(commands.size(), 2);
    // The path keeps its quotes inside a single argument, since the locker is passed on as one
    // command line; in the second command the path is an argument of its own.
    EXPECT_EQ(pasted(commands[0]), QStringLiteral("-time|5|-locker|'%1' /s|").arg(path));
    EXPECT_EQ(pasted(commands[1]), QStringLiteral("--|%1|/s|").arg(path));
}

} // namespace
