#include "ui/dialogs/TForm3.h"

#include "ui/dialogs/WordListModel.h"
#include "ui/dialogs/ProgramPictures.h"
#include "ui/widgets/Accessibility.h"
#include "ui/widgets/DialogKeys.h"
#include "ui/widgets/ListBox.h"
#include "ui/widgets/MnemonicLabel.h"
#include "ui/widgets/Widgets.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>

namespace {

FileDialog sourceDialog(FileDialog::Kind kind, const QString& title)
{
    return {kind, title, QStringLiteral("Pausenbrotvertauscher Datenquellen"), QStringLiteral("*.pdq"),
            QStringLiteral("pdq"), QString()};
}

} // namespace

TForm3::TForm3(ProgramContext& program)
    : GuardedForm(program),
      OpenDialog1(sourceDialog(FileDialog::Kind::Open, QStringLiteral("Pausenbrotvertauscher - Datenquelle wählen"))),
      SaveDialog1(
          sourceDialog(FileDialog::Kind::Save, QStringLiteral("Pausenbrotvertauscher - Datenquelle speichern"))),
      session_(program.programDir, program.settings)
{
    presentAsDialog(this);
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Pausenbrotvertauscher - Einstellungen"));
    // A fixed dialog border and no title-bar buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(524, 401);
    layOutAsDesigned();

    words_ = new WordListModel(session_.words(), this);
    session_.setListWatcher(words_);
    // The picture phase runs from the dialog's creation, shown or not; it is
    // over once this timer has stopped.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &QTimer::timeout, this, handler(&TForm3::Timer1Timer));
    Timer1->setSingleShot(true);
    Timer1->setInterval(program.picturePhaseMs);
    Timer1->start();
}

void TForm3::buildControls()
{
    createControls();
    setTabOrder();
    setToolTips();
    nameForScreenReaders();
    connectHandlers();
    guarded([this] {
        Image1->setPixmap(QPixmap::fromImage(programPicture(106)));
        Image2->setPixmap(QPixmap::fromImage(programPicture(107)));
        Image22->setPixmap(QPixmap::fromImage(programPicture(108)));
    });
    new DialogKeys(this, {Button9, {Edit1, label2}, Button9, Button13});
    if (settingsLoaded_)
        showLoadedSettings();
    if (!Timer1->isActive())
        endPicturePhase();
}


QStringList TForm3::words() const
{
    return session_.words().toStringList();
}

int TForm3::selectedIndex() const
{
    return ListBox1 ? ListBox1->selectedRow() : -1;
}

void TForm3::FormCreate()
{
    // Where the settings could not be read, the list, the check boxes and the
    // source field keep what they showed before; so does a failure from here on.
    if (!program().settingsLoaded)
        return;
    session_.loadWords();
    OpenDialog1.fileName = session_.record().SourcePath;
    settingsLoaded_ = true;
    if (controlsBuilt())
        showLoadedSettings();
}

void TForm3::showLoadedSettings()
{
    const SettingsRecord& settings = session_.record();
    // Checking a box runs its click handler; CheckBox3's switches the tooltips on.
    for (const auto& [box, setting] : settingBoxes())
        if (settings.*setting)
            box->setChecked(true);
    label2->setText(settings.SourcePath);
    label2->setToolTip(settings.SourcePath);
    Label1->setFontSpec(settings.font());
}

std::array<std::pair<QCheckBox*, bool SettingsRecord::*>, 3> TForm3::settingBoxes() const
{
    return {{{CheckBox1, &SettingsRecord::RandomFont},
             {CheckBox2, &SettingsRecord::RandomSize},
             {CheckBox3, &SettingsRecord::ShowHints}}};
}

// "Picture phase" over: the sponsor's pictures give way to the controls.
void TForm3::Timer1Timer()
{
    Timer1->stop();
    if (controlsBuilt())
        endPicturePhase();
}

void TForm3::endPicturePhase()
{
    Image2->hide();
    Image22->hide();
    Shape2->hide();
    for (QWidget* control : std::initializer_list<QWidget*>{GroupBox10, GroupBox11, CheckBox3, GroupBox12,
                                                             GroupBox13, Button9, Button10})
        control->show();
    // No control has the focus yet. The dialog holds it itself, or Qt would
    // hand it to the first control when the window is next activated.
    setFocus();
}

