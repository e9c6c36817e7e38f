#include "core/settings/SettingsSession.h"

#include "core/settings/SettingsFile.h"
#include "core/words/DataSource.h"

#include <utility>

namespace {

// Nobody watching the list: every change goes unseen.
class Unwatched : public SettingsSession::ListWatcher {
public:
    void beforeAppend(qsizetype, qsizetype) override {}
    void afterAppend() override {}
    void beforeRemove(qsizetype) override {}
    void afterRemove() override {}
    void beforeReset() override {}
    void afterReset() override {}
};

SettingsSession::ListWatcher& orUnwatched(SettingsSession::ListWatcher* watcher)
{
    static Unwatched unwatched;
    return watcher ? *watcher : unwatched;
}

} // namespace

SettingsSession::SettingsSession(QString programDir, SettingsRecord& record)
    : programDir_(std::move(programDir)), record_(record)
{
}

void SettingsSession::loadWords()
{
    replaceWords(DataSource::load(record_.SourcePath));
}

void SettingsSession::replaceWords(WordList words)
{
    ListWatcher& watcher = orUnwatched(watcher_);
    watcher.beforeReset();
    words_ = std::move(words);
    watcher.afterReset();
}

SettingsSession::Answer SettingsSession::add(const QString& entry)
{
    if (entry.isEmpty())
        return {};
    ListWatcher& watcher = orUnwatched(watcher_);
    watcher.beforeAppend(words_.size(), words_.size());
    words_.append(entry);
    watcher.afterAppend();
    Answer answer;
    answer.clearEntry = true;
    return answer;
}

SettingsSession::Answer SettingsSession::remove(qsizetype row)
{
    if (row < 0 || row >= words_.size())
        return {};
    ListWatcher& watcher = orUnwatched(watcher_);
    watcher.beforeRemove(row);
    words_.removeAt(row);
    watcher.afterRemove();
    Answer answer;
    answer.clearEntry = true;
    answer.select = row > 0 ? row - 1 : 0;
    return answer;
}

SettingsSession::Answer SettingsSession::switchTo(const std::optional<QString>& chosen)
{
    Answer answer;
    answer.thenSave = true;
    if (!chosen)
        return answer;
    WordList words = DataSource::loadToSwitch(*chosen);
    // The words typed into the list reach its file before it is replaced;
    // the chosen file may be that file.
    if (DataSource::writeBack(record_.SourcePath, words_, *chosen))
        words = DataSource::loadToSwitch(*chosen);
    // Only a file that was read becomes the source: otherwise the next save
    // would write the old list into it.
    record_.SourcePath = *chosen;
    replaceWords(std::move(words));
    answer.sourceChanged = true;
    return answer;
}

SettingsSession::Answer SettingsSession::merge(const std::optional<QString>& chosen)
{
    Answer answer;
    answer.thenSave = true;
    if (!chosen)
        return answer;
    const WordList merged = DataSource::loadForMerge(*chosen, words_);
    // As if each line were entered and added: empty lines are skipped and
    // the entry field ends up empty.
    if (const qsizetype added = merged.nonEmptyCount(); added > 0) {
        ListWatcher& watcher = orUnwatched(watcher_);
        watcher.beforeAppend(words_.size(), words_.size() + added - 1);
        words_.appendNonEmpty(merged);
        watcher.afterAppend();
    }
    answer.clearEntry = true;
    // The message before the save: the merged words reach the file once it is closed.
    answer.message = QStringLiteral("Daten wurden hinzugefügt.");
    return answer;
}

SettingsSession::Answer SettingsSession::newSource()
{
    // The words typed into the list reach its file before it is emptied.
    DataSource::writeBack(record_.SourcePath, words_, {});
    record_.SourcePath = DataSource::nextNewSource(programDir_);
    replaceWords({});
    Answer answer;
    answer.sourceChanged = true;
    return answer;
}

SettingsSession::Answer SettingsSession::saveAs(const std::optional<QString>& chosen)
{
    if (!chosen)
        return {};
    // Written first: only a file that holds the list becomes the source. The
    // words stay the same rows, in the new file's form.
    words_ = DataSource::saveAsSource(*chosen, words_);
    record_.SourcePath = *chosen;
    Answer answer;
    answer.sourceChanged = true;
    return answer;
}

void SettingsSession::takeFont(const FontSpec& font)
{
    record_.takeFont(font);
}

SettingsSession::Answer SettingsSession::ok(const Flags& flags)
{
    save(flags);
    Answer answer;
    answer.close = true;
    return answer;
}

SettingsSession::Answer SettingsSession::cancel()
{
    Answer answer;
    answer.close = true;
    return answer;
}

void SettingsSession::save(const Flags& flags)
{
    for (const auto& [setting, value] : flags)
        record_.*setting = value;
    SettingsFile::SaveAll(programDir_, record_, words_);
}
