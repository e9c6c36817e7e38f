#pragma once

#include <QString>

// What decides where the program keeps its settings and word lists.
struct DataFolderFacts {
    QString programDir;   // the folder of the running program file
    uint programDirOwner = 0;
    bool programDirWritable = false; // by the effective user
    bool programDirHoldsSettings = false; // paus42.cfg is there
    uint effectiveUid = 0;
    QString xdgDataHome;  // as set, maybe empty or relative
    QString home;
};

// The folder for paus42.cfg, standard.pdq, the quelleN.pdq lists and
// autor.url, ending in a separator. The program's own folder where it is the
// user's: owned by the effective user and writable by them; or where it
// already holds a settings file, set up for everyone who runs the program
// from there. Never one of the system's folders, which are no user's own even
// when root runs the program. Otherwise the user's folder under
// $XDG_DATA_HOME (an absolute path), else under $HOME/.local/share: the
// folder the per-user install uses.
QString chooseDataFolder(const DataFolderFacts& facts);
// The user's own folder of the program, under $XDG_DATA_HOME (an absolute
// path) or else $HOME/.local/share, ending in a separator.
QString userFolder(const QString& xdgDataHome, const QString& home);

// Whether a folder lies in the system's tree (/usr, /opt, /etc, /bin, /sbin,
// /lib*), where packages and administrators put programs.
bool isSystemFolder(const QString& folder);

inline constexpr const char* kDataFolderName = "pausenbrotvertauscher";
