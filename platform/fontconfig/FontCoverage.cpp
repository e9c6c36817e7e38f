#include "platform/FontCoverage.h"

#include <QChar>
#include <QHash>

#include <fontconfig/fontconfig.h>

#include <memory>

namespace {

// As long as the face names of the font list, so that the two agree.
constexpr qsizetype kMaxFaceName = 32;

template <typename T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using Pattern = std::unique_ptr<FcPattern, Deleter<FcPattern, FcPatternDestroy>>;
using ObjectSet = std::unique_ptr<FcObjectSet, Deleter<FcObjectSet, FcObjectSetDestroy>>;
using FontSet = std::unique_ptr<FcFontSet, Deleter<FcFontSet, FcFontSetDestroy>>;

bool drawsNothing(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    return category == QChar::Other_Control || category == QChar::Other_Format;
}

} // namespace

struct FontCoverage::Sets {
    QHash<QString, std::shared_ptr<FcCharSet>> byFace;
};

FontCoverage::FontCoverage() = default;
FontCoverage::~FontCoverage() = default;

bool FontCoverage::canDraw(const QString& face, const QString& text)
{
    if (!sets_) {
        sets_ = std::make_unique<Sets>();
        if (FcInit()) {
            const Pattern pattern(FcPatternBuild(nullptr, FC_FONTFORMAT, FcTypeString, "TrueType", nullptr));
            const ObjectSet objects(FcObjectSetBuild(FC_FAMILY, FC_CHARSET, nullptr));
            const FontSet fonts(FcFontList(nullptr, pattern.get(), objects.get()));
            for (int i = 0; fonts && i < fonts->nfont; ++i) {
                FcChar8* family = nullptr;
                FcCharSet* chars = nullptr;
                if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch
                    || FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &chars) != FcResultMatch)
                    continue;
                const QString name = QString::fromUtf8(reinterpret_cast<const char*>(family)).left(kMaxFaceName);
                // A face's styles may differ: it draws a character only if all of them have it.
                std::shared_ptr<FcCharSet>& kept = sets_->byFace[name];
                FcCharSet* both = kept ? FcCharSetIntersect(kept.get(), chars) : FcCharSetCopy(chars);
                kept.reset(both, FcCharSetDestroy);
            }
        }
    }
    const auto found = sets_->byFace.constFind(face);
    if (found == sets_->byFace.constEnd() || !*found)
        return false;
    for (const char32_t c : text.toUcs4()) {
        if (!drawsNothing(c) && !FcCharSetHasChar(found->get(), c))
            return false;
    }
    return true;
}
