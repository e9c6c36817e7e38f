#pragma once

#include "core/settings/FontSpec.h"
#include "core/settings/SettingsRecord.h"
#include "core/settings/SettingsSession.h"
#include "ui/widgets/GuardedForm.h"
#include "ui/widgets/Services.h"

#include <QSet>
#include <QStringList>

#include <array>
#include <optional>
#include <utility>

class Bevel;
class MnemonicLabel;
class Picture;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListView;
class ListBox;
class QPushButton;
class QTimer;
class Shape;
class WordListModel;

// The settings dialog. Its controls are its own; tests find them by their
// object names, which are the names the program's handlers use.
class TForm3 : public GuardedForm {
public:
    explicit TForm3(ProgramContext& program);

    void FormCreate();

    QStringList words() const;
    // The selected word's index in the list; -1 when none is selected.
    int selectedIndex() const;

protected:
    void buildControls() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Controls, by the names the program's handlers use.
    Shape* Shape2 = nullptr;
    Picture* Image2 = nullptr;
    Picture* Image22 = nullptr;
    QGroupBox* GroupBox10 = nullptr;
    QLineEdit* Edit1 = nullptr;
    ListBox* ListBox1 = nullptr;
    QPushButton* Button7 = nullptr;
    QPushButton* Button8 = nullptr;
    QListView* ListBox2 = nullptr;
    QGroupBox* GroupBox11 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    MnemonicLabel* Label1 = nullptr;
    QPushButton* Button6 = nullptr;
    Bevel* Bevel1 = nullptr;
    Bevel* Bevel2 = nullptr;
    QGroupBox* GroupBox12 = nullptr;
    QLineEdit* label2 = nullptr;
    QPushButton* Button11 = nullptr;
    QPushButton* Button12 = nullptr;
    QPushButton* Button14 = nullptr;
    QPushButton* Button15 = nullptr;
    QGroupBox* GroupBox13 = nullptr;
    Shape* Shape1 = nullptr;
    Picture* Image1 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button13 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button5 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    QPushButton* Button9 = nullptr;
    QPushButton* Button10 = nullptr;
    QTimer* Timer1 = nullptr;
    FileDialog OpenDialog1;
    FileDialog SaveDialog1;

    // The check boxes, each with the setting it shows and saves.
    std::array<std::pair<QCheckBox*, bool SettingsRecord::*>, 3> settingBoxes() const;

    void createControls();
    void setTabOrder();
    void setToolTips();
    void nameForScreenReaders();
    void connectHandlers();

    void Timer1Timer();
    void endPicturePhase();
    void showLoadedSettings();
    void CheckBox3Click();
    void Button6Click();
    void FontDialog1Apply(const FontSpec& font);
    void takeDialogFont(const FontSpec& font);
    bool showHints() const;
    void label2Change();
    void Button9Click();
    void Button10Click();
    void FormClose();

    // Word list and data source commands.
    void AddSynonym();
    void RemoveSynonym();
    void Button7Click();
    void Button8Click();
    void ListBox1Click();
    void ListBox1KeyDown();
    void Edit1KeyDown();
    void Button11Click();
    void Button12Click();
    void Button14Click();
    void Button15Click();
    void selectIndex(int index);
    SettingsSession::Flags flags() const;
    void carryOut(const SettingsSession::Answer& answer);
    std::optional<QString> chosen(FileDialog& dialog);
    // Information buttons; those that open a page are in WebTargets::ControlLinks.
    void Button4Click();
    void Button5Click();

    SettingsSession session_;
    WordListModel* words_;
    // What the controls show once they are built.
    bool settingsLoaded_ = false;
    // The controls whose hints show even where the dialog's hints are off.
    QSet<const QWidget*> alwaysHinted_;
};
