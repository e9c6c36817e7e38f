// The settings dialog's form: its controls with their places and captions,
// their hints, the tab order, and the handler each control runs.
#include "ui/dialogs/TForm3.h"

#include "ui/dialogs/LinkControls.h"
#include "ui/dialogs/WordListModel.h"
#include "ui/widgets/ListBox.h"
#include "ui/widgets/MnemonicLabel.h"
#include "ui/widgets/Widgets.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRegularExpression>
#include <QValidator>

#include <limits>

namespace {

// Shared by the three pictures, which all open the same page, so their hints stay the same text.
const QString kSponsorHint = QStringLiteral("www.pausenbrot-sponsor.example - Gute Pause!");

// Takes only what the current data source's file can hold, so the word saved
// is the word shown.
class StorableWordValidator : public QValidator {
public:
    // The model is borrowed, not owned, so it must outlive the validator, which goes when its
    // parent does.
    StorableWordValidator(const WordListModel* words, QObject* parent) : QValidator(parent), words_(words) {}
    // Gives no Intermediate state, so QLineEdit refuses a keystroke or paste at once when the
    // resulting text can't be stored, and the field keeps what it had. The list is asked anew on
    // each check, so the answer isn't tied to what it held when the field was built.
    State validate(QString& input, int&) const override
    {
        return words_->words().canStore(input) ? Acceptable : Invalid;
    }

private:
    const WordListModel* words_;
};

using controls::place;

// Enter on a focused button is the dialog's own to handle (keyPressEvent).
QPushButton* button(QWidget* parent, const char* name, QRect geometry, const QString& caption)
{
    auto* control = controls::button(parent, name, geometry, caption);
    control->setAutoDefault(false);
    return control;
}

// Groups start hidden because the picture phase comes first. The explicit hide() matters: a child
// hidden this way stays hidden when the dialog itself is shown. Controls inside a group disappear
// with it and need no call of their own, whereas CheckBox3, Button9 and Button10 sit directly on
// the dialog and are hidden one by one below.
QGroupBox* group(QWidget* parent, const char* name, QRect geometry, const QString& caption)
{
    auto* control = place<QGroupBox>(parent, name, geometry);
    control->setTitle(caption);
    control->hide();
    return control;
}

QCheckBox* checkBox(QWidget* parent, const char* name, QRect geometry, const QString& caption)
{
    auto* control = place<QCheckBox>(parent, name, geometry);
    control->setText(caption);
    return control;
}

} // namespace

