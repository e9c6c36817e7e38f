#include "dialogs/FontDialog.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

const QStringList kFaces{"DejaVu Sans", "Liberation Serif"};

TEST(FontDialog, GivesBackTheFontItStartedWith)
{
    const FontSpec fonts[] = {
        {"DejaVu Sans", 12, 0, 0, 0xFFFFFF},
        {"Liberation Serif", 500, 0, 0x0F, 0x0000FF},
        {"DejaVu Sans", 5, 0, FontSpec::Italic | FontSpec::StrikeOut, 0x808000},
    };
    for (const FontSpec& font : fonts) {
        FontDialog dialog(nullptr, font, kFaces);
        EXPECT_EQ(dialog.selectedFont(), font) << font.name.toStdString() << ' ' << font.size;
    }
}

TEST(FontDialog, KeepsACustomColourAndDropsUnusedStyleBits)
{
    FontDialog dialog(nullptr, {"DejaVu Sans", 12, 0, 17, 0x123456}, kFaces);
    EXPECT_EQ(dialog.selectedFont().color, 0x123456);
    EXPECT_EQ(dialog.selectedFont().style, 1);
    auto* colors = dialog.findChild<QComboBox*>();
    ASSERT_NE(colors, nullptr);
    EXPECT_EQ(colors->count(), 17);
    EXPECT_EQ(colors->currentText(), "Benutzerdefiniert");
}

TEST(FontDialog, ApplyHandsTheFontOverAndStaysOpen)
{
    FontDialog dialog(nullptr, {"Liberation Serif", 20, 0, 1, 0}, kFaces);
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

} // namespace
