/*
 * Checks what a screen reader gets from the program's three forms and its font dialog: roles,
 * names, descriptions, label relations and actions, and which list row counts as current. The
 * fixture writes a settings file and a word list, then builds the program over them; the tests
 * look up forms and controls only after that. They compare the interfaces Qt gives for live
 * widgets with the widgets' own texts or with fixed German strings. Tests about focus first make
 * the window active, then send simulated keys and clicks and read back the selection and the
 * chosen font.
 */
#include "ui/dialogs/FontDialog.h"
#include "ui/dialogs/TForm2.h"
#include "ui/dialogs/TForm3.h"
#include "ui/dialogs/TForm4.h"
#include "ui/dialogs/WebTargets.h"
#include "core/text/TextFile.h"
#include "ui/widgets/ListBox.h"
#include "ui/widgets/MnemonicLabel.h"
#include "ui/widgets/Widgets.h"
#include "support/CaseName.h"
#include "support/ScriptedServices.h"
#include "support/TempDir.h"
#include "support/TestProgram.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace {

using testsupport::PrintTo;

// The face list handed to every font dialog here. Verdana is not in it, so a case can start with a
// face the dialog does not list.
const QStringList kFaces{"DejaVu Sans", "Liberation Serif", "Noto Sans"};

std::string str(const QString& text)
{
    return text.toStdString();
}

// Qt keeps the interface in its own cache, so callers must not delete it. It can be null; nameOf()
// and the chained calls below use it unchecked and so need a widget that has one.
QAccessibleInterface* accessible(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

QString nameOf(QObject* object)
{
    return accessible(object)->text(QAccessible::Name);
}

class AccessibilityTest : public testing::Test {
protected:
    // Settings that name a list of five words.
    void SetUp() override
    {
        dir.write("worte.pdq", "Knopftester\r\nZwiebellook\r\nHosenknopf\r\nSchnuersenkel\r\nKragenweite\r\n");
        TextFile::save(dir.file("paus42.cfg"), {"0", "255", "12", "DejaVu Sans", dir.file("worte.pdq"), "0", "0", "1"});
        // Built last, so that both files are in place before the program is given their folder.
        program.emplace(services, dir.path());
    }
    void TearDown() override { program.reset(); }

    // Returns false if the window does not become active in time, so callers assert on it. Without
    // an active window, setFocus() would not make a widget the application's focus widget, and the
    // focus tests would have nothing to observe.
    static bool activate(QWidget* window)
    {
        window->show();
        window->activateWindow();
        return QTest::qWaitForWindowActive(window);
    }

    // The order of these three matters: members are destroyed in reverse, so the program, which
    // was given the services and the folder, goes before both.
    TempDir dir;
    ScriptedServices services;
    std::optional<TestProgram> program;
};

// The widgets of a window that a screen reader presents as controls of their
// own: not the parts of a list or a combo box, nor the settings dialog's
// scratch list, which is never shown.
std::vector<QWidget*> controlsOf(QWidget* window)
{
    std::vector<QWidget*> controls;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        bool part = widget->objectName() == "ListBox2";
        // Starts at the parent, so a list or combo box is not counted as a part of itself. The
        // walk ends at the window because each widget found is a descendant of it; for a direct
        // child the loop does not run at all.
        for (QWidget* above = widget->parentWidget(); above != window; above = above->parentWidget())
            part = part || qobject_cast<QAbstractScrollArea*>(above) || qobject_cast<QComboBox*>(above);
        if (!part)
            controls.push_back(widget);
    }
    return controls;
}

// Takes the focus or shows something: a button, a field, a list, a text, a picture.
bool tellsSomething(QWidget* control)
{
    // Qt's strong and wheel focus policies include the TabFocus bit, so the first test covers them
    // too. ClickFocus alone lacks that bit and needs its own comparison.
    return (control->focusPolicy() & Qt::TabFocus) || control->focusPolicy() == Qt::ClickFocus
           || qobject_cast<QLabel*>(control) || qobject_cast<QGroupBox*>(control)
           || dynamic_cast<MnemonicLabel*>(control);
}

// The window is held as a function, not a pointer: the cases are made when the suite is set up,
// before a fixture has built the program whose forms they return.
struct WindowCase {
    std::string name;
    std::function<QWidget*(ScriptedServices&)> open;
    QString title;
};

