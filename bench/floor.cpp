// The floor to measure against: a minimal Qt 6 program with a frameless
// full-screen black window, one label, and a 400 ms timer that moves the label
// every nine ticks (about 3.6 s).
#include <QApplication>
#include <QLabel>
#include <QRandomGenerator>
#include <QScreen>
#include <QTimer>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window.setStyleSheet(QStringLiteral("background: black"));
    window.setGeometry(window.screen()->geometry());
    QLabel label(&window);
    label.setStyleSheet(QStringLiteral("color: white; font: 18pt Verdana"));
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
    window.show();
    return app.exec();
}
