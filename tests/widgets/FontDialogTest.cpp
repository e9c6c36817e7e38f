#include "ui/dialogs/FontDialog.h"
#include "support/ScriptedServices.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

const QStringList kFaces{"DejaVu Sans", "Liberation Serif"};

class FontDialogTest : public testing::Test {
protected:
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
    QSignalSpy applied(&dialog, &FontDialog::applied);
    QPushButton* apply = nullptr;
    for (auto* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("Übernehmen"))
            apply = button;
    }
    ASSERT_NE(apply, nullptr);
    apply->click();
    EXPECT_EQ(applied.count(), 1);
    EXPECT_EQ(dialog.result(), 0);
}

TEST_F(FontDialogTest, UnlistedFaceOrSizeIsRefusedWithAWarningOverTheDialog)
{
    FontDialog dialog(services, nullptr, {"DejaVu Sans", 12, 0, 0, 0}, kFaces);
    const auto edits = dialog.findChildren<QLineEdit*>();
    ASSERT_EQ(edits.size(), 2);
    edits[0]->setText("Nirgendwo Sans");
    button(dialog, "OK")->click();
    edits[0]->setText("DejaVu Sans");
    edits[1]->setText("501");
    button(dialog, QStringLiteral("Übernehmen"))->click();
    EXPECT_EQ(services.warnings,
              (QStringList{QStringLiteral("Es gibt keine Schriftart mit diesem Namen. Wählen Sie eine Schriftart aus "
                                          "der Liste."),
                           QStringLiteral("Der Schriftgrad muss zwischen 5 und 500 liegen.")}));
    EXPECT_EQ(dialog.result(), 0);
}

} // namespace
