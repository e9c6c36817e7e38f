/*
 * Builds the About window in two steps: the constructor sets name, title and size, while
 * buildControls() creates the widgets, loads the picture and then connects the handlers, since the
 * control pointers are null until createControls() has run. Positions are fixed pixels, and
 * creation order decides which widget covers which; the author's link relies on that to lie over
 * the same name in the credit line. The OK button hides the window, whereas closing it goes
 * through closeEvent() and quits.
 */
#include "ui/dialogs/TForm2.h"
#include "ui/widgets/QtFont.h"

#include "ui/dialogs/WebTargets.h"
#include "ui/dialogs/ProgramPictures.h"
#include "platform/NativeWindow.h"
#include "ui/widgets/Accessibility.h"
#include "ui/widgets/Widgets.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>


namespace {

const QString kAuthor = QStringLiteral("Till Brösel");
const QString kCoAuthor = QStringLiteral("Merle Kruste");
// The author link lies over the name, so the name ends the line.
const QString kCreditPrefix = QStringLiteral("Erdacht von ");
const QString kAuthorLinkFile = QStringLiteral("autor.url");

QStringList aboutLines()
{
    return {QStringLiteral("V e r s i o n"),
            QString(),
            QStringLiteral("2.50 - 25.09.2000"),
            QString(),
            QString(),
            QStringLiteral("I d e e   &   D e s i g n"),
            QString(),
            kAuthor,
            QString(),
            QString(),
            QStringLiteral("C o d i n g"),
            QString(),
            kAuthor,
            kCoAuthor,
            QString(),
            QString(),
            QStringLiteral("S t a t u s"),
            QString(),
            QStringLiteral("Freeware - kostenlos"),
            QStringLiteral("(pausenbrot-sponsor.example)")};
}

// A child label lets its parent show through unless it fills its own background, so the palette
// colour alone would have no effect.
void paintWhite(QWidget* control)
{
    QPalette white = control->palette();
    white.setColor(QPalette::Window, Qt::white);
    control->setPalette(white);
    control->setAutoFillBackground(true);
}

} // namespace

TForm2::TForm2(ProgramContext& program) : GuardedForm(program)
{
    presentAsDialog(this);
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Über Pausenbrotvertauscher"));
    resize(344, 400);
    layOutAsDesigned();
}

void TForm2::buildControls()
{
    removeTitleBar(this);
    createControls();
    // programPicture() throws when the resource cannot be opened, so the call runs under
    // guarded().
    guarded([&] { Image1->setPixmap(QPixmap::fromImage(programPicture(105))); });
    QWidget::setTabOrder(Button1, StaticText5);
    Button1->setFocus();

    connect(Button1, &QPushButton::clicked, this, handler(&TForm2::Button1Click));
    StaticText5->onClick = handler(&TForm2::StaticText5Click);
}

void TForm2::createControls()
{
    using controls::place;
    // Later controls lie on top: the frame, the picture, the boxes, then the texts.
    Shape3 = place<Shape>(this, "Shape3", {-28, -4, 208, 405});
    // The frame spans x -28 to 179 and the picture 0 to 178, so one column of the frame stays
    // uncovered beside it.
    Image1 = place<Picture>(this, "Image1", {0, 0, 179, 400});
    Image1->setAccessibleName(QStringLiteral("Ein Pausenbrot: Pausenbrotvertauscher v2.50"));
    Shape1 = place<Shape>(this, "Shape1", {144, 316, 5, 4});
    Shape2 = place<Shape>(this, "Shape2", {128, 332, 209, 25});

    StaticText2 = place<QLabel>(this, "StaticText2", {180, 16, 169, 29});
    StaticText2->setText(QStringLiteral("Pausenbrotvertauscher"));
    StaticText2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont title = QtFont::designQFont(14);
    title.setBold(true);
    StaticText2->setFont(title);
    QPalette frameColour = StaticText2->palette();
    frameColour.setColor(QPalette::WindowText, Qt::black);
    StaticText2->setPalette(frameColour);

    Memo1 = place<QTextEdit>(this, "Memo1", {180, 48, 169, 269});
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    // Takes the focus by click alone, which keeps the text out of the Tab order.
    Memo1->setFocusPolicy(Qt::ClickFocus);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->viewport()->setCursor(Qt::ArrowCursor);
    Memo1->document()->setDocumentMargin(2);
    QPalette face = Memo1->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    Memo1->setPalette(face);
    Memo1->setPlainText(aboutLines().join(u'\n'));
    // The title names the text for a screen reader.
    StaticText2->setBuddy(Memo1);
    // Alignment is stored per paragraph, and each line is one, so the text must be in place before
    // the whole document is selected and centred.
    QTextCursor everything(Memo1->document());
    everything.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    everything.mergeBlockFormat(centred);

    StaticText3 = place<QLabel>(this, "StaticText3", {132, 337, 199, 17});
    StaticText3->setText(kCreditPrefix + kAuthor);
    StaticText3->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    paintWhite(StaticText3);

    StaticText5 = new Link(this, kAuthor);
    StaticText5->setObjectName(QStringLiteral("StaticText5"));
    StaticText5->setGeometry(238, 337, 91, 17);
    StaticText5->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    StaticText5->setAccessibleDescription(StaticText3->text());
    // The white background hides the name printed underneath, which would otherwise show through.
    paintWhite(StaticText5);
    // Its name starts where the covered one does, whichever font stands in.
    const QFontMetrics metrics(StaticText3->font());
    const int creditWidth = metrics.horizontalAdvance(StaticText3->text());
    const int creditLeft = StaticText3->x() + (StaticText3->width() - creditWidth) / 2;
    StaticText5->setIndent(std::max(0, creditLeft + metrics.horizontalAdvance(kCreditPrefix) - StaticText5->x()));

    Button1 = controls::button(this, "Button1", {188, 364, 149, 25}, QStringLiteral("OK"));
}

void TForm2::FormCreate()
{
    raise();
}

// "OK": only hidden, since closing the main window would end the program.
void TForm2::Button1Click()
{
    hide();
}

// The author's name: the author's own link file where there is one.
void TForm2::StaticText5Click()
{
    // The two are joined without a separator, so programDir must end in one. A folder of that name
    // does not count as the file.
    const QString linkFile = program().programDir + kAuthorLinkFile;
    if (QFileInfo(linkFile).isFile())
        services().openFile(linkFile);
    else
        services().openUrl(WebTargets::Author);
}

// hide() sends no close event, so Button1Click() does not end up here.
void TForm2::closeEvent(QCloseEvent* event)
{
    event->accept();
    services().quit();
}
