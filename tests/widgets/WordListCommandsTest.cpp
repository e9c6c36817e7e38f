/*
 * Works the settings dialog's word list commands by clicks, keys and scripted file dialog answers,
 * and checks what they leave in the list, the entry field, the preview, the source path and the
 * bytes on disk. The main fixture writes a list of three words and a settings file into a
 * temporary directory, then starts the program on them. The commands share the list in memory,
 * which may differ from its file until something saves it. To see whether a save took place, tests
 * first give a file line ends that a save would undo, and then compare bytes. Tests that need
 * another starting state build their own program instead of using the fixture.
 */
#include "ui/dialogs/TForm3.h"
#include "ui/widgets/ListBox.h"
#include "ui/widgets/MnemonicLabel.h"
#include "support/CaseName.h"
#include "core/text/TextFile.h"
#include "support/SettingsDialogFixture.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Types each character as a key press, also those no key of a test keyboard
// has: as a keyboard layout would, each press carries its character.
void type(QWidget* widget, const QString& text)
{
    // The characters go one at a time, and sendEvent returns only after the widget has handled the
    // press. A refused character is therefore dropped alone while those after it still arrive:
    // "Grőß€" typed into a code page list ends as "Grß€".
    for (const QChar c : text) {
        // The key code can stay unknown because a line edit inserts the text that the event
        // carries. Characters such as ő therefore need no key of their own.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
    }
}

// The dialog after its picture phase, on a data source "worte.pdq" of three words.
class WordListCommandsTest : public SettingsDialogFixture {
protected:
    void SetUp() override { open(dir.path()); }

    // programDir must end with a separator, since file names are appended to it directly. Both
    // files have to exist before start(), for the settings lead the program to its word list.
    void open(const QString& programDir)
    {
        TempDir::writeTo(programDir + "worte.pdq", "eins\r\nzwei\r\ndrei\r\n");
        // One setting stands on each line. The fifth, index 4, is the source path, which tests
        // read back as savedSettings().value(4), and a full save gives eight lines again.
        TextFile::save(programDir + "paus42.cfg",
                       {"0", "255", "12", "DejaVu Sans", programDir + "worte.pdq", "0", "0", "1"});
        start(programDir);
        endPicturePhase();
    }

    void clickWord(int row)
    {
        // visualRect counts from the viewport's corner, not the list's, so the click has to go to
        // the viewport as well.
        const QRect rect = control<QListView>(Form3(), "ListBox1")->visualRect(control<QListView>(Form3(), "ListBox1")->model()->index(row, 0));
        QTest::mouseClick(control<QListView>(Form3(), "ListBox1")->viewport(), Qt::LeftButton, {}, rect.center());
    }
    // The file dialogs answer with these, in turn; nothing more means cancel.
    void answerFileDialogs(QStringList answers)
    {
        // The lambda owns its copy of the answers and is mutable so that it can use them up across
        // calls. With one answer given, the first dialog gets the file and the second is
        // cancelled. Calling this method again replaces whatever was left.
        services.fileDialog = [answers](const FileDialog&) mutable -> std::optional<QString> {
            if (answers.isEmpty())
                return std::nullopt;
            return answers.takeFirst();
        };
    }
    QString sourcePath() const { return context().settings.SourcePath; }
    // The same lines with LF alone: what a save would change back to CR LF,
    // so a check that the file is as it was can tell that nothing was saved.
    QByteArray withLfEnds(const QString& name) const
    {
        // The returned bytes serve both outcomes: a file still equal to them was not saved, and
        // one equal to them with CR LF put back was saved with the same values.
        QByteArray bytes = dir.read(name).replace("\r\n", "\n");
        dir.write(name, bytes);
        return bytes;
    }
    // A word list keeps its line ends, but for the fewer of mixed ones: one
    // LF among CR LF shows a save.
    QByteArray withOneLfEnd(const QString& name) const
    {
        // The file must hold at least one CR LF, for its position is used unchecked.
        // "eins\r\nzwei\r\ndrei\r\n" becomes "eins\nzwei\r\ndrei\r\n"; CR LF still outnumbers LF
        // by two to one, so a save would turn the first end back and the bytes would differ.
        QByteArray bytes = dir.read(name);
        bytes.replace(bytes.indexOf("\r\n"), 2, "\n");
        dir.write(name, bytes);
        return bytes;
    }
    // Adds the word to the list in memory only; its file changes when a later command saves.
    void typeWord(const QString& word)
    {
        control<QLineEdit>(Form3(), "Edit1")->setText(word);
        control<QPushButton>(Form3(), "Button7")->click();
    }
};