// Reads words_ and the program's font setting, so both must be ready before this runs. Later
// siblings are stacked above earlier ones, which is why some controls are lowered or raised again
// after they are made.
void TForm3::createControls()
{
    Shape2 = place<Shape>(this, "Shape2", {-1, -1, 526, 403});
    Shape2->setCursor(Qt::PointingHandCursor);
    Image2 = place<Picture>(this, "Image2", {235, 56, 241, 45});
    Image22 = place<Picture>(this, "Image22", {-5, 152, 400, 256});

    GroupBox10 = group(this, "GroupBox10", {4, 4, 311, 201}, QStringLiteral(" Daten, Manipulation...  "));
    Edit1 = place<QLineEdit>(GroupBox10, "Edit1", {8, 20, 293, 21});
    // QLineEdit's own limit is 32767 characters, and it also cuts text set by code.
    Edit1->setMaxLength(std::numeric_limits<int>::max()); // a clicked word comes in whole
    Edit1->setValidator(new StorableWordValidator(words_, Edit1));
    ListBox1 = place<ListBox>(GroupBox10, "ListBox1", {8, 48, 201, 141});
    ListBox1->setModel(words_);
    // Lets the view measure one row and reuse its size. Otherwise it would ask the model for the
    // text of every row while laying out, and so decode the whole list. All rows must therefore be
    // equally high.
    ListBox1->setUniformItemSizes(true);
    ListBox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Button7 = button(GroupBox10, "Button7", {218, 48, 83, 25}, QStringLiteral("Hinzufügen"));
    Button8 = button(GroupBox10, "Button8", {218, 80, 83, 25}, QStringLiteral("Entfernen"));
    ListBox2 = place<QListView>(GroupBox10, "ListBox2", {220, 112, 77, 77});
    ListBox2->hide();

    GroupBox11 = group(this, "GroupBox11", {4, 212, 311, 149}, QStringLiteral(" Schriftart, Style, Farbe...  "));
    CheckBox1 = checkBox(GroupBox11, "CheckBox1", {16, 20, 97, 17}, QStringLiteral("Zufallsschriftart"));
    CheckBox2 = checkBox(GroupBox11, "CheckBox2", {120, 20, 97, 17}, QStringLiteral("Zufallsgröße"));
    Label1 = place<MnemonicLabel>(GroupBox11, "Label1", {20, 52, 97, 13});
    Label1->setFontSpec(program().settings.font());
    Label1->setText(QStringLiteral("Pausenbrotvertauscher"));
    // With this attribute on, the mouse would pass through to the group box behind, and the
    // label's own hint could not appear.
    Label1->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    Button6 = button(GroupBox11, "Button6", {218, 16, 83, 25}, QStringLiteral("Ändern..."));
    Bevel1 = new Bevel(GroupBox11, Qt::BottomEdge);
    Bevel1->setGeometry(0, 116, 310, 33);
    Bevel2 = new Bevel(GroupBox11, Qt::RightEdge);
    Bevel2->setGeometry(218, 12, 93, 136);
    // The bevels were made after Button6, so they would lie above it. Bevel2 spans x 218 to 310
    // and y 12 to 147, which takes in the whole button at x 218 to 300 and y 16 to 40. At the
    // bottom of the stack they can't cover it or catch its clicks.
    Bevel1->lower();
    Bevel2->lower();

    GroupBox12 = group(this, "GroupBox12", {322, 4, 197, 121}, QStringLiteral(" Datenquelle  "));
    label2 = place<QLineEdit>(GroupBox12, "label2", {10, 20, 177, 21});
    // A line edit that serves as a label: the file name can be selected and copied but not typed
    // over. Click focus keeps it out of the Tab chain, and the button colour as its base makes it
    // blend in with the dialog.
    label2->setReadOnly(true);
    label2->setFocusPolicy(Qt::ClickFocus);
    label2->setCursor(Qt::ArrowCursor);
    QPalette face = label2->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    label2->setPalette(face);
    Button11 = button(GroupBox12, "Button11", {10, 48, 83, 25}, QStringLiteral("Wechseln..."));
    Button12 = button(GroupBox12, "Button12", {10, 80, 83, 25}, QStringLiteral("Vereinigen..."));
    Button14 = button(GroupBox12, "Button14", {102, 48, 83, 25}, QStringLiteral("Neu"));
    Button15 = button(GroupBox12, "Button15", {102, 80, 83, 25}, QStringLiteral("Speichern als..."));

    GroupBox13 = group(this, "GroupBox13", {322, 132, 197, 229}, QStringLiteral(" Information, Interaktion...  "));
    // The frame is one pixel larger than Image1 on each side: the picture starts at 11, 21 instead
    // of 10, 20 and measures 173 by 99 instead of 175 by 101. It has to be made first so that it
    // stays behind the picture.
    Shape1 = place<Shape>(GroupBox13, "Shape1", {10, 20, 175, 101});
    Image1 = place<Picture>(GroupBox13, "Image1", {11, 21, 173, 99});
    Button4 = button(GroupBox13, "Button4", {10, 132, 83, 25}, QStringLiteral("About..."));
    Button1 = button(GroupBox13, "Button1", {102, 132, 83, 25}, QStringLiteral("Updates..."));
    Button13 = button(GroupBox13, "Button13", {10, 164, 83, 25}, QStringLiteral("Awards..."));
    Button3 = button(GroupBox13, "Button3", {102, 164, 83, 25}, QStringLiteral("Bugreport..."));
    Button2 = button(GroupBox13, "Button2", {10, 196, 83, 25}, QStringLiteral("Feedback..."));
    Button5 = button(GroupBox13, "Button5", {102, 196, 83, 25}, QStringLiteral("Links..."));

    CheckBox3 = checkBox(this, "CheckBox3", {20, 372, 121, 17}, QStringLiteral("Tooltipps anzeigen"));
    CheckBox3->hide();
    Button9 = button(this, "Button9", {332, 368, 83, 25}, QStringLiteral("OK"));
    Button9->setDefault(true);
    Button9->hide();
    Button10 = button(this, "Button10", {424, 368, 83, 25}, QStringLiteral("Abbrechen"));
    Button10->hide();

    for (Picture* picture : {Image1, Image2, Image22})
        picture->setCursor(Qt::PointingHandCursor);
    // The picture phase lies on top of everything.
    Shape2->raise();
    // Each raise() puts its widget on top of all its siblings, so the pictures must follow Shape2
    // or it would cover them. The two pictures don't overlap, since Image2 ends at y 100 and
    // Image22 begins at 152, so their order between themselves is free.
    Image2->raise();
    Image22->raise();
}

