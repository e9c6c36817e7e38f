/*
 * Goes through the link table, picks the rows that carry this window's object name and ties a
 * click on the named control to opening the row's address.
 */
#include "ui/dialogs/LinkControls.h"

#include "ui/dialogs/WebTargets.h"
#include "ui/widgets/GuardedForm.h"
#include "ui/widgets/Widgets.h"

#include <QPushButton>

void connectLinkControls(GuardedForm& window)
{
    for (const WebTargets::ControlLink& link : WebTargets::ControlLinks) {
        if (window.objectName() != QLatin1String(link.window))
            continue;
        // The controls must exist by now: a name that is not found ends in qFatal(), which aborts
        // the program.
        QWidget* control = window.findChild<QWidget*>(QLatin1String(link.control));
        const QString& address = link.address;
        // Holds references, so the window and the table must outlive the click.
        const auto open = [&window, &address] { window.guarded([&] { window.services().openUrl(address); }); };
        if (auto* button = qobject_cast<QPushButton*>(control))
            QObject::connect(button, &QPushButton::clicked, &window, open);
        else if (auto* text = dynamic_cast<Link*>(control))
            text->onClick = open;
        else if (auto* picture = dynamic_cast<Picture*>(control))
            picture->onClick = open;
        else
            qFatal("No control %s in %s to open a page with", link.control, link.window);
    }
}