// Of the four ways tried here, the click with an empty field adds nothing and the other three add
// one word each. Spaces round a word are kept, and a word already in the list is taken again, so
// three words become six.
TEST_F(WordListCommandsTest, AddingAppendsTheEntryUnchangedAndEmptiesIt)
{
    control<QPushButton>(Form3(), "Button7")->click(); // nothing entered: nothing added
    control<QLineEdit>(Form3(), "Edit1")->setText("  zwei ");
    control<QPushButton>(Form3(), "Button7")->click();
    // A widget gets the application's focus only while its window is active, so this has to come
    // before the setFocus calls.
    Form3()->activateWindow();
    control<QLineEdit>(Form3(), "Edit1")->setText("zwei");
    control<QLineEdit>(Form3(), "Edit1")->setFocus();
    QTest::keyClick(control<QLineEdit>(Form3(), "Edit1"), Qt::Key_Return);
    control<QLineEdit>(Form3(), "Edit1")->setText("vier");
    control<QLineEdit>(Form3(), "label2")->setFocus();
    QTest::keyClick(control<QLineEdit>(Form3(), "label2"), Qt::Key_Return); // the source field adds the entry too
    EXPECT_EQ(Form3()->words(), (QStringList{"eins", "zwei", "drei", "  zwei ", "zwei", "vier"}));
    EXPECT_TRUE(control<QLineEdit>(Form3(), "Edit1")->text().isEmpty());
    EXPECT_FALSE(services.terminated); // Enter in the entry field is no OK
}

TEST_F(WordListCommandsTest, ClickAndArrowKeysPreviewTheWord)
{
    clickWord(1);
    EXPECT_EQ(control<QLineEdit>(Form3(), "Edit1")->text(), "zwei");
    EXPECT_EQ(control<MnemonicLabel>(Form3(), "Label1")->text(), "zwei");
    QTest::keyClick(control<QListView>(Form3(), "ListBox1"), Qt::Key_Down);
    EXPECT_EQ(Form3()->selectedIndex(), 2);
    EXPECT_EQ(control<QLineEdit>(Form3(), "Edit1")->text(), "drei");
    EXPECT_EQ(control<MnemonicLabel>(Form3(), "Label1")->text(), "drei");
    // Row 2 is selected already, so clicking it changes no selection. The other text shows that
    // the click itself fills the field, even on the same word.
    control<QLineEdit>(Form3(), "Edit1")->setText("anders");
    clickWord(2); // the selected word again
    EXPECT_EQ(control<QLineEdit>(Form3(), "Edit1")->text(), "drei");
}

// What the user does to the list of "eins", "zwei", "drei" (maybe with a word
// already chosen), and whether that chose a word: the entry field and the
// preview take the selected word exactly when it did, and only once.
struct SelectionCase {
    std::string name;
    int selectedBefore; // -1: none
    // Runs once the list has the focus, and gets the list as an argument because the cases are
    // built before a dialog exists.
    std::function<void(ListBox*)> act;
    int selectedAfter;
    // Kept apart from selectedAfter because the index alone cannot tell: a click on the selected
    // row 1 leaves 1 and is a choice, while Up at row 0 leaves 0 and is none.
    bool chosen;
};
using testsupport::PrintTo;

QPoint rowCentre(ListBox* list, int row) { return list->visualRect(list->model()->index(row, 0)).center(); }

void mouse(ListBox* list, QEvent::Type type, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Qt describes a move as caused by no button, with the held ones listed separately.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    // The held buttons are those after the event, so a release of the only button reports none.
    // Without the left button here, a move would count as hovering and not as dragging.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, list->viewport()->mapToGlobal(at), button, held, modifiers);
    QApplication::sendEvent(list->viewport(), &event);
}

// Pressed on one place, moved through the others with the button held, released on the last.
std::function<void(ListBox*)> drag(std::function<QList<QPoint>(ListBox*)> places)
{
    // The places are worked out when the gesture runs, not when the case is made, because rows
    // have no position before the list is on screen.
    return [places](ListBox* list) {
        const QList<QPoint> at = places(list);
        mouse(list, QEvent::MouseButtonPress, at.first());
        // The last place also gets a move before the release. With a single place mid(1) is empty,
        // and the gesture is a plain click.
        for (const QPoint& p : at.mid(1))
            mouse(list, QEvent::MouseMove, p);
        mouse(list, QEvent::MouseButtonRelease, at.last());
    };
}

std::function<void(ListBox*)> keys(QList<QKeyCombination> pressed)
{
    // The keys are captured by value because the case runs long after the call that made it. Each
    // one is pressed and released before the next.
    return [pressed](ListBox* list) {
        for (const QKeyCombination key : pressed)
            QTest::keyClick(list, key.key(), key.keyboardModifiers());
    };
}

// Joins the dialog fixture to the table of cases, so that each case starts with a fresh dialog and
// the same three words.
class WordListSelectionTest : public WordListCommandsTest, public testing::WithParamInterface<SelectionCase> {};

TEST_P(WordListSelectionTest, EntryFieldAndPreviewFollowTheUsersChoiceOnly)
{
    const SelectionCase& row = GetParam();
    auto* list = control<ListBox>(Form3(), "ListBox1");
    auto* entry = control<QLineEdit>(Form3(), "Edit1");
    auto* preview = control<MnemonicLabel>(Form3(), "Label1");
    Form3()->activateWindow();
    // This click fills the entry field and the preview, so it has to come before both are set up
    // for the comparison below.
    if (row.selectedBefore >= 0)
        clickWord(row.selectedBefore);
    // No word of the list reads like this, so the field shows whether the gesture overwrote it.
    // The preview is not set here; its present text is remembered instead.
    entry->setText("vorher");
    const QString previewBefore = preview->text();
    entry->setFocus();
    // Arriving by keyboard makes the first row current without selecting it. That is why, with
    // nothing selected before, Space ends on row 0 and Down on row 1.
    QTest::keyClick(entry, Qt::Key_Tab); // into the list, as a user gets there
    ASSERT_EQ(QApplication::focusWidget(), list);
    // Created only now, so that the click that prepared the selection is not counted.
    QSignalSpy chosen(list, &ListBox::userSelected);

    row.act(list);

    EXPECT_EQ(Form3()->selectedIndex(), row.selectedAfter);
    EXPECT_EQ(chosen.count(), row.chosen ? 1 : 0);
    // The index is used only where a word was chosen, so the case that ends with -1 never looks up
    // a word.
    const QString expected = row.chosen ? Form3()->words().at(row.selectedAfter) : QStringLiteral("vorher");
    EXPECT_EQ(entry->text(), expected);
    EXPECT_EQ(preview->text(), row.chosen ? expected : previewBefore);
}

