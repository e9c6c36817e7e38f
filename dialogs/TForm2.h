#pragma once

#include "widgets/GuardedForm.h"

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
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Controls, by the names the program's handlers use.
    Shape* Shape3;
    Picture* Image1;
    Shape* Shape1;
    Shape* Shape2;
    QLabel* StaticText2;
    QTextEdit* Memo1;
    QLabel* StaticText3;
    Link* StaticText5;
    QPushButton* Button1;

    void createControls();

    void Button1Click();
    void StaticText5Click();
};
