#include "core/show/WordShow.h"

#include <cstdlib>

FontSpec WordShow::labelDesignFont()
{
    const SettingsRecord settings = SettingsRecord::defaults();
    return {settings.FontName, settings.FontSize, 24, settings.FontStyle, settings.FontColor};
}

WordShow::WordShow(RandomSource& random, Measure measure, CanDraw canDraw)
    : random_(random), measure_(std::move(measure)), canDraw_(std::move(canDraw))
{
}

void WordShow::setRandomOptions(bool randomFont, bool randomSize)
{
    randomFont_ = randomFont;
    randomSize_ = randomSize;
}

void WordShow::setLabelFont(const FontSpec& font)
{
    label_.font = font;
    settingsFace_ = font.name;
    settingsSize_ = {font.size, font.pixelHeight};
    label_.font.color = visibleOnBlack(font.color);
}

void WordShow::showInHost()
{
    endsOnInput_ = false;
    inHost_ = true;
    label_.font.color = visibleOnBlack(label_.font.color);
}

std::int32_t WordShow::visibleOnBlack(std::int32_t color) const
{
    constexpr std::int32_t white = 0xFFFFFF;
    return color == 0 || (inHost_ && color == FontSpec::WindowTextColor) ? white : color;
}

bool WordShow::paintStartsShow()
{
    if (paintCount_ != 0)
        return false;
    paintCount_ = 1;
    return true;
}

void WordShow::pointerReported(QPoint position, Report report)
{
    if (!startKnown_ && (report == Report::Move || entersCount_))
        setStartCursor(position);
}

WordShow::TickResult WordShow::tick(std::optional<QPoint> mouse, QSize screen)
{
    TickResult result;
    if (countdown_ > 0) {
        --countdown_;
    } else {
        ShowNextWord(screen);
        result.newWord = true;
    }
    if (!mouse || !startKnown_)
        return result;
    // Always against the start position, so that small moves add up.
    const QPoint moved = *mouse - startCursor_;
    result.close = endsOnInput_ && (std::abs(moved.x()) > MouseTolerance || std::abs(moved.y()) > MouseTolerance);
    return result;
}

bool WordShow::keyEndsShow(int key, const QString& keyText, bool altHeld)
{
    // Tab moves the focus, Alt combinations are menu keys, and Delete types
    // nothing, though X11 gives it DEL (and Clear, which Qt calls Delete, VT).
    if (keyText.isEmpty() || altHeld || key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Delete)
        return false;
    // Of the control characters, keys that type give Ctrl+letter's 1 to 26
    // (Backspace, Tab and Enter among them) and Escape's 27. The others are
    // what X11 makes of Ctrl with a digit or a sign, keys that type nothing.
    const char16_t first = keyText.front().unicode();
    return first != 0 && !(first >= 28 && first <= 31) && first != 0x7F;
}

void WordShow::ShowNextWord(QSize screen)
{
    // A host's window that grew would keep the words it was too small for.
    if (lastScreen_.isValid() && screen != lastScreen_) {
        label_.font.size = settingsSize_.first;
        label_.font.pixelHeight = settingsSize_.second;
    }
    lastScreen_ = screen;
    countdown_ = random_.next(CountdownChoices) + CountdownMin;
    label_.visible = false;
    // The face is drawn before the word; the word then decides whether the draw stands.
    const qsizetype drawn = randomFont_ && !fontList_.isEmpty() ? random_.next(int(fontList_.size())) : -1;
    if (randomSize_)
        label_.font.setSize(random_.next(RandomSizeChoices) + RandomSizeMin);
    label_.text = words_.isEmpty() ? QString() : words_.at(random_.next(int(words_.size())));
    if (randomFont_)
        label_.font.setName(faceFor(drawn, label_.text));
    label_.geometry.setSize(measure_(label_.text, label_.font));
    shrinkToWidth(screen.width());
    const int left = randomPlace(screen.width() - label_.geometry.width());
    const int top = randomPlace(screen.height() - label_.geometry.height());
    label_.geometry.moveTo(left, top);
    label_.visible = true;
}

// A face that cannot draw the word is replaced by a second draw among those
// that can: each of them then comes up with the same chance, and a word costs
// one look-up per character unless the first draw fails. Without any face that
// can draw it (or without any TrueType font) the word takes the settings face.
QString WordShow::faceFor(qsizetype drawn, const QString& text)
{
    const auto draws = [&](qsizetype i) { return !canDraw_ || canDraw_(fontList_[i], text); };
    if (drawn >= 0 && draws(drawn))
        return fontList_[drawn];
    QList<qsizetype> able;
    for (qsizetype i = 0; i < fontList_.size(); ++i) {
        if (draws(i))
            able.append(i);
    }
    return able.isEmpty() ? settingsFace_ : fontList_[able[random_.next(int(able.size()))]];
}

// The smaller size stays with the label, so without a random size later words
// keep it. A word too wide even at the smallest size is shown at that size.
void WordShow::shrinkToWidth(int screenWidth)
{
    while (screenWidth < label_.geometry.width() && label_.font.size > SmallestSize) {
        label_.font.setSize(label_.font.size - 1);
        label_.geometry.setSize(measure_(label_.text, label_.font));
    }
}

// A label as wide (or high) as the screen, or wider, goes to the left (top) edge.
int WordShow::randomPlace(int room)
{
    return room > 0 ? random_.next(room) : 0;
}