// Needs the controls to exist already. The array is the Tab sequence itself, so a new control that
// takes Tab focus belongs in it at its place.
void TForm3::setTabOrder()
{
    QWidget* const order[] = {Button9,   Button10,  Edit1,     ListBox1, Button7,  Button8,  Button6,
                              CheckBox1, CheckBox2, CheckBox3, Button11, Button12, Button14, Button15,
                              Button1,   Button4,   Button3,   Button2,  Button5,  Button13};
    // Each call puts the second control right after the first, so the chain must be built from
    // front to back. The 20 controls take 19 calls: Button9 to Button10, Button10 to Edit1, and so
    // on.
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

// Must run after createControls, as the table copies the control pointers, and before
// nameForScreenReaders, which reads the hints back.
void TForm3::setToolTips()
{
    const std::pair<QWidget*, QString> hints[] = {
        {Image2, kSponsorHint},
        {Image22, kSponsorHint},
        {Image1, kSponsorHint},
        {Edit1, QStringLiteral("Tragen Sie neue Synonyme hier ein")},
        {ListBox1, QStringLiteral("Synonymliste")},
        {Button7, QStringLiteral("Fügt das neue Synonym zur Liste hinzu")},
        {Button8, QStringLiteral("Entfernt das markierte Synonym aus der Liste")},
        {CheckBox1, QStringLiteral("= Jedes Synonym in neuer Schrift")},
        {CheckBox2, QStringLiteral("= Jedes Synonym in neuer Größe")},
        {Label1, QStringLiteral("Vorschau")},
        {Button6, QStringLiteral("Neue Schriftart, -farbe, etc. wählen")},
        {label2, QStringLiteral("Dateiname der aktuellen Datenquelle")},
        {Button11, QStringLiteral("Neue Datenquelle wählen")},
        {Button12, QStringLiteral("Inhalt einer Datenquelle an die aktuelle Quelle anhängen")},
        {Button14, QStringLiteral("Leere Datenquelle anlegen")},
        {Button15, QStringLiteral("Datenquelle unter anderem Namen speichern")},
        {Button4, QStringLiteral("Wer hierfür verantwortlich ist")},
        {Button1, QStringLiteral("Hier finden Sie neue Versionen")},
        {Button13, QStringLiteral("Auszeichnungen, die das Programm erhalten hat")},
        {Button3, QStringLiteral("Sagen Sie bescheid, wenn etwas nicht funktioniert")},
        {Button2, QStringLiteral("Schreiben Sie, wie Ihnen das Programm gefällt")},
        {Button5, QStringLiteral("Besuchen Sie interessante Websites")},
        {CheckBox3, QStringLiteral("= Tipps wie dieser erscheinen zu allen Elementen.")},
        {Button9, QStringLiteral("Änderungen Speichern")},
        {Button10, QStringLiteral("Änderungen Verwerfen")},
    };
    for (const auto& [control, hint] : hints) {
        control->setToolTip(hint);
        // The dialog gets each hinted control's events before the control does, its tooltip
        // requests among them.
        control->installEventFilter(this);
    }
    alwaysHinted_ = {Image1, Image2, Image22, label2};
}

// What a screen reader says of the controls that neither a caption nor a
// label names; the descriptions are the hints, where those say more.
void TForm3::nameForScreenReaders()
{
    // A placeholder or hint is no substitute for a name here, so each field and picture gets one.
    // The check boxes have captions and get only a description: "= Jedes Synonym in neuer Schrift"
    // is read as "Jedes Synonym in neuer Schrift". The pattern is anchored, so an equals sign
    // further on would stay, and the visible hint is untouched because toolTip() returns a copy.
    Edit1->setAccessibleName(QStringLiteral("Neues Synonym"));
    // Before setToolTips has run this would be an empty name.
    ListBox1->setAccessibleName(ListBox1->toolTip());
    label2->setAccessibleName(QStringLiteral("Dateiname der aktuellen Datenquelle"));
    Image1->setAccessibleName(QStringLiteral("Pausenbrotvertauscher: zwei Pausenbrote und ein Pfeil"));
    Image2->setAccessibleName(QStringLiteral("Pausenbrot-Sponsor"));
    Image22->setAccessibleName(QStringLiteral("Pausenbrotvertauscher: zwei Pausenbrote tauschen die Plätze"));
    // The hints' "= " is for the eye.
    for (const auto& [box, setting] : settingBoxes())
        box->setAccessibleDescription(box->toolTip().remove(QRegularExpression(QStringLiteral("^= "))));
}

void TForm3::connectHandlers()
{
    // Unlike clicked, toggled also fires when code changes the check mark, so the handler runs
    // then too.
    connect(CheckBox3, &QCheckBox::toggled, this, handler(&TForm3::CheckBox3Click));
    connect(Button6, &QPushButton::clicked, this, handler(&TForm3::Button6Click));
    connect(label2, &QLineEdit::textChanged, this, handler(&TForm3::label2Change));
    connect(Button9, &QPushButton::clicked, this, handler(&TForm3::Button9Click));
    connect(Button10, &QPushButton::clicked, this, handler(&TForm3::Button10Click));

    connect(Button7, &QPushButton::clicked, this, handler(&TForm3::Button7Click));
    connect(Button8, &QPushButton::clicked, this, handler(&TForm3::Button8Click));
    // With a validator set, QLineEdit emits this only for acceptable text, so Enter does not reach
    // the handler with a word that can't be stored.
    connect(Edit1, &QLineEdit::returnPressed, this, handler(&TForm3::Edit1KeyDown));
    connect(label2, &QLineEdit::returnPressed, this, handler(&TForm3::Edit1KeyDown));
    connect(ListBox1, &ListBox::userSelected, this, handler(&TForm3::ListBox1Click));
    // The list's key presses have no signal connected here, but the filter sees them. Installing
    // the same filter again after setToolTips does not make it run twice.
    ListBox1->installEventFilter(this);
    connect(Button11, &QPushButton::clicked, this, handler(&TForm3::Button11Click));
    connect(Button12, &QPushButton::clicked, this, handler(&TForm3::Button12Click));
    connect(Button14, &QPushButton::clicked, this, handler(&TForm3::Button14Click));
    connect(Button15, &QPushButton::clicked, this, handler(&TForm3::Button15Click));

    connect(Button4, &QPushButton::clicked, this, handler(&TForm3::Button4Click));
    connect(Button5, &QPushButton::clicked, this, handler(&TForm3::Button5Click));
    // Button1, Button2, Button3, Button13 and the three pictures have no connection above:
    // WebTargets::ControlLinks lists them by object name, so renaming one means changing its entry
    // there too.
    connectLinkControls(*this);
}
