#include "platform/FontCatalog.h"

#include "platform/fontconfig/TrueTypeFaces.h"

#include <QSet>

QStringList trueTypeFaceNames()
{
    // A font may carry several family names; its first is its face name.
    QStringList names;
    QSet<QString> seen;
    TrueTypeFaces::forEach(nullptr, [&](const QString& face, FcPattern*) {
        if (!seen.contains(face)) {
            seen.insert(face);
            names.append(face);
        }
    });
    return names;
}
