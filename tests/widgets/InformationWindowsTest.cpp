/*
 * Clicks and types its way through the About window (Form2), the Links window (Form4) and the
 * dialog that opens them (Form3), then checks what reached the outside world. The fixture starts a
 * fresh program in a temporary folder before a test, with services that record opened addresses,
 * opened files, errors and the program's end. One table pairs clickable controls with their
 * addresses and feeds both the parameterized test and the one about shared addresses. The other
 * tests cover showing and hiding, keyboard focus, sizes and the layout of the About text and
 * picture.
 */
#include "ui/dialogs/TForm2.h"
#include "ui/dialogs/TForm3.h"
#include "ui/dialogs/TForm4.h"
#include "ui/dialogs/WebTargets.h"
#include "core/text/TextFile.h"
#include "ui/widgets/Widgets.h"
#include "support/CaseName.h"
#include "support/ScriptedServices.h"
#include "support/TestProgram.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

namespace {

using testsupport::PrintTo;

// Presses and releases the left button at the widget's centre. The table below uses this for
// pictures and links, and click() for push buttons.
void click(QWidget* control)
{
    QTest::mouseClick(control, Qt::LeftButton);
}

// The program is the last member and is reset in TearDown, so its windows are gone before the
// services and the folder it was started with.
class InformationWindowsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The full picture phase keeps Image2 and Image22 on show long enough to be clicked; both
        // are hidden once it ends.
        program.emplace(services, dir.path(), ProgramContext::PicturePhaseMs);
        Form3()->show();
    }
    void TearDown() override { program.reset(); }

    TempDir dir;
    ScriptedServices services;
    std::optional<TestProgram> program;
};

const QString kMaker = QStringLiteral("www.stullenwerk.example");
const QString kSponsor = QStringLiteral("www.pausenbrot-sponsor.example");
const QString kAuthorHost = QStringLiteral("www.till-broesel.example");
const QString kProgramFragment = QStringLiteral("Pausenbrotvertauscher-2.50");

// One clickable control: the action that clicks it and the address it must open, given whole and
// again as host and fragment. An empty fragment means that the address must have none.
struct Target {
    std::string name;
    std::function<void()> click;
    QString url;
    QString host;
    QString fragment;
};

// The lambdas look their control up when they run, not when the table is built: googletest takes
// the rows while registering the tests, before a fixture has made a window. The list itself is
// built once, at the first call.
const std::vector<Target>& targets()
{
    static const std::vector<Target> rows = {
        {"Updates", [] { control<QPushButton>(Form3(), "Button1")->click(); }, WebTargets::Updates, kMaker, {}},
        {"Feedback", [] { control<QPushButton>(Form3(), "Button2")->click(); }, WebTargets::Feedback, kMaker, kProgramFragment},
        {"Bugreport", [] { control<QPushButton>(Form3(), "Button3")->click(); }, WebTargets::BugReport, kMaker, kProgramFragment},
        {"Awards", [] { control<QPushButton>(Form3(), "Button13")->click(); }, WebTargets::Awards, kMaker, {}},
        {"SponsorPicture", [] { click(control<Picture>(Form3(), "Image1")); }, WebTargets::Sponsor, kSponsor, {}},
        {"SponsorBanner", [] { click(control<Picture>(Form3(), "Image2")); }, WebTargets::Sponsor, kSponsor, {}},
        {"SponsorPoster", [] { click(control<Picture>(Form3(), "Image22")); }, WebTargets::Sponsor, kSponsor, {}},
        {"MoreScreenSavers", [] { click(control<Link>(Form4(), "StaticText5")); }, WebTargets::ScreenSavers, kMaker, {}},
        {"ScreenSaverOne", [] { click(control<Link>(Form4(), "StaticText1")); }, WebTargets::Kruemelregen, kMaker, {}},
        {"ScreenSaverTwo", [] { click(control<Link>(Form4(), "StaticText2")); }, WebTargets::Thermoskannenorakel, kMaker, {}},
        {"MorePrograms", [] { click(control<Link>(Form4(), "StaticText7")); }, WebTargets::Programs, kMaker, {}},
        {"ProgramOne", [] { click(control<Link>(Form4(), "StaticText9")); }, WebTargets::Stullenplaner, kMaker, {}},
        {"ProgramTwo", [] { click(control<Link>(Form4(), "StaticText8")); }, WebTargets::Brotdoseninventur, kMaker, {}},
        {"FreeDownloads", [] { click(control<Link>(Form4(), "StaticText3")); }, WebTargets::FreeDownloads, kMaker, {}},
        {"FreeOne", [] { click(control<Link>(Form4(), "StaticText4")); }, WebTargets::Butterbrotpapier, kMaker, {}},
        {"FreeTwo", [] { click(control<Link>(Form4(), "StaticText6")); }, WebTargets::Kakaopause, kSponsor, {}},
        {"MoreLinks", [] { control<QPushButton>(Form4(), "Button2")->click(); }, WebTargets::MoreLinks, kMaker, {}},
        {"Author", [] { click(control<Link>(Form2(), "StaticText5")); }, WebTargets::Author, kAuthorHost, {}},
    };
    return rows;
}

