/*
 * Keeps words as spans over one byte buffer and converts that buffer from and to file bytes.
 * Reading detects the file form, then records where each line lies; at() decodes a word on demand,
 * and append() adds bytes at the buffer's end. Two encodings are tracked: encoding_ for the
 * buffer, form_.encoding for the file to be written. They part when a word outside code page 1252
 * joins a list of that form, and toFileBytes() then recodes word by word, or returns nothing while
 * such a word remains.
 */
#include "core/words/WordList.h"

#include "core/text/Cp1252.h"
#include "core/text/TextFile.h"
#include "core/text/Utf8.h"

#include <algorithm>
#include <cstring>

WordList::WordList(const QStringList& words)
{
    for (const QString& word : words)
        append(word);
}

WordList WordList::fromFileBytes(QByteArray bytes)
{
    WordList list;
    if (const auto nul = bytes.indexOf('\0'); nul >= 0) {
        bytes.truncate(nul);
        list.cutAtNul_ = true;
    }
    list.form_ = formOf(bytes);
    list.encoding_ = list.form_.encoding;
    const qsizetype begin = list.form_.byteOrderMark ? Utf8::kByteOrderMark.size() : 0;

    TextFile::splitLines(QByteArrayView(bytes).sliced(begin), [&](qsizetype start, qsizetype length) {
        // Line starts count from behind the mark, spans from the start of the buffer: after a
        // three-byte mark the first word has start 3.
        list.spans_.append({quint32(begin + start), quint32(length)});
    });
    // Moved last, since the view that is split points into `bytes`.
    list.bytes_ = std::move(bytes);
    return list;
}

WordList::FileForm WordList::formOf(QByteArrayView bytes)
{
    FileForm form;
    qsizetype crLf = 0, lf = 0, cr = 0;
    bool ascii = true;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\n') {
            ++lf;
        } else if (c == '\r') {
            const bool pair = i + 1 < bytes.size() && bytes[i + 1] == '\n';
            ++(pair ? crLf : cr);
            // Steps over the LF of a pair, which would otherwise count as a line end of its own.
            i += pair ? 1 : 0;
        } else if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
        }
    }
    // A tie keeps the program's own CR LF.
    if (lf > crLf && lf >= cr)
        form.lineEnd = LineEnd::Lf;
    else if (cr > crLf && cr > lf)
        form.lineEnd = LineEnd::Cr;
    // Empty input counts as ended, so that the last word added to an empty file gets its line end
    // too.
    form.finalLineEnd = bytes.isEmpty() || bytes.back() == '\n' || bytes.back() == '\r';
    // A byte order mark is itself a multi-byte sequence, so ASCII words behind one are taken for
    // UTF-8 and the mark is written again.
    if (Utf8::isMultiByte(bytes) || (ascii && form.lineEnd == LineEnd::Lf)) {
        form.encoding = Encoding::Utf8;
        form.byteOrderMark = bytes.startsWith(Utf8::kByteOrderMark);
    }
    return form;
}

QByteArray WordList::toFileBytes() const
{
    if (firstUnstorable())
        return {};
    const QByteArrayView lineEnd = form_.lineEnd == LineEnd::Lf   ? QByteArrayView("\n")
                                   : form_.lineEnd == LineEnd::Cr ? QByteArrayView("\r")
                                                                  : QByteArrayView("\r\n");
    QByteArray out;
    if (form_.byteOrderMark)
        out.append(Utf8::kByteOrderMark);
    // Happens once the word that forced the buffer into UTF-8 has been removed: the buffer stays
    // UTF-8 while the form is still code page 1252.
    if (encoding_ != form_.encoding) {
        for (qsizetype i = 0; i < size(); ++i) {
            out.append(form_.encoding == Encoding::Utf8 ? at(i).toUtf8() : Cp1252::encode(at(i)));
            out.append(lineEnd);
        }
    } else {
        // Sized in one step: a mark and the words "ab" and "c" with CR LF take 3 + 4 + 3 = 10
        // bytes. The mark is already in `out` and resize() keeps it.
        qsizetype total = out.size();
        for (const Span span : spans_)
            total += span.length + lineEnd.size();
        out.resize(total);
        char* to = out.data() + (form_.byteOrderMark ? Utf8::kByteOrderMark.size() : 0);
        const char* from = bytes_.constData();
        for (const Span span : spans_) {
            std::memcpy(to, from + span.start, span.length);
            to += span.length;
            std::memcpy(to, lineEnd.data(), size_t(lineEnd.size()));
            to += lineEnd.size();
        }
    }
    // A file whose last word had no line end keeps it so; an empty last word
    // needs its end, or it would not read back.
    if (!form_.finalLineEnd && !spans_.isEmpty() && spans_.back().length != 0)
        out.chop(lineEnd.size());
    return out;
}

