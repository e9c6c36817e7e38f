#include "ui/show/ShowPlace.h"
#include "ui/show/TfrmRozudav.h"
#include "ui/widgets/MnemonicLabel.h"
#include "ui/widgets/ProgramContext.h"
#include "support/ScriptedServices.h"
#include "support/TempDir.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A place of the test's own, as a host hands the show a window: it puts
// nothing up, and drives the window only through what a place may ask of it.
class ScriptedPlace : public ShowPlace {
public:
    explicit ScriptedPlace(Window& handedOver) : window(handedOver) {}

    void open() override { ++opened; }
    QSize room() const override { return {400, 200}; }
    std::optional<QPoint> pointer() const override { return std::nullopt; }
    void started() override { ++starts; }
    void labelMoved(QRect, QRect after) override { label = after; }

    Window& window;
    int opened = 0;
    int starts = 0;
    QRect label;
};

TEST(ShowPlaceTest, ThePlaceBeginsAndPaintsTheWindowAndGivesTheWordsTheirRoom)
{
    TempDir dir;
    dir.write("worte.pdq", "Beipackzettelleser\r\n");
    ScriptedServices services;
    ProgramContext context(services, dir.path());
    context.closeMainWindow = [] {};
    context.settings.SourcePath = dir.file("worte.pdq");
    ScriptedPlace* place = nullptr;
    TfrmRozudav window(context, [&](ShowPlace::Window& handedOver) {
        auto made = std::make_unique<ScriptedPlace>(handedOver);
        place = made.get();
        return made;
    });
    ASSERT_NE(place, nullptr);

    window.start();
    EXPECT_EQ(place->opened, 1);
    EXPECT_FALSE(window.isVisible());

    // The list comes with the beginning, not with the window's creation.
    place->window.begin();
    // A host's place paints the window again and again: only the first paint starts the show.
    place->window.paint();
    place->window.paint();
    EXPECT_EQ(place->starts, 1);

    ASSERT_TRUE(QTest::qWaitFor([&] { return !place->label.isNull(); }, 10000)) << "no word came";
    EXPECT_EQ(window.findChild<MnemonicLabel*>(QStringLiteral("StaticText1"))->text(), QStringLiteral("Beipackzettelleser"));
    EXPECT_TRUE(QRect(QPoint(0, 0), place->room()).contains(place->label)) << place->label.x() << "," << place->label.y();
    EXPECT_TRUE(services.errors.isEmpty()) << qPrintable(services.errors.join(u'\n'));
}

} // namespace
