/*
 * Decides by path text and the facts passed in, without touching the disk: chooseDataFolder tests
 * the program's folder first and falls back to userFolder, and both end in withSeparator.
 */
#include "core/startup/DataFolder.h"

#include <QDir>
#include <QStringList>

namespace {

QString withSeparator(const QString& folder)
{
    const QString clean = QDir::cleanPath(folder);
    // cleanPath drops a trailing slash except on the root, which must not get a second one.
    return clean.endsWith(u'/') ? clean : clean + u'/';
}

} // namespace

bool isSystemFolder(const QString& folder)
{
    const QString clean = QDir::cleanPath(folder);
    if (!clean.startsWith(u'/'))
        return false;
    // Section 0 is the empty text before the leading slash, so "/usr/local/bin" gives "usr" here.
    const QString top = clean.section(u'/', 1, 1);
    static const QStringList system{QStringLiteral("usr"), QStringLiteral("opt"), QStringLiteral("etc"),
                                    QStringLiteral("bin"), QStringLiteral("sbin")};
    return system.contains(top) || top.startsWith(u"lib");
}

QString userFolder(const QString& xdgDataHome, const QString& home)
{
    const QString name = QString::fromLatin1(kDataFolderName);
    if (QDir::isAbsolutePath(xdgDataHome))
        return withSeparator(xdgDataHome + u'/' + name);
    return withSeparator(home + QStringLiteral("/.local/share/") + name);
}

QString chooseDataFolder(const DataFolderFacts& facts)
{
    const bool own = facts.programDirOwner == facts.effectiveUid && facts.programDirWritable;
    if ((own || facts.programDirHoldsSettings) && !isSystemFolder(facts.programDir))
        return withSeparator(facts.programDir);
    return userFolder(facts.xdgDataHome, facts.home);
}
