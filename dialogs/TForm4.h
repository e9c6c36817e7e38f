#pragma once

#include "platform/GuardedForm.h"

// The Links window.
class TForm4 : public GuardedForm {
public:
    explicit TForm4(Services& services);

    void FormCreate();
};

extern TForm4* Form4;
