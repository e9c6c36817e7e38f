#pragma once

#include "platform/GuardedForm.h"

// The About window; the application's main window, so closing it ends the program.
class TForm2 : public GuardedForm {
public:
    explicit TForm2(Services& services);

    void FormCreate();

protected:
    void closeEvent(QCloseEvent* event) override;
};

extern TForm2* Form2;

// Every handler that ends the program does it this way.
void terminateProgram();
