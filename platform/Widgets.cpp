/*
 * Small widgets that paint themselves from their current rectangle, or pass a mouse release on to
 * a callback.
 */
#include "platform/Widgets.h"

#include <QMouseEvent>
#include <QPainter>

void Shape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    // A one-pixel outline reaches one pixel past the rectangle's size, so a widget 10 wide draws
    // with 9.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void Bevel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect r = rect();
    // The offset puts the light line one pixel further out, on the widget's last row or column.
    const auto line = [&](QPoint a, QPoint b, QPoint offset) {
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawLine(a, b);
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(a + offset, b + offset);
    };
    if (edges_ & Qt::BottomEdge)
        line({r.left(), r.bottom() - 1}, {r.right(), r.bottom() - 1}, {0, 1});
    if (edges_ & Qt::RightEdge)
        line({r.right() - 1, r.top()}, {r.right() - 1, r.bottom()}, {1, 0});
}

void Picture::mouseReleaseEvent(QMouseEvent* event)
{
    // An unset onClick is skipped, since calling an empty std::function throws.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick)
        onClick();
}