class EachControl : public InformationWindowsTest, public testing::WithParamInterface<Target> {};

TEST_P(EachControl, OpensItsOwnSecureAddress)
{
    GetParam().click();
    // Comparing whole lists proves that one click opened one address, and stopping here on failure
    // protects the front() below.
    ASSERT_EQ(services.openedUrls, QStringList{GetParam().url});
    // Strict mode makes a malformed address invalid, where Qt's default parsing would quietly
    // repair it.
    const QUrl url(services.openedUrls.front(), QUrl::StrictMode);
    ASSERT_TRUE(url.isValid()) << url.errorString().toStdString();
    // The expected address comes from the same constants the program has at hand, so a wrong
    // constant would pass the comparison above. Scheme, host and fragment are therefore checked
    // against values written down in this table.
    EXPECT_EQ(url.scheme(), "https");
    EXPECT_EQ(url.host(), GetParam().host);
    EXPECT_EQ(url.fragment(), GetParam().fragment);
    EXPECT_TRUE(services.openedFiles.isEmpty());
    EXPECT_TRUE(services.errors.isEmpty());
    EXPECT_FALSE(services.terminated);
}

INSTANTIATE_TEST_SUITE_P(InformationWindows, EachControl, testing::ValuesIn(targets()), CaseName());

// Clicks the whole table within one program and groups the control names by the address they
// opened. Two controls wired to the same address by mistake end up in one group.
TEST_F(InformationWindowsTest, OnlyTheThreeSponsorPicturesShareAnAddress)
{
    std::map<QString, std::vector<std::string>> openedBy;
    for (const Target& row : targets()) {
        // Without this, front() would go on returning the first row's address.
        services.openedUrls.clear();
        row.click();
        ASSERT_EQ(services.openedUrls.size(), 1) << row.name;
        openedBy[services.openedUrls.front()].push_back(row.name);
    }
    for (const auto& [address, controls] : openedBy) {
        if (controls.size() > 1) {
            // The names are in table order because the rows were clicked in that order.
            EXPECT_EQ(controls, (std::vector<std::string>{"SponsorPicture", "SponsorBanner", "SponsorPoster"}))
                << address.toStdString();
        }
    }
    // Three pictures with one address leave two addresses fewer than rows: 18 rows give 16. This
    // also catches a sponsor picture that opens something else, which the loop above would pass
    // over as a group of its own.
    EXPECT_EQ(openedBy.size(), targets().size() - 2);
}

// A file autor.url in the program's folder takes precedence over the built-in address. It is
// handed over as a file, by its path, and no address is opened.
TEST_F(InformationWindowsTest, AuthorLinkOpensTheLinkFileWhileThereIsOne)
{
    const QString linkFile = dir.file("autor.url");
    dir.write("autor.url", "[InternetShortcut]\r\nURL=https://www.till-broesel.example/\r\n");
    click(control<Link>(Form2(), "StaticText5"));
    EXPECT_EQ(services.openedFiles, QStringList{linkFile});
    EXPECT_TRUE(services.openedUrls.isEmpty());

    // Looked for at each click, and a folder of that name is no link file.
    QFile::remove(linkFile);
    click(control<Link>(Form2(), "StaticText5"));
    QDir(dir.path()).mkdir("autor.url");
    click(control<Link>(Form2(), "StaticText5"));
    // Still the one entry from the first click: neither the missing file nor the folder added
    // another.
    EXPECT_EQ(services.openedFiles, QStringList{linkFile});
    // One address for the click without the file and one for the click with the folder in its
    // place.
    EXPECT_EQ(services.openedUrls, (QStringList{WebTargets::Author, WebTargets::Author}));
}

