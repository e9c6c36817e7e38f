/*
 * Drives the font dialog through its child widgets and checks the font it gives back, the signal
 * it sends and the warnings it raises. Each test builds a dialog from a starting font and a fixed
 * face list, then finds fields, lists and buttons by type, position or caption. The positions
 * matter: the first edit field and list are for the face, the second list is for the style, and
 * the second field and third list are for the size. Warnings land in the scripted services, where
 * a test can read them.
 */
#include "ui/dialogs/FontDialog.h"
#include "support/ScriptedServices.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The order counts: a click on row 1 of the face list is expected to choose Liberation Serif.
const QStringList kFaces{"DejaVu Sans", "Liberation Serif"};

class FontDialogTest : public testing::Test {
protected:
    // Gives null when no caption matches exactly; callers click the result unchecked, so a changed
    // caption must be changed here too.
    QPushButton* button(const FontDialog& dialog, const QString& text)
    {
        for (auto* candidate : dialog.findChildren<QPushButton*>()) {
            if (candidate->text() == text)
                return candidate;
        }
        return nullptr;
    }
    ScriptedServices services;
};

TEST_F(FontDialogTest, GivesBackTheFontItStartedWith)
{
    // Sizes 5 and 500 are the two ends of the accepted range, and 0x0F sets all four low style
    // bits at once.
    const FontSpec fonts[] = {
        {"DejaVu Sans", 12, 0, 0, 0xFFFFFF},
        {"Liberation Serif", 500, 0, 0x0F, 0x0000FF},
        {"DejaVu Sans", 5, 0, FontSpec::Italic | FontSpec::StrikeOut, 0x808000},
    };
    for (const FontSpec& font : fonts) {
        FontDialog dialog(services, nullptr, font, kFaces);
        EXPECT_EQ(dialog.selectedFont(), font) << font.name.toStdString() << ' ' << font.size;
    }
}

TEST_F(FontDialogTest, KeepsACustomColourAndDropsUnusedStyleBits)
{
    // Style 17 is 16 + 1: the bit worth 16 is dropped and 1 stays.
    FontDialog dialog(services, nullptr, {"DejaVu Sans", 12, 0, 17, 0x123456}, kFaces);
    EXPECT_EQ(dialog.selectedFont().color, 0x123456);
    EXPECT_EQ(dialog.selectedFont().style, 1);
    auto* colors = dialog.findChild<QComboBox*>();
    ASSERT_NE(colors, nullptr);
    EXPECT_EQ(colors->count(), 17);
    EXPECT_EQ(colors->currentText(), "Benutzerdefiniert");
}

TEST_F(FontDialogTest, ApplyHandsTheFontOverAndStaysOpen)
{
    FontDialog dialog(services, nullptr, {"Liberation Serif", 20, 0, 1, 0}, kFaces);
    // Set up before the click, since a spy records only what is emitted after it is connected.
    QSignalSpy applied(&dialog, &FontDialog::applied);
    QPushButton* apply = nullptr;
    for (auto* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("Übernehmen"))
            apply = button;
    }
    ASSERT_NE(apply, nullptr);
    apply->click();
    EXPECT_EQ(applied.count(), 1);
    // A dialog's result starts at 0 and accept() would make it 1, so this shows that applying did
    // not accept the dialog.
    EXPECT_EQ(dialog.result(), 0);
}

TEST_F(FontDialogTest, UnlistedFaceOrSizeIsRefusedWithAWarningOverTheDialog)
{
    FontDialog dialog(services, nullptr, {"DejaVu Sans", 12, 0, 0, 0}, kFaces);
    const auto edits = dialog.findChildren<QLineEdit*>();
    ASSERT_EQ(edits.size(), 2);
    edits[0]->setText("Nirgendwo Sans");
    button(dialog, "OK")->click();
    // The good face is put back so that the second click can fail on the size alone; 501 is one
    // above the limit.
    edits[0]->setText("DejaVu Sans");
    edits[1]->setText("501");
    button(dialog, QStringLiteral("Übernehmen"))->click();
    EXPECT_EQ(services.warnings,
              (QStringList{QStringLiteral("Es gibt keine Schriftart mit diesem Namen. Wählen Sie eine Schriftart aus "
                                          "der Liste."),
                           QStringLiteral("Der Schriftgrad muss zwischen 5 und 500 liegen.")}));
    EXPECT_EQ(dialog.result(), 0);
}

