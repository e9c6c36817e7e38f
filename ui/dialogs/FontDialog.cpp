/*
 * Builds a dialog whose widgets hold the font being edited: the constructor spreads the given
 * FontSpec over them, and selectedFont() puts one together again on demand. Changes to the fields,
 * lists, boxes and colour lead to updateSample(), which draws the sample from that result. Typing
 * in a field looks up its list row, and picking a row fills the field. OK and Apply both pass
 * acceptInput() first, which shows the reason from refusal() as a warning; after applied() a
 * listener reads selectedFont().
 */
#include "ui/dialogs/FontDialog.h"

#include "ui/widgets/Accessibility.h"
#include "ui/widgets/ChoiceList.h"
#include "ui/widgets/MnemonicLabel.h"
#include "ui/widgets/QtFont.h"
#include "ui/widgets/Services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

struct NamedColor {
    const char* name;
    std::int32_t bgr;
};

// The sixteen standard colours, as 0x00BBGGRR.
constexpr NamedColor kColors[] = {
    {"Schwarz", 0x000000}, {"Kastanienbraun", 0x000080}, {"Grün", 0x008000}, {"Oliv", 0x008080},
    {"Marineblau", 0x800000}, {"Violett", 0x800080}, {"Blaugrün", 0x808000}, {"Grau", 0x808080},
    {"Silber", 0xC0C0C0}, {"Rot", 0x0000FF}, {"Hellgrün", 0x00FF00}, {"Gelb", 0x00FFFF},
    {"Blau", 0xFF0000}, {"Fuchsie", 0xFF00FF}, {"Aquamarin", 0xFFFF00}, {"Weiß", 0xFFFFFF},
};

// The row number is the style in two bits, so the order is fixed: 2 stands for bold, 1 for italic,
// and row 3 is both. The constructor and selectedFont() rely on it.
const QStringList kStyles{QStringLiteral("Standard"), QStringLiteral("Kursiv"), QStringLiteral("Fett"),
                          QStringLiteral("Fett Kursiv")};
// Suggestions only: other sizes from MinSize to MaxSize can be typed.
constexpr int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

QIcon swatch(std::int32_t bgr)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(QtFont::toQColor(bgr));
    return QIcon(pixmap);
}

// A column's caption, which names its field for a screen reader.
QLabel* caption(const QString& text, QWidget* field, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(field);
    return label;
}

} // namespace

// The widgets get their first values before the signals are connected, so that no handler runs on
// a half-built dialog; the calls at the end then bring the lists and the sample in line with the
// fields.
FontDialog::FontDialog(Services& services, QWidget* parent, const FontSpec& font, const QStringList& faces)
    : QDialog(parent), services_(services), faces_(faces)
{
    installAccessibility();
    setWindowTitle(QStringLiteral("Schriftart"));

    faceEdit_ = new QLineEdit(font.name, this);
    faceList_ = new ChoiceList(faces, this);
    styleList_ = new ChoiceList(kStyles, this);
    styleList_->choose((font.style & FontSpec::Bold ? 2 : 0) + (font.style & FontSpec::Italic ? 1 : 0));
    sizeEdit_ = new QLineEdit(QString::number(font.size), this);
    // Keeps letters out while typing but is not the real limit: an empty field reads as 0 in
    // toInt(), and refusal() turns that down.
    sizeEdit_->setValidator(new QIntValidator(0, 9999, sizeEdit_));
    QStringList sizes;
    for (int size : kSizes)
        sizes.append(QString::number(size));
    sizeList_ = new ChoiceList(sizes, this);

    auto* effects = new QGroupBox(QStringLiteral("Effekte"), this);
    strikeOut_ = new QCheckBox(QStringLiteral("Durchgestrichen"), effects);
    strikeOut_->setChecked(font.style & FontSpec::StrikeOut);
    underline_ = new QCheckBox(QStringLiteral("Unterstrichen"), effects);
    underline_->setChecked(font.style & FontSpec::Underline);
    color_ = new QComboBox(effects);
    // The value goes along as item data: findData() looks for it below, and selectedFont() reads
    // it back.
    for (const NamedColor& c : kColors)
        color_->addItem(swatch(c.bgr), QString::fromUtf8(c.name), c.bgr);
    int colorIndex = color_->findData(font.color);
    if (colorIndex < 0) {
        // A colour from the settings file that is none of the sixteen stays selectable.
        color_->addItem(swatch(font.color), QStringLiteral("Benutzerdefiniert"), font.color);
        colorIndex = color_->count() - 1;
    }
    color_->setCurrentIndex(colorIndex);
    auto* effectsLayout = new QVBoxLayout(effects);
    effectsLayout->addWidget(strikeOut_);
    effectsLayout->addWidget(underline_);
    effectsLayout->addWidget(caption(QStringLiteral("Farbe:"), color_, effects));
    effectsLayout->addWidget(color_);

    auto* sampleBox = new QGroupBox(QStringLiteral("Beispiel"), this);
    sampleBox->setMinimumHeight(90);
    sample_ = new MnemonicLabel(sampleBox);
    sample_->setText(QStringLiteral("AaBbYyZz"));
    sample_->setAccessibleDescription(sampleBox->title());
    auto* sampleLayout = new QHBoxLayout(sampleBox);
    sampleLayout->addWidget(sample_, 0, Qt::AlignCenter);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    QPushButton* apply = buttons->addButton(QStringLiteral("Übernehmen"), QDialogButtonBox::ApplyRole);
    buttons->setOrientation(Qt::Vertical);

    auto* grid = new QGridLayout(this);
    grid->addWidget(caption(QStringLiteral("Schriftart:"), faceEdit_, this), 0, 0);
    grid->addWidget(caption(QStringLiteral("Schriftschnitt:"), styleList_, this), 0, 1);
    grid->addWidget(caption(QStringLiteral("Schriftgrad:"), sizeEdit_, this), 0, 2);
    grid->addWidget(faceEdit_, 1, 0);
    grid->addWidget(sizeEdit_, 1, 2);
    grid->addWidget(faceList_, 2, 0);
    grid->addWidget(styleList_, 2, 1);
    grid->addWidget(sizeList_, 2, 2);
    grid->addWidget(buttons, 0, 3, 3, 1, Qt::AlignTop);
    grid->addWidget(effects, 3, 0);
    grid->addWidget(sampleBox, 3, 1, 1, 3);

    connect(faceList_, &ChoiceList::chosen, this, [this](const QString& face) {
        if (!face.isEmpty() && faceEdit_->text() != face)
            faceEdit_->setText(face);
    });
    // textEdited comes from typing only, not from setText(), so filling the field from the list
    // does not search the list again.
    connect(faceEdit_, &QLineEdit::textEdited, this, [this] { selectCurrentFace(); });
    connect(sizeList_, &ChoiceList::chosen, this, [this](const QString& size) {
        if (!size.isEmpty())
            sizeEdit_->setText(size);
    });
    connect(sizeEdit_, &QLineEdit::textEdited, this, [this] { selectCurrentSize(); });
    // textChanged comes from setText() as well, so a pick in the list reaches the sample through
    // the field.
    connect(faceEdit_, &QLineEdit::textChanged, this, [this] { updateSample(); });
    connect(sizeEdit_, &QLineEdit::textChanged, this, [this] { updateSample(); });
    connect(styleList_, &ChoiceList::chosen, this, [this] { updateSample(); });
    connect(strikeOut_, &QCheckBox::toggled, this, [this] { updateSample(); });
    connect(underline_, &QCheckBox::toggled, this, [this] { updateSample(); });
    connect(color_, &QComboBox::currentIndexChanged, this, [this] { updateSample(); });
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (acceptInput())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The apply role makes the box send neither accepted() nor rejected(), so this button needs
    // its own connection. The dialog stays open.
    connect(apply, &QPushButton::clicked, this, [this] {
        if (acceptInput())
            emit applied();
    });

    nameForScreenReaders();
    selectCurrentFace();
    selectCurrentSize();
    updateSample();
}

