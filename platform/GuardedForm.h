#pragma once

#include "platform/PlatformError.h"
#include "platform/Services.h"

#include <QWidget>

#include <exception>
#include <utility>

// The base of the program's windows. Every handler Qt calls runs through
// guarded(): a failure ends that handler only, is shown in the error box, and
// never crosses Qt's event loop.
class GuardedForm : public QWidget {
public:
    explicit GuardedForm(Services& services, QWidget* parent = nullptr)
        : QWidget(parent), services_(services) {}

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
    Services& services_;
};
