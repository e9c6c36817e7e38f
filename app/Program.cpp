/*
 * Builds the windows over one shared context, loads the settings into it and shows the window that
 * a start mode asks for. Each constructor first fills in the built-in words and the callbacks,
 * then creates the show's window, and only then loads the settings, because the loading runs
 * inside that window's guard. With screens of its own, the program creates the settings dialog and
 * the Links window after the loading, so their creation handlers run with the settings already
 * read. In a host's window, Form2, Form3 and Form4 stay null.
 */
#include "app/Program.h"

#include "core/settings/SettingsFile.h"
#include "core/startup/ShellQuote.h"
#include "core/words/BuiltInWords.h"
#include "platform/DesktopLock.h"
#include "ui/dialogs/TForm2.h"
#include "ui/dialogs/TForm3.h"
#include "ui/dialogs/TForm4.h"
#include "ui/widgets/QtFont.h"
#include "ui/widgets/Widgets.h"
#include "ui/show/HostPlace.h"
#include "ui/show/ScreenPlace.h"
#include "ui/show/TfrmRozudav.h"

#include <QCoreApplication>

#include <memory>
#include <utility>

namespace {

// The pointer is assigned before FormCreate runs, so code called from the handler already finds
// the window in Program's member.
template <typename Form, typename... Arguments>
void create(std::unique_ptr<Form>& window, ProgramContext& context, Arguments&&... arguments)
{
    window = std::make_unique<Form>(context, std::forward<Arguments>(arguments)...);
    window->guarded([&] { window->FormCreate(); });
}

void prepare(ProgramContext& context)
{
    // LoadSettings is handed these words later, so they must be in place before it runs.
    context.builtInWords = builtInWords();
    QtFont::installFontSubstitutes();
}

} // namespace

Program::Program(Services& services, const QString& programDir, int picturePhaseMs, WindowSystem windowSystem)
    : context(services, programDir)
{
    context.picturePhaseMs = picturePhaseMs;
    prepare(context);
    // These callbacks look the window up when they are called: at this point Form2 and Form4 are
    // still null.
    context.showAbout = [this] { bringForward(Form2.get()); };
    context.showLinks = [this] { bringForward(Form4.get()); };
    context.closeMainWindow = [this] { Form2->close(); };
    // The About window first: it becomes the main window.
    create(Form2, context);
    create(frmRozudav, context, [windowSystem](ShowPlace::Window& window) {
        return std::make_unique<ScreenPlace>(window, windowSystem);
    });
    loadSettings(*frmRozudav);
    create(Form3, context);
    create(Form4, context);
}

Program::Program(Services& services, const QString& programDir, ForeignWindow host)
    : context(services, programDir)
{
    prepare(context);
    context.closeMainWindow = [] { QCoreApplication::exit(0); };
    create(frmRozudav, context,
           [host](ShowPlace::Window& window) { return std::make_unique<HostPlace>(window, host); });
    loadSettings(*frmRozudav);
    // Settings that could not be read name no list: the built-in words
    // show, and the one line already said why.
    context.showReadsSource = context.settingsLoaded;
}

// A failure is shown in the error box and ends the loading where it happened.
void Program::loadSettings(GuardedForm& window)
{
    window.guarded([this] {
        SettingsFile::LoadSettings(context.programDir, context.settings, context.builtInWords);
        // Reached only when LoadSettings returns; an exception skips it and leaves the flag as it
        // was.
        context.settingsLoaded = true;
    });
}

// Defaulted here, where the window types are complete, as unique_ptr needs in order to delete
// them.
Program::~Program() = default;

bool Program::show(StartMode mode)
{
    switch (mode) {
    case StartMode::ScreenSaver:
        frmRozudav->start();
        return true;
    case StartMode::Settings:
        // Form3 is null in a host's window, so this mode needs the constructor with the screens.
        Form3->show();
        return true;
    default:
        // Nothing is shown, so nobody could end the program: end it now.
        return false;
    }
}

void Program::giveWayToTheDesktopsLock()
{
    DesktopLock::whenActive(frmRozudav.get(), [this] { frmRozudav->close(); });
}

QString installationNotice(const QString& programPath)
{
    // The two-argument arg() fills both places in one pass, so a path that itself contains %2
    // stays intact. xautolock takes its locker as a single argument, hence the second quoting
    // around path and /s.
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