std::vector<WindowCase> windowCases()
{
    return {
        {"Settings", [](ScriptedServices&) -> QWidget* { return Form3(); },
         QStringLiteral("Pausenbrotvertauscher - Einstellungen")},
        {"About", [](ScriptedServices&) -> QWidget* { return Form2(); }, QStringLiteral("Über Pausenbrotvertauscher")},
        {"Links", [](ScriptedServices&) -> QWidget* { return Form4(); }, QStringLiteral("Links")},
        {"FontDialog",
         [](ScriptedServices& services) -> QWidget* {
             // Has no parent, so the caller owns it, unlike the forms of the other cases.
             return new FontDialog(services, nullptr, {"Verdana", 13, 0, FontSpec::Bold, 0xFFFFFF}, kFaces);
         },
         QStringLiteral("Schriftart")},
    };
}

class WindowAccessibilityTest : public AccessibilityTest, public testing::WithParamInterface<WindowCase> {};

// Every control a screen reader meets has a role that says what it is and a
// name; links and clickable pictures have an action that clicks them.
TEST_P(WindowAccessibilityTest, EveryControlHasARoleAndAName)
{
    QWidget* window = GetParam().open(services);
    // The cast gives null for the three forms, so only the font dialog is deleted here, and that
    // happens before the fixture's services go.
    const std::unique_ptr<QWidget> owned(qobject_cast<FontDialog*>(window));

    QAccessibleInterface* windowInterface = accessible(window);
    EXPECT_EQ(windowInterface->role(), QAccessible::Dialog);
    EXPECT_EQ(windowInterface->text(QAccessible::Name), GetParam().title);

    // Counts the controls really examined, so that the test cannot pass because the filters left
    // nothing; at least six are required at the end.
    int checked = 0;
    for (QWidget* control : controlsOf(window)) {
        if (!tellsSomething(control))
            continue;
        ++checked;
        const std::string which = str(control->objectName() + u' ' + control->metaObject()->className());
        QAccessibleInterface* interface = accessible(control);
        ASSERT_NE(interface, nullptr) << which;
        // Client is the role Qt gives a plain widget for which nothing better is set, so it tells
        // a reader as little as no role.
        EXPECT_NE(interface->role(), QAccessible::Client) << which;
        EXPECT_NE(interface->role(), QAccessible::NoRole) << which;
        EXPECT_FALSE(interface->text(QAccessible::Name).trimmed().isEmpty()) << which;
        // Tool tips here can start with an equals sign, as CheckBox1's does, and Qt falls back to
        // the tool tip where no description is set. A leading sign would mean that the raw hint
        // got through.
        EXPECT_FALSE(interface->text(QAccessible::Description).startsWith(u'=')) << which;

        QAccessibleActionInterface* actions = interface->actionInterface();
        if (auto* link = dynamic_cast<Link*>(control)) {
            EXPECT_EQ(interface->role(), QAccessible::Link) << which;
            EXPECT_EQ(interface->text(QAccessible::Name), link->text()) << which;
            EXPECT_TRUE(interface->state().linked) << which;
            ASSERT_NE(actions, nullptr) << which;
            EXPECT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction())) << which;
        }
        if (auto* picture = dynamic_cast<Picture*>(control)) {
            EXPECT_EQ(interface->role(), QAccessible::Graphic) << which;
            ASSERT_NE(actions, nullptr) << which;
            // The press action must be there exactly when a click handler is set: a picture
            // without one still has an action interface, but must not offer a press.
            EXPECT_EQ(actions->actionNames().contains(QAccessibleActionInterface::pressAction()),
                      bool(picture->onClick))
                << which;
        }
        // Qt's own name for a combo box on this desktop is its value; the
        // reader finds the label by the relation.
        if (qobject_cast<QComboBox*>(control)) {
            QStringList labels;
            for (const auto& [label, relation] : interface->relations(QAccessible::Label))
                labels.append(label->text(QAccessible::Name));
            EXPECT_TRUE(labels.contains(QStringLiteral("Farbe:"))) << which << ' ' << str(labels.join(u','));
        }
    }
    EXPECT_GT(checked, 5);
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowAccessibilityTest, testing::ValuesIn(windowCases()), CaseName());

// A link's action does what its click does; so does a picture's.
TEST_F(AccessibilityTest, PressActionOpensWhatAClickOpens)
{
    // The same object name occurs in more than one form, as StaticText5 does, so each row names
    // its form as well.
    const struct {
        QWidget* control;
        QString url;
    } rows[] = {
        {control<Link>(Form4(), "StaticText1"), WebTargets::Kruemelregen},
        {control<Link>(Form4(), "StaticText5"), WebTargets::ScreenSavers},
        {control<Link>(Form2(), "StaticText5"), WebTargets::Author},
        {control<Picture>(Form3(), "Image1"), WebTargets::Sponsor},
    };
    for (const auto& row : rows) {
        // Emptied for each row, so the comparison proves that this one press opened exactly one
        // address and that nothing is left over from the row before.
        services.openedUrls.clear();
        accessible(row.control)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(services.openedUrls, QStringList{row.url}) << str(row.control->objectName());
    }
}

