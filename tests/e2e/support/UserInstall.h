#pragma once

#include "Desktop.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifndef PBV_BINARY_DIR
#error "PBV_BINARY_DIR names the build to install from"
#endif

// Installing for one user, as scripts/install-desktop.sh does it, into a home
// whose path has a blank; and the program folder that cmake --install makes.
// Both take the program as the build holds it: the other tests run from that
// build at the same time, so nothing here may build into it.

// Every file under a folder, relative to it.
inline QSet<QString> filesUnder(const QString& root)
{
    QSet<QString> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.insert(QDir(root).relativeFilePath(it.next()));
    return files;
}

class InstallTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(home));
        env.insert("HOME", home);
        env.remove("XDG_DATA_HOME");
        env.remove("XDG_CONFIG_HOME");
        env.insert("DISPLAY", XServer::instance().display());
        env.remove("QT_QPA_PLATFORM");
        // An X11 session: under Wayland the install and its service take swayidle.
        env.remove("WAYLAND_DISPLAY");
        env.remove("XDG_SESSION_TYPE");
    }

    CommandResult install(const QStringList& more = {})
    {
        return runCommand("bash", QStringList{QStringLiteral(PBV_SOURCE_DIR "/scripts/install-desktop.sh"),
                                              "--build-dir", QStringLiteral(PBV_BINARY_DIR), "--no-build"}
                                      + more,
                          env);
    }

    // Starts the autostart entry's command as a session would, and ends it with the test.
    void startLocker(const QProcessEnvironment& lockerEnv)
    {
        QString exec = entryValueIn(autostart, "Exec");
        ASSERT_TRUE(exec.startsWith(u'"') && exec.endsWith(u'"')) << exec.toStdString();
        locker.setProcessEnvironment(lockerEnv);
        locker.start(exec.mid(1, exec.size() - 2), {});
        ASSERT_TRUE(locker.waitForStarted(kPatienceMs));
    }

    void TearDown() override
    {
        locker.kill();
        locker.waitForFinished(5000);
        // The show the locker started, if a test failed before ending it.
        xdotool({"key", "a"});
    }

    QTemporaryDir root;
    QString home = root.path() + "/Heim mit Leerzeichen";
    QString folder = home + "/.local/share/pausenbrotvertauscher";
    QString menu = home + "/.local/share/applications/pausenbrotvertauscher.desktop";
    QString autostart = home + "/.config/autostart/pausenbrotvertauscher-locker.desktop";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QProcess locker;
};
