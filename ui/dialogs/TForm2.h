#pragma once

#include "ui/widgets/GuardedForm.h"

class Link;
class Picture;
class QLabel;
class QPushButton;
class QTextEdit;
class Shape;

// The About window; the application's main window, so closing it ends the program.
class TForm2 : public GuardedForm {
public:
    explicit TForm2(ProgramContext& program);

    void FormCreate();

protected:
    // With the controls, the title bar's removal waits for the first showing:
    // it creates the native window.
    void buildControls() override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Controls, by the names the program's handlers use.
    Shape* Shape3 = nullptr;
    Picture* Image1 = nullptr;
    Shape* Shape1 = nullptr;
    Shape* Shape2 = nullptr;
    QLabel* StaticText2 = nullptr;
    QTextEdit* Memo1 = nullptr;
    QLabel* StaticText3 = nullptr;
    Link* StaticText5 = nullptr;
    QPushButton* Button1 = nullptr;

    void createControls();

    void Button1Click();
    void StaticText5Click();
};
