#include "platform/FontCatalog.h"

#include <QSet>

#include <fontconfig/fontconfig.h>

#include <memory>

namespace {

constexpr qsizetype kMaxFaceName = 32;

template <typename T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using Pattern = std::unique_ptr<FcPattern, Deleter<FcPattern, FcPatternDestroy>>;
using ObjectSet = std::unique_ptr<FcObjectSet, Deleter<FcObjectSet, FcObjectSetDestroy>>;
using FontSet = std::unique_ptr<FcFontSet, Deleter<FcFontSet, FcFontSetDestroy>>;

} // namespace

QStringList trueTypeFaceNames()
{
    QStringList names;
    if (!FcInit())
        return names;
    const Pattern pattern(FcPatternBuild(nullptr, FC_FONTFORMAT, FcTypeString, "TrueType", nullptr));
    const ObjectSet objects(FcObjectSetBuild(FC_FAMILY, nullptr));
    const FontSet fonts(FcFontList(nullptr, pattern.get(), objects.get()));
    if (!fonts)
        return names;

    // A font may carry several family names; its first is its face name.
    QSet<QString> seen;
    for (int i = 0; i < fonts->nfont; ++i) {
        FcChar8* family = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch)
            continue;
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(family)).left(kMaxFaceName);
        if (!seen.contains(name)) {
            seen.insert(name);
            names.append(name);
        }
    }
    return names;
}
