/*
 * Sets up the Links window under the object name Form4.
 */
#include "dialogs/TForm4.h"

TForm4* Form4 = nullptr;

TForm4::TForm4(Services& services) : GuardedForm(services)
{
    setObjectName(QStringLiteral("Form4"));
}

void TForm4::FormCreate() {}
