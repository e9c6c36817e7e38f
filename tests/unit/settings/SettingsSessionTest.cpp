/*
 * Runs the commands of the settings dialog on a SettingsSession without a window, over real files
 * in a scratch directory. A command works on the word list in memory and on the shared
 * SettingsRecord, and returns an Answer that tells the dialog what to do next, such as saving or
 * closing. The tests check these answers, then what reaches the disk and when, and last what a
 * ListWatcher hears around each change of the rows.
 */
#include "core/PlatformError.h"
#include "core/settings/SettingsFile.h"
#include "core/settings/SettingsSession.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using testsupport::PrintTo;

// A session on a scratch program directory whose source, "liste.pdq",
// holds three words, and a second list "andere.pdq".
class SettingsSessionTest : public testing::Test {
protected:
    // The source is set after the session was built and is still the one loaded, because the
    // session works on this record itself. loadWords must come after both the files and the path.
    SettingsSessionTest()
    {
        dir.write(QStringLiteral("liste.pdq"), "eins\r\nzwei\r\ndrei\r\n");
        dir.write(QStringLiteral("andere.pdq"), "vier\r\n\r\nfuenf\r\n");
        record.SourcePath = dir.file(QStringLiteral("liste.pdq"));
        session.loadWords();
    }
    QStringList words() const { return session.words().toStringList(); }

    // Order matters: session is built from the two members above it, so they must be declared
    // first, and they outlive it.
    TempDir dir;
    SettingsRecord record;
    SettingsSession session{dir.path(), record};
};

struct AnswerCase {
    const char* name;
    // Session and directory come as arguments because the cases are built when the tests are
    // registered, before a fixture exists.
    std::function<SettingsSession::Answer(SettingsSession&, const TempDir&)> command;
    bool sourceChanged;
    bool clearEntry;
    // The row to select next, or none. Of three rows, removing row 0 selects the new row 0, and
    // removing row 2 selects row 1, now the last.
    std::optional<qsizetype> select;
    bool message;
    // Asks the dialog to save as a step of its own; the command has not done it yet.
    bool thenSave;
    bool close;
};

// WithParamInterface adds just the parameter: the fixture is already a testing::Test, and
// TestWithParam would bring in a second one.
class SessionAnswerTest : public SettingsSessionTest, public testing::WithParamInterface<AnswerCase> {};

// What the dialog does after each command: the order of its steps is the
// session's, the window only carries them out.
TEST_P(SessionAnswerTest, AnswersWhatTheDialogDoesNext)
{
    const AnswerCase& c = GetParam();
    const SettingsSession::Answer answer = c.command(session, dir);
    EXPECT_EQ(answer.sourceChanged, c.sourceChanged);
    EXPECT_EQ(answer.clearEntry, c.clearEntry);
    EXPECT_EQ(answer.select, c.select);
    EXPECT_EQ(answer.message, c.message ? QStringLiteral("Daten wurden hinzugefügt.") : QString());
    EXPECT_EQ(answer.thenSave, c.thenSave);
    EXPECT_EQ(answer.close, c.close);
}

// What a cancelled file dialog hands to a command.
const std::optional<QString> none;
QString other(const TempDir& dir) { return dir.file(QStringLiteral("andere.pdq")); }

