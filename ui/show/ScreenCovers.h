#pragma once

#include <QList>
#include <QObject>

#include <memory>

class QScreen;
class QWidget;

// Black windows over every screen but the one the show runs on, kept in step
// as screens come and go. They belong to the show's window, so a window
// manager stacks them with it, and they never take the focus: the show's
// window keeps the keyboard, and the show reads the mouse wherever it is.
class ScreenCovers : public QObject {
public:
    explicit ScreenCovers(QWidget* show);
    ~ScreenCovers() override;

    // Covers every screen but the given one, now and whenever the screens change.
    void coverAllBut(QScreen* showScreen);
    QList<QWidget*> windows() const;

private:
    void rebuild();

    QWidget* show_;
    QScreen* showScreen_ = nullptr;
    QList<std::shared_ptr<QWidget>> covers_;
};
