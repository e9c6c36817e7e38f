#pragma once

#include <QString>

// The folder where the program keeps its settings and word lists, as
// chooseDataFolder decides it for the running program and user, ending in a
// separator; dataHome and home are XDG_DATA_HOME and HOME as the start read
// them. A per-user folder that does not exist yet is made (mode 0700,
// its missing parents too); where it cannot be made, the path comes back all
// the same, and the first file the program writes there reports the failure.
QString dataFolder(const QString& dataHome, const QString& home);

// The user's own folder of the program, whichever folder dataFolder chose;
// not made here.
QString userDataFolder(const QString& dataHome, const QString& home);