// A caption names one control each; the lists under the fields share it.
void FontDialog::nameForScreenReaders()
{
    faceEdit_->setAccessibleName(QStringLiteral("Schriftart"));
    faceList_->setAccessibleName(QStringLiteral("Schriftart"));
    styleList_->setAccessibleName(QStringLiteral("Schriftschnitt"));
    sizeEdit_->setAccessibleName(QStringLiteral("Schriftgrad"));
    sizeList_->setAccessibleName(QStringLiteral("Schriftgrad"));
    color_->setAccessibleName(QStringLiteral("Farbe"));
}

FontSpec FontDialog::selectedFont() const
{
    FontSpec font;
    font.name = faceEdit_->text();
    font.size = sizeEdit_->text().toInt();
    // With no row chosen, a value of -1 would have both bits set and come out as bold italic; qMax
    // turns it into row 0, the plain style.
    const int style = qMax(0, styleList_->chosenRow());
    font.style = std::uint8_t((style & 2 ? FontSpec::Bold : 0) | (style & 1 ? FontSpec::Italic : 0)
                              | (underline_->isChecked() ? FontSpec::Underline : 0)
                              | (strikeOut_->isChecked() ? FontSpec::StrikeOut : 0));
    font.color = color_->currentData().toInt();
    return font;
}

// Empty when the input can be taken, else the message for the user. The face must equal a listed
// name, including its case, and is checked first, so with two mistakes only the face is reported.
// Sizes 4 and 501 are refused, 5 and 500 pass.
QString FontDialog::refusal() const
{
    if (!faces_.contains(faceEdit_->text()))
        return QStringLiteral("Es gibt keine Schriftart mit diesem Namen. Wählen Sie eine Schriftart aus der Liste.");
    const int size = sizeEdit_->text().toInt();
    if (size < MinSize || size > MaxSize)
        return QStringLiteral("Der Schriftgrad muss zwischen %1 und %2 liegen.").arg(MinSize).arg(MaxSize);
    return {};
}

bool FontDialog::acceptInput()
{
    const QString reason = refusal();
    if (reason.isEmpty())
        return true;
    services_.showWarning(windowTitle(), reason);
    return false;
}

// Does not check the input first, so the sample also follows half-typed names and sizes.
void FontDialog::updateSample()
{
    sample_->setFontSpec(selectedFont());
}

// Compares whole names but ignores case. Without a match this leaves the list's selection alone,
// whatever the field holds.
void FontDialog::selectCurrentFace()
{
    const auto found = faceList_->findItems(faceEdit_->text(), Qt::MatchFixedString);
    if (!found.isEmpty())
        faceList_->choose(faceList_->row(found.front()));
}

// Compares the digits as text: 12 finds its row, while 13 is in none and passes -1 to choose().
void FontDialog::selectCurrentSize()
{
    const auto found = sizeList_->findItems(sizeEdit_->text(), Qt::MatchExactly);
    sizeList_->choose(found.isEmpty() ? -1 : sizeList_->row(found.front()));
}