TEST_F(InformationWindowsTest, LinksOpenWithSpaceOrEnterWhenFocused)
{
    Form4()->show();
    Form4()->activateWindow();
    // A widget gets the keyboard focus only in the active window, and activation arrives
    // asynchronously, so the test must wait for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form4()));
    control<Link>(Form4(), "StaticText2")->setFocus(Qt::TabFocusReason);
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(control<Link>(Form4(), "StaticText2"), key);
    // An ordinary letter must not open the link.
    QTest::keyClick(control<Link>(Form4(), "StaticText2"), Qt::Key_A);
    // Three copies, one for each of the three opening keys and none for the letter.
    EXPECT_EQ(services.openedUrls, QStringList(3, WebTargets::Thermoskannenorakel));
}

TEST_F(InformationWindowsTest, TabRunsThroughTheLinksThenTheButtons)
{
    Form4()->show();
    Form4()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form4()));
    // The first link stands at the end again, so the last Tab, from Button2, checks that the order
    // wraps round. Twelve entries make eleven steps.
    const std::vector<QWidget*> order = {control<Link>(Form4(), "StaticText5"), control<Link>(Form4(), "StaticText1"), control<Link>(Form4(), "StaticText2"),
                                         control<Link>(Form4(), "StaticText3"), control<Link>(Form4(), "StaticText4"), control<Link>(Form4(), "StaticText6"),
                                         control<Link>(Form4(), "StaticText7"), control<Link>(Form4(), "StaticText8"), control<Link>(Form4(), "StaticText9"),
                                         control<QPushButton>(Form4(), "Button1"),     control<QPushButton>(Form4(), "Button2"),     control<Link>(Form4(), "StaticText5")};
    order.front()->setFocus(Qt::TabFocusReason);
    for (std::size_t i = 1; i < order.size(); ++i) {
        // The key goes to whichever widget has the focus now, so the walk follows the real tab
        // order and not the expected one.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), order[i]) << "step " << i;
    }
    // Passing the focus over a link must not open it.
    EXPECT_TRUE(services.openedUrls.isEmpty());
}

TEST_F(InformationWindowsTest, AboutWhileShownOnlyComesForward)
{
    control<QPushButton>(Form3(), "Button4")->click();
    ASSERT_TRUE(Form2()->isVisible());
    // The first showing centres the window on the whole screen, not on the part left free by
    // panels.
    EXPECT_EQ(Form2()->geometry().center(), Form2()->screen()->geometry().center());
    // A place away from the centre, so that centring the window a second time would show in the
    // position check below.
    Form2()->move(20, 30);
    Form3()->activateWindow();
    // The dialog has to be in front first, or the later wait for the About window would prove
    // nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form3()));

    control<QPushButton>(Form3(), "Button4")->click();
    EXPECT_TRUE(QTest::qWaitForWindowActive(Form2()));
    EXPECT_TRUE(Form2()->isVisible());
    EXPECT_EQ(Form2()->pos(), QPoint(20, 30));
    EXPECT_TRUE(Form3()->isVisible()); // the dialog stays usable beside it
    EXPECT_FALSE(Form2()->isModal());
    EXPECT_FALSE(services.terminated);
}

TEST_F(InformationWindowsTest, AboutOkHidesAndAboutShowsTheSameWindowAgain)
{
    control<QPushButton>(Form3(), "Button4")->click();
    // The key identifies a pixmap's contents; a picture decoded anew would have a different one
    // even with equal pixels.
    const qint64 picture = control<Picture>(Form2(), "Image1")->pixmap().cacheKey();
    ASSERT_FALSE(control<Picture>(Form2(), "Image1")->pixmap().isNull());
    control<QPushButton>(Form2(), "Button1")->click();
    EXPECT_FALSE(Form2()->isVisible());
    EXPECT_FALSE(services.terminated);
    control<QPushButton>(Form3(), "Button4")->click();
    EXPECT_TRUE(Form2()->isVisible());
    EXPECT_EQ(control<Picture>(Form2(), "Image1")->pixmap().cacheKey(), picture); // decoded once, at the first showing
}

