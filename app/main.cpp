#include "core/startup/CommandLine.h"
#include "app/Program.h"
#include "core/startup/StartMode.h"
#include "ui/dialogs/DesktopServices.h"
#include "platform/ProgramDirectory.h"
#include "platform/SingleInstance.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char* argv[])
{
    QStringList elements;
    for (int i = 1; i < argc; ++i)
        elements.append(QString::fromLocal8Bit(argv[i]));
    const StartMode mode = startModeFor(CommandLine::fromArgv(elements));
    if (mode == StartMode::End)
        return 0;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pausenbrotvertauscher"));
    QApplication::setQuitOnLastWindowClosed(false);
    // The program speaks German whatever the session's language, and so do
    // the file dialogs and buttons that Qt draws for it.
    QTranslator platformTexts;
    if (platformTexts.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&platformTexts);

    SingleInstance instance;
    if (!instance.acquire())
        return 0;

    DesktopServices services;
    if (mode == StartMode::Notice) {
        // Another copy may start while the notice is up: it creates no window.
        instance.release();
        services.showNotice(InstallationNoticeCaption,
                            installationNotice(QCoreApplication::applicationFilePath()));
        return 0;
    }
    Program program(services, programDirectory());
    if (!program.show(mode))
        return 0;
    return app.exec();
}
