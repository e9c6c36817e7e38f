#pragma once

#include "core/PlatformError.h"
#include "ui/widgets/Accessibility.h"
#include "ui/widgets/ProgramContext.h"
#include "ui/widgets/Services.h"

#include <QWidget>

#include <exception>
#include <utility>

// The base of the program's windows. Every handler Qt calls runs through
// guarded(): a failure ends that handler only, is shown in the error box, and
// never crosses Qt's event loop.
//
// The windows' handlers and steps bear the names the program's behaviour is
// traced by (Button11Click, ShowNextWord, LoadSettings), PascalCase beside
// Qt's camelCase; so do the controls (Button11, ListBox1, label2).
class GuardedForm : public QWidget {
public:
    explicit GuardedForm(ProgramContext& program, QWidget* parent = nullptr)
        : QWidget(parent), program_(program), services_(program.services)
    {
        installAccessibility();
    }

    ProgramContext& program() const { return program_; }
    Services& services() const { return services_; }

    // A window that the show never shows builds its controls at its first
    // showing, so that their font work stays out of the show's start. Tests
    // that reach the controls earlier build them through this.
    void createControlsOnce()
    {
        if (controlsBuilt_)
            return;
        controlsBuilt_ = true;
        buildControls();
    }

    void setVisible(bool visible) override
    {
        if (visible)
            createControlsOnce();
        QWidget::setVisible(visible);
    }

    template <typename Fn>
    void guarded(Fn&& fn)
    {
        try {
            std::forward<Fn>(fn)();
        } catch (const PlatformError& error) {
            services_.showError(error.message());
        } catch (const std::exception& error) {
            services_.showError(QString::fromLocal8Bit(error.what()));
        }
    }

    // A slot for connect(): the handler method, guarded.
    template <typename Form>
    auto handler(void (Form::*method)())
    {
        return [this, method] { guarded([&] { (static_cast<Form*>(this)->*method)(); }); };
    }

protected:
    // Windows that build their controls in the constructor leave this empty.
    virtual void buildControls() {}
    bool controlsBuilt() const { return controlsBuilt_; }

    // The dialog windows: the font their controls were placed for, and the
    // window centred on the primary screen each time it is shown.
    void layOutAsDesigned();

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ProgramContext& program_;
    Services& services_;
    bool controlsBuilt_ = false;
    bool centredOnShowing_ = false;
    bool centreWhenFramed_ = false;
};