// What ties a control to the text beside it.
TEST_F(AccessibilityTest, DescriptionsAndLabelsReachTheirControls)
{
    EXPECT_EQ(accessible(control<Link>(Form4(), "StaticText1"))->text(QAccessible::Description),
              control<QLabel>(Form4(), "Label2")->text());
    EXPECT_EQ(accessible(control<Link>(Form4(), "StaticText8"))->text(QAccessible::Description),
              control<QLabel>(Form4(), "Label6")->text());
    // The description is the tool tip without its leading "= ", while the tool tip itself keeps
    // it, as the last check on CheckBox1 shows.
    EXPECT_EQ(accessible(control<QCheckBox>(Form3(), "CheckBox1"))->text(QAccessible::Description),
              QStringLiteral("Jedes Synonym in neuer Schrift"));
    EXPECT_EQ(accessible(control<QCheckBox>(Form3(), "CheckBox3"))->text(QAccessible::Description),
              QStringLiteral("Tipps wie dieser erscheinen zu allen Elementen."));
    EXPECT_EQ(nameOf(control<ListBox>(Form3(), "ListBox1")), QStringLiteral("Synonymliste"));
    EXPECT_EQ(nameOf(control<QTextEdit>(Form2(), "Memo1")), QStringLiteral("Pausenbrotvertauscher"));
    // The hint a sighted user sees still starts as it did.
    EXPECT_EQ(control<QCheckBox>(Form3(), "CheckBox1")->toolTip(), QStringLiteral("= Jedes Synonym in neuer Schrift"));

    FontDialog dialog(services, nullptr, {"DejaVu Sans", 12, 0, 0, 0}, kFaces);
    for (QLineEdit* field : dialog.findChildren<QLineEdit*>()) {
        const auto labels = accessible(field)->relations(QAccessible::Label);
        // Must stop the test on failure, since the next line takes the first label. That label has
        // to read as the field's name plus a colon, so the two texts must be changed together.
        ASSERT_EQ(labels.size(), 1) << str(nameOf(field));
        EXPECT_EQ(labels.front().first->text(QAccessible::Name), nameOf(field) + u':');
    }
}

// The drawn labels read as they show: the preview's word, without its mnemonic marks.
TEST_F(AccessibilityTest, PreviewReadsTheWordItShows)
{
    auto* preview = control<MnemonicLabel>(Form3(), "Label1");
    EXPECT_EQ(accessible(preview)->role(), QAccessible::StaticText);
    EXPECT_EQ(accessible(preview)->text(QAccessible::Description), QStringLiteral("Vorschau"));
    // A doubled ampersand reads as one and a single one vanishes, even at the end: "&&&&" is two
    // pairs and gives "&&", while "Ende&" gives "Ende".
    const std::pair<QString, QString> rows[] = {
        {"Pausenbrotvertauscher", "Pausenbrotvertauscher"},
        {"Brot && Butter", "Brot & Butter"},
        {"&Käse", "Käse"},
        {"Ende&", "Ende"},
        {"&&&&", "&&"},
    };
    for (const auto& [shown, read] : rows) {
        preview->setText(shown);
        EXPECT_EQ(nameOf(preview), read) << str(shown);
    }
}

// A screen reader takes a list's current row for the focused control: the
// word list has one only while it has the focus, the selected row, from
// which the arrow keys go on.
TEST_F(AccessibilityTest, WordListHasACurrentRowOnlyWhileFocused)
{
    ASSERT_TRUE(activate(Form3()));
    ASSERT_TRUE(QTest::qWaitFor([] { return control<QPushButton>(Form3(), "Button9")->isVisible(); }, 30000));
    auto* list = control<ListBox>(Form3(), "ListBox1");
    ASSERT_EQ(list->model()->rowCount(), 5);
    // Item views take mouse events on their viewport, and visualRect() is in viewport coordinates,
    // so the click goes there and not to the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
    ASSERT_EQ(list->currentIndex().row(), 1);

    auto* remove = control<QPushButton>(Form3(), "Button8");
    remove->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(list->currentIndex().isValid());
    // Space presses the focused button, which takes one of the five words away. A row must still
    // be selected afterwards, yet none may become current, because the focus is on the button.
    QTest::keyClick(remove, Qt::Key_Space);
    ASSERT_EQ(Form3()->words().size(), 4);
    const int selected = Form3()->selectedIndex();
    ASSERT_GE(selected, 0);
    EXPECT_FALSE(list->currentIndex().isValid());

    list->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(list->currentIndex().row(), selected);
    // Down moves on from the selected row only because focusing the list made that row current. It
    // also needs a row below: with four words left, the selected index may be at most 2.
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(Form3()->selectedIndex(), selected + 1);
}

