#include "ui/show/TfrmRozudav.h"

#include "platform/HostWindow.h"
#include "platform/NativeWindow.h"
#include "core/startup/PlatformChoice.h"
#include "core/words/BuiltInWords.h"
#include "core/words/DataSource.h"
#include "ui/show/ScreenCovers.h"
#include "ui/widgets/MnemonicLabel.h"
#include "ui/widgets/QtFont.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

namespace {

// The word's label has the thin border of a static text control: two pixels a side.
constexpr int kWordFrame = 2;

QSize measureWord(const QString& text, const FontSpec& font)
{
    return MnemonicLabel::measure(text, font, kWordFrame);
}

} // namespace

TfrmRozudav::TfrmRozudav(ProgramContext& program)
    : GuardedForm(program),
      show_(random_, &measureWord, [this](const QString& face, const QString& text) { return coverage_.canDraw(face, text); }),
      StaticText1(new MnemonicLabel(this, kWordFrame)),
      covers_(new ScreenCovers(this, [this](QPoint position, WordShow::Report report) { pointerAt(position, report); }))
{
    setObjectName(QStringLiteral("frmRozudav"));
    setWindowTitle(QStringLiteral("Pausenbrotvertauscher"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    setGeometry(258, 194, 688, 453);

    program.builtInWords = builtInWords();
    show_.setWords(program.builtInWords);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setFontSpec(show_.label().font);
    StaticText1->move(show_.label().geometry.topLeft());

    Timer1.setInterval(WordShow::TickMs);
    connect(&Timer1, &QTimer::timeout, this, handler(&TfrmRozudav::Timer1Timer));

    // Window manager rules and tools such as xdotool find the show by this
    // class, in either mode. In a host's window it draws into that window.
    if (!program.inHostWindow)
        setWindowClass(this, "TfrmRozudav");

    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, [this] {
        if (isVisible())
            coverScreens();
    });
}

TfrmRozudav::~TfrmRozudav()
{
    // Qt deletes a window's child windows with it: this window is not the
    // host's to delete.
    if (hostWindow_ && windowHandle())
        windowHandle()->setParent(nullptr);
}

void TfrmRozudav::FormCreate()
{
    pointerOnlyFromEvents_ = pointerOnlyFromEvents(QGuiApplication::platformName(), qgetenv("WAYLAND_DISPLAY"));
    if (pointerOnlyFromEvents_)
        show_.setStartCursorUnknown(!onXWayland(QGuiApplication::platformName(), qgetenv("WAYLAND_DISPLAY")));
    else
        show_.setStartCursor(QCursor::pos());
    random_.seedFromClock();
}

void TfrmRozudav::showInHostWindow(quintptr window, QSize size)
{
    hosted_ = true;
    show_.leaveInputToHost();
    canvas_ = std::make_unique<HostCanvas>(std::uint32_t(window), size, [this](QRect part) { drawInHostWindow(part); });
    if (!canvas_->usable()) {
        canvas_.reset();
        showAsChildOf(window, size);
        return;
    }
    // Never shown itself: drawn into the canvas, where it asks for it, and
    // at the label's old and new place when the word changes.
    resize(size);
    hostWatch_ = std::make_unique<HostWindowWatch>(
        std::uint32_t(window),
        [this](QSize newSize) {
            resize(newSize);
            canvas_->resize(newSize);
        },
        &TfrmRozudav::leaveHostWindow);
    guarded([this] { FormShow(); });
    // Nobody sees a box here: whatever failed before, the words show. Where
    // the settings could not be made, the words' colour is the window text's.
    if (QtFont::toQColor(show_.label().font.color) == QColor(Qt::black)) {
        show_.setLabelColor(0xFFFFFF);
        StaticText1->setFontSpec(show_.label().font);
    }
}

void TfrmRozudav::drawInHostWindow(QRect part)
{
    part &= rect();
    if (part.isEmpty())
        return;
    QImage picture(part.size(), QImage::Format_RGB32);
    render(&picture, QPoint(), QRegion(part));
    canvas_->draw(picture, part.topLeft());
    guarded([this] { FormPaint(); });
}

// Where the window's pixels are of another kind: a window of its own inside
// the host's, which Qt draws.
void TfrmRozudav::showAsChildOf(quintptr window, QSize size)
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_NativeWindow);
    winId();
    hostWindow_.reset(QWindow::fromWinId(window));
    windowHandle()->setParent(hostWindow_.get());
    setGeometry(QRect(QPoint(0, 0), size));

    hostWatch_ = std::make_unique<HostWindowWatch>(
        std::uint32_t(window), [this](QSize newSize) { resize(newSize); }, &TfrmRozudav::leaveHostWindow);
    show();
    raise();
}

void TfrmRozudav::leaveHostWindow()
{
    QCoreApplication::exit(0);
}