// The cases separate the three things that can happen: the selection moves, it stays and still
// counts as chosen, or it stays and does not. A drag from row 0 across row 1 to row 2 must report
// one choice, not one for each row passed, and a press on row 1 released outside the list still
// chooses row 1.
INSTANTIATE_TEST_SUITE_P(
    , WordListSelectionTest,
    testing::Values(
        SelectionCase{"TabIntoAnEmptySelection", -1, [](ListBox*) {}, -1, false},
        SelectionCase{"SpaceSelectsTheFocusedWord", -1, keys({Qt::Key_Space}), 0, true},
        SelectionCase{"ArrowFromNothing", -1, keys({Qt::Key_Down}), 1, true},
        SelectionCase{"ArrowDown", 0, keys({Qt::Key_Down}), 1, true},
        SelectionCase{"ArrowUpAtTheTop", 0, keys({Qt::Key_Up}), 0, false},
        SelectionCase{"End", 0, keys({Qt::Key_End}), 2, true},
        SelectionCase{"Home", 2, keys({Qt::Key_Home}), 0, true},
        SelectionCase{"CtrlSpaceKeepsTheSelection", 1, keys({Qt::ControlModifier | Qt::Key_Space}), 1, false},
        SelectionCase{"ClickOnTheSelectedWord", 1, drag([](ListBox* l) { return QList{rowCentre(l, 1)}; }), 1, true},
        SelectionCase{"CtrlClickOnTheSelectedWordKeepsIt", 1,
                      [](ListBox* l) {
                          // Sent directly because drag() takes no modifiers. A plain Qt view with
                          // single selection deselects the selected row on a Ctrl click; here it
                          // has to stay selected and count as chosen.
                          mouse(l, QEvent::MouseButtonPress, rowCentre(l, 1), Qt::ControlModifier);
                          mouse(l, QEvent::MouseButtonRelease, rowCentre(l, 1), Qt::ControlModifier);
                      },
                      1, true},
        SelectionCase{"PressMoveAcrossRelease", 0,
                      drag([](ListBox* l) { return QList{rowCentre(l, 0), rowCentre(l, 1), rowCentre(l, 2)}; }), 2,
                      true},
        SelectionCase{"PressThenReleaseOffTheList", 2,
                      drag([](ListBox* l) { return QList{rowCentre(l, 1), QPoint(-40, -40)}; }), 1, true},
        SelectionCase{"ClickBelowTheWords", 1,
                      drag([](ListBox* l) { return QList{QPoint(20, l->viewport()->height() - 2)}; }), 1, false},
        SelectionCase{"DoubleClick", -1,
                      [](ListBox* l) {
                          // Qt delivers the second press of a double click as an event of its own
                          // kind, so the sequence is press, release, double click, release. All
                          // four together must report a single choice.
                          mouse(l, QEvent::MouseButtonPress, rowCentre(l, 2));
                          mouse(l, QEvent::MouseButtonRelease, rowCentre(l, 2));
                          mouse(l, QEvent::MouseButtonDblClick, rowCentre(l, 2));
                          mouse(l, QEvent::MouseButtonRelease, rowCentre(l, 2));
                      },
                      2, true}),
    CaseName());

TEST_F(WordListCommandsTest, RemovingSelectsTheWordBeforeAndKeepsThePreview)
{
    // With no row selected the command has to leave the list alone; the count in the next line
    // would drop to two otherwise.
    control<QPushButton>(Form3(), "Button8")->click(); // nothing selected: nothing removed
    EXPECT_EQ(Form3()->words().size(), 3);
    clickWord(2);
    control<QPushButton>(Form3(), "Button8")->click();
    EXPECT_EQ(Form3()->words(), (QStringList{"eins", "zwei"}));
    EXPECT_EQ(Form3()->selectedIndex(), 1);
    EXPECT_TRUE(control<QLineEdit>(Form3(), "Edit1")->text().isEmpty()); // the program's selection is no click
    EXPECT_EQ(control<MnemonicLabel>(Form3(), "Label1")->text(), "drei");
}

