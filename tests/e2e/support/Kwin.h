#pragma once

#include "Compositor.h"

#include <QJsonArray>
#include <QProcess>

// A headless KWin (its virtual backend) with two outputs of 1280x720 side by
// side and its XWayland. Input comes through its fake-input protocol, and
// its scripting tells of its windows.
class Kwin : public Compositor {
public:
    Kwin();
    ~Kwin() override;

    Kind kind() const override { return Kind::Kwin; }
    void setPointer(QPoint position) override;
    void movePointer(int dx, int dy) override;
    void press(Key key) override;
    QString xwaylandDisplay() override;
    // Every window KWin manages; on Wayland and on XWayland alike.
    QList<Window> windows(ProgramRun& run) override;

private:
    void input(const QByteArray& command);
    // Runs a script in KWin that prints one line of JSON: that line.
    QJsonArray script(const QString& body);
    QProcess input_;
    int scripts_ = 0;
};
