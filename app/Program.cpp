#include "app/Program.h"

#include "dialogs/TForm2.h"
#include "dialogs/TForm3.h"
#include "dialogs/TForm4.h"
#include "platform/QtFont.h"
#include "show/TfrmRozudav.h"

#include <utility>

namespace {

template <typename Form, typename... Args>
void create(Form*& reference, Services& services, Args&&... args)
{
    reference = new Form(services, std::forward<Args>(args)...);
    reference->guarded([&] { reference->FormCreate(); });
}

} // namespace

void createWindows(Services& services, const QString& programDir)
{
    installFontSubstitutes();
    create(Form2, services, programDir);
    create(frmRozudav, services);
    create(Form3, services, programDir);
    create(Form4, services);
}

void destroyWindows()
{
    delete Form4;
    delete Form3;
    delete frmRozudav;
    delete Form2;
    Form4 = nullptr;
    Form3 = nullptr;
    frmRozudav = nullptr;
    Form2 = nullptr;
}

bool createAndShowWindows(StartMode mode, Services& services, const QString& programDir)
{
    createWindows(services, programDir);

    switch (mode) {
    case StartMode::ScreenSaver:
        frmRozudav->show();
        return true;
    case StartMode::Settings:
        Form3->show();
        return true;
    default:
        // Nothing is shown, so nobody could end the program: end it now.
        return false;
    }
}

QString installationNotice(const QString& programPath)
{
    return QStringLiteral(
               "Pausenbrotvertauscher ist ein Bildschirmschoner.\n\n"
               "Damit er von selbst erscheint, lassen Sie ihn von einem Bildschirmschoner-Dienst "
               "Ihrer Sitzung starten, zum Beispiel mit xautolock:\n\n"
               "    xautolock -time 5 -locker \"%1 /s\"\n\n"
               "oder mit xss-lock:\n\n"
               "    xss-lock -- %1 /s\n\n"
               "Mit dem Argument /s startet der Bildschirmschoner, mit /c öffnen sich die "
               "Einstellungen.\n\n"
               "Pausenbrotvertauscher v2.50 - Freeware, mit Dank an alle Zauderer und "
               "Bedenkenträger.")
        .arg(programPath);
}
