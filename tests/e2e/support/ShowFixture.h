#pragma once

#include "Desktop.h"

#include <QImage>
#include <QMap>

#include <gtest/gtest.h>

// The show of one word, started and seen on the screen.

inline bool anyLit(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != Qt::black)
                return true;
        }
    }
    return false;
}

class ShowTest : public testing::Test {
protected:
    void startShow(const QByteArray& color = "255")
    {
        run.write("worte.pdq", "Mmmmmmm\r\n");
        run.write("paus42.cfg", "1\r\n" + color + "\r\n30\r\nDejaVu Sans\r\n" + run.file("worte.pdq").toUtf8()
                                    + "\r\n0\r\n0\r\n1\r\n");
        xdotool({"mousemove", "640", "512"});
        before = run.snapshot();
        run.start({"/s"});
        // The first word comes 400 ms after the first paint, or later on a busy machine.
        ASSERT_TRUE(waitFor([&] { return !run.running() || anyLit(screenshot()); }))
            << "the screen " << (screenshot().isNull() ? "cannot be read" : "stays black") << "; the program "
            << run.endReport();
        ASSERT_TRUE(run.running()) << run.endReport();
    }

    ProgramRun run;
    QMap<QString, QByteArray> before;
};