// After a removal the row before is selected, but never one below 0: removing row 2 selects 1, and
// removing row 0 selects the new row 0. Only an emptied list goes back to -1.
TEST_F(WordListCommandsTest, RemovingTheFirstSelectsTheNewFirstAndTheOnlyLeavesNothing)
{
    clickWord(0);
    // The Delete key has to do the same as the button, which takes over for the remaining two
    // words.
    QTest::keyClick(control<QListView>(Form3(), "ListBox1"), Qt::Key_Delete);
    EXPECT_EQ(Form3()->words(), (QStringList{"zwei", "drei"}));
    EXPECT_EQ(Form3()->selectedIndex(), 0);
    control<QPushButton>(Form3(), "Button8")->click();
    control<QPushButton>(Form3(), "Button8")->click();
    EXPECT_TRUE(Form3()->words().isEmpty());
    EXPECT_EQ(Form3()->selectedIndex(), -1);
    // On an empty list the command does nothing and reports no error.
    control<QPushButton>(Form3(), "Button8")->click();
    EXPECT_TRUE(services.errors.isEmpty());
}

TEST_F(WordListCommandsTest, EntryFieldTakesOnlyWhatADataSourceHolds)
{
    // Code page 1252 has ß and € but not ő, so only the ő is lost.
    type(control<QLineEdit>(Form3(), "Edit1"), QStringLiteral("Grőß€"));
    EXPECT_EQ(control<QLineEdit>(Form3(), "Edit1")->text(), QStringLiteral("Grß€"));
    control<QLineEdit>(Form3(), "Edit1")->clear();
    // Inserted text is judged as a whole, unlike typed text. The one Ł, which the code page lacks,
    // keeps out all of "Łukasz".
    control<QLineEdit>(Form3(), "Edit1")->insert(QStringLiteral("Łukasz"));
    EXPECT_TRUE(control<QLineEdit>(Form3(), "Edit1")->text().isEmpty());
}

TEST_F(WordListCommandsTest, ChangingReadsTheFileAndSavesBoth)
{
    // LF ends and no end after the last line differ from what the program writes for a file of its
    // own, so the byte check below shows that a read file keeps its form.
    dir.write("andere.pdq", "a\nb");
    answerFileDialogs({dir.file("andere.pdq")});
    control<QPushButton>(Form3(), "Button11")->click();
    ASSERT_EQ(services.fileDialogs.size(), 1);
    const FileDialog& asked = services.fileDialogs.front();
    EXPECT_EQ(asked.kind, FileDialog::Kind::Open);
    EXPECT_EQ(asked.title, QStringLiteral("Pausenbrotvertauscher - Datenquelle wählen"));
    EXPECT_EQ(asked.filterName, "Pausenbrotvertauscher Datenquellen");
    EXPECT_EQ(asked.filterPattern, "*.pdq");
    EXPECT_EQ(asked.defaultExtension, "pdq");
    EXPECT_EQ(asked.fileName, dir.file("worte.pdq")); // starts at the current source
    EXPECT_EQ(sourcePath(), dir.file("andere.pdq"));
    EXPECT_EQ(Form3()->words(), (QStringList{"a", "b"}));
    EXPECT_EQ(control<QLineEdit>(Form3(), "label2")->text(), dir.file("andere.pdq"));
    EXPECT_EQ(control<QLineEdit>(Form3(), "label2")->toolTip(), dir.file("andere.pdq"));
    EXPECT_EQ(dir.read("andere.pdq"), QByteArray("a\nb")); // in its own form
    EXPECT_EQ(savedSettings().value(4), dir.file("andere.pdq"));
    // The only answer is used up, so this dialog is cancelled. It is opened just to see which file
    // it starts at.
    control<QPushButton>(Form3(), "Button11")->click();
    EXPECT_EQ(services.fileDialogs.back().fileName, dir.file("andere.pdq")); // the last file chosen
}

TEST_F(WordListCommandsTest, CancelledChangeStillSavesTheEditedList)
{
    control<QLineEdit>(Form3(), "Edit1")->setText("vier");
    control<QPushButton>(Form3(), "Button7")->click();
    // Taken before the command, so that the CR LF in the last check can only come from its save.
    // The values stay the same, as the source did not change.
    const QByteArray settings = withLfEnds("paus42.cfg");
    control<QPushButton>(Form3(), "Button11")->click();
    EXPECT_EQ(sourcePath(), dir.file("worte.pdq"));
    EXPECT_EQ(dir.read("worte.pdq"), QByteArray("eins\r\nzwei\r\ndrei\r\nvier\r\n"));
    EXPECT_EQ(dir.read("paus42.cfg"), QByteArray(settings).replace("\n", "\r\n"));
}

