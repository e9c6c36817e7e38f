/*
 * Builds a fixed-size white window of links in three sections, each a bold heading link with two
 * indented links and their taglines below it. The constructor prepares only the window;
 * buildControls then creates the controls, chains them for the Tab key and connects them, in that
 * order because the last two steps use the pointers set by the first. Object names tie the window
 * and its links to their pages in WebTargets::ControlLinks, so they must match the entries there.
 */
#include "ui/dialogs/TForm4.h"

#include "ui/dialogs/LinkControls.h"
#include "ui/widgets/Accessibility.h"
#include "ui/widgets/Widgets.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>


namespace {

// Sets no size, only a position. The parent owns the new link.
Link* link(QWidget* parent, const char* name, QPoint at, const QString& text, bool bold = false)
{
    auto* control = new Link(parent, text, bold);
    control->setObjectName(QLatin1String(name));
    control->move(at);
    return control;
}

// The line under a link, which describes it.
QLabel* tagline(Link* link, const char* name, QPoint at, const QString& text)
{
    // A screen reader gets the text together with the link. The label itself is a sibling of the
    // link, not its child, so its position counts from the window: "Label2" at y 52 stands 19
    // pixels below "StaticText1" at y 33.
    link->setAccessibleDescription(text);
    auto* control = new QLabel(text, link->parentWidget());
    control->setObjectName(QLatin1String(name));
    control->move(at);
    // No layout manages the label, so it has to be fitted to its text here.
    control->adjustSize();
    return control;
}

} // namespace

TForm4::TForm4(ProgramContext& program) : GuardedForm(program)
{
    presentAsDialog(this);
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Links"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(272, 385);
    layOutAsDesigned();
    // Works on a copy, which takes effect only with setPalette. Black text is set along with the
    // white background so that a dark system theme can't leave light text on white.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    setPalette(white);
    setAutoFillBackground(true);
}

void TForm4::buildControls()
{
    createControls();
    setTabOrder();
    connectHandlers();
}

void TForm4::createControls()
{
    StaticText5 = link(this, "StaticText5", {12, 9}, QStringLiteral("Weitere Screensaver:"), true);
    StaticText1 = link(this, "StaticText1", {28, 33}, QStringLiteral("Krümelregen"));
    Label2 = tagline(StaticText1, "Label2", {28, 52}, QStringLiteral("Brotkrumen rieseln über den Bildschirm"));
    StaticText2 = link(this, "StaticText2", {28, 73}, QStringLiteral("Thermoskannenorakel"));
    Label3 = tagline(StaticText2, "Label3", {28, 92}, QStringLiteral("Weissagungen für die Frühstückspause"));

    StaticText7 = link(this, "StaticText7", {12, 121}, QStringLiteral("Weitere Programme:"), true);
    StaticText9 = link(this, "StaticText9", {28, 145}, QStringLiteral("Stullenplaner"));
    Label7 = tagline(StaticText9, "Label7", {28, 164}, QStringLiteral("Wer bringt morgen das Frühstück mit?"));
    StaticText8 = link(this, "StaticText8", {28, 185}, QStringLiteral("Brotdosen-Inventur"));
    Label6 = tagline(StaticText8, "Label6", {28, 204}, QStringLiteral("Ordnung in der Vorratskammer"));

    StaticText3 = link(this, "StaticText3", {12, 233}, QStringLiteral("Auch kostenlos:"), true);
    StaticText4 = link(this, "StaticText4", {28, 257}, QStringLiteral("Butterbrotpapier"));
    Label4 = tagline(StaticText4, "Label4", {28, 276}, QStringLiteral("Notizzettel, die am Bildschirm haften"));
    StaticText6 = link(this, "StaticText6", {28, 297}, QStringLiteral("Kakaopause"));
    Label5 = tagline(StaticText6, "Label5", {28, 316}, QStringLiteral("Erinnert freundlich an die große Pause"));

    Button2 = controls::button(this, "Button2", {12, 348, 163, 25}, QStringLiteral("Noch ein paar Links..."));
    Button1 = controls::button(this, "Button1", {184, 348, 75, 25}, QStringLiteral("OK"));
}

void TForm4::setTabOrder()
{
    // The Tab key follows this list, not the positions on screen: StaticText6 at y 297 leads on to
    // StaticText7 at y 121.
    QWidget* const order[] = {StaticText5, StaticText1, StaticText2, StaticText3, StaticText4, StaticText6,
                              StaticText7, StaticText8, StaticText9, Button1,     Button2};
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void TForm4::connectHandlers()
{
    connect(Button1, &QPushButton::clicked, this, handler(&TForm4::Button1Click));
    // Button2 and the links get their clicks handled through this call; only Button1 has a handler
    // in this class.
    connectLinkControls(*this);
}

void TForm4::FormCreate() {}

// "OK": closing only hides the window, so it can be opened again.
void TForm4::Button1Click()
{
    close();
}