// The chosen face and size are in sight when the dialog opens, however far
// down their lists they are.
TEST_F(FontDialogTest, OpensWithTheChosenRowsInSight)
{
    QStringList faces;
    // Makes "Schrift 00" to "Schrift 79". The padding to two digits keeps the names in the same
    // order whether sorted or not, so "Schrift 71" is far down either way.
    for (int i = 0; i < 80; ++i)
        faces.append(QStringLiteral("Schrift %1").arg(i, 2, 10, QLatin1Char('0')));
    FontDialog dialog(services, nullptr, {"Schrift 71", 72, 0, 0, 0}, faces);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const auto lists = dialog.findChildren<QListWidget*>();
    ASSERT_EQ(lists.size(), 3);
    // The face and size lists; the style list between them is left out.
    for (QListWidget* list : {lists[0], lists[2]}) {
        ASSERT_EQ(list->selectedItems().size(), 1);
        EXPECT_TRUE(list->viewport()->rect().contains(list->visualItemRect(list->selectedItems().front())))
            << list->selectedItems().front()->text().toStdString();
    }
}

// The lists choose what they show: a click, or an arrow key in the focused
// list, sets the field above them, a click never unchooses, and a typed size
// chooses its row where the list has it, and none where not.
TEST_F(FontDialogTest, ListsChooseByClickAndKeysAndFollowTheFields)
{
    FontDialog dialog(services, nullptr, {"DejaVu Sans", 12, 0, 0, 0}, kFaces);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    const auto lists = dialog.findChildren<QListWidget*>();
    ASSERT_EQ(lists.size(), 3);
    QListWidget* faces = lists[0];
    QListWidget* styles = lists[1];
    QListWidget* sizes = lists[2];
    const auto click = [](QListWidget* list, int row, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualItemRect(list->item(row)).center());
    };

    click(faces, 1);
    EXPECT_EQ(dialog.selectedFont().name, "Liberation Serif");
    // Focusing the list makes its selected row current, so Down goes from the starting style to
    // the next row, Italic.
    styles->setFocus(Qt::TabFocusReason);
    QTest::keyClick(styles, Qt::Key_Down);
    EXPECT_EQ(dialog.selectedFont().style, FontSpec::Italic);
    // In Qt, a Ctrl+click on the selected row normally clears a single selection; here Italic must
    // survive it.
    click(styles, 1, Qt::ControlModifier);
    EXPECT_EQ(dialog.selectedFont().style, FontSpec::Italic);
    sizes->setFocus(Qt::TabFocusReason);
    QTest::keyClick(sizes, Qt::Key_Up);
    EXPECT_EQ(dialog.selectedFont().size, 11);

    QLineEdit* size = dialog.findChildren<QLineEdit*>()[1];
    size->setFocus(Qt::TabFocusReason);
    // Selected first so that the typed digits replace the old size and are not added to it.
    size->selectAll();
    QTest::keyClicks(size, "36");
    ASSERT_EQ(sizes->selectedItems().size(), 1);
    EXPECT_EQ(sizes->selectedItems().front()->text(), "36");
    size->selectAll();
    QTest::keyClicks(size, "37");
    EXPECT_TRUE(sizes->selectedItems().isEmpty());
    // With no row selected the size still comes back as 37, so it is taken from the field, and the
    // face and style chosen earlier are untouched.
    EXPECT_EQ(dialog.selectedFont(), (FontSpec{"Liberation Serif", 37, 0, FontSpec::Italic, 0}));
}

} // namespace
