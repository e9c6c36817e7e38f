#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// A rollback journal for a file written over its old content, where no new
// file can take its place (another owner's file, hard links, a folder that
// takes no new file): a copy of the old content, on the disk before the first
// byte of the file is overwritten, and gone once the new content is. A kill
// in between leaves the copy, and the next read of the file puts the old
// content back whole. The copy is kept beside the file, or where the folder
// takes no new file, in a folder of the program's or the user's own.
namespace SaveJournal {

// The folders for copies that cannot be kept beside their file, in the order
// tried: the program's data folder and the user's own, made where needed.
void setSpareFolders(const QStringList& folders);
// Where the user learns that an interrupted save was undone: one line, as a
// box would be out of place in the show; standard error unless set.
void setReport(std::function<void(const QString&)> report);

// The copy of one file's old content while it is overwritten.
class Journal {
public:
    Journal(Journal&& other) noexcept;
    Journal& operator=(Journal&&) = delete;
    // Removes the copy: the file is whole again.
    ~Journal();
    // Keeps the copy, for the next read to put the old content back.
    void leaveForNextRead() { path_.clear(); }

private:
    friend std::optional<Journal> keep(const QString& target, QByteArrayView old);
    explicit Journal(QString path) : path_(std::move(path)) {}
    QString path_;
};

// Keeps the old content of `target` (an absolute path, links resolved), on
// the disk; empty where it can be kept nowhere, and the file must not be
// overwritten.
std::optional<Journal> keep(const QString& target, QByteArrayView old);

// Where a save of `target` was interrupted, puts its old content back and
// removes the copy, and tells the user so. A copy that was never whole is
// removed: the file was not yet touched.
void recover(const QString& target);

} // namespace SaveJournal