INSTANTIATE_TEST_SUITE_P(
    Cases, SessionAnswerTest,
    testing::Values(
        AnswerCase{"AddNothing", [](auto& s, auto&) { return s.add({}); }, false, false, {}, false, false, false},
        AnswerCase{"AddAWord", [](auto& s, auto&) { return s.add(QStringLiteral("vier")); }, false, true, {}, false, false, false},
        AnswerCase{"RemoveWithoutSelection", [](auto& s, auto&) { return s.remove(-1); }, false, false, {}, false, false, false},
        AnswerCase{"RemoveTheFirst", [](auto& s, auto&) { return s.remove(0); }, false, true, 0, false, false, false},
        AnswerCase{"RemoveTheLast", [](auto& s, auto&) { return s.remove(2); }, false, true, 1, false, false, false},
        // Cancelled file dialogs: "Wechseln..." and "Vereinigen..." save all the same.
        AnswerCase{"SwitchCancelled", [](auto& s, auto&) { return s.switchTo(none); }, false, false, {}, false, true, false},
        AnswerCase{"Switch", [](auto& s, auto& d) { return s.switchTo(other(d)); }, true, false, {}, false, true, false},
        AnswerCase{"MergeCancelled", [](auto& s, auto&) { return s.merge(none); }, false, false, {}, false, true, false},
        AnswerCase{"Merge", [](auto& s, auto& d) { return s.merge(other(d)); }, false, true, {}, true, true, false},
        AnswerCase{"New", [](auto& s, auto&) { return s.newSource(); }, true, false, {}, false, false, false},
        AnswerCase{"SaveAsCancelled", [](auto& s, auto&) { return s.saveAs(none); }, false, false, {}, false, false, false},
        AnswerCase{"SaveAs", [](auto& s, auto& d) { return s.saveAs(d.file(QStringLiteral("neu.pdq"))); }, true, false, {}, false, false, false},
        AnswerCase{"Ok", [](auto& s, auto&) { return s.ok({}); }, false, false, {}, false, false, true},
        AnswerCase{"Cancel", [](auto&, auto&) { return SettingsSession::cancel(); }, false, false, {}, false, false, true}),
    CaseName{});

// The typed word is in memory alone until the switch, which must write it to the old file before
// the list is replaced. An empty line in the chosen file stays as an empty word here, unlike in a
// merge.
TEST_F(SettingsSessionTest, SwitchWritesTheListBackThenTakesTheChosenFile)
{
    session.add(QStringLiteral("vier"));
    session.switchTo(other(dir));
    EXPECT_EQ(dir.read(QStringLiteral("liste.pdq")), "eins\r\nzwei\r\ndrei\r\nvier\r\n");
    EXPECT_EQ(words(), QStringList({"vier", "", "fuenf"}));
    EXPECT_EQ(record.SourcePath, other(dir));
}

// On disk the file still lacks "vier" when the command begins, so replacing the list with what was
// read before the write-back would lose the word.
TEST_F(SettingsSessionTest, SwitchToItsOwnFileKeepsTheWordsTyped)
{
    session.add(QStringLiteral("vier"));
    session.switchTo(record.SourcePath);
    EXPECT_EQ(words(), QStringList({"eins", "zwei", "drei", "vier"}));
}

TEST_F(SettingsSessionTest, MergeAppendsTheWordsButTheEmptyOnes)
{
    session.merge(other(dir));
    EXPECT_EQ(words(), QStringList({"eins", "zwei", "drei", "vier", "fuenf"}));
    // Merge changes the list in memory; its answer has thenSave set, and that save brings the
    // words to the file.
    EXPECT_EQ(dir.read(QStringLiteral("liste.pdq")), "eins\r\nzwei\r\ndrei\r\n") << "written by the save that follows";
}

// The row removed before must be gone from the old file too. The new source gets a path in the
// program directory at once.
TEST_F(SettingsSessionTest, NewWritesTheListBackAndStartsAnEmptyOne)
{
    session.remove(0);
    session.newSource();
    EXPECT_EQ(dir.read(QStringLiteral("liste.pdq")), "zwei\r\ndrei\r\n");
    EXPECT_TRUE(words().isEmpty());
    EXPECT_EQ(record.SourcePath, dir.file(QStringLiteral("quelle1.pdq")));
}

