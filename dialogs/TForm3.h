#pragma once

#include "settings/FontSpec.h"
#include "widgets/GuardedForm.h"
#include "widgets/Services.h"

#include <QSet>
#include <QStringList>

class Bevel;
class MnemonicLabel;
class Picture;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListView;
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
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Controls, by the names the program's handlers use.
    Shape* Shape2;
    Picture* Image2;
    Picture* Image22;
    QGroupBox* GroupBox10;
    QLineEdit* Edit1;
    QListView* ListBox1;
    QPushButton* Button7;
    QPushButton* Button8;
    QListView* ListBox2;
    QGroupBox* GroupBox11;
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    MnemonicLabel* Label1;
    QPushButton* Button6;
    Bevel* Bevel1;
    Bevel* Bevel2;
    QGroupBox* GroupBox12;
    QLineEdit* label2;
    QPushButton* Button11;
    QPushButton* Button12;
    QPushButton* Button14;
    QPushButton* Button15;
    QGroupBox* GroupBox13;
    Shape* Shape1;
    Picture* Image1;
    QPushButton* Button4;
    QPushButton* Button1;
    QPushButton* Button13;
    QPushButton* Button3;
    QPushButton* Button2;
    QPushButton* Button5;
    QCheckBox* CheckBox3;
    QPushButton* Button9;
    QPushButton* Button10;
    QTimer* Timer1;
    FileDialog OpenDialog1;
    FileDialog SaveDialog1;

    void createControls();
    void setTabOrder();
    void setToolTips();
    void connectHandlers();

    void Timer1Timer();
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
    void saveAll();
    void selectIndex(int index);
    // Information buttons and pictures.
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button13Click();
    void Image1Click();

    WordListModel* words_;
    // Set while the program itself changes the list's selection, which is no click.
    bool programSelects_ = false;
    QSet<const QWidget*> alwaysHinted_;
};
