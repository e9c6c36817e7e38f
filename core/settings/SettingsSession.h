#pragma once

#include "core/settings/SettingsRecord.h"
#include "core/words/WordList.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

// The settings dialog's work, free of any window: the record (the program's,
// which the show reads too), the word list and its file. Each command does
// its steps in their order, writes what it must, and answers what the dialog
// shows anew and what it does next; the window carries the answer out. A
// step that fails throws and ends the command there, as in the dialog.
class SettingsSession {
public:
    // What changes in the list, told before and after, so that a list
    // control can follow it row by row.
    class ListWatcher {
    public:
        virtual ~ListWatcher() = default;
        virtual void beforeAppend(qsizetype first, qsizetype last) = 0;
        virtual void afterAppend() = 0;
        virtual void beforeRemove(qsizetype row) = 0;
        virtual void afterRemove() = 0;
        virtual void beforeReset() = 0;
        virtual void afterReset() = 0;
    };

    struct Answer {
        bool sourceChanged = false; // the source field shows the new path
        bool clearEntry = false;    // the entry field is emptied
        std::optional<qsizetype> select; // the row selected after a removal
        QString message;            // shown first, where not empty
        bool thenSave = false;      // then everything is saved (save())
        bool close = false;         // then the program ends
    };

    // What the dialog's check boxes hold when it saves, each for its setting.
    using Flags = std::vector<std::pair<bool SettingsRecord::*, bool>>;

    SettingsSession(QString programDir, SettingsRecord& record);

    void setListWatcher(ListWatcher* watcher) { watcher_ = watcher; }
    const SettingsRecord& record() const { return record_; }
    const WordList& words() const { return words_; }

    // The list of the record's source, as the dialog opens.
    void loadWords();

    // "Hinzufügen" and Enter in the entry field: an empty entry adds nothing.
    Answer add(const QString& entry);
    // "Entfernen" and Delete in the list; -1 is no selection.
    Answer remove(qsizetype row);
    // "Wechseln...", with the file chosen, or none where the dialog was
    // cancelled: saved either way.
    Answer switchTo(const std::optional<QString>& chosen);
    // "Vereinigen...": the chosen file's words appended.
    Answer merge(const std::optional<QString>& chosen);
    // "Neu": an empty list with the next free file name.
    Answer newSource();
    // "Speichern als...": nothing where no file was chosen.
    Answer saveAs(const std::optional<QString>& chosen);
    // The font dialog's choice, applied or taken.
    void takeFont(const FontSpec& font);
    // "OK": everything saved, then the program ends.
    Answer ok(const Flags& flags);
    // "Abbrechen", and the dialog closed: nothing is written.
    static Answer cancel();

    // The check boxes become the record's flags, and the list and the record
    // are written: the data source first, then the settings file. Until then
    // the show reads the flags as they were read from the file.
    void save(const Flags& flags);

private:
    void replaceWords(WordList words);

    QString programDir_;
    SettingsRecord& record_;
    WordList words_;
    ListWatcher* watcher_ = nullptr;
};
