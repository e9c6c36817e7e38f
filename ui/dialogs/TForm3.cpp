#include "ui/dialogs/TForm3.h"

#include "ui/dialogs/WordListModel.h"
#include "ui/dialogs/ProgramPictures.h"
#include "ui/widgets/DialogKeys.h"
#include "ui/widgets/ListBox.h"
#include "ui/widgets/MnemonicLabel.h"
#include "ui/widgets/Widgets.h"
#include "core/words/DataSource.h"
#include "core/settings/SettingsFile.h"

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
          sourceDialog(FileDialog::Kind::Save, QStringLiteral("Pausenbrotvertauscher - Datenquelle speichern")))
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Pausenbrotvertauscher - Einstellungen"));
    // A fixed dialog border and no title-bar buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(524, 401);
    layOutAsDesigned();

    words_ = new WordListModel(this);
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
    return words_->words().toStringList();
}

int TForm3::selectedIndex() const
{
    return ListBox1 ? ListBox1->selectedRow() : -1;
}

void TForm3::FormCreate()
{
    SettingsRecord& settings = program().settings;
    // A failure from here on skips the rest: the list, the check boxes and the
    // source field keep what they showed before.
    SettingsFile::LoadSettings(program().programDir, settings, program().builtInWords);
    words_->setWords(DataSource::load(settings.SourcePath));
    OpenDialog1.fileName = settings.SourcePath;
    settingsLoaded_ = true;
    if (controlsBuilt())
        showLoadedSettings();
}

void TForm3::showLoadedSettings()
{
    const SettingsRecord& settings = program().settings;
    // Checking a box runs its click handler; CheckBox3's switches the tooltips on.
    for (const auto& [box, setting] : settingBoxes())
        if (settings.*setting)
            box->setChecked(true);
    label2->setText(settings.SourcePath);
    label2->setToolTip(settings.SourcePath);
    Label1->setFontSpec(program().settings.font());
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
    const auto chosen = services().chooseFont(this, program().settings.font(), program().fontList(),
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
    program().settings.takeFont(font);
    Label1->setFontSpec(program().settings.font());
}

void TForm3::label2Change()
{
    label2->setToolTip(label2->text());
}

// "OK"
void TForm3::Button9Click()
{
    saveAll();
    program().terminate();
}

// The check boxes are what is saved; until then the show reads the flags as
// they were read from the file.
void TForm3::saveAll()
{
    SettingsRecord& settings = program().settings;
    for (const auto& [box, setting] : settingBoxes())
        settings.*setting = box->isChecked();
    SettingsFile::SaveAll(program().programDir, settings, words_->words());
}

// "Abbrechen"
void TForm3::Button10Click()
{
    program().terminate();
}

void TForm3::FormClose()
{
    Button10Click();
}

void TForm3::AddSynonym()
{
    if (Edit1->text().isEmpty())
        return;
    words_->append(Edit1->text());
    Edit1->clear();
}

void TForm3::RemoveSynonym()
{
    const int index = selectedIndex();
    if (index < 0)
        return;
    words_->removeAt(index);
    Edit1->clear();
    selectIndex(index > 0 ? index - 1 : 0);
}

void TForm3::selectIndex(int index)
{
    const QModelIndex row = words_->index(index);
    if (!row.isValid()) {
        ListBox1->selectionModel()->clear();
        return;
    }
    ListBox1->selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect);
    ListBox1->scrollTo(row);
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
        Edit1->setText(words_->words().at(index));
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

// "Wechseln..."
void TForm3::Button11Click()
{
    if (services().execute(OpenDialog1)) {
        const QString path = OpenDialog1.fileName;
        WordList words = DataSource::loadToSwitch(path);
        // The words typed into the list reach its file before it is replaced;
        // the chosen file may be that file.
        if (DataSource::writeBack(program().settings.SourcePath, words_->words(), path))
            words = DataSource::loadToSwitch(path);
        // Only a file that was read becomes the source: otherwise the next
        // SaveAll would write the old list into it.
        program().settings.SourcePath = path;
        words_->setWords(std::move(words));
        label2->setText(path);
        label2->setToolTip(path);
    }
    saveAll();
}

// "Vereinigen..."
void TForm3::Button12Click()
{
    if (services().execute(OpenDialog1)) {
        const WordList merged = DataSource::loadForMerge(OpenDialog1.fileName, words_->words());
        // As if each line were entered and added: empty lines are skipped and
        // the entry field ends up empty.
        words_->appendNonEmpty(merged);
        Edit1->clear();
        // The message before the save: the merged words reach the file once it is closed.
        services().showMessage(QStringLiteral("Daten wurden hinzugefügt."));
    }
    saveAll();
}

// "Neu"
void TForm3::Button14Click()
{
    // The words typed into the list reach its file before it is emptied.
    DataSource::writeBack(program().settings.SourcePath, words_->words(), {});
    const QString path = DataSource::nextNewSource(program().programDir);
    program().settings.SourcePath = path;
    label2->setText(path);
    words_->setWords({});
}

// "Speichern als..."
void TForm3::Button15Click()
{
    if (!services().execute(SaveDialog1))
        return;
    const QString path = SaveDialog1.fileName;
    // Written first: only a file that holds the list becomes the source.
    WordList saved = DataSource::saveAsSource(path, words_->words());
    program().settings.SourcePath = path;
    label2->setText(path);
    words_->setSameWords(std::move(saved));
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
