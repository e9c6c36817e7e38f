/*
 * Drives the settings dialog from the settings file it loads to the file that OK writes back. Most
 * tests write an eight-line file, start the program on it, let the opening picture phase end and
 * then operate the controls. The services record errors and the program's end, and they play the
 * font dialog through a function the test supplies. Because the end of the program is just a flag
 * here, a test can reset it and carry on with the same dialog.
 */
#include "ui/dialogs/TForm3.h"
#include "ui/widgets/MnemonicLabel.h"
#include "core/text/TextFile.h"
#include "ui/widgets/Widgets.h"
#include "support/CaseName.h"
#include "support/SettingsDialogFixture.h"

#include <QCheckBox>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

using testsupport::PrintTo;

// The eight lines of the settings file are, in order: font style, colour, size, font name, data
// source, random font, random size and hints.
class SettingsDialogTest : public SettingsDialogFixture {
protected:

    // A settings file naming a data source of two words; an empty source
    // line names that source.
    void writeSettings(const QStringList& settings)
    {
        dir.write("worte.pdq", "eins\r\nzwei\r\n");
        QStringList lines = settings;
        // The folder's path is known only at run time, so the tests leave the line empty and it is
        // filled in here. A shorter list is written as it stands.
        if (lines.size() > 4 && lines[4].isEmpty())
            lines[4] = dir.file("worte.pdq");
        TextFile::save(dir.file("paus42.cfg"), lines);
    }

    // Those settings, then the windows.
    void open(const QStringList& settings = {"0", "255", "12", "DejaVu Sans", "", "0", "0", "1"},
              int picturePhaseMs = 0)
    {
        writeSettings(settings);
        start(dir.path(), picturePhaseMs);
    }

    // Sends the event Qt sends when the mouse rests on a widget. An earlier tooltip is hidden
    // first, and the text must be the control's own, so a tooltip left over from another control
    // does not count.
    bool hintShown(QWidget* control)
    {
        QToolTip::hideText();
        QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), control->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(control, &event);
        return QToolTip::isVisible() && QToolTip::text() == control->toolTip();
    }

};

// The controls hidden during the picture phase and shown after it. They are looked up anew at each
// call, since the dialog belongs to the current test's program.
std::vector<QWidget*> phaseControls()
{
    return {control<QGroupBox>(Form3(), "GroupBox10"), control<QGroupBox>(Form3(), "GroupBox11"), control<QCheckBox>(Form3(), "CheckBox3"), control<QGroupBox>(Form3(), "GroupBox12"),
            control<QGroupBox>(Form3(), "GroupBox13"), control<QPushButton>(Form3(), "Button9"), control<QPushButton>(Form3(), "Button10")};
}

TEST_F(SettingsDialogTest, PicturePhaseShowsOnlyThePicturesFor1300Ms)
{
    // Passes the program's real duration; the helper's default of 0 would make the check of the
    // interval below pointless.
    open({"0", "255", "12", "DejaVu Sans", "", "0", "0", "1"}, ProgramContext::PicturePhaseMs);
    // The phase's length is the timer's, which fires once.
    const QTimer* timer = control<QTimer>(Form3(), "Timer1");
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1300);
    EXPECT_TRUE(timer->isSingleShot());
    for (QWidget* picture : std::initializer_list<QWidget*>{control<Shape>(Form3(), "Shape2"), control<Picture>(Form3(), "Image2"),
                             control<Picture>(Form3(), "Image22")})
        EXPECT_TRUE(picture->isVisible()) << picture->objectName().toStdString();
    for (QWidget* control : phaseControls())
        EXPECT_FALSE(control->isVisible()) << control->objectName().toStdString();
    endPicturePhase();
    EXPECT_FALSE(control<Shape>(Form3(), "Shape2")->isVisible());
    EXPECT_FALSE(control<Picture>(Form3(), "Image2")->isVisible());
    EXPECT_FALSE(control<Picture>(Form3(), "Image22")->isVisible());
    for (QWidget* control : phaseControls())
        EXPECT_TRUE(control->isVisible()) << control->objectName().toStdString();
    EXPECT_FALSE(control<QTimer>(Form3(), "Timer1")->isActive());
}

