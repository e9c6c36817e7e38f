#pragma once

#include "core/startup/StartMode.h"
#include "ui/widgets/ProgramContext.h"

#include <QSize>
#include <QString>

#include <memory>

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
    // Where the show runs: in windows of its own, or in a host's window.
    enum class Place { OwnWindows, HostWindow };
    Program(Services& services, const QString& programDir,
            int picturePhaseMs = ProgramContext::PicturePhaseMs, Place place = Place::OwnWindows);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Shows the window the mode asks for. False when no window stays open,
    // so there is no event loop to run.
    bool show(StartMode mode);
    // The screen saver inside another program's window (XSCREENSAVER_WINDOW).
    void showInHostWindow(quintptr window, QSize size);

    ProgramContext context;
    std::unique_ptr<TForm2> Form2;
    std::unique_ptr<TfrmRozudav> frmRozudav;
    std::unique_ptr<TForm3> Form3;
    std::unique_ptr<TForm4> Form4;
};

QString installationNotice(const QString& programPath);
inline const QString InstallationNoticeCaption = QStringLiteral("Pausenbrotvertauscher - Installation");
