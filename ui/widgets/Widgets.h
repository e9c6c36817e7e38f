#pragma once

#include <QLabel>
#include <QMargins>
#include <QPushButton>
#include <QRect>
#include <QWidget>

#include <functional>
#include <optional>

// A rectangle: white with a black one-pixel outline.
class Shape : public QWidget {
public:
    explicit Shape(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A line along some edges of a rectangle, sunken like a bevel.
class Bevel : public QWidget {
public:
    Bevel(QWidget* parent, Qt::Edges edges) : QWidget(parent), edges_(edges) {}

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::Edges edges_;
};

// A picture that reports clicks.
class Picture : public QLabel {
public:
    explicit Picture(QWidget* parent) : QLabel(parent) {}
    std::function<void()> onClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// A text link: blue and underlined, with a hand cursor, sized to its text. A
// click, or Space or Enter while it has the focus, runs onClick.
class Link : public QLabel {
public:
    Link(QWidget* parent, const QString& text, bool bold = false);
    std::function<void()> onClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

// Shows a window without blocking the caller; one already shown only comes forward.
void bringForward(QWidget* window);

// Places a window, with its frame where it has one that is known, in the
// middle of the primary screen, wherever that lies among the others.
void centreOnScreen(QWidget* window);
// The window's frame as far as it is known: none before the window manager
// has framed it. A frame it is still building can be smaller than the window
// (KWin makes it 1x1 first), which no frame is: that tells nothing yet either.
std::optional<QMargins> knownFrame(const QWidget* window);

namespace controls {

template <typename Control>
Control* place(QWidget* parent, const char* name, QRect geometry)
{
    auto* control = new Control(parent);
    control->setObjectName(QLatin1String(name));
    control->setGeometry(geometry);
    return control;
}

// A button that a focused Enter presses, as Space does.
QPushButton* button(QWidget* parent, const char* name, QRect geometry, const QString& caption);

} // namespace controls
