#include "app/Program.h"

#include "core/startup/ShellQuote.h"
#include "ui/dialogs/TForm2.h"
#include "ui/dialogs/TForm3.h"
#include "ui/dialogs/TForm4.h"
#include "ui/widgets/QtFont.h"
#include "ui/widgets/Widgets.h"
#include "ui/show/TfrmRozudav.h"

#include <memory>

namespace {

template <typename Form>
void create(std::unique_ptr<Form>& window, ProgramContext& context)
{
    window = std::make_unique<Form>(context);
    window->guarded([&] { window->FormCreate(); });
}

} // namespace

Program::Program(Services& services, const QString& programDir, int picturePhaseMs, WindowSystem windowSystem,
                 std::optional<ProgramContext::HostWindow> hostWindow)
    : context(services, programDir)
{
    context.picturePhaseMs = picturePhaseMs;
    context.hostWindow = hostWindow;
    context.windowSystem = windowSystem;
    QtFont::installFontSubstitutes();
    context.showAbout = [this] { bringForward(Form2.get()); };
    context.showLinks = [this] { bringForward(Form4.get()); };
    context.closeMainWindow = [this] { Form2->close(); };
    // The About window first: it becomes the main window. The show's window
    // before the settings dialog, whose LoadSettings needs the built-in words.
    create(Form2, context);
    create(frmRozudav, context);
    create(Form3, context);
    create(Form4, context);
}

Program::~Program() = default;

bool Program::show(StartMode mode)
{
    switch (mode) {
    case StartMode::ScreenSaver:
        frmRozudav->start();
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
               "    xautolock -time 5 -locker %2\n\n"
               "oder mit xss-lock:\n\n"
               "    xss-lock -- %1 /s\n\n"
               "Mit dem Argument /s startet der Bildschirmschoner, mit /c öffnen sich die "
               "Einstellungen.\n\n"
               "Pausenbrotvertauscher v2.50 - Freeware, mit Dank an alle Zauderer und "
               "Bedenkenträger.")
        .arg(shellQuoted(programPath), doubleQuoted(shellQuoted(programPath) + QStringLiteral(" /s")));
}
