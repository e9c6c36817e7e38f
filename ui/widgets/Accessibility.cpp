/*
 * Gives Qt's accessibility layer its descriptions of the program's own controls. Once installed,
 * the factory is asked for an interface when a widget needs one, picks it by the widget's type,
 * and leaves unknown objects to Qt. Dialog windows are told apart by a property that
 * presentAsDialog() sets and the factory reads.
 */
#include "ui/widgets/Accessibility.h"

#include "ui/widgets/MnemonicLabel.h"
#include "ui/widgets/Widgets.h"

#include <QAccessibleWidget>
#include <QVariant>

namespace {

const char* const kDialogProperty = "presentedAsDialog";

// A control whose click is one action: a link, or a picture that opens a page.
template <typename Control>
class Pressable : public QAccessibleWidget {
public:
    Pressable(Control* control, QAccessible::Role role) : QAccessibleWidget(control, role) {}

    QString text(QAccessible::Text t) const override
    {
        // An accessible name set on the widget wins; the control's text only fills in for a
        // missing one.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return control()->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.linked = role() == QAccessible::Link;
        return state;
    }

    QStringList actionNames() const override
    {
        // The press action is offered only while a click handler is set, and doAction() checks
        // again, since the handler may have gone in between.
        if (!control()->onClick)
            return QAccessibleWidget::actionNames();
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (action == pressAction() && control()->onClick)
            control()->onClick();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    Control* control() const { return static_cast<Control*>(widget()); }
};

// The drawn label's text, as it reads: its mnemonic marks are no letters.
class DrawnLabel : public QAccessibleWidget {
public:
    explicit DrawnLabel(MnemonicLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return withoutMnemonics(static_cast<MnemonicLabel*>(widget())->text());
        return QAccessibleWidget::text(t);
    }

private:
    // Drops each single mark and keeps the character after it, so a doubled mark yields one: "Save
    // && &Quit" reads "Save & Quit". A mark at the very end has nothing after it and is dropped.
    static QString withoutMnemonics(const QString& text)
    {
        QString plain;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == u'&' && ++i == text.size())
                break;
            plain += text[i];
        }
        return plain;
    }
};

// Returning null lets Qt go on to its own interface for the object. The dialog test comes last and
// needs a top-level window, so the property has no effect on an embedded widget.
QAccessibleInterface* programControls(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (auto* link = dynamic_cast<Link*>(widget))
        return new Pressable<Link>(link, QAccessible::Link);
    if (auto* picture = dynamic_cast<Picture*>(widget))
        return new Pressable<Picture>(picture, QAccessible::Graphic);
    if (auto* label = dynamic_cast<MnemonicLabel*>(widget))
        return new DrawnLabel(label);
    if (dynamic_cast<Bevel*>(widget))
        return new QAccessibleWidget(widget, QAccessible::Separator);
    if (widget->isWindow() && widget->property(kDialogProperty).toBool())
        return new QAccessibleWidget(widget, QAccessible::Dialog);
    return nullptr;
}

} // namespace

void installAccessibility()
{
    // The static's initialiser runs once, however many windows call this.
    static const bool installed = [] {
        QAccessible::installFactory(programControls);
        return true;
    }();
    (void)installed;
}

// Call it before the window's interface is first asked for: Qt keeps the interface it made, and
// the role is chosen at that moment.
void presentAsDialog(QWidget* window)
{
    installAccessibility();
    window->setProperty(kDialogProperty, true);
}