TEST_F(SettingsDialogTest, PicturePhaseEndsOnTheHiddenDialogToo)
{
    open();
    Form3()->hide();
    endPicturePhase();
    // isVisible() is false for a child of a hidden window. isVisibleTo() asks instead whether it
    // would appear if the dialog were shown.
    for (QWidget* control : phaseControls())
        EXPECT_TRUE(control->isVisibleTo(Form3())) << control->objectName().toStdString();
}

// The controls are built at the first showing, from what happened before it.
TEST_F(SettingsDialogTest, FirstShowingAfterThePhaseShowsItOverAndTheSettingsLoaded)
{
    // The sixth line is 1, so CheckBox1 must come up ticked although its value was loaded before
    // the box existed.
    writeSettings({"0", "255", "12", "DejaVu Sans", "", "1", "0", "1"});
    program.emplace(services, dir.path());
    // Taken straight from the program object, because the dialog must stay unshown until the phase
    // is over.
    TForm3* unshown = TestProgram::current().Form3.get();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !control<QTimer>(unshown, "Timer1")->isActive(); }));
    // No button exists yet, which proves that the controls are built by the show() below.
    ASSERT_EQ(unshown->findChild<QPushButton*>(), nullptr);
    unshown->show();
    for (QWidget* control : phaseControls())
        EXPECT_TRUE(control->isVisible()) << control->objectName().toStdString();
    EXPECT_FALSE(control<Picture>(Form3(), "Image22")->isVisible());
    EXPECT_FALSE(control<Picture>(Form3(), "Image1")->pixmap().isNull());
    EXPECT_TRUE(control<QCheckBox>(Form3(), "CheckBox1")->isChecked());
    EXPECT_TRUE(control<QCheckBox>(Form3(), "CheckBox3")->isChecked());
    EXPECT_EQ(control<QLineEdit>(Form3(), "label2")->text(), dir.file("worte.pdq"));
    EXPECT_EQ(Form3()->words(), (QStringList{"eins", "zwei"}));
    EXPECT_EQ(Form3()->windowTitle(), QStringLiteral("Pausenbrotvertauscher - Einstellungen"));
    EXPECT_EQ(control<QGroupBox>(Form3(), "GroupBox10")->title(), " Daten, Manipulation...  ");
}

// Each box follows its own line of the settings file, and the source field
// and the list show the source the file names.
struct BoxesCase {
    std::string name;
    QString randomFont, randomSize, hints;
};

class ControlsFromTheFile : public SettingsDialogTest, public testing::WithParamInterface<BoxesCase> {};

