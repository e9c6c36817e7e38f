// The floor to measure against: a minimal Qt 6 program with a frameless
// full-screen black window on every screen, one label on the primary, and a
// 400 ms timer that moves the label every nine ticks (about 3.6 s). Colours
// come from palettes, as in the screen saver: style sheets would slow the
// floor's start.
#include <QApplication>
#include <QLabel>
#include <QRandomGenerator>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <vector>

namespace {

void blacken(QWidget& window, QScreen* screen)
{
    window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    QPalette black = window.palette();
    black.setColor(QPalette::Window, Qt::black);
    window.setPalette(black);
    window.setAutoFillBackground(true);
    window.setScreen(screen);
    window.setGeometry(screen->geometry());
    window.setWindowState(Qt::WindowFullScreen);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    blacken(window, QGuiApplication::primaryScreen());
    std::vector<std::unique_ptr<QWidget>> others;
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen()) {
            others.push_back(std::make_unique<QWidget>());
            blacken(*others.back(), screen);
        }
    }
    QLabel label(&window);
    QPalette white = label.palette();
    white.setColor(QPalette::WindowText, Qt::white);
    label.setPalette(white);
    label.setFont(QFont(QStringLiteral("Verdana"), 18));
    label.hide();
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (ticks++ % 9 != 0)
            return;
        label.setText(QStringLiteral("Beipackzettelleser"));
        label.adjustSize();
        auto* random = QRandomGenerator::global();
        label.move(random->bounded(qMax(1, window.width() - label.width())),
                   random->bounded(qMax(1, window.height() - label.height())));
        label.show();
    });
    timer.start(400);
    for (auto& other : others)
        other->show();
    window.show();
    return app.exec();
}
