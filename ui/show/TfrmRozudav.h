#pragma once

#include "platform/FontCoverage.h"
#include "ui/widgets/GuardedForm.h"
#include "core/show/Random.h"
#include "core/show/WordShow.h"
#include "ui/show/ShowPlace.h"

#include <QTimer>

#include <memory>

class MnemonicLabel;

// The screen saver's window: it draws the show, feeds the word show its
// paints, ticks and keys, and carries out what the show answers. Its place,
// the screens or a host's window as the program chose, puts it up and follows
// the pointer.
class TfrmRozudav : public GuardedForm, private ShowPlace::Window {
public:
    TfrmRozudav(ProgramContext& program, const ShowPlace::Factory& place);
    ~TfrmRozudav() override;

    void FormCreate();
    // Puts the show up in its place, which starts it.
    void start();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget& widget() override { return *this; }
    WordShow& wordShow() override { return show_; }
    void begin() override;
    void paint() override;

    void FormShow();
    void FormPaint();
    void Timer1Timer();
    void FormKeyPress(QKeyEvent* event);
    void FormClose();
    void applyLabel();

    ClockRandom random_;
    FontCoverage coverage_;
    WordShow show_;
    MnemonicLabel* StaticText1;
    QTimer Timer1;
    bool fontsListed_ = false;
    std::unique_ptr<ShowPlace> place_;
};