// No row sets more than one of the three lines to 1, so a box that read its neighbour's line would
// fail.
TEST_P(ControlsFromTheFile, AreFilledFromTheSettings)
{
    const BoxesCase& row = GetParam();
    open({"0", "255", "12", "DejaVu Sans", "", row.randomFont, row.randomSize, row.hints});
    EXPECT_EQ(Form3()->words(), (QStringList{"eins", "zwei"}));
    EXPECT_EQ(control<QCheckBox>(Form3(), "CheckBox1")->isChecked(), row.randomFont == "1");
    EXPECT_EQ(control<QCheckBox>(Form3(), "CheckBox2")->isChecked(), row.randomSize == "1");
    EXPECT_EQ(control<QCheckBox>(Form3(), "CheckBox3")->isChecked(), row.hints == "1");
    EXPECT_EQ(control<QLineEdit>(Form3(), "label2")->text(), dir.file("worte.pdq"));
    // The tooltip repeats the path, which stays readable when it is too long for the field.
    EXPECT_EQ(control<QLineEdit>(Form3(), "label2")->toolTip(), dir.file("worte.pdq"));
    EXPECT_FALSE(control<Picture>(Form3(), "Image1")->pixmap().isNull());
    EXPECT_TRUE(services.errors.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Boxes, ControlsFromTheFile,
                         testing::Values(BoxesCase{"RandomFont", "1", "0", "0"}, BoxesCase{"RandomSize", "0", "1", "0"},
                                         BoxesCase{"Hints", "0", "0", "1"}, BoxesCase{"None", "0", "0", "0"}),
                         CaseName());

TEST_F(SettingsDialogTest, WithHintsOffOnlyPicturesAndSourceFieldShowTooltips)
{
    open({"0", "255", "12", "DejaVu Sans", "", "0", "0", "0"});
    endPicturePhase();
    ASSERT_FALSE(control<QCheckBox>(Form3(), "CheckBox3")->isChecked());
    for (QWidget* control : std::initializer_list<QWidget*>{control<QPushButton>(Form3(), "Button7"), control<QLineEdit>(Form3(), "Edit1"),
                             control<QCheckBox>(Form3(), "CheckBox1"), control<QPushButton>(Form3(), "Button9")})
        EXPECT_FALSE(hintShown(control)) << control->objectName().toStdString();
    // The picture and the source field show their tooltips whatever the hints setting says.
    EXPECT_TRUE(hintShown(control<Picture>(Form3(), "Image1")));
    EXPECT_TRUE(hintShown(control<QLineEdit>(Form3(), "label2")));
    // Ticking the box takes effect at once, without OK.
    control<QCheckBox>(Form3(), "CheckBox3")->click();
    EXPECT_TRUE(control<QCheckBox>(Form3(), "CheckBox3")->isChecked());
    EXPECT_TRUE(hintShown(control<QPushButton>(Form3(), "Button7")));
}

TEST_F(SettingsDialogTest, ApplyThenCancelKeepsTheAppliedFont)
{
    open();
    endPicturePhase();
    const FontSpec applied{"Liberation Serif", 33, 0, FontSpec::Bold | FontSpec::Underline, 0x00FF00};
    // Plays the user: the callback receives the font to start from and a function that does what
    // the Apply button does. Returning no font means Cancel.
    services.fontDialog = [&](const FontSpec& start, const auto& apply) -> std::optional<FontSpec> {
        EXPECT_EQ(start.name, "DejaVu Sans");
        apply(applied);
        return std::nullopt; // cancelled after Apply
    };
    control<QPushButton>(Form3(), "Button6")->click();
    EXPECT_EQ(services.fontDialogs, 1);
    // Applying has already stored the font in the settings, and cancelling does not take it back.
    EXPECT_EQ(context().settings.font(), applied);
    EXPECT_EQ(context().settings.FontName, "Liberation Serif");
    EXPECT_EQ(control<MnemonicLabel>(Form3(), "Label1")->font().family(), "Liberation Serif");
    control<QPushButton>(Form3(), "Button9")->click();
    EXPECT_TRUE(services.terminated);
    // Bold and underline together are 5, and the colour 0x00FF00 is 65280 in decimal.
    EXPECT_EQ(savedSettings().mid(0, 4), (QStringList{"5", "65280", "33", "Liberation Serif"}));
}

// A plain label: its caption's own size, with no border around the text.
TEST_F(SettingsDialogTest, PreviewIsSizedToItsCaptionInTheChosenFont)
{
    open();
    endPicturePhase();
    // A lambda, so that the expected size follows the font the label has at the moment of the
    // call. The top left corner stays at (20, 52) when the font changes.
    const auto captionRect = [] {
        const QFontMetrics metrics(control<MnemonicLabel>(Form3(), "Label1")->font());
        return QRect(20, 52, metrics.horizontalAdvance("Pausenbrotvertauscher"), metrics.height());
    };
    EXPECT_EQ(control<MnemonicLabel>(Form3(), "Label1")->font().family(), "DejaVu Sans");
    EXPECT_EQ(control<MnemonicLabel>(Form3(), "Label1")->geometry(), captionRect());
    services.fontDialog = [](const FontSpec&, const auto&) -> std::optional<FontSpec> {
        return FontSpec{"Liberation Serif", 20, 0, FontSpec::Italic, 0};
    };
    control<QPushButton>(Form3(), "Button6")->click();
    EXPECT_EQ(control<MnemonicLabel>(Form3(), "Label1")->font().family(), "Liberation Serif");
    EXPECT_EQ(control<MnemonicLabel>(Form3(), "Label1")->geometry(), captionRect());
}

TEST_F(SettingsDialogTest, FontDialogDropsTheUnusedStyleBits)
{
    // The style 17 is 16 + 1: one bit beyond the lowest four, and one within them.
    open({"17", "255", "12", "DejaVu Sans", "", "0", "0", "1"});
    endPicturePhase();
    services.fontDialog = [](const FontSpec& start, const auto&) -> std::optional<FontSpec> {
        FontSpec chosen = start;
        // 17 & 0x0F leaves 1, which is what the second save must write.
        chosen.style &= 0x0F;
        return chosen;
    };
    control<QPushButton>(Form3(), "Button9")->click();
    EXPECT_EQ(savedSettings().front(), "17"); // untouched without the dialog
    services.terminated = false;
    control<QPushButton>(Form3(), "Button6")->click();
    control<QPushButton>(Form3(), "Button9")->click();
    EXPECT_EQ(savedSettings().front(), "1");
}

TEST_F(SettingsDialogTest, OkWritesTheCheckBoxStates)
{
    open();
    endPicturePhase();
    control<QCheckBox>(Form3(), "CheckBox2")->click();
    control<QPushButton>(Form3(), "Button9")->click();
    EXPECT_TRUE(services.terminated);
    const QStringList saved = savedSettings();
    ASSERT_EQ(saved.size(), 8);
    // Only the seventh line differs from the file loaded, by the box ticked above.
    EXPECT_EQ(saved, (QStringList{"0", "255", "12", "DejaVu Sans", dir.file("worte.pdq"), "0", "1", "1"}));
    // The words have come through the save unchanged, line ends included.
    EXPECT_EQ(dir.read("worte.pdq"), QByteArray("eins\r\nzwei\r\n"));
}

TEST_F(SettingsDialogTest, OkWithAnUnwritableSourceShowsTheErrorAndStays)
{
    open();
    endPicturePhase();
    QFile::remove(dir.file("worte.pdq"));
    // A folder of the same name stops the file from being created whatever rights the test runs
    // with.
    QDir(dir.path()).mkdir("worte.pdq");
    const QByteArray settingsBefore = dir.read("paus42.cfg");
    control<QPushButton>(Form3(), "Button9")->click();
    EXPECT_EQ(services.errors, QStringList{"Datei " + dir.file("worte.pdq") + " kann nicht erstellt werden."});
    EXPECT_FALSE(services.terminated);
    EXPECT_TRUE(Form3()->isVisible());
    // The failed save of the words must leave the settings file as it was too, so no half of the
    // change is kept.
    EXPECT_EQ(dir.read("paus42.cfg"), settingsBefore);
}

TEST_F(SettingsDialogTest, CancelAndCloseWriteNothing)
{
    open();
    endPicturePhase();
    // A change that must be lost, whether the dialog is left by Cancel or by the close box.
    control<QCheckBox>(Form3(), "CheckBox2")->click();
    const QByteArray before = dir.read("paus42.cfg");
    control<QPushButton>(Form3(), "Button10")->click();
    EXPECT_TRUE(services.terminated);
    services.terminated = false;
    Form3()->close();
    EXPECT_TRUE(services.terminated);
    EXPECT_EQ(dir.read("paus42.cfg"), before);
}

// Enter is tried in three places: in the entry field it does not end the program, on Cancel it
// cancels, and on a check box, which does not use the key, it presses OK.
TEST_F(SettingsDialogTest, EnterPressesTheFocusedButtonOrOkButNotInTheEntryField)
{
    open();
    endPicturePhase();
    Form3()->activateWindow();
    control<QLineEdit>(Form3(), "Edit1")->setFocus();
    QTest::keyClick(control<QLineEdit>(Form3(), "Edit1"), Qt::Key_Return);
    EXPECT_FALSE(services.terminated);
    // Ticked once and left so: Cancel must not save it, and the later OK must.
    control<QCheckBox>(Form3(), "CheckBox2")->click();
    const QByteArray before = dir.read("paus42.cfg");
    control<QPushButton>(Form3(), "Button10")->setFocus();
    QTest::keyClick(control<QPushButton>(Form3(), "Button10"), Qt::Key_Return);
    EXPECT_TRUE(services.terminated); // Cancel: nothing saved
    EXPECT_EQ(dir.read("paus42.cfg"), before);
    services.terminated = false;
    control<QCheckBox>(Form3(), "CheckBox1")->setFocus();
    QTest::keyClick(control<QCheckBox>(Form3(), "CheckBox1"), Qt::Key_Return);
    EXPECT_TRUE(services.terminated); // OK saved
    // value() yields an empty string if the file is too short, so the check fails instead of
    // reading past the end.
    EXPECT_EQ(savedSettings().value(6), "1");
}

struct FirstKeyCase {
    const char* name;
    bool reactivated; // the dialog lost and regained the activation after the phase
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* focused; // the control the key moves the focus to, or none when it presses OK
};

class FirstKeyTest : public SettingsDialogTest, public testing::WithParamInterface<FirstKeyCase> {};

// After the picture phase no control has the focus: Tab starts the tab order
// at OK, Shift+Tab at its end, and Enter presses OK.
TEST_P(FirstKeyTest, StartsFromNoFocusedControl)
{
    const FirstKeyCase& c = GetParam();
    open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form3()));
    endPicturePhase();
    control<QCheckBox>(Form3(), "CheckBox2")->click(); // a change for OK to save
    if (c.reactivated) {
        // Takes the activation away from the dialog. The window lives until the end of this block,
        // by which time the dialog is active again.
        QWidget other;
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        Form3()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form3()));
    }
    const QWidget* focus = QApplication::focusWidget();
    // The message is evaluated only when the check fails, and then focus cannot be null.
    EXPECT_TRUE(focus == nullptr || focus == Form3()) << focus->objectName().toStdString();

    // Sent to the window and not to a widget, so Qt itself decides who receives the key, as it
    // does with a real keyboard.
    QTest::keyClick(Form3()->windowHandle(), c.key, c.modifiers);
    if (c.focused) {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), c.focused);
        EXPECT_FALSE(services.terminated);
    } else {
        EXPECT_TRUE(services.terminated);
        EXPECT_EQ(savedSettings().value(6).toStdString(), "1");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FirstKeyTest,
    testing::Values(FirstKeyCase{"Tab", false, Qt::Key_Tab, Qt::NoModifier, "Button9"},
                    FirstKeyCase{"ShiftTab", false, Qt::Key_Backtab, Qt::ShiftModifier, "Button13"},
                    FirstKeyCase{"Enter", false, Qt::Key_Return, Qt::NoModifier, nullptr},
                    FirstKeyCase{"TabAfterReactivation", true, Qt::Key_Tab, Qt::NoModifier, "Button9"},
                    FirstKeyCase{"ShiftTabAfterReactivation", true, Qt::Key_Backtab, Qt::ShiftModifier, "Button13"},
                    FirstKeyCase{"EnterAfterReactivation", true, Qt::Key_Return, Qt::NoModifier, nullptr}),
    CaseName{});

