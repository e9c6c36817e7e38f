/*
 * Implements Services with modal Qt boxes and dialogs, the application's quit and the desktop's
 * own handling of addresses and files.
 */
#pragma once

#include "ui/widgets/Services.h"

// The real desktop: Qt's message boxes and dialogs.
class DesktopServices final : public Services {
public:
    void showError(const QString& message) override;
    void showNotice(const QString& caption, const QString& text) override;
    void showWarning(const QString& caption, const QString& text) override;
    void quit() override;
    std::optional<FontSpec> chooseFont(QWidget* parent, const FontSpec& font, const QStringList& faces,
                                       const std::function<void(const FontSpec&)>& apply) override;
    // On cancel it returns false and leaves dialog.fileName untouched; on true that field holds
    // the chosen path.
    bool execute(FileDialog& dialog) override;
    void showMessage(const QString& text) override;
    void openUrl(const QString& url) override;
    void openFile(const QString& path) override;
};
