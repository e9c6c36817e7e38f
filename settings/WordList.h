#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>

// A word list as its file holds it: the words' bytes in one buffer and a span
// per word, decoded only when a word is asked for. A million words cost the
// file's size plus 8 bytes each, where a string per word would cost ~130.
// Copies share the buffer until one of them changes.
class WordList {
public:
    // How the buffer's bytes are to be read.
    enum class Encoding { Cp1252, Utf8 };

    WordList() = default;
    WordList(const QStringList& words);
    WordList(std::initializer_list<QString> words) : WordList(QStringList(words)) {}

    // The text form: a NUL byte ends the text; CR, LF and CR LF end lines. A
    // file that is valid UTF-8 with at least one multi-byte sequence is read
    // as UTF-8 (a leading byte order mark dropped), any other as code page 1252.
    static WordList fromFileBytes(QByteArray bytes);
    // Code page 1252, CR LF after every word. Empty when a word holds a
    // character the code page cannot (see firstUnencodable()).
    QByteArray toFileBytes() const;
    // Whether fromFileBytes() reads these bytes as UTF-8.
    static bool readsAsUtf8(QByteArrayView bytes);

    qsizetype size() const { return spans_.size(); }
    bool isEmpty() const { return spans_.isEmpty(); }
    QString at(qsizetype i) const;
    QStringList toStringList() const;
    Encoding encoding() const { return encoding_; }
    // Whether the bytes it was read from went on after a NUL byte.
    bool cutAtNul() const { return cutAtNul_; }
    // The first character of any word that code page 1252 cannot hold.
    std::optional<char32_t> firstUnencodable() const;
    qsizetype nonEmptyCount() const;

    void append(const QString& word);
    // Appends every word of the other list but the empty ones, in order.
    void appendNonEmpty(const WordList& other);
    void removeAt(qsizetype i);
    void clear();

    bool operator==(const WordList& other) const;

private:
    struct Span {
        quint32 start;
        quint32 length;
    };
    QByteArrayView bytesOf(Span span) const { return QByteArrayView(bytes_).sliced(span.start, span.length); }
    void appendBytes(QByteArrayView word);
    void switchToUtf8();

    QByteArray bytes_;
    QList<Span> spans_;
    Encoding encoding_ = Encoding::Cp1252;
    bool cutAtNul_ = false;
};