// Their controls are built at the first showing; built later, Qt would leave them hidden.
TEST_F(InformationWindowsTest, FirstShowingShowsEveryControl)
{
    const struct {
        const char* button;
        QWidget* window;
    } rows[] = {{"Button4", TestProgram::current().Form2.get()}, {"Button5", TestProgram::current().Form4.get()}};
    for (const auto& row : rows) {
        control<QPushButton>(Form3(), row.button)->click();
        // Direct children only: the inner parts of a compound widget, such as the scroll bars of a
        // text edit, may rightly be hidden.
        const auto controls = row.window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        // Keeps the loop below from passing on a window whose controls were not built.
        EXPECT_GE(controls.size(), 9) << row.button;
        for (const QWidget* each : controls)
            EXPECT_TRUE(each->isVisible()) << row.button << " " << each->objectName().toStdString();
    }
}

// The close box differs from the OK button, which merely hides the window: it ends the whole
// program, and the settings are dropped on the way.
TEST_F(InformationWindowsTest, ClosingTheAboutWindowEndsTheProgramWithoutSaving)
{
    control<QPushButton>(Form3(), "Button4")->click();
    // A pending change, so there is something that could have been saved.
    control<QCheckBox>(Form3(), "CheckBox2")->click();
    Form2()->close();
    EXPECT_TRUE(services.terminated);
    EXPECT_FALSE(dir.exists("paus42.cfg"));
}

// Unlike the About window, this one may be closed by its close box without ending the program.
TEST_F(InformationWindowsTest, LinksCloseBoxAndOkOnlyHideItAndLinksBringsItBack)
{
    const std::function<void()> closers[] = {[] { Form4()->close(); }, [] { control<QPushButton>(Form4(), "Button1")->click(); }};
    for (const auto& hide : closers) {
        control<QPushButton>(Form3(), "Button5")->click();
        ASSERT_TRUE(Form4()->isVisible());
        hide();
        EXPECT_FALSE(Form4()->isVisible());
    }
    control<QPushButton>(Form3(), "Button5")->click();
    Form4()->move(40, 50);
    // Pressed while the window is already open: it must stay where it was moved to.
    control<QPushButton>(Form3(), "Button5")->click();
    EXPECT_TRUE(Form4()->isVisible());
    EXPECT_EQ(Form4()->pos(), QPoint(40, 50));
    Form4()->showMinimized();
    control<QPushButton>(Form3(), "Button5")->click();
    // The button also restores a minimized window.
    EXPECT_FALSE(Form4()->isMinimized());
    EXPECT_FALSE(services.terminated);
    EXPECT_TRUE(services.openedUrls.isEmpty());
}

