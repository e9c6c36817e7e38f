#pragma once

#include "ui/widgets/GuardedForm.h"

class Link;
class QLabel;
class QPushButton;

// The Links window: the maker's other programs. Closing it only hides it.
class TForm4 : public GuardedForm {
public:
    explicit TForm4(ProgramContext& program);

    void FormCreate();

protected:
    void buildControls() override;

private:
    // Controls, by the names the program's handlers use.
    Link* StaticText5 = nullptr;
    Link* StaticText1 = nullptr;
    QLabel* Label2 = nullptr;
    Link* StaticText2 = nullptr;
    QLabel* Label3 = nullptr;
    Link* StaticText7 = nullptr;
    Link* StaticText9 = nullptr;
    QLabel* Label7 = nullptr;
    Link* StaticText8 = nullptr;
    QLabel* Label6 = nullptr;
    Link* StaticText3 = nullptr;
    Link* StaticText4 = nullptr;
    QLabel* Label4 = nullptr;
    Link* StaticText6 = nullptr;
    QLabel* Label5 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button1 = nullptr;

    void createControls();
    void setTabOrder();
    void connectHandlers();

    // The links and Button2 open pages: WebTargets::ControlLinks.
    void Button1Click();
};