void TfrmRozudav::FormShow()
{
    const SettingsRecord& settings = program().settings;
    show_.setRandomOptions(settings.RandomFont, settings.RandomSize);
    // The font first: when the word list cannot be read, the words that
    // follow are shown in the settings font all the same.
    show_.setLabelFont(program().settings.font());
    StaticText1->setFontSpec(show_.label().font);
    show_.setWords(DataSource::loadShowWords(settings.SourcePath));
    show_.whitenBlackFont();
    StaticText1->setFontSpec(show_.label().font);
}

void TfrmRozudav::FormPaint()
{
    if (show_.paintStartsShow()) {
        if (!hosted_)
            QApplication::setOverrideCursor(Qt::BlankCursor);
        Timer1.start();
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
    const WordShow::TickResult result = show_.tick(mousePosition(), hosted_ ? size() : screen()->size());
    if (result.newWord) {
        const QRect before = StaticText1->geometry();
        applyLabel();
        // Two places far apart are two small pictures, not one that spans them.
        if (const QRect after = StaticText1->geometry(); canvas_ && before.intersects(after)) {
            drawInHostWindow(before | after);
        } else if (canvas_) {
            drawInHostWindow(before);
            drawInHostWindow(after);
        }
        Timer1.start(); // the next tick comes a full interval after the new word
    }
    if (result.close)
        close();
}

std::optional<QPoint> TfrmRozudav::mousePosition() const
{
    if (pointerInside_ || pointerOnlyFromEvents_)
        return pointerReported_ ? std::optional(lastPointer_) : std::nullopt;
    return QCursor::pos();
}

void TfrmRozudav::pointerAt(QPoint position, WordShow::Report report)
{
    // A Wayland compositor draws its own cursor over a window until the
    // window sets one after the pointer has entered it, and Qt sends nothing
    // for a cursor it takes to be set already: another shape first, in the
    // same turn of the event loop, so that nothing is drawn in between.
    if (report == WordShow::Report::Enter && QGuiApplication::overrideCursor()
        && QGuiApplication::platformName().startsWith(u"wayland")) {
        QGuiApplication::changeOverrideCursor(Qt::ArrowCursor);
        QGuiApplication::changeOverrideCursor(Qt::BlankCursor);
    }
    lastPointer_ = position;
    pointerReported_ = true;
    show_.pointerReported(position, report);
}

void TfrmRozudav::applyLabel()
{
    const WordShow::Label& label = show_.label();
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
    if (event->spontaneous())
        return;
    coverScreens();
    guarded([this] { FormShow(); });
}

// The word show runs on the primary screen, wherever that lies among the
// others; every other screen is black. Wayland has no primary output, and a
// client cannot learn which one has the focus: Qt takes the first output the
// compositor announces, which is where compositors start with the focus, so
// the show's window is put where the keyboard is.
void TfrmRozudav::coverScreens()
{
    if (hosted_)
        return;
    QScreen* primary = QGuiApplication::primaryScreen();
    setScreen(primary);
    // Covers the screen also where no window manager honours a full-screen request.
    setGeometry(primary->geometry());
    setWindowState(windowState() | Qt::WindowFullScreen);
    covers_->coverAllBut(primary);
    // On XWayland the compositor puts a full-screen window on the output with
    // the focus, wherever it asked to be: the covers leave that one free.
    if (onXWayland(QGuiApplication::platformName(), qgetenv("WAYLAND_DISPLAY")) && windowHandle())
        connect(windowHandle(), &QWindow::screenChanged, covers_, &ScreenCovers::coverAllBut, Qt::UniqueConnection);
}

void TfrmRozudav::paintEvent(QPaintEvent* event)
{
    GuardedForm::paintEvent(event);
    // Queued, so that this paint reaches the screen first: taking the keyboard
    // waits on the X server.
    if (!hosted_ && QWidget::keyboardGrabber() != this)
        QMetaObject::invokeMethod(this, &TfrmRozudav::takeKeyboard, Qt::QueuedConnection);
    guarded([this] { FormPaint(); });
}

// Keys end the show wherever the focus was; a window can take the keyboard
// only once it is on the screen.
void TfrmRozudav::takeKeyboard()
{
    if (QWidget::keyboardGrabber() == this)
        return;
    activateWindow();
    grabKeyboard();
}

void TfrmRozudav::keyPressEvent(QKeyEvent* event)
{
    guarded([&] { FormKeyPress(event); });
}

void TfrmRozudav::closeEvent(QCloseEvent* event)
{
    event->accept();
    guarded([this] { FormClose(); });
}

void TfrmRozudav::enterEvent(QEnterEvent* event)
{
    pointerInside_ = true;
    pointerAt(event->globalPosition().toPoint(), WordShow::Report::Enter);
}

void TfrmRozudav::leaveEvent(QEvent*)
{
    pointerInside_ = false;
}

void TfrmRozudav::mouseMoveEvent(QMouseEvent* event)
{
    pointerInside_ = true;
    pointerAt(event->globalPosition().toPoint(), WordShow::Report::Move);
}