// A chosen file that cannot be read, or not be saved back unchanged, changes nothing and writes nothing.
TEST_F(WordListCommandsTest, ChangingToAFileItCannotKeepChangesNothing)
{
    // A directory with the name of a list exists but cannot be opened as a file, which gives the
    // first of the two errors.
    QDir(dir.path()).mkdir("ordner.pdq");
    // The length is given because the text holds zero bytes, at the first of which a plain C
    // string would end. The literal is split after \xfe because the letter a would otherwise be
    // read as a further hex digit.
    dir.write("utf16.pdq", QByteArray("\xff\xfe" "a\0\r\0\n\0", 8));
    const QByteArray settingsBefore = withLfEnds("paus42.cfg");
    const QByteArray wordsBefore = withOneLfEnd("worte.pdq");
    const QStringList chosen{dir.file("ordner.pdq"), dir.file("utf16.pdq")};
    for (const QString& file : chosen) {
        // Each pass needs its own answer, as the one before was used up.
        answerFileDialogs({file});
        control<QPushButton>(Form3(), "Button11")->click();
        EXPECT_EQ(sourcePath(), dir.file("worte.pdq")) << file.toStdString();
    }
    EXPECT_EQ(services.errors,
              (QStringList{"Datei " + chosen[0] + " kann nicht geöffnet werden.",
                           "Datei " + chosen[1] +
                               " enthält Nullbytes (etwa als UTF-16- oder Binärdatei) und kann nicht als "
                               "Datenquelle gelesen werden."}));
    EXPECT_EQ(Form3()->words(), (QStringList{"eins", "zwei", "drei"}));
    EXPECT_EQ(control<QLineEdit>(Form3(), "label2")->text(), dir.file("worte.pdq"));
    EXPECT_EQ(dir.read("paus42.cfg"), settingsBefore);
    EXPECT_EQ(dir.read("worte.pdq"), wordsBefore);
    EXPECT_EQ(dir.read("utf16.pdq"), QByteArray("\xff\xfe" "a\0\r\0\n\0", 8));
}

// A list in UTF-8 stays UTF-8 with its own line ends, and takes any word.
TEST_F(WordListCommandsTest, ChangingToUtf8KeepsItsForm)
{
    // There is no byte order mark, so the encoding has to be recognised from the content. The
    // literal is split before the f, which is a hex digit and would extend \x91.
    dir.write("utf8.pdq", "G\xc3\xa4nsebl\xc3\xbcmchen\nGr\xc5\x91" "f\n");
    answerFileDialogs({dir.file("utf8.pdq")});
    control<QPushButton>(Form3(), "Button11")->click();
    EXPECT_EQ(Form3()->words(), (QStringList{QStringLiteral("Gänseblümchen"), QStringLiteral("Grőf")}));
    EXPECT_EQ(dir.read("utf8.pdq"), QByteArray("G\xc3\xa4nsebl\xc3\xbcmchen\nGr\xc5\x91" "f\n"));
    // The same field that refuses ő for a code page list takes these letters now, since the limit
    // follows the current list's file.
    type(control<QLineEdit>(Form3(), "Edit1"), QStringLiteral("Łódź"));
    control<QPushButton>(Form3(), "Button7")->click();
    // The save must write the added word in UTF-8 and end it with LF, like the lines already
    // there.
    control<QPushButton>(Form3(), "Button9")->click();
    EXPECT_TRUE(services.errors.isEmpty()) << services.errors.join(u' ').toStdString();
    EXPECT_EQ(dir.read("utf8.pdq"),
              QByteArray("G\xc3\xa4nsebl\xc3\xbcmchen\nGr\xc5\x91" "f\n\xc5\x81\xc3\xb3\x64\xc5\xba\n"));
}

// The entry field takes what the current list's file can hold.
TEST_F(WordListCommandsTest, ACodePageListTakesNoCharacterItCannotHold)
{
    type(control<QLineEdit>(Form3(), "Edit1"), QStringLiteral("Grőf"));
    EXPECT_EQ(control<QLineEdit>(Form3(), "Edit1")->text(), QStringLiteral("Grf"));
    dir.write("fremd.pdq", "Gr\xc5\x91" "f\n");
    // Marked before the merge, because a refused merge must not save the current list either.
    const QByteArray wordsBefore = withOneLfEnd("worte.pdq");
    // The chosen file is readable as it is. The merge fails because the current list's file is in
    // the code page, which has no ő.
    answerFileDialogs({dir.file("fremd.pdq")});
    control<QPushButton>(Form3(), "Button12")->click();
    EXPECT_EQ(services.errors, QStringList{"Datei " + dir.file("fremd.pdq") +
                                           " enthält das Zeichen „ő“ (U+0151), das die aktuelle Datenquelle nicht "
                                           "speichern kann."});
    EXPECT_EQ(Form3()->words(), (QStringList{"eins", "zwei", "drei"}));
    EXPECT_EQ(dir.read("worte.pdq"), wordsBefore);
}

TEST_F(WordListCommandsTest, ChangedSourceComesBackByteForByte)
{
    // Collects 253 byte values: zero is left out because it makes a file unreadable as a list, CR
    // and LF because they would split the line. Some of the rest have no character in code page
    // 1252 and must still come back as the same byte.
    QByteArray everyByte;
    for (int b = 1; b < 256; ++b) {
        if (b != '\r' && b != '\n')
            everyByte.append(char(b));
    }
    // Six lines: a word with spaces round it, two empty ones, the byte run, 10000 times x, and a
    // word with a leading space. Opening keeps the empty lines and shortens nothing, whereas
    // merging drops empty lines.
    const QByteArray file =
        "  Angsthase  \r\n\r\n\r\n" + everyByte + "\r\n" + QByteArray(10000, 'x') + "\r\n Zauderer\r\n";
    dir.write("alles.pdq", file);
    answerFileDialogs({dir.file("alles.pdq")});
    control<QPushButton>(Form3(), "Button11")->click();
    EXPECT_TRUE(services.errors.isEmpty());
    EXPECT_EQ(Form3()->words().size(), 6);
    EXPECT_EQ(dir.read("alles.pdq"), file);
}

