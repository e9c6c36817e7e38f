#pragma once

#include "platform/GuardedForm.h"
#include "show/Random.h"
#include "show/WordShow.h"

#include <QStringList>
#include <QTimer>

class MnemonicLabel;

// The full-screen screen saver window. It feeds the word show its paints,
// ticks, mouse position and keys, and carries out what the show answers.
class TfrmRozudav : public GuardedForm {
public:
    explicit TfrmRozudav(Services& services);

    void FormCreate();

    // The window's word list: the built-in words until the show starts.
    const WordList& ListBox1() const { return show_.words(); }
    // The installed TrueType faces, as the font dialog offers them too.
    const QStringList& FontList() const { return show_.fontList(); }
    const WordShow& wordShow() const { return show_; }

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
    QPoint mousePosition() const;

    ClockRandom random_;
    WordShow show_;
    MnemonicLabel* StaticText1;
    QTimer Timer1;
    // While the pointer is over the window, its moves arrive as events, so a
    // tick need not ask the X server where it is.
    bool pointerInside_ = false;
    QPoint lastPointer_;
};

extern TfrmRozudav* frmRozudav;
