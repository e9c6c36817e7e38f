#include "Desktop.h"

#include "SettingsDialog.h"
#include "support/CaseName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPoint>

#include <gtest/gtest.h>

namespace {

using testsupport::PrintTo;

class SettingsTest : public testing::Test {
protected:
    void openSettings()
    {
        run.write("worte.pdq", "eins\r\nzwei\r\n");
        run.write("paus42.cfg", "3\r\n255\r\n14\r\nDejaVu Sans\r\n" + run.file("worte.pdq").toUtf8() + "\r\n1\r\n0\r\n1\r\n");
        before = run.snapshot();
        run.start({"/c"});
        ASSERT_NE(window = SettingsDialog::waitForControls(run), 0UL);
    }

    void click(QPoint inDialog) { SettingsDialog::click(window, inDialog); }

    ProgramRun run;
    QMap<QString, QByteArray> before;
    unsigned long window = 0;
};

TEST_F(SettingsTest, OkWritesTheSettingsFileAndEnds)
{
    openSettings();
    click(SettingsDialog::Ok);
    ASSERT_TRUE(run.waitForEnd());
    EXPECT_EQ(run.read("paus42.cfg"),
              "3\r\n255\r\n14\r\nDejaVu Sans\r\n" + run.file("worte.pdq").toUtf8() + "\r\n1\r\n0\r\n1\r\n");
    EXPECT_EQ(run.read("worte.pdq"), QByteArray("eins\r\nzwei\r\n"));
}

TEST_F(SettingsTest, CancelWritesNothingAndEnds)
{
    openSettings();
    click(SettingsDialog::RandomFont); // a change that Cancel drops
    click(SettingsDialog::Cancel);
    ASSERT_TRUE(run.waitForEnd());
    EXPECT_EQ(run.snapshot(), before);
}

TEST_F(SettingsTest, PicturePhaseIgnoresClicksWhereOkWillBe)
{
    run.start({"/c"});
    ASSERT_TRUE(waitFor([&] { return (window = findWindow(SettingsDialog::Title)) != 0; }));
    click(SettingsDialog::Ok);
    // Once the controls are up, the click before them has been handled.
    ASSERT_NE(SettingsDialog::waitForControls(run), 0UL);
    EXPECT_TRUE(run.running());
    EXPECT_FALSE(QFile::exists(run.file("paus42.cfg")));
}

// The real file dialog, found by its title: a full path typed into its name field.
void chooseInFileDialog(const QString& title, const QString& path)
{
    ASSERT_TRUE(SettingsDialog::chooseFile(title, path)) << title.toStdString();
    ASSERT_TRUE(waitFor([&] { return findWindow(title) == 0; }));
}

TEST_F(SettingsTest, ChangingTheSourceThroughTheFileDialogThenOk)
{
    run.write("andere.pdq", "Angsthase\nHasenfuss\n");
    openSettings();
    click(SettingsDialog::Change);
    chooseInFileDialog(SettingsDialog::OpenTitle, run.file("andere.pdq"));
    // The change saves at once; OK then writes the list it shows.
    ASSERT_TRUE(waitFor([&] { return run.read("paus42.cfg").contains("andere.pdq"); }));
    click(SettingsDialog::Ok);
    ASSERT_TRUE(run.waitForEnd());
    EXPECT_EQ(run.read("paus42.cfg"),
              "3\r\n255\r\n14\r\nDejaVu Sans\r\n" + run.file("andere.pdq").toUtf8() + "\r\n1\r\n0\r\n1\r\n");
    EXPECT_EQ(run.read("andere.pdq"), QByteArray("Angsthase\nHasenfuss\n")); // its own line ends
    EXPECT_EQ(run.read("worte.pdq"), QByteArray("eins\r\nzwei\r\n"));
}

TEST_F(SettingsTest, SavingAsAppendsTheExtensionToATypedName)
{
    openSettings();
    click(SettingsDialog::SaveAs);
    chooseInFileDialog(SettingsDialog::SaveTitle, run.file("gesichert"));
    ASSERT_TRUE(waitFor([&] { return run.read("gesichert.pdq") == "eins\r\nzwei\r\n"; }));
    EXPECT_FALSE(QFile::exists(run.file("gesichert")));
    EXPECT_TRUE(run.running());
}

class FileDialogQuestionTest : public SettingsTest {
protected:
    // Types the path into "Speichern als..."'s file dialog and answers, with
    // Return, the box that the file dialog puts up over itself; true when the
    // box came and went, and the file dialog stays.
    bool answerTheQuestionAfter(const QString& path)
    {
        openSettings();
        click(SettingsDialog::SaveAs);
        unsigned long fileDialog = 0;
        if (!waitFor([&] { return (fileDialog = findWindow(SettingsDialog::SaveTitle)) != 0; })
            || !SettingsDialog::chooseFile(SettingsDialog::SaveTitle, path))
            return false;
        QList<unsigned long> windows;
        if (!waitFor([&] { return (windows = windowsTitled(SettingsDialog::SaveTitle)).size() == 2; }))
            return false;
        windows.removeAll(fileDialog);
        xdotool({"windowfocus", "--sync", QString::number(windows.value(0))});
        xdotool({"key", "Return"});
        return waitFor([&] { return windowsTitled(SettingsDialog::SaveTitle) == QList{fileDialog}; });
    }