// The font dialog's lists, too, have a current row only while focused,
// although their chosen rows stay.
TEST_F(AccessibilityTest, FontListsHaveACurrentRowOnlyWhileFocused)
{
    FontDialog dialog(services, nullptr, {"Liberation Serif", 12, 0, FontSpec::Bold, 0}, kFaces);
    ASSERT_TRUE(activate(&dialog));
    const auto lists = dialog.findChildren<QListWidget*>();
    ASSERT_EQ(lists.size(), 3);
    for (QListWidget* list : lists) {
        // Holds for each list in turn because it is checked before the list gets the focus; the
        // list focused in the previous round is another one.
        EXPECT_FALSE(list->currentIndex().isValid()) << str(nameOf(list));
        ASSERT_EQ(list->selectedItems().size(), 1) << str(nameOf(list));
        list->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(list->currentItem(), list->selectedItems().front()) << str(nameOf(list));
    }
    // The loop left the focus in the last list; moving it to the first must clear the last one's
    // current row again.
    lists.front()->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(lists.back()->currentIndex().isValid());
    EXPECT_EQ(dialog.selectedFont(), (FontSpec{"Liberation Serif", 12, 0, FontSpec::Bold, 0}));
}

// Moving the focus is no choice: Tab and Shift+Tab through every control
// of the font dialog and back to OK leave the font as it was, also where the
// face or the size is none of the lists'.
struct TabCase {
    std::string name;
    FontSpec font;
};

class FontDialogTabTest : public AccessibilityTest, public testing::WithParamInterface<TabCase> {};

TEST_P(FontDialogTabTest, TabChangesNoChoice)
{
    const FontSpec font = GetParam().font;
    FontDialog dialog(services, nullptr, font, kFaces);
    ASSERT_TRUE(activate(&dialog));
    QPushButton* ok = nullptr;
    for (auto* button : dialog.findChildren<QPushButton*>())
        if (button->text() == "OK")
            ok = button;
    ASSERT_NE(ok, nullptr);
    // Parts inside lists and the combo box are left out, so a Tab stop on such a part fails the
    // comparison below just as an unreachable control does.
    std::set<QWidget*> focusable;
    for (QWidget* control : controlsOf(&dialog))
        if (control->focusPolicy() & Qt::TabFocus)
            focusable.insert(control);

    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        ok->setFocus(Qt::TabFocusReason);
        std::set<QWidget*> visited;
        // The limit ends the loop if the focus never comes back to OK; the check after it then
        // fails instead of the test hanging.
        for (int step = 0; step < 40; ++step) {
            // The key goes to whichever widget has the focus now, so each step starts where the
            // last one ended. Qt reports Shift+Tab as a key of its own, Backtab.
            QTest::keyClick(QApplication::focusWidget(), key);
            EXPECT_EQ(dialog.selectedFont(), font) << "after " << str(QApplication::focusWidget()->objectName())
                                                   << ' ' << QApplication::focusWidget()->metaObject()->className();
            if (QApplication::focusWidget() == ok)
                break;
            visited.insert(QApplication::focusWidget());
        }
        EXPECT_EQ(QApplication::focusWidget(), ok);
        // The loop breaks before it records OK, so OK is added here to match the set of focusable
        // controls.
        visited.insert(ok);
        EXPECT_EQ(visited, focusable) << (key == Qt::Key_Tab ? "Tab" : "Shift+Tab");
    }
    EXPECT_EQ(dialog.selectedFont(), font);
    EXPECT_TRUE(services.warnings.isEmpty());
}

// Verdana is missing from kFaces, and 500 is the largest size the dialog accepts, so the cases
// also cover fonts that a mere change of focus might replace with a listed row.
INSTANTIATE_TEST_SUITE_P(
    Fonts, FontDialogTabTest,
    testing::Values(TabCase{"Listed", {"Liberation Serif", 12, 0, FontSpec::Italic, 0x0000FF}},
                    TabCase{"UnlistedFaceAndSize", {"Verdana", 13, 0, FontSpec::Bold | FontSpec::Underline, 0xFFFFFF}},
                    TabCase{"UnlistedLargestSize", {"Noto Sans", 500, 0, FontSpec::StrikeOut, 0x808080}}),
    CaseName());

} // namespace
