#pragma once

#include "core/settings/FontSpec.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class ChoiceList;
class MnemonicLabel;
class Services;

// The font dialog, in German: face, style, size, effects, colour, a sample,
// and an Apply button. Only listed faces and sizes 5 to 500 are accepted.
class FontDialog : public QDialog {
    Q_OBJECT
public:
    FontDialog(Services& services, QWidget* parent, const FontSpec& font, const QStringList& faces);

    FontSpec selectedFont() const;

    static constexpr int MinSize = 5;
    static constexpr int MaxSize = 500;

signals:
    void applied();

private:
    QString refusal() const;
    bool acceptInput();
    void nameForScreenReaders();
    void updateSample();
    void selectCurrentFace();
    void selectCurrentSize();

    Services& services_;
    QStringList faces_;
    QLineEdit* faceEdit_;
    ChoiceList* faceList_;
    ChoiceList* styleList_;
    QLineEdit* sizeEdit_;
    ChoiceList* sizeList_;
    QCheckBox* strikeOut_;
    QCheckBox* underline_;
    QComboBox* color_;
    MnemonicLabel* sample_;
};