// A step that fails ends the command: nothing it would have changed has.
TEST_F(SettingsSessionTest, AFailedStepChangesNothing)
{
    // An unsaved word shows the order: were the old list written back before the missing file is
    // found out, "vier" would be in liste.pdq at the end.
    session.add(QStringLiteral("vier"));
    const QString missing = dir.file(QStringLiteral("fehlt.pdq"));
    EXPECT_THROW(session.switchTo(missing), PlatformError);
    EXPECT_THROW(session.merge(missing), PlatformError);
    EXPECT_EQ(words(), QStringList({"eins", "zwei", "drei", "vier"}));
    EXPECT_EQ(record.SourcePath, dir.file(QStringLiteral("liste.pdq")));
    EXPECT_EQ(dir.read(QStringLiteral("liste.pdq")), "eins\r\nzwei\r\ndrei\r\n");
}

// Flags come as pairs of a record member and its value, so the dialog can pass its check boxes
// without filling a record.
TEST_F(SettingsSessionTest, SaveWritesTheFlagsTheListAndTheSettings)
{
    session.add(QStringLiteral("vier"));
    session.save({{&SettingsRecord::RandomFont, true}, {&SettingsRecord::RandomSize, false},
                  {&SettingsRecord::ShowHints, true}});
    EXPECT_TRUE(record.RandomFont);
    EXPECT_FALSE(record.RandomSize);
    EXPECT_TRUE(record.ShowHints);
    EXPECT_EQ(dir.read(QStringLiteral("liste.pdq")), "eins\r\nzwei\r\ndrei\r\nvier\r\n");
    // A second record, so that what save set in memory cannot satisfy the checks; the values have
    // to come back from the settings file.
    SettingsRecord reread;
    SettingsFile::LoadSettings(dir.path(), reread, {});
    EXPECT_EQ(reread.RandomFont, true);
    EXPECT_EQ(reread.ShowHints, true);
    EXPECT_EQ(reread.SourcePath, record.SourcePath);
}

// A list control follows the list row by row: told before each change,
// while the list is still as it was, and after.
class Recorder : public SettingsSession::ListWatcher {
public:
    explicit Recorder(const SettingsSession& session) : session_(session) {}
    void beforeAppend(qsizetype first, qsizetype last) override { note("append", first, last); }
    void afterAppend() override { note("appended"); }
    void beforeRemove(qsizetype row) override { note("remove", row, row); }
    void afterRemove() override { note("removed"); }
    void beforeReset() override { note("reset"); }
    void afterReset() override { note("was reset"); }
    QStringList log;

private:
    void note(const char* what, qsizetype first = -1, qsizetype last = -1)
    {
        // The size is read from the session at the moment of the call, so a line logged before a
        // change holds the old count and one after it the new.
        QString line = QStringLiteral("%1 of %2").arg(QLatin1String(what)).arg(session_.words().size());
        // Only the calls before an append or a removal name rows; the default of -1 leaves the
        // range out.
        if (first >= 0)
            line += QStringLiteral(" [%1..%2]").arg(first).arg(last);
        log.append(line);
    }
    const SettingsSession& session_;
};

// Rows are numbered as they will be for an append and as they still are for a removal: with three
// words, "vier" becomes row 3, hence "append of 3 [3..3]". The merge announces its two words in
// one call, [3..4], with the empty one already left out.
TEST_F(SettingsSessionTest, AListControlIsToldEachChangeBeforeAndAfter)
{
    Recorder recorder(session);
    session.setListWatcher(&recorder);
    session.add(QStringLiteral("vier"));
    session.remove(1);
    session.merge(other(dir));
    // Adds no line to the log: the path changes but the rows do not, so a list control has nothing
    // to redo.
    session.saveAs(dir.file(QStringLiteral("neu.pdq"))); // the same rows
    session.newSource();
    EXPECT_EQ(recorder.log, QStringList({"append of 3 [3..3]", "appended of 4", "remove of 4 [1..1]", "removed of 3",
                                         "append of 3 [3..4]", "appended of 5", "reset of 5", "was reset of 0"}));
}

} // namespace