TEST_F(WordListCommandsTest, MergingTheOwnFileDoublesTheListAndSaves)
{
    // Rewritten after the program has loaded its three words, so memory and disk differ. The merge
    // reads the disk, drops the empty line and adds two words, which makes five.
    dir.write("worte.pdq", "eins\r\n\r\nzwei\r\n");
    answerFileDialogs({dir.file("worte.pdq")});
    // The half-typed word must be cleared by the merge and must not get into the list.
    control<QLineEdit>(Form3(), "Edit1")->setText("halb");
    control<QPushButton>(Form3(), "Button12")->click();
    EXPECT_EQ(Form3()->words(), (QStringList{"eins", "zwei", "drei", "eins", "zwei"}));
    EXPECT_TRUE(control<QLineEdit>(Form3(), "Edit1")->text().isEmpty());
    EXPECT_EQ(services.messages, QStringList{QStringLiteral("Daten wurden hinzugefügt.")});
    EXPECT_EQ(dir.read("worte.pdq"), QByteArray("eins\r\nzwei\r\ndrei\r\neins\r\nzwei\r\n"));
    EXPECT_EQ(savedSettings().size(), 8);
}

TEST_F(WordListCommandsTest, MergingEmptyLinesOnlyStillTellsAndSaves)
{
    dir.write("leer.pdq", "\r\n\r\n");
    const QByteArray settings = withLfEnds("paus42.cfg");
    // The returned bytes are not needed: the list's full content is known, and its CR LF ends
    // below prove the save.
    withOneLfEnd("worte.pdq");
    answerFileDialogs({dir.file("leer.pdq")});
    control<QPushButton>(Form3(), "Button12")->click();
    EXPECT_EQ(Form3()->words(), (QStringList{"eins", "zwei", "drei"}));
    EXPECT_EQ(services.messages.size(), 1);
    EXPECT_EQ(dir.read("worte.pdq"), QByteArray("eins\r\nzwei\r\ndrei\r\n"));
    EXPECT_EQ(dir.read("paus42.cfg"), QByteArray(settings).replace("\n", "\r\n"));
    EXPECT_EQ(sourcePath(), dir.file("worte.pdq")); // merging never changes the source
}

TEST_F(WordListCommandsTest, CancelledMergeSavesWithoutMessage)
{
    // Differs from the list in memory, so the three words found afterwards can only come from a
    // save. A cancelled merge therefore overwrites what is on disk.
    dir.write("worte.pdq", "alt\r\n");
    control<QPushButton>(Form3(), "Button12")->click();
    EXPECT_TRUE(services.messages.isEmpty());
    EXPECT_EQ(dir.read("worte.pdq"), QByteArray("eins\r\nzwei\r\ndrei\r\n"));
}

TEST_F(WordListCommandsTest, MergeOfAFileItCannotKeepAddsNothingAndSavesNothing)
{
    // The length keeps the b after the zero byte; without it the file would be a plain "a" and the
    // merge would succeed.
    dir.write("binaer.pdq", QByteArray("a\0b", 3));
    const QByteArray settings = withLfEnds("paus42.cfg");
    const QByteArray words = withOneLfEnd("worte.pdq");
    answerFileDialogs({dir.file("binaer.pdq")});
    control<QPushButton>(Form3(), "Button12")->click();
    EXPECT_EQ(services.errors.size(), 1);
    EXPECT_TRUE(services.messages.isEmpty());
    EXPECT_EQ(Form3()->words().size(), 3);
    EXPECT_EQ(dir.read("paus42.cfg"), settings);
    EXPECT_EQ(dir.read("worte.pdq"), words);
}

// The words typed into the list reach its file before a command replaces the
// list: "Wechseln..." confirmed, to another file or to the same one, and "Neu".
struct ReplacingCase {
    const char* name;
    // Empty also decides which button the tests press.
    QString chosen; // for "Wechseln...", in the program directory; none for "Neu"
    QStringList listAfter;
    QString sourceAfter;
};

class ReplacingTheListTest : public WordListCommandsTest, public testing::WithParamInterface<ReplacingCase> {};

