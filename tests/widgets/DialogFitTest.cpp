// Every caption of the four windows fits its control, whatever face stands
// in for the design font: a second run of this test has DejaVu Sans as the
// only sans-serif face (FONTCONFIG_FILE naming that one folder), as on a
// minimal system.
#include "support/ScriptedServices.h"
#include "support/TempDir.h"
#include "support/TestProgram.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QStyle>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace {

// A button's frame on each side, which its text may not touch.
constexpr int kButtonFrame = 2;

// The captions that do not fit, each with its control's name and the room it lacks.
std::string clippedIn(QWidget* window)
{
    std::string clipped;
    const auto lacks = [&](QWidget* control, const QString& text, int needed, int room) {
        if (needed > room)
            clipped += control->objectName().toStdString() + " \"" + text.toStdString() + "\" " + std::to_string(needed)
                       + " > " + std::to_string(room) + "; ";
    };
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->text().isEmpty() || label->wordWrap() || label->textFormat() == Qt::RichText)
            continue;
        const QString text = QString(label->text()).remove(u'&');
        lacks(label, text, label->fontMetrics().horizontalAdvance(text), label->contentsRect().width());
    }
    // A button's text between its frame's edges; a check box's beside its box.
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        const QString text = QString(button->text()).remove(u'&');
        if (text.isEmpty())
            continue;
        const QStyle* style = button->style();
        const int textWidth = button->fontMetrics().horizontalAdvance(text);
        if (qobject_cast<QCheckBox*>(button))
            lacks(button, text,
                  style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button)
                      + style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, button) + textWidth,
                  button->width());
        else
            lacks(button, text, textWidth + 2 * kButtonFrame, button->width());
    }
    for (QGroupBox* group : window->findChildren<QGroupBox*>()) {
        if (!group->title().isEmpty())
            lacks(group, group->title(), group->fontMetrics().horizontalAdvance(group->title()) + 8, group->width());
    }
    return clipped;
}

TEST(DialogFitTest, EveryCaptionFitsItsControl)
{
    TempDir dir;
    ScriptedServices services;
    TestProgram program(services, dir.path());
    for (QWidget* window : {static_cast<QWidget*>(Form2()), static_cast<QWidget*>(Form3()), static_cast<QWidget*>(Form4())}) {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    for (QWidget* window : {static_cast<QWidget*>(Form2()), static_cast<QWidget*>(Form3()), static_cast<QWidget*>(Form4())}) {
        SCOPED_TRACE(window->objectName().toStdString() + " in " + QFontInfo(window->font()).family().toStdString() + " "
                     + std::to_string(window->font().pixelSize()) + " px");
        EXPECT_EQ(clippedIn(window), "");
    }
}

} // namespace
