#pragma once

#include "core/text/TextFile.h"
#include "support/ScriptedServices.h"
#include "support/TempDir.h"
#include "support/TestProgram.h"

#include <QPushButton>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

// The settings dialog of a program on a scratch program directory, with
// scripted services.
class SettingsDialogFixture : public testing::Test {
protected:
    void TearDown() override { program.reset(); }

    // Starts the program on that directory and shows the dialog.
    void start(const QString& programDir, int picturePhaseMs = 0)
    {
        program.emplace(services, programDir, picturePhaseMs);
        Form3()->show();
    }

    // Waits until the picture phase is over and the buttons are there, also
    // on a hidden dialog.
    static void endPicturePhase()
    {
        ASSERT_TRUE(QTest::qWaitFor([] { return control<QPushButton>(Form3(), "Button9")->isVisibleTo(Form3()); },
                                    30000));
    }

    QStringList savedSettings() const { return TextFile::load(dir.file("paus42.cfg")); }

    TempDir dir;
    ScriptedServices services;
    std::optional<TestProgram> program;
};
