#pragma once

#include "ui/widgets/Services.h"

#include <QList>
#include <QStringList>

#include <functional>

// Answers for the windows in place of a person, and records what they asked.
class ScriptedServices : public Services {
public:
    QStringList errors;
    QStringList notices;
    QStringList warnings;
    bool terminated = false;
    int fontDialogs = 0;
    // The font dialog: gets the starting font and the Apply callback.
    std::function<std::optional<FontSpec>(const FontSpec&, const std::function<void(const FontSpec&)>&)> fontDialog =
        [](const FontSpec&, const auto&) { return std::nullopt; };

    // File dialogs: each gets the dialog and answers with a file name, or
    // nothing for a cancel. Every dialog shown is recorded as it was asked.
    std::function<std::optional<QString>(const FileDialog&)> fileDialog = [](const FileDialog&) {
        return std::optional<QString>();
    };
    QList<FileDialog> fileDialogs;
    QStringList messages;
    QStringList openedUrls;
    QStringList openedFiles;

    void showError(const QString& message) override { errors.append(errorBoxText(message)); }
    void showNotice(const QString&, const QString& text) override { notices.append(text); }
    void showWarning(const QString&, const QString& text) override { warnings.append(text); }
    void quit() override { terminated = true; }
    std::optional<FontSpec> chooseFont(QWidget*, const FontSpec& font, const QStringList&,
                                       const std::function<void(const FontSpec&)>& apply) override
    {
        ++fontDialogs;
        return fontDialog(font, apply);
    }
    bool execute(FileDialog& dialog) override
    {
        fileDialogs.append(dialog);
        const std::optional<QString> chosen = fileDialog(dialog);
        if (chosen)
            dialog.fileName = *chosen;
        return chosen.has_value();
    }
    void showMessage(const QString& text) override { messages.append(text); }
    void openUrl(const QString& url) override { openedUrls.append(url); }
    void openFile(const QString& path) override { openedFiles.append(path); }
};
