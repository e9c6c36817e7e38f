/*
 * Declares a window of nine links, six labels and two buttons, with a click handler of its own for
 * each link and button. Its setup is split into making the controls, their tab order and
 * connecting the handlers.
 */
#pragma once

#include "widgets/GuardedForm.h"

class Link;
class QLabel;
class QPushButton;

// The Links window: the maker's other programs. Closing it only hides it.
class TForm4 : public GuardedForm {
public:
    explicit TForm4(ProgramContext& program);

    void FormCreate();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Controls, by the names the program's handlers use.
    Link* StaticText5;
    Link* StaticText1;
    QLabel* Label2;
    Link* StaticText2;
    QLabel* Label3;
    Link* StaticText7;
    Link* StaticText9;
    QLabel* Label7;
    Link* StaticText8;
    QLabel* Label6;
    Link* StaticText3;
    Link* StaticText4;
    QLabel* Label4;
    Link* StaticText6;
    QLabel* Label5;
    QPushButton* Button2;
    QPushButton* Button1;

    // The control pointers have no initial value, so whatever reads them must run after they are
    // assigned.
    void createControls();
    void setTabOrder();
    void connectHandlers();

    void StaticText1Click();
    void StaticText2Click();
    void StaticText3Click();
    void StaticText4Click();
    void StaticText5Click();
    void StaticText6Click();
    void StaticText7Click();
    void StaticText8Click();
    void StaticText9Click();
    void Button1Click();
    void Button2Click();
};
