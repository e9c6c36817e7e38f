/*
 * Answers whether a face can draw a text from character sets gathered once through
 * TrueTypeFaces::forEach. The first canDraw call fills the map; later calls only look things up,
 * so fonts installed meanwhile go unnoticed.
 */
#include "platform/FontCoverage.h"

#include "platform/fontconfig/TrueTypeFaces.h"

#include <QChar>
#include <QHash>

#include <memory>

namespace {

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
        TrueTypeFaces::forEach(FC_CHARSET, [this](const QString& name, FcPattern* font) {
            FcCharSet* chars = nullptr;
            if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch)
                return;
            // A face's styles may differ: it draws a character only if all of them have it.
            std::shared_ptr<FcCharSet>& kept = sets_->byFace[name];
            // The first style's set is copied because it belongs to the pattern, which is freed
            // after the listing. With A and B in one style and only A in the next, A remains.
            FcCharSet* both = kept ? FcCharSetIntersect(kept.get(), chars) : FcCharSetCopy(chars);
            kept.reset(both, FcCharSetDestroy);
        });
    }
    const auto found = sets_->byFace.constFind(face);
    if (found == sets_->byFace.constEnd() || !*found)
        return false;
    // UCS-4 makes a surrogate pair one character to look up. An empty text passes for any face
    // found above.
    for (const char32_t c : text.toUcs4()) {
        if (!drawsNothing(c) && !FcCharSetHasChar(found->get(), c))
            return false;
    }
    return true;
}
