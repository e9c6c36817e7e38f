#pragma once

#include <QLabel>
#include <QWidget>

#include <functional>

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
