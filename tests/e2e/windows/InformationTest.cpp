#include "Desktop.h"
#include "SettingsDialog.h"

#include "ui/dialogs/WebTargets.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <utility>

#include <signal.h>

namespace {

// A window once it is painted: its corner no longer shows the black screen
// beneath, and two pictures in a row agree.
QImage paintedImage(unsigned long window)
{
    QImage previous;
    QImage image;
    waitFor([&] {
        previous = std::exchange(image, windowImage(window));
        return !image.isNull() && image == previous && image.pixelColor(0, 0) != QColor(Qt::black);
    });
    return image;
}

// The program with a stand-in for the desktop's opener first on its PATH. It
// writes each call as one line, every argument in brackets, and then stays,
// like a browser, until the test ends it.
class InformationTest : public testing::Test {
protected:
    void SetUp() override
    {
        const QString opener = bin.path() + QStringLiteral("/xdg-open");
        QFile script(opener);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n"
                     "line=$(printf '[%s]' \"$@\")\n"
                     "printf '%s\\n' \"$$\" >> '" + file("openers").toUtf8() + "'\n"
                     "printf '%s\\n' \"$line\" >> '" + file("calls").toUtf8() + "'\n"
                     "exec sleep 120\n");
        script.close();
        QFile::setPermissions(opener, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        run.setEnvironment("PATH", bin.path() + u':' + qEnvironmentVariable("PATH"));
    }

    void TearDown() override
    {
        for (const QString& line : lines("openers")) {
            // Only a whole process id: kill() takes 0 and -1 for whole groups.
            if (const int pid = line.toInt(); pid > 1)
                ::kill(pid, SIGTERM);
        }
    }

    QString file(const QString& name) const { return bin.path() + u'/' + name; }
    QStringList lines(const QString& name) const
    {
        QFile f(file(name));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
        lines.removeLast(); // after the last line end, or a line still being written
        return lines;
    }
    QStringList recorded() const { return lines("calls"); }
    bool waitForCalls(qsizetype count)
    {
        return waitFor([&] { return recorded().size() >= count; });
    }

    // The settings dialog once its picture phase is over.
    void openSettings()
    {
        run.start({"/c"});
        ASSERT_NE(dialog = SettingsDialog::waitForControls(run), 0UL);
    }

    // The window's picture for the README, left in the build folder.
    static QSize keepScreenshot(unsigned long window, const QString& name)
    {
        const QImage image = paintedImage(window);
        image.save(QDir::currentPath() + u'/' + name);
        return image.size();
    }

    static QString motifHints(unsigned long window)
    {
        return QString::fromLatin1(onDisplay("xprop", {"-id", QString::number(window), "_MOTIF_WM_HINTS"})).trimmed();
    }

    QTemporaryDir bin;
    ProgramRun run;
    unsigned long dialog = 0;
};

TEST_F(InformationTest, UpdatesHandsItsAddressToTheOpenerWithoutWaitingForIt)
{
    openSettings();
    SettingsDialog::click(dialog, SettingsDialog::Updates);
    ASSERT_TRUE(waitForCalls(1));
    EXPECT_EQ(recorded(), QStringList{u'[' + WebTargets::Updates + u']'});
    EXPECT_TRUE(WebTargets::Updates.startsWith("https://"));
    // The first opener still runs, and the dialog answers all the same.
    SettingsDialog::click(dialog, SettingsDialog::Awards);
    ASSERT_TRUE(waitForCalls(2));
    EXPECT_EQ(recorded().back(), u'[' + WebTargets::Awards + u']');
    EXPECT_TRUE(run.running());
}

TEST_F(InformationTest, LinkInTheLinksWindowHandsItsAddressToTheOpener)
{
    openSettings();
    const unsigned long links = SettingsDialog::openWindow(dialog, SettingsDialog::Links, SettingsDialog::LinksTitle);
    ASSERT_NE(links, 0UL);
    EXPECT_EQ(keepScreenshot(links, "links-window.png"), QSize(272, 385));
    clickAt(windowOrigin(links) + QPoint(28 + 10, 33 + 6)); // the first screen saver
    ASSERT_TRUE(waitForCalls(1));
    EXPECT_EQ(recorded(), QStringList{u'[' + WebTargets::Kruemelregen + u']'});
    EXPECT_TRUE(WebTargets::Kruemelregen.startsWith("https://"));
    EXPECT_TRUE(run.running());
}

TEST_F(InformationTest, AboutHasABorderButNoTitleAndItsAuthorLinkOpensTheLinkFile)
{
    run.write("autor.url", "[InternetShortcut]\r\nURL=https://www.till-broesel.example/\r\n");
    openSettings();
    unsigned long about = SettingsDialog::openWindow(dialog, SettingsDialog::About, SettingsDialog::AboutTitle);
    ASSERT_NE(about, 0UL);
    // Functions resize, move and close; decorations a border, no title.
    const QString borderWithoutTitle = QStringLiteral("_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = 0x3, 0x26, 0x2, 0x0, 0x0");
    EXPECT_EQ(motifHints(about), borderWithoutTitle);
    EXPECT_EQ(keepScreenshot(about, "about-window.png"), QSize(344, 400));

    const QPoint origin = windowOrigin(about);
    clickAt(origin + QPoint(238 + 20, 337 + 7)); // the author's name
    ASSERT_TRUE(waitForCalls(1));
    const QString linkFile = QUrl::fromLocalFile(run.file("autor.url")).toString(QUrl::FullyEncoded);
    EXPECT_EQ(recorded(), QStringList{u'[' + linkFile + u']'});

    clickAt(origin + QPoint(188 + 74, 364 + 12)); // OK
    EXPECT_TRUE(waitFor([&] { return findWindow(SettingsDialog::AboutTitle) == 0; }));
    EXPECT_TRUE(run.running());
    about = SettingsDialog::openWindow(dialog, SettingsDialog::About, SettingsDialog::AboutTitle);
    ASSERT_NE(about, 0UL);
    EXPECT_EQ(motifHints(about), borderWithoutTitle);
}

} // namespace
