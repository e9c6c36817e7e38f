#pragma once

#include "settings/PlatformError.h"
#include "widgets/ProgramContext.h"
#include "widgets/Services.h"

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
        : QWidget(parent), program_(program), services_(program.services) {}

    ProgramContext& program() const { return program_; }
    Services& services() const { return services_; }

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

private:
    ProgramContext& program_;
    Services& services_;
};