    // Cancels the file dialog and the settings: nothing may have been written.
    void cancelAll()
    {
        xdotool({"key", "Escape"});
        ASSERT_TRUE(waitFor([&] { return windowsTitled(SettingsDialog::SaveTitle).isEmpty(); }));
        click(SettingsDialog::Cancel);
        ASSERT_TRUE(run.waitForEnd());
        EXPECT_EQ(run.snapshot(), before);
    }
};

// Replacing a file is asked first, and "Nein", the box's default, keeps it.
TEST_F(FileDialogQuestionTest, SavingAsOntoAnExistingFileAsksAndNoKeepsIt)
{
    run.write("alt.pdq", "Angsthase\n");
    ASSERT_TRUE(answerTheQuestionAfter(run.file("alt.pdq")));
    EXPECT_EQ(run.read("alt.pdq"), QByteArray("Angsthase\n"));
    cancelAll();
}

// A name in a folder that does not exist is not taken: the file dialog says
// so and stays open for the name to be corrected.
TEST_F(FileDialogQuestionTest, SavingAsIntoAFolderThatDoesNotExistKeepsTheFileDialogOpen)
{
    ASSERT_TRUE(answerTheQuestionAfter(run.file("nirgends/kopie.pdq")));
    EXPECT_EQ(findWindow(kMessageBoxTitle), 0UL) << "no error box of the program's";
    cancelAll();
    EXPECT_FALSE(QFileInfo::exists(run.file("nirgends")));
}

TEST_F(SettingsTest, MergingTellsInAMessageThatEscapeCloses)
{
    run.write("mehr.pdq", "drei\r\n\r\nvier\r\n");
    openSettings();
    click(SettingsDialog::Merge);
    chooseInFileDialog(SettingsDialog::OpenTitle, run.file("mehr.pdq"));
    unsigned long message = 0;
    ASSERT_TRUE(waitFor([&] { return (message = findWindow(kMessageBoxTitle)) != 0; }));
    EXPECT_EQ(messageBoxText(message), QStringLiteral("Pausenbrotvertauscher v2.50\n\nDaten wurden hinzugefügt."));
    EXPECT_EQ(run.read("worte.pdq"), QByteArray("eins\r\nzwei\r\n")); // saved once the message is closed
    xdotool({"key", "Escape"});
    ASSERT_TRUE(waitFor([&] { return findWindow(kMessageBoxTitle) == 0; }));
    ASSERT_TRUE(waitFor([&] { return run.read("worte.pdq") == "eins\r\nzwei\r\ndrei\r\nvier\r\n"; }));
    EXPECT_TRUE(run.running());
}

TEST_F(SettingsTest, HiddenShowWindowHasItsClassAndTheDialogThePrograms)
{
    run.start({"/c"});
    ASSERT_TRUE(waitFor([&] { return (window = findWindow(SettingsDialog::Title)) != 0; }));
    const QList<unsigned long> windows = windowsOfClass("TfrmRozudav");
    ASSERT_EQ(windows.size(), 1);
    EXPECT_EQ(windowClassOf(windows.front()), R"("TfrmRozudav", "TfrmRozudav")");
    EXPECT_FALSE(isViewable(windows.front()));
    EXPECT_EQ(windowClassOf(window), R"("pausenbrotvertauscher", "pausenbrotvertauscher")");
}

struct FirstKeysCase {
    const char* name;
    QStringList keys;
    bool saved; // OK was pressed, not Cancel
};

class FirstKeysTest : public SettingsTest, public testing::WithParamInterface<FirstKeysCase> {};

// Activating the dialog after the picture phase gives no control the focus:
// Enter presses OK, and Tab starts the tab order at OK.
TEST_P(FirstKeysTest, AfterActivationStartFromOk)
{
    openSettings(); // after the picture phase
    QFile::remove(run.file("paus42.cfg")); // only OK writes it anew
    xdotool({"windowfocus", "--sync", QString::number(window)});
    for (const QString& key : GetParam().keys)
        xdotool({"key", key});
    ASSERT_TRUE(run.waitForEnd());
    EXPECT_EQ(QFile::exists(run.file("paus42.cfg")), GetParam().saved);
}

INSTANTIATE_TEST_SUITE_P(Cases, FirstKeysTest,
                         testing::Values(FirstKeysCase{"Enter", {"Return"}, true},
                                         FirstKeysCase{"TabTabEnter", {"Tab", "Tab", "Return"}, false}),
                         CaseName{});

// Also the picture of the dialog for the README, left in the build folder.
TEST_F(SettingsTest, DialogHasItsSizeOnTheScreen)
{
    openSettings();
    const QString target = QDir::currentPath() + QStringLiteral("/settings-dialog.png");
    onDisplay("import", {"-window", QString::number(window), target});
    EXPECT_EQ(QImage(target).size(), QSize(524, 401));
}

} // namespace
