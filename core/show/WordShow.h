#pragma once

#include "core/settings/FontSpec.h"
#include "core/settings/SettingsRecord.h"
#include "core/words/WordList.h"
#include "core/show/Random.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

// The word show's decisions, free of any window: it is fed paints, ticks of
// its 400 ms timer and the mouse position, and answers what the label shows
// and when the show ends. The window carries the answers out.
class WordShow {
public:
    // The label's size for a text in a font: the text in one line, every "&"
    // counted, plus the label's borders.
    using Measure = std::function<QSize(const QString& text, const FontSpec& font)>;
    // Whether a face has a glyph for every character of a text, so that a
    // random font never shows a word as boxes or symbols.
    using CanDraw = std::function<bool(const QString& face, const QString& text)>;

    // The show's tunables.
    static constexpr int TickMs = 400;
    // A move of more than this many pixels in either axis ends the show.
    static constexpr int MouseTolerance = 5;
    // A word stays for 5 to 11 ticks after the one it appears on.
    static constexpr int CountdownMin = 5;
    static constexpr int CountdownChoices = 7;
    // A random size is 15 to 56 points.
    static constexpr int RandomSizeMin = 15;
    static constexpr int RandomSizeChoices = 42;
    // Shrinking a word to the screen's width stops here.
    static constexpr int SmallestSize = 1;

    struct Label {
        QString text;
        FontSpec font = labelDesignFont();
        QRect geometry{268, 184, 0, 0};
        bool visible = true;
    };

    // The label's design font: that of the default settings, 24 pixels high.
    static FontSpec labelDesignFont();

    struct TickResult {
        bool newWord = false; // the label changed
        bool close = false;
        // The delay to the next tick: a full interval, also after a new word.
        int nextTickMs = TickMs;
    };

    // Without `canDraw` every face is taken to draw every text.
    WordShow(RandomSource& random, Measure measure, CanDraw canDraw = {});

    // Creation: the fonts a random font is drawn from, and where the mouse was.
    void setFontList(QStringList faceNames) { fontList_ = std::move(faceNames); }
    // Only a random font is drawn from the list: without one, nobody need
    // pay for listing the faces.
    bool needsFontList() const { return randomFont_; }
    void setStartCursor(QPoint position)
    {
        startCursor_ = position;
        startKnown_ = true;
    }
    // Where the window system tells the pointer's position only inside the
    // show's own windows (Wayland), the start is unknown until the first
    // position reported there, and moves count from that one; until then no
    // move ends the show. Where enters do not count, the first move's is the
    // start: XWayland makes up an enter at its own idea of the pointer when a
    // window appears, before the compositor tells it where the pointer is.
    enum class Report { Enter, Move };
    void setStartCursorUnknown(bool entersCount = true)
    {
        startKnown_ = false;
        entersCount_ = entersCount;
    }
    // A position reported by an event in one of the show's windows.
    void pointerReported(QPoint position, Report report = Report::Move);

    // Showing: the settings font, the word list and the two random options.
    // A word that no face of the list can draw is shown in the settings face.
    // Black words on the black window would be invisible: they come white.
    void setLabelFont(const FontSpec& font);
    void setWords(WordList words) { words_ = std::move(words); }
    void setRandomOptions(bool randomFont, bool randomSize);

    // Whether this paint is the first, which starts the show and its ticks,
    // the first one TickMs later; later paints change nothing.
    bool paintStartsShow();
    bool started() const { return paintCount_ != 0; }
    // Without a position, as before the first report, no move ends the show.
    TickResult tick(std::optional<QPoint> mouse, QSize screen);
    // In a host's window the host owns the mouse and keyboard: neither ends
    // the show. Nobody there sees an error box, so the words show whatever
    // failed: the window text's colour, black wherever the settings could
    // not be read, comes white too.
    void showInHost();
    bool keyEnds(int key, const QString& keyText, bool altHeld) const
    {
        return endsOnInput_ && keyEndsShow(key, keyText, altHeld);
    }

    // Whether a key press ends the show, given its Qt key code and the text it
    // produces; the key tells apart keys that X11 gives the same text.
    static bool keyEndsShow(int key, const QString& keyText, bool altHeld);

    const Label& label() const { return label_; }
    const WordList& words() const { return words_; }
    const QStringList& fontList() const { return fontList_; }
    int countdown() const { return countdown_; }

private:
    void ShowNextWord(QSize screen);
    std::int32_t visibleOnBlack(std::int32_t color) const;
    QString faceFor(qsizetype drawn, const QString& text);
    void shrinkToWidth(int screenWidth);
    int randomPlace(int room);

    RandomSource& random_;
    Measure measure_;
    CanDraw canDraw_;
    QStringList fontList_;
    WordList words_;
    Label label_;
    QString settingsFace_ = label_.font.name;
    // What a smaller size the words were shrunk to goes back to when the
    // screen changes its size: the words then fit the size it has now.
    std::pair<std::int32_t, std::int32_t> settingsSize_{label_.font.size, label_.font.pixelHeight};
    QSize lastScreen_;
    QPoint startCursor_;
    bool startKnown_ = true;
    bool entersCount_ = true;
    int countdown_ = 0;
    int paintCount_ = 0;
    bool randomFont_ = false;
    bool randomSize_ = false;
    bool endsOnInput_ = true;
    bool inHost_ = false;
};
