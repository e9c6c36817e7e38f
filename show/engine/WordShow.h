#pragma once

#include "settings/FontSpec.h"
#include "settings/WordList.h"
#include "show/engine/Random.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>

#include <functional>

// The word show's decisions, free of any window: it is fed paints, ticks of
// its 400 ms timer and the mouse position, and answers what the label shows
// and when the show ends. The window carries the answers out.
class WordShow {
public:
    // The label's size for a text in a font: the text in one line, every "&"
    // counted, plus the label's borders.
    using Measure = std::function<QSize(const QString& text, const FontSpec& font)>;

    struct Label {
        QString text;
        FontSpec font{QStringLiteral("Verdana"), 18, 24, 0, 0xFFFFFF};
        QRect geometry{268, 184, 0, 0};
        bool visible = true;
    };

    struct TickResult {
        bool newWord = false; // the label changed; the timer starts its interval anew
        bool close = false;
    };

    WordShow(RandomSource& random, Measure measure);

    // Creation: the fonts a random font is drawn from, and where the mouse was.
    void setFontList(QStringList faceNames) { fontList_ = std::move(faceNames); }
    void setStartCursor(QPoint position) { startCursor_ = position; }

    // Showing: the settings font, the word list and the two random options.
    void setLabelFont(const FontSpec& font) { label_.font = font; }
    void setWords(WordList words) { words_ = std::move(words); }
    void setRandomOptions(bool randomFont, bool randomSize);
    // Black words on the black window would be invisible: make them white.
    void whitenBlackFont();

    // True for the paint that starts the show; later paints change nothing.
    bool paint();
    TickResult tick(QPoint mouse, QSize screen);

    // Whether a key press ends the show, given its Qt key code and the text it
    // produces; the key tells apart keys that X11 gives the same text.
    static bool keyEndsShow(int key, const QString& keyText, bool altHeld);

    const Label& label() const { return label_; }
    const WordList& words() const { return words_; }
    const QStringList& fontList() const { return fontList_; }
    int countdown() const { return countdown_; }
    bool timerEnabled() const { return timerEnabled_; }

private:
    void ShowNextWord(QSize screen);
    void shrinkToWidth(int screenWidth);
    int randomPlace(int room);

    RandomSource& random_;
    Measure measure_;
    QStringList fontList_;
    WordList words_;
    Label label_;
    QPoint startCursor_;
    int countdown_ = 0;
    int paintCount_ = 0;
    bool timerEnabled_ = false;
    bool randomFont_ = false;
    bool randomSize_ = false;
};
