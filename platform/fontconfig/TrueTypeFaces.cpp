/*
 * Lists the installed TrueType fonts through fontconfig and hands each one that has a family name
 * to the visitor. The smart pointers free the query and its result on every way out, even if the
 * visitor throws.
 */
#include "platform/fontconfig/TrueTypeFaces.h"

#include "core/settings/FontSpec.h"

#include <memory>

namespace TrueTypeFaces {

namespace {

template <typename T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using Pattern = std::unique_ptr<FcPattern, Deleter<FcPattern, FcPatternDestroy>>;
using ObjectSet = std::unique_ptr<FcObjectSet, Deleter<FcObjectSet, FcObjectSetDestroy>>;
using FontSet = std::unique_ptr<FcFontSet, Deleter<FcFontSet, FcFontSetDestroy>>;

} // namespace

// The patterns belong to the font set, which is freed on return, so a visitor must copy what it
// wants to keep.
void forEach(const char* property, const std::function<void(const QString& face, FcPattern* font)>& visit)
{
    if (!FcInit())
        return;
    const Pattern pattern(FcPatternBuild(nullptr, FC_FONTFORMAT, FcTypeString, "TrueType", nullptr));
    // A null property simply ends the argument list early, leaving FC_FAMILY alone.
    const ObjectSet objects(FcObjectSetBuild(FC_FAMILY, property, nullptr));
    const FontSet fonts(FcFontList(nullptr, pattern.get(), objects.get()));
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8* family = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch)
            visit(QString::fromUtf8(reinterpret_cast<const char*>(family)).left(FontSpec::MaxFaceName), fonts->fonts[i]);
    }
}

} // namespace TrueTypeFaces
