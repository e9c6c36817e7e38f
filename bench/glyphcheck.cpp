// The cost of drawing only faces that can draw the word: ShowNextWord with
// random fonts and sizes over 10,000 built-in words, measured as the screen
// saver measures, once without and once with the glyph check, in turns.
//   usage: bench_glyphcheck [RUNS]   (prints: milliseconds without, with)
#include "platform/FontCatalog.h"
#include "platform/FontCoverage.h"
#include "core/words/BuiltInWords.h"
#include "core/show/WordShow.h"
#include "ui/widgets/MnemonicLabel.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kWords = 10000;

double showWords(const QStringList& faces, const WordList& words, FontCoverage* coverage)
{
    ClockRandom random;
    random.seed(2026);
    WordShow::CanDraw canDraw;
    if (coverage)
        canDraw = [coverage](const QString& face, const QString& text) { return coverage->canDraw(face, text); };
    WordShow show(random, [](const QString& text, const FontSpec& font) { return MnemonicLabel::measure(text, font, 2); },
                  canDraw);
    show.setLabelFont({QStringLiteral("DejaVu Sans"), 24, 0, 0, 0xFFFFFF});
    show.setFontList(faces);
    show.setRandomOptions(true, true);
    show.setWords(words);
    QElapsedTimer clock;
    clock.start();
    for (int shown = 0; shown < kWords;)
        shown += show.tick({}, {1280, 1024}).newWord ? 1 : 0;
    return double(clock.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const QStringList faces = trueTypeFaceNames();
    const WordList words = builtInWords();
    FontCoverage coverage;
    coverage.canDraw(faces.value(0), QString()); // the character sets are read once, before timing
    showWords(faces, words, nullptr);           // and every face loaded once
    std::vector<double> without, with;
    for (int i = 0; i < runs; ++i) {
        without.push_back(showWords(faces, words, nullptr));
        with.push_back(showWords(faces, words, &coverage));
    }
    std::printf("%.1f %.1f %d\n", median(without), median(with), int(faces.size()));
    return 0;
}
