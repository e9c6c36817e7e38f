/*
 * Gives a test its own directory, removed along with the object, and reads and writes raw bytes
 * there. The other members build on path(), whose closing slash lets a name be appended directly.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// A scratch program directory for one test.
class TempDir {
public:
    QString path() const { return dir_.path() + u'/'; }
    QString file(const QString& name) const { return path() + name; }

    void write(const QString& name, const QByteArray& bytes) const { writeTo(file(name), bytes); }
    static void writeTo(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            throw std::runtime_error("cannot write test file");
    }
    // A file that cannot be opened reads as empty; exists() tells the two apart.
    QByteArray read(const QString& name) const
    {
        QFile f(file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool exists(const QString& name) const { return QFile::exists(file(name)); }

private:
    QTemporaryDir dir_;
};
