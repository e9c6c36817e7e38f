#pragma once

#include "ui/widgets/Services.h"

// The services of the show inside a host's window. The host owns the screen,
// and a box on the desktop beside its window would be out of the user's
// reach: a failure goes to standard error in one line and the show goes on
// with what it has. The show asks for nothing else; should it ever, nothing
// opens either, and a dialog counts as cancelled.
class HostServices final : public Services {
public:
    void showError(const QString& message) override;
    void showNotice(const QString& caption, const QString& text) override;
    void showWarning(const QString& caption, const QString& text) override;
    void quit() override;
    std::optional<FontSpec> chooseFont(QWidget* parent, const FontSpec& font, const QStringList& faces,
                                       const std::function<void(const FontSpec&)>& apply) override;
    bool execute(FileDialog& dialog) override;
    void showMessage(const QString& text) override;
    void openUrl(const QString& url) override;
    void openFile(const QString& path) override;
};
