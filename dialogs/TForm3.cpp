/*
 * Loads the settings, then the word list they name.
 */
#include "dialogs/TForm3.h"

#include "platform/TextFile.h"
#include "settings/SettingsFile.h"
#include "show/TfrmRozudav.h"

TForm3* Form3 = nullptr;

TForm3::TForm3(Services& services, const QString& programDir)
    : GuardedForm(services), programDir_(programDir)
{
    setObjectName(QStringLiteral("Form3"));
}

void TForm3::FormCreate()
{
    // Comes first, as SourcePath is then taken from record_; frmRozudav has to exist by now.
    LoadSettings(programDir_, record_, settingsFont_, frmRozudav->ListBox1());
    ListBox1_ = TextFile::load(record_.SourcePath);
}
