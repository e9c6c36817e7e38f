#pragma once

#include "platform/GuardedForm.h"

#include <QStringList>

// The full-screen screen saver window.
class TfrmRozudav : public GuardedForm {
public:
    explicit TfrmRozudav(Services& services);

    void FormCreate();

    const QStringList& builtInWords() const { return builtInWords_; }

private:
    QStringList builtInWords_;
};

extern TfrmRozudav* frmRozudav;
