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
    enum class Encoding { Cp1252, Utf8 };
    enum class LineEnd { CrLf, Lf, Cr };
    // How a list is written: as the file it was read from was, so that other
    // programs reading that file still can; a file the program makes gets the
    // default, code page 1252 with CR LF.
    struct FileForm {
        Encoding encoding = Encoding::Cp1252;
        bool byteOrderMark = false;         // UTF-8 only
        LineEnd lineEnd = LineEnd::CrLf;    // the most frequent of the file's
        bool finalLineEnd = true;           // false where the last word had none
        bool operator==(const FileForm&) const = default;
    };
    // The form a file's bytes (cut at a NUL byte) are written back in. ASCII
    // with LF ends is taken for UTF-8, as text on Linux is: a word with an
    // umlaut goes into it as UTF-8, not as code page 1252.
    static FileForm formOf(QByteArrayView bytes);

    WordList() = default;
    WordList(const QStringList& words);
    WordList(std::initializer_list<QString> words) : WordList(QStringList(words)) {}

    // The text form: a NUL byte ends the text; CR, LF and CR LF end lines. A
    // file that is valid UTF-8 with at least one multi-byte sequence is read
    // as UTF-8 (a leading byte order mark dropped), any other as code page
    // 1252; the form is kept for writing.
    static WordList fromFileBytes(QByteArray bytes);
    // The words in the list's file form, a line end after every word. Empty
    // when a word holds a character the form cannot (see firstUnstorable()).
    QByteArray toFileBytes() const;

    qsizetype size() const { return spans_.size(); }
    bool isEmpty() const { return spans_.isEmpty(); }
    QString at(qsizetype i) const;
    QStringList toStringList() const;
    const FileForm& form() const { return form_; }
    Encoding encoding() const { return form_.encoding; }
    // The same words, to be written in another form.
    WordList inForm(const FileForm& form) const;
    // Whether the bytes it was read from went on after a NUL byte.
    bool cutAtNul() const { return cutAtNul_; }
    // The first character of any word that the file form cannot hold, or
    // that a file in the given encoding could not.
    std::optional<char32_t> firstUnstorable() const { return firstNotIn(form_.encoding); }
    std::optional<char32_t> firstNotIn(Encoding encoding) const;
    // Whether the word can be added and still be written in the file form.
    bool canStore(QStringView word) const;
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
    // How bytes_ holds the words: the form's encoding, unless a word that it
    // cannot hold came in, which only UTF-8 keeps.
    Encoding encoding_ = Encoding::Cp1252;
    FileForm form_;
    bool cutAtNul_ = false;
};