// Tried on a focused control and on the dialog itself, since the key could be handled in either
// place.
TEST_F(SettingsDialogTest, EscapeDoesNothing)
{
    open();
    endPicturePhase();
    control<QCheckBox>(Form3(), "CheckBox1")->setFocus();
    QTest::keyClick(control<QCheckBox>(Form3(), "CheckBox1"), Qt::Key_Escape);
    QTest::keyClick(Form3(), Qt::Key_Escape);
    EXPECT_FALSE(services.terminated);
    EXPECT_TRUE(Form3()->isVisible());
}

// The program starts without a settings file and fails on its default source. The error is
// reported once, and the dialog keeps its initial state.
TEST_F(SettingsDialogTest, LoadFailureShowsTheBoxAndSkipsTheRestOfCreation)
{
    QDir(dir.path()).mkdir("standard.pdq"); // the default source cannot be written
    // Started directly, because open() would write a settings file naming a usable source.
    program.emplace(services, dir.path());
    EXPECT_EQ(services.errors, QStringList{"Datei " + dir.file("standard.pdq") + " kann nicht erstellt werden."});
    EXPECT_FALSE(control<QCheckBox>(Form3(), "CheckBox3")->isChecked());
    EXPECT_TRUE(Form3()->words().isEmpty());
    // The font remains the design font.
    EXPECT_EQ(context().settings.font(), FontSpec::designFont());
    EXPECT_TRUE(control<QLineEdit>(Form3(), "label2")->text().isEmpty());
}

} // namespace
