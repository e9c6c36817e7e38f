/*
 * Drives the word show from the window's events: paints, ticks and keys go in, and the answers
 * become label changes, timer starts or a close. Showing the window applies the settings and loads
 * the words, the paint that starts the show arms a single-shot timer, and each tick then arms the
 * next or closes the window, which terminates the program. The place supplies the pointer and the
 * room for every tick.
 */
#include "ui/show/TfrmRozudav.h"

#include "core/words/DataSource.h"
#include "ui/widgets/MnemonicLabel.h"
#include "ui/widgets/QtFont.h"

#include <QCloseEvent>
#include <QKeyEvent>

namespace {

// The word's label has the thin border of a static text control: two pixels a side.
constexpr int kWordFrame = 2;

// Measures with the label's own frame width, so the size the show reckons with matches what the
// label needs.
QSize measureWord(const QString& text, const FontSpec& font)
{
    return MnemonicLabel::measure(text, font, kWordFrame);
}

} // namespace

TfrmRozudav::TfrmRozudav(ProgramContext& program, const ShowPlace::Factory& place)
    : GuardedForm(program),
      show_(random_, &measureWord, [this](const QString& face, const QString& text) { return coverage_.canDraw(face, text); }),
      StaticText1(new MnemonicLabel(this, kWordFrame))
{
    setObjectName(QStringLiteral("frmRozudav"));
    setWindowTitle(QStringLiteral("Pausenbrotvertauscher"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFocusPolicy(Qt::StrongFocus);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    setGeometry(258, 194, 688, 453);

    // These words stay in use when the source is not read, or when reading it throws.
    show_.setWords(program.builtInWords);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));

    // Each tick says when the next one comes.
    Timer1.setSingleShot(true);
    connect(&Timer1, &QTimer::timeout, this, handler(&TfrmRozudav::Timer1Timer));

    // The place may call widget() and wordShow() while it is being made, so the show must exist
    // and the window be set up by now.
    place_ = place(*this);
    applyLabel();
}

// place_ is declared last and so destroyed first, before QWidget deletes its children: a place
// that is also a child of the window is not deleted twice.
TfrmRozudav::~TfrmRozudav() = default;

void TfrmRozudav::FormCreate()
{
    random_.seedFromClock();
}

void TfrmRozudav::start()
{
    place_->open();
}

void TfrmRozudav::begin()
{
    guarded([this] { FormShow(); });
}

void TfrmRozudav::paint()
{
    guarded([this] { FormPaint(); });
}

void TfrmRozudav::FormShow()
{
    const SettingsRecord& settings = program().settings;
    show_.setRandomOptions(settings.RandomFont, settings.RandomSize);
    // The font first: when the word list cannot be read, the words that
    // follow are shown in the settings font all the same.
    show_.setLabelFont(program().settings.font());
    applyLabel();
    if (program().showReadsSource)
        show_.setWords(DataSource::loadShowWords(settings.SourcePath));
}

void TfrmRozudav::FormPaint()
{
    // Later paints must not restart the timer, or frequent repaints would keep putting off the
    // tick.
    if (show_.paintStartsShow()) {
        place_->started();
        Timer1.start(WordShow::TickMs);
    }
}

void TfrmRozudav::Timer1Timer()
{
    if (!fontsListed_ && show_.needsFontList()) {
        // Not at creation, nor in the first paint: listing starts fontconfig,
        // and the black screen need not wait for it.
        show_.setFontList(program().fontList());
        fontsListed_ = true;
    }
    const WordShow::TickResult result = show_.tick(place_->pointer(), place_->room());
    if (result.newWord) {
        // Taken before applyLabel() moves the label, since the place is told both the old and the
        // new rectangle.
        const QRect before = StaticText1->geometry();
        applyLabel();
        place_->labelMoved(before, StaticText1->geometry());
    }
    if (result.close)
        close();
    else
        Timer1.start(result.nextTickMs);
}

void TfrmRozudav::applyLabel()
{
    const WordShow::Label& label = show_.label();
    // Hidden until font, text and geometry all belong to the same word; visibility comes last.
    StaticText1->hide();
    StaticText1->setFontSpec(label.font);
    StaticText1->setText(label.text);
    StaticText1->setGeometry(label.geometry);
    StaticText1->setVisible(label.visible);
}

void TfrmRozudav::FormKeyPress(QKeyEvent* event)
{
    if (show_.keyEnds(event->key(), event->text(), event->modifiers() & Qt::AltModifier))
        close();
}

void TfrmRozudav::FormClose()
{
    program().terminate();
}

void TfrmRozudav::showEvent(QShowEvent* event)
{
    GuardedForm::showEvent(event);
    // A spontaneous show comes from the window system, such as a restore, and must not load the
    // words again.
    if (event->spontaneous())
        return;
    begin();
}

void TfrmRozudav::paintEvent(QPaintEvent* event)
{
    GuardedForm::paintEvent(event);
    place_->painted();
    paint();
}

void TfrmRozudav::keyPressEvent(QKeyEvent* event)
{
    guarded([&] { FormKeyPress(event); });
}

void TfrmRozudav::closeEvent(QCloseEvent* event)
{
    // Accepted first, so the window closes even if FormClose() throws.
    event->accept();
    guarded([this] { FormClose(); });
}