TEST_P(ReplacingTheListTest, WritesTheTypedWordsBackFirst)
{
    const ReplacingCase& replacing = GetParam();
    dir.write("andere.pdq", "a\r\n");
    // These two words exist only in memory until the command runs, so finding them in the file
    // shows that it wrote the list before replacing it.
    typeWord(QStringLiteral("vier"));
    typeWord(QStringLiteral("Zögerer"));
    if (replacing.chosen.isEmpty()) {
        control<QPushButton>(Form3(), "Button14")->click();
    } else {
        answerFileDialogs({dir.file(replacing.chosen)});
        control<QPushButton>(Form3(), "Button11")->click();
    }
    EXPECT_TRUE(services.errors.isEmpty()) << services.errors.join(u' ').toStdString();
    EXPECT_EQ(dir.read("worte.pdq"), QByteArray("eins\r\nzwei\r\ndrei\r\nvier\r\nZ\xf6gerer\r\n"));
    // With the same file chosen again the list comes back with all five words, because the file
    // was written first and read afterwards.
    EXPECT_EQ(Form3()->words(), replacing.listAfter);
    EXPECT_EQ(sourcePath(), dir.file(replacing.sourceAfter));
    EXPECT_EQ(dir.read("andere.pdq"), QByteArray("a\r\n"));
    // "Neu" only makes this name the source; the file itself is not created until a save.
    EXPECT_FALSE(dir.exists("quelle1.pdq"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplacingTheListTest,
    testing::Values(ReplacingCase{"ChangeToAnotherFile", "andere.pdq", {"a"}, "andere.pdq"},
                    ReplacingCase{"ChangeToTheSameFile", "worte.pdq",
                                  {"eins", "zwei", "drei", "vier", QStringLiteral("Zögerer")}, "worte.pdq"},
                    ReplacingCase{"New", {}, {}, "quelle1.pdq"}),
    CaseName{});

// Where the list cannot be written back, the command stops there with the
// error a save gives: the list, the source and the files stay.
TEST_P(ReplacingTheListTest, StopsWhereTheListCannotBeWrittenBack)
{
    const ReplacingCase& replacing = GetParam();
    dir.write("andere.pdq", "a\r\n");
    typeWord(QStringLiteral("vier"));
    // A directory takes the place of the list's file, so writing it back must fail. These steps
    // are asserted because the test would prove nothing if the file could still be written.
    ASSERT_TRUE(QFile::remove(dir.file("worte.pdq")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("worte.pdq"));
    const QByteArray settings = dir.read("paus42.cfg");
    if (replacing.chosen.isEmpty()) {
        control<QPushButton>(Form3(), "Button14")->click();
    } else {
        // Both "Wechseln..." cases choose the other file here, since worte.pdq is now a directory.
        answerFileDialogs({dir.file("andere.pdq")});
        control<QPushButton>(Form3(), "Button11")->click();
    }
    EXPECT_EQ(services.errors, QStringList{"Datei " + dir.file("worte.pdq") + " kann nicht erstellt werden."});
    EXPECT_EQ(Form3()->words(), (QStringList{"eins", "zwei", "drei", "vier"}));
    EXPECT_EQ(sourcePath(), dir.file("worte.pdq"));
    EXPECT_EQ(control<QLineEdit>(Form3(), "label2")->text(), dir.file("worte.pdq"));
    EXPECT_EQ(dir.read("paus42.cfg"), settings);
    EXPECT_EQ(dir.read("andere.pdq"), QByteArray("a\r\n"));
    EXPECT_FALSE(dir.exists("quelle1.pdq"));
}

TEST_F(WordListCommandsTest, NewTwiceOffersTheSameNameAndWritesOnlyOnOk)
{
    // The first free number is taken by looking at the disk: quelle1.pdq exists, so the source
    // becomes quelle2.pdq. As that file is not created yet, the second "Neu" arrives at the same
    // name.
    dir.write("quelle1.pdq", "");
    control<QPushButton>(Form3(), "Button14")->click();
    EXPECT_EQ(sourcePath(), dir.file("quelle2.pdq"));
    EXPECT_EQ(control<QLineEdit>(Form3(), "label2")->text(), dir.file("quelle2.pdq"));
    EXPECT_EQ(control<QLineEdit>(Form3(), "label2")->toolTip(), dir.file("quelle2.pdq"));
    EXPECT_TRUE(Form3()->words().isEmpty());
    control<QPushButton>(Form3(), "Button14")->click();
    EXPECT_EQ(sourcePath(), dir.file("quelle2.pdq"));
    EXPECT_FALSE(dir.exists("quelle2.pdq"));
    control<QPushButton>(Form3(), "Button9")->click();
    // The list is empty, so the written file has no bytes at all. That it was written shows in the
    // settings too, which now name it.
    EXPECT_EQ(dir.read("quelle2.pdq"), QByteArray());
    EXPECT_EQ(savedSettings().value(4), dir.file("quelle2.pdq"));
}

TEST_F(WordListCommandsTest, SavingAsWritesTheListAndSwitchesToIt)
{
    control<QPushButton>(Form3(), "Button15")->click(); // cancelled
    // The two files are the word list and the settings from the fixture, so the cancelled dialog
    // created none.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
    answerFileDialogs({dir.file("kopie.pdq")});
    control<QPushButton>(Form3(), "Button15")->click();
    const FileDialog& asked = services.fileDialogs.back();
    EXPECT_EQ(asked.kind, FileDialog::Kind::Save);
    EXPECT_EQ(asked.title, QStringLiteral("Pausenbrotvertauscher - Datenquelle speichern"));
    // The cancelled dialog before left no name to start from. Only a file really chosen is offered
    // next time, as the last check shows.
    EXPECT_TRUE(asked.fileName.isEmpty());
    EXPECT_EQ(dir.read("kopie.pdq"), QByteArray("eins\r\nzwei\r\ndrei\r\n"));
    EXPECT_EQ(sourcePath(), dir.file("kopie.pdq"));
    EXPECT_EQ(control<QLineEdit>(Form3(), "label2")->text(), dir.file("kopie.pdq"));
    EXPECT_EQ(savedSettings().value(4), dir.file("worte.pdq")); // not written until the next SaveAll
    control<QPushButton>(Form3(), "Button15")->click();
    EXPECT_EQ(services.fileDialogs.back().fileName, dir.file("kopie.pdq"));
}

TEST_F(WordListCommandsTest, SavingAsWhereNoFileCanBeWrittenKeepsTheSource)
{
    // The directory in this path does not exist, so the file cannot be created, and a failed save
    // must not switch the source.
    answerFileDialogs({dir.file("nirgends/kopie.pdq")});
    control<QPushButton>(Form3(), "Button15")->click();
    EXPECT_EQ(services.errors, QStringList{"Datei " + dir.file("nirgends/kopie.pdq") + " kann nicht erstellt werden."});
    EXPECT_EQ(sourcePath(), dir.file("worte.pdq"));
    EXPECT_EQ(control<QLineEdit>(Form3(), "label2")->text(), dir.file("worte.pdq"));
}

// A file the program makes is in code page 1252 with CR LF, whatever the
// list was read from; a word that such a file cannot hold is refused.
TEST(WordListCommandsInOddPlaces, SavingAUtf8ListAsAnotherFileWritesTheProgramsForm)
{
    TempDir dir;
    // Starts with the UTF-8 byte order mark and ends its line with LF, so the copy would differ
    // visibly if it took over the list's form.
    dir.write("utf8.pdq", "\xef\xbb\xbfG\xc3\xa4nse\n");
    TextFile::save(dir.file("paus42.cfg"), {"0", "255", "12", "DejaVu Sans", dir.file("utf8.pdq")});
    ScriptedServices services;
    {
        // Lives only within this block, so the first program has ended before the second one
        // starts in the same directory.
        const TestProgram program(services, dir.path());
        services.fileDialog = [&](const FileDialog&) { return std::optional<QString>(dir.file("kopie.pdq")); };
        control<QPushButton>(Form3(), "Button15")->click();
        EXPECT_EQ(dir.read("kopie.pdq"), QByteArray("G\xe4nse\r\n"));
        type(control<QLineEdit>(Form3(), "Edit1"), QStringLiteral("Grőf"));
        EXPECT_EQ(control<QLineEdit>(Form3(), "Edit1")->text(), QStringLiteral("Grf")) << "now a code page list";
        control<QPushButton>(Form3(), "Button9")->click();
        // The source moved to the copy, so OK saves there and leaves the original file as it was.
        EXPECT_EQ(dir.read("utf8.pdq"), QByteArray("\xef\xbb\xbfG\xc3\xa4nse\n"));
        EXPECT_EQ(dir.read("kopie.pdq"), QByteArray("G\xe4nse\r\n"));
    }
    dir.write("fremd.pdq", "Gr\xc5\x91" "f\n");
    // Written anew because OK has stored the copy as the source, and the second program has to
    // begin with the UTF-8 list.
    TextFile::save(dir.file("paus42.cfg"), {"0", "255", "12", "DejaVu Sans", dir.file("fremd.pdq")});
    const TestProgram again(services, dir.path());
    services.fileDialog = [&](const FileDialog&) { return std::optional<QString>(dir.file("nie.pdq")); };
    control<QPushButton>(Form3(), "Button15")->click();
    EXPECT_EQ(services.errors, QStringList{"Datei " + dir.file("nie.pdq") +
                                           " kann nicht erstellt werden: Das Zeichen „ő“ (U+0151) kann in ihr "
                                           "nicht gespeichert werden."});
    EXPECT_FALSE(dir.exists("nie.pdq"));
    EXPECT_EQ(context().settings.SourcePath, dir.file("fremd.pdq"));
}

// The settings file names any path: in a program directory whose name the
// code page cannot hold it is written in UTF-8 and read back.
TEST(WordListCommandsInOddPlaces, NewInAProgramDirectoryOutsideTheCodePageIsSavedAndReadBack)
{
    TempDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("łódź"));
    // The trailing slash is needed, since the program's file names are appended to this path
    // directly.
    const QString programDir = dir.file(QStringLiteral("łódź/"));
    ScriptedServices services;
    {
        const TestProgram program(services, programDir);
        // The directory holds no settings file, so the program began with its built-in words.
        // "Neu" empties the list, which is why only the one typed word comes back below.
        control<QPushButton>(Form3(), "Button14")->click();
        control<QLineEdit>(Form3(), "Edit1")->setText("Zauderer");
        control<QPushButton>(Form3(), "Button7")->click();
        control<QPushButton>(Form3(), "Button9")->click();
        EXPECT_TRUE(services.errors.isEmpty()) << services.errors.join(u' ').toStdString();
        EXPECT_TRUE(dir.read(QStringLiteral("łódź/paus42.cfg")).contains((programDir + "quelle1.pdq\r\n").toUtf8()));
    }
    const TestProgram again(services, programDir);
    EXPECT_EQ(context().settings.SourcePath, programDir + "quelle1.pdq");
    EXPECT_EQ(Form3()->words(), QStringList{"Zauderer"});
}

} // namespace

// The dialog object exists before its controls do. Without them selectedIndex() has to answer as
// for no selection, and words() must still give the list that was loaded.
TEST(WordListBeforeTheFirstShowing, AsksNoControlThatIsNotBuiltYet)
{
    TempDir dir;
    ScriptedServices services;
    TestProgram program(services, dir.path());
    const TForm3& dialog = *TestProgram::current().Form3; // not built: never shown
    EXPECT_EQ(dialog.selectedIndex(), -1);
    EXPECT_EQ(dialog.words().size(), 668); // the built-in words, loaded by its creation
}
