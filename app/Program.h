#pragma once

#include "app/StartMode.h"

#include <QString>

class Services;

// Creates the four windows in the order their creation handlers rely on, each
// reference set before its handler runs, and shows the one the mode asks for.
// Returns false when no window stays open, so there is no event loop to run.
bool createAndShowWindows(StartMode mode, Services& services, const QString& programDir);
void createWindows(Services& services, const QString& programDir);
void destroyWindows();

QString installationNotice(const QString& programPath);
inline const QString InstallationNoticeCaption = QStringLiteral("Pausenbrotvertauscher - Installation");
