#include "dialogs/TForm2.h"

#include <QCloseEvent>

TForm2* Form2 = nullptr;

TForm2::TForm2(Services& services) : GuardedForm(services)
{
    setObjectName(QStringLiteral("Form2"));
}

void TForm2::FormCreate() {}

void TForm2::closeEvent(QCloseEvent* event)
{
    event->accept();
    services().terminate();
}

// Closing the main window ends the program, whether it was shown or not.
void terminateProgram()
{
    if (Form2)
        Form2->close();
}
