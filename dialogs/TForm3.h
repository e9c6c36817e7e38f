#pragma once

#include "platform/GuardedForm.h"
#include "settings/FontSpec.h"
#include "settings/SettingsRecord.h"

#include <QStringList>

// The settings dialog. It holds the settings record and the settings font in
// both modes; the word show reads them from here.
class TForm3 : public GuardedForm {
public:
    TForm3(Services& services, const QString& programDir);

    void FormCreate();

    const SettingsRecord& settings() const { return record_; }
    const FontSpec& settingsFont() const { return settingsFont_; }
    const QStringList& words() const { return ListBox1_; }

private:
    QString programDir_;
    SettingsRecord record_;
    // The font dialog's font: the live copy of the record's four font fields.
    FontSpec settingsFont_ = FontSpec::designFont();
    QStringList ListBox1_;
};

extern TForm3* Form3;
