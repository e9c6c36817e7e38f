#pragma once

#include "platform/FontCoverage.h"
#include "ui/widgets/GuardedForm.h"
#include "core/show/Random.h"
#include "core/show/WordShow.h"

#include <QStringList>
#include <QTimer>
#include <QWindow>

#include <memory>
#include <optional>

class HostCanvas;
class HostWindowWatch;
class MnemonicLabel;
class ScreenCovers;

// The full-screen screen saver window. It feeds the word show its paints,
// ticks, mouse position and keys, and carries out what the show answers.
class TfrmRozudav : public GuardedForm {
public:
    explicit TfrmRozudav(ProgramContext& program);
    ~TfrmRozudav() override;

    void FormCreate();
    // Runs the show inside a window another program made for it, which owns
    // the screen and the input: no covers, no grab, no end on a mouse move or
    // a key, and the words within that window, which it follows as it
    // changes size. The program ends when the window is destroyed.
    void showInHostWindow(quintptr window, QSize size);
    // Ends the program at once, as a host expects: its event loop only, for
    // the host's window may be gone, and closing windows would wait on it.
    static void leaveHostWindow();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void FormShow();
    void FormPaint();
    void Timer1Timer();
    void FormKeyPress(QKeyEvent* event);
    void FormClose();
    void applyLabel();
    void takeKeyboard();
    void coverScreens();
    std::optional<QPoint> mousePosition() const;
    void pointerAt(QPoint position, WordShow::Report report);
    void showAsChildOf(quintptr window, QSize size);
    void drawInHostWindow(QRect part);

    ClockRandom random_;
    FontCoverage coverage_;
    WordShow show_;
    MnemonicLabel* StaticText1;
    ScreenCovers* covers_;
    QTimer Timer1;
    // While the pointer is over the window, its moves arrive as events, so a
    // tick need not ask the X server where it is.
    bool pointerInside_ = false;
    // Under a Wayland compositor a client learns where the pointer is only
    // from events in its own windows: the show's and the covers'.
    bool pointerOnlyFromEvents_ = false;
    bool pointerReported_ = false;
    bool fontsListed_ = false;
    bool hosted_ = false;
    std::unique_ptr<QWindow> hostWindow_;
    std::unique_ptr<HostWindowWatch> hostWatch_;
    std::unique_ptr<HostCanvas> canvas_;
    QPoint lastPointer_;
};