// "Tooltipps anzeigen"
void TForm3::CheckBox3Click()
{
    if (!showHints())
        QToolTip::hideText();
}

bool TForm3::showHints() const
{
    return CheckBox3->isChecked();
}

// "Ändern..."
void TForm3::Button6Click()
{
    const auto chosen = services().chooseFont(this, session_.record().font(), program().fontList(),
                                              [this](const FontSpec& font) { guarded([&] { FontDialog1Apply(font); }); });
    if (chosen)
        takeDialogFont(*chosen);
}

void TForm3::FontDialog1Apply(const FontSpec& font)
{
    takeDialogFont(font);
}

void TForm3::takeDialogFont(const FontSpec& font)
{
    session_.takeFont(font);
    Label1->setFontSpec(session_.record().font());
}

void TForm3::label2Change()
{
    label2->setToolTip(label2->text());
}

// "OK"
void TForm3::Button9Click()
{
    carryOut(session_.ok(flags()));
}

SettingsSession::Flags TForm3::flags() const
{
    SettingsSession::Flags flags;
    for (const auto& [box, setting] : settingBoxes())
        flags.emplace_back(setting, box->isChecked());
    return flags;
}

// What the session answered a command: the controls follow it, and what
// comes next comes in its order.
void TForm3::carryOut(const SettingsSession::Answer& answer)
{
    if (answer.clearEntry)
        Edit1->clear();
    if (answer.select)
        selectIndex(int(*answer.select));
    if (answer.sourceChanged) {
        label2->setText(session_.record().SourcePath);
        label2->setToolTip(session_.record().SourcePath);
    }
    if (!answer.message.isEmpty())
        services().showMessage(answer.message);
    if (answer.thenSave)
        session_.save(flags());
    if (answer.close)
        program().terminate();
}

// "Abbrechen"
void TForm3::Button10Click()
{
    carryOut(SettingsSession::cancel());
}

void TForm3::FormClose()
{
    Button10Click();
}

void TForm3::AddSynonym()
{
    carryOut(session_.add(Edit1->text()));
}

void TForm3::RemoveSynonym()
{
    carryOut(session_.remove(selectedIndex()));
}

void TForm3::selectIndex(int index)
{
    ListBox1->selectRow(words_->index(index));
}

// "Hinzufügen"
void TForm3::Button7Click()
{
    AddSynonym();
}

// "Entfernen"
void TForm3::Button8Click()
{
    RemoveSynonym();
}

void TForm3::ListBox1Click()
{
    if (const int index = selectedIndex(); index >= 0)
        Edit1->setText(session_.words().at(index));
    Label1->setText(Edit1->text());
}

void TForm3::ListBox1KeyDown()
{
    RemoveSynonym();
}

void TForm3::Edit1KeyDown()
{
    AddSynonym();
}

// The file the user chose in a file dialog; none where it was cancelled.
std::optional<QString> TForm3::chosen(FileDialog& dialog)
{
    if (!services().execute(dialog))
        return std::nullopt;
    return dialog.fileName;
}

// "Wechseln..."
void TForm3::Button11Click()
{
    carryOut(session_.switchTo(chosen(OpenDialog1)));
}

// "Vereinigen..."
void TForm3::Button12Click()
{
    carryOut(session_.merge(chosen(OpenDialog1)));
}

// "Neu"
void TForm3::Button14Click()
{
    carryOut(session_.newSource());
}

// "Speichern als..."
void TForm3::Button15Click()
{
    carryOut(session_.saveAs(chosen(SaveDialog1)));
}

// "About..."
void TForm3::Button4Click()
{
    program().showAbout();
}

// "Links..."
void TForm3::Button5Click()
{
    program().showLinks();
}

bool TForm3::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ListBox1 && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete)
        guarded([this] { ListBox1KeyDown(); });
    // The dialog's tooltip switch silences every control but those that always show theirs.
    if (event->type() == QEvent::ToolTip && !showHints() && !alwaysHinted_.contains(static_cast<QWidget*>(watched)))
        return true;
    return GuardedForm::eventFilter(watched, event);
}

void TForm3::closeEvent(QCloseEvent* event)
{
    event->accept();
    guarded([this] { FormClose(); });
}
