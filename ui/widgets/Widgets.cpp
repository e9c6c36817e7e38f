/*
 * Paints and wires the small controls the windows are built from, and places windows on the
 * screen. Shape and Bevel draw from their own rectangle, while Picture and Link run an onClick
 * that may be left empty. centreOnScreen() builds on knownFrame() and counts a frame not yet known
 * as having no width.
 */
#include "ui/widgets/Widgets.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionFocusRect>
#include <QWindow>

void Shape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    // A one-pixel outline reaches one pixel past the rectangle's size, so a widget 10 pixels wide
    // draws a rectangle of 9, covering columns 0 to 9.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void Bevel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect r = rect();
    const auto line = [&](QPoint a, QPoint b, QPoint offset) {
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawLine(a, b);
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(a + offset, b + offset);
    };
    // In a widget 20 pixels high the dark line lies on row 18 and the light one on row 19, the
    // last that is visible.
    if (edges_ & Qt::BottomEdge)
        line({r.left(), r.bottom() - 1}, {r.right(), r.bottom() - 1}, {0, 1});
    if (edges_ & Qt::RightEdge)
        line({r.right() - 1, r.top()}, {r.right() - 1, r.bottom()}, {1, 0});
}

void Picture::mouseReleaseEvent(QMouseEvent* event)
{
    // Letting go outside the picture gives no click. onClick is tested because calling an empty
    // std::function throws.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick)
        onClick();
}

Link::Link(QWidget* parent, const QString& text, bool bold) : QLabel(parent)
{
    // Set here, not by QLabel's constructor: the change tells a screen reader,
    // which then takes the control for what it is so far, a plain label.
    setText(text);
    QFont linkFont = font();
    linkFont.setUnderline(true);
    linkFont.setBold(bold);
    setFont(linkFont);
    QPalette blue = palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    setPalette(blue);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setTextFormat(Qt::PlainText);
    // Comes last, since the bold font and the plain text format both affect the size measured.
    adjustSize();
}

void Link::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick)
        onClick();
}

void Link::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) && onClick) {
        onClick();
        // Returning here keeps the key from QLabel, which could pass it on to the parent.
        return;
    }
    QLabel::keyPressEvent(event);
}

void Link::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    // A link reached with Tab shows where the focus is.
    if (hasFocus()) {
        QPainter painter(this);
        QStyleOptionFocusRect option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void bringForward(QWidget* window)
{
    // Only the minimized bit is removed, so a maximized window comes back maximized.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

std::optional<QMargins> knownFrame(const QWidget* window)
{
    // Without a native window there is no handle yet, and the result is a known frame of zero
    // width, not an empty optional.
    const QMargins frame = window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
    if (frame.left() < 0 || frame.top() < 0 || frame.right() < 0 || frame.bottom() < 0)
        return std::nullopt;
    return frame;
}

void centreOnScreen(QWidget* window)
{
    QScreen* primary = QGuiApplication::primaryScreen();
    window->setScreen(primary);
    const QMargins frame = knownFrame(window).value_or(QMargins());
    QRect framed = window->rect().marginsAdded(frame);
    // A 400x300 window with margins of 5, and 30 at the top, is 410x335 when framed. On a
    // 1920x1080 screen at the origin its frame starts at (755, 372), and its client area at (760,
    // 402).
    framed.moveCenter(primary->geometry().center());
    // Placed by its client area, never by move(): that makes Qt ask the window
    // manager to place frames, by frame sizes it may not know yet.
    window->setGeometry(QRect(framed.topLeft() + QPoint(frame.left(), frame.top()), window->size()));
}

QPushButton* controls::button(QWidget* parent, const char* name, QRect geometry, const QString& caption)
{
    // The parent owns the button and deletes it; the caller only borrows the pointer.
    auto* control = place<QPushButton>(parent, name, geometry);
    control->setText(caption);
    control->setAutoDefault(true);
    return control;
}
