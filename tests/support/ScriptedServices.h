#pragma once

#include "platform/Services.h"

#include <QStringList>

#include <functional>

// Answers for the windows in place of a person, and records what they asked.
class ScriptedServices : public Services {
public:
    QStringList errors;
    QStringList notices;
    bool terminated = false;
    int fontDialogs = 0;
    // The font dialog: gets the starting font and the Apply callback.
    std::function<std::optional<FontSpec>(const FontSpec&, const std::function<void(const FontSpec&)>&)> fontDialog =
        [](const FontSpec&, const auto&) { return std::nullopt; };

    void showError(const QString& message) override { errors.append(errorBoxText(message)); }
    void showNotice(const QString&, const QString& text) override { notices.append(text); }
    void terminate() override { terminated = true; }
    std::optional<FontSpec> chooseFont(QWidget*, const FontSpec& font, const QStringList&,
                                       const std::function<void(const FontSpec&)>& apply) override
    {
        ++fontDialogs;
        return fontDialog(font, apply);
    }
};
