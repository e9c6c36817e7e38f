#pragma once

#include "core/startup/StartPlan.h"
#include "platform/HostWindow.h"
#include "ui/widgets/ProgramContext.h"

#include <QString>

#include <memory>

class GuardedForm;
class Services;
class TForm2;
class TForm3;
class TForm4;
class TfrmRozudav;

// The running program: the state its windows share and the four windows,
// created in the order their creation handlers rely on and destroyed in the
// reverse order.
class Program {
public:
    // The show on the screens, beside the settings, About and Links.
    Program(Services& services, const QString& programDir,
            int picturePhaseMs = ProgramContext::PicturePhaseMs, WindowSystem windowSystem = WindowSystem::X11);
    // The show alone, in a host's window: the host ends it, and no dialog is ever opened.
    Program(Services& services, const QString& programDir, ForeignWindow host);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Shows the window the mode asks for. False when no window stays open,
    // so there is no event loop to run.
    bool show(StartMode mode);
    // Ends the show on the screens when the desktop's own blank or lock comes.
    void giveWayToTheDesktopsLock();

    ProgramContext context;
    // The show's window in every mode; the About window, the settings dialog
    // and the Links window only where the show has windows of its own.
    std::unique_ptr<TForm2> Form2;
    std::unique_ptr<TfrmRozudav> frmRozudav;
    std::unique_ptr<TForm3> Form3;
    std::unique_ptr<TForm4> Form4;

private:
    void loadSettings(GuardedForm& window);
};

QString installationNotice(const QString& programPath);
inline const QString InstallationNoticeCaption = QStringLiteral("Pausenbrotvertauscher - Installation");