TEST_F(InformationWindowsTest, WindowsHaveTheirSizesAndTheAboutWindowStaysResizable)
{
    EXPECT_EQ(Form2()->size(), QSize(344, 400));
    // The limits lie on either side of the starting size, so the window can get narrower than 344
    // and taller than 400.
    EXPECT_LT(Form2()->minimumWidth(), 344);
    EXPECT_GT(Form2()->maximumHeight(), 400);
    EXPECT_EQ(Form4()->size(), QSize(272, 385));
    // Equal limits fix the size.
    EXPECT_EQ(Form4()->minimumSize(), Form4()->maximumSize());
    EXPECT_EQ(Form4()->windowTitle(), "Links");
    EXPECT_EQ(Form4()->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(control<Picture>(Form2(), "Image1")->pixmap().size(), QSize(179, 400));
    EXPECT_TRUE(services.errors.isEmpty());
}

TEST_F(InformationWindowsTest, AboutTextHasItsTwentyLinesEachCentredOnOneLine)
{
    control<QPushButton>(Form3(), "Button4")->click();
    const QStringList lines = control<QTextEdit>(Form2(), "Memo1")->toPlainText().split(u'\n');
    ASSERT_EQ(lines.size(), 20);
    const QString author = lines[7];
    EXPECT_FALSE(author.isEmpty());
    EXPECT_EQ(lines, (QStringList{"V e r s i o n", "", "2.50 - 25.09.2000", "", "", "I d e e   &   D e s i g n", "",
                                  author, "", "", "C o d i n g", "", author, lines[13], "", "",
                                  "S t a t u s", "", "Freeware - kostenlos", lines[19]}));
    EXPECT_FALSE(lines[13].isEmpty());
    EXPECT_TRUE(lines[19].startsWith(u'(') && lines[19].endsWith(u')') && lines[19].contains(kSponsor.mid(4)));
    EXPECT_EQ(control<Link>(Form2(), "StaticText5")->text(), author);

    for (QTextBlock block = control<QTextEdit>(Form2(), "Memo1")->document()->begin(); block.isValid(); block = block.next()) {
        EXPECT_EQ(block.blockFormat().alignment(), Qt::AlignHCenter) << block.text().toStdString();
        // More than one layout line would mean that the text had wrapped at the memo's width.
        EXPECT_EQ(block.layout()->lineCount(), 1) << block.text().toStdString();
    }
    // The whole text fits into the visible area, so nothing has to be scrolled.
    EXPECT_LE(control<QTextEdit>(Form2(), "Memo1")->document()->size().height(), control<QTextEdit>(Form2(), "Memo1")->viewport()->height());
}

TEST_F(InformationWindowsTest, AuthorLinkLiesOverTheNameInTheCreditLine)
{
    control<QPushButton>(Form3(), "Button4")->click();
    const QLabel* credit = control<QLabel>(Form2(), "StaticText3");
    const Link* link = control<Link>(Form2(), "StaticText5");
    ASSERT_TRUE(credit->text().endsWith(link->text()));
    const QString prefix = credit->text().chopped(link->text().size());
    const QFontMetrics metrics(credit->font());
    // Works out where a centred text begins. With the label at x 10, 200 wide, and a text of 120,
    // that is 10 + (200 - 120) / 2 = 50; a prefix of 50 then puts the name at 100.
    const int left = credit->x() + (credit->width() - metrics.horizontalAdvance(credit->text())) / 2;
    const int nameLeft = left + metrics.horizontalAdvance(prefix);
    EXPECT_LE(left + metrics.horizontalAdvance(prefix.trimmed()), link->x()); // the prefix stays in sight
    // The link has to cover the name from its first pixel to its last, or the credit's own copy
    // would show beside it.
    EXPECT_GE(nameLeft, link->x());
    EXPECT_LE(nameLeft + metrics.horizontalAdvance(link->text()), link->geometry().right());
    EXPECT_NEAR(link->x() + link->indent(), nameLeft, 1); // the link's name is drawn where the covered one is
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_TRUE(link->font().underline());
}


// The boxes laid over the About picture hide nothing drawn on it: where they
// cover it, every row of the picture is its background's even grey (the
// title's dark strokes would spread a row by far more than the JPEG's noise).
TEST_F(InformationWindowsTest, BoxesOverTheAboutPictureCoverNoneOfItsText)
{
    auto* picture = control<QLabel>(Form2(), "Image1");
    const QImage image = picture->pixmap().toImage().convertToFormat(QImage::Format_Grayscale8);
    ASSERT_FALSE(image.isNull());
    for (const char* name : {"Shape1", "Shape2"}) {
        // Both rectangles are in the window's coordinates, so the intersection is the part of the
        // picture under the box.
        const QRect covered = control(Form2(), name)->geometry().intersected(picture->geometry());
        ASSERT_FALSE(covered.isEmpty()) << name;
        for (int y = covered.top(); y <= covered.bottom(); ++y) {
            const QRect inPicture = covered.translated(-picture->pos());
            const uchar* row = image.constScanLine(y - picture->y());
            // QRect::right() is the last column inside the rectangle, and the range needs the one
            // after it. Columns 10 to 19 give the pointers row + 10 and row + 20.
            const auto [darkest, lightest] = std::minmax_element(row + inPicture.left(), row + inPicture.right() + 1);
            EXPECT_LE(*lightest - *darkest, 16) << name << " row " << y;
        }
    }
}

} // namespace