WordList WordList::inForm(const FileForm& form) const
{
    if (form.encoding == encoding_) {
        WordList same = *this;
        same.form_ = form;
        return same;
    }
    WordList converted;
    // Set before the first append(), which encodes by it. A word that code page 1252 lacks still
    // turns the buffer to UTF-8, but the form stays as asked, so firstUnstorable() reports the
    // word.
    converted.encoding_ = converted.form_.encoding = form.encoding;
    converted.form_ = form;
    converted.spans_.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        converted.append(at(i));
    return converted;
}

QString WordList::at(qsizetype i) const
{
    const QByteArrayView word = bytesOf(spans_.at(i));
    if (encoding_ != Encoding::Utf8)
        return Cp1252::decode(word);
    return Utf8::decodeKeepingMarks(word);
}

QStringList WordList::toStringList() const
{
    QStringList words;
    words.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        words.append(at(i));
    return words;
}

std::optional<char32_t> WordList::firstNotIn(Encoding encoding) const
{
    // Words held in code page 1252 fit either encoding, so only a UTF-8 buffer meant for code page
    // 1252 is searched.
    if (encoding == Encoding::Utf8 || encoding_ == Encoding::Cp1252)
        return std::nullopt;
    for (const Span span : spans_) {
        const QByteArrayView word = bytesOf(span);
        for (qsizetype at = 0; at < word.size();) {
            // codePoint() leaves `at` in place on a malformed sequence; U+FFFD, which code page
            // 1252 lacks, ends the search there instead of looping.
            const char32_t c = Utf8::codePoint(word, at).value_or(U'\uFFFD');
            if (!Cp1252::canEncode(c))
                return c;
        }
    }
    return std::nullopt;
}

bool WordList::canStore(QStringView word) const
{
    return form_.encoding == Encoding::Utf8 || !Cp1252::firstUnencodable(word);
}

qsizetype WordList::nonEmptyCount() const
{
    return std::count_if(spans_.cbegin(), spans_.cend(), [](Span span) { return span.length != 0; });
}

void WordList::append(const QString& word)
{
    if (encoding_ == Encoding::Utf8) {
        appendBytes(word.toUtf8());
        return;
    }
    if (Cp1252::firstUnencodable(word)) {
        // One buffer has one encoding, so the words already held are recoded first. The form is
        // not changed.
        switchToUtf8();
        appendBytes(word.toUtf8());
        return;
    }
    appendBytes(Cp1252::encode(word));
}

void WordList::appendNonEmpty(const WordList& other)
{
    if (other.encoding_ != encoding_) {
        // Bytes in the other encoding would be misread here, so these words go through QString,
        // and append() may turn this list to UTF-8 on the way.
        for (qsizetype i = 0; i < other.size(); ++i) {
            if (other.spans_[i].length != 0)
                append(other.at(i));
        }
        return;
    }
    // Copied first: the other list may be this one.
    const WordList source = other;
    spans_.reserve(spans_.size() + source.size());
    for (const Span span : source.spans_) {
        if (span.length != 0)
            appendBytes(source.bytesOf(span));
    }
}

void WordList::appendBytes(QByteArrayView word)
{
    const auto start = quint32(bytes_.size());
    bytes_.append(word);
    spans_.append({start, quint32(word.size())});
}

void WordList::removeAt(qsizetype i)
{
    // Only the span goes. The word's bytes stay in the buffer, where at() and toFileBytes() no
    // longer reach them.
    spans_.removeAt(i);
}

void WordList::clear()
{
    // The form outlives the words, so a list emptied and refilled is written as its file was. The
    // buffer's encoding returns to the form's, even if a word had forced UTF-8.
    const FileForm form = form_;
    *this = WordList();
    form_ = form;
    encoding_ = form.encoding;
}

void WordList::switchToUtf8()
{
    // Built aside, because at() needs the old bytes and the old encoding_ until the last word is
    // converted.
    WordList converted;
    converted.encoding_ = Encoding::Utf8;
    converted.form_ = form_;
    converted.spans_.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        converted.appendBytes(at(i).toUtf8());
    *this = std::move(converted);
}

bool WordList::operator==(const WordList& other) const
{
    if (size() != other.size())
        return false;
    for (qsizetype i = 0; i < size(); ++i) {
        // Decoded words are compared, so lists that differ only in encoding or file form are
        // equal.
        if (at(i) != other.at(i))
            return false;
    }
    return true;
}
