#include "core/words/WordList.h"

#include "core/text/Cp1252.h"
#include "core/text/TextFile.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr QByteArrayView kUtf8Bom("\xEF\xBB\xBF");

// Decodes the code point at `at`; nullopt for anything but well-formed UTF-8
// (no overlong forms, no surrogates, nothing past U+10FFFF).
std::optional<char32_t> utf8CodePoint(QByteArrayView bytes, qsizetype& at)
{
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    int length = 0;
    char32_t c = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, c = lead & 0x1Fu, smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, c = lead & 0x0Fu, smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, c = lead & 0x07u, smallest = 0x10000;
    } else {
        return std::nullopt;
    }
    if (at + length > bytes.size())
        return std::nullopt;
    for (int k = 1; k < length; ++k) {
        const unsigned char next = byte(at + k);
        if ((next & 0xC0u) != 0x80u)
            return std::nullopt;
        c = (c << 6) | (next & 0x3Fu);
    }
    if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return std::nullopt;
    at += length;
    return c;
}

// Valid UTF-8 that is not plain ASCII: bytes in code page 1252 with umlauts
// are practically never that.
bool isMultiByteUtf8(QByteArrayView bytes)
{
    bool multiByte = false;
    qsizetype at = 0;
    while (at < bytes.size()) {
        if (static_cast<unsigned char>(bytes[at]) < 0x80) {
            ++at;
            continue;
        }
        if (!utf8CodePoint(bytes, at))
            return false;
        multiByte = true;
    }
    return multiByte;
}

} // namespace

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
    const qsizetype begin = list.form_.byteOrderMark ? kUtf8Bom.size() : 0;

    TextFile::splitLines(QByteArrayView(bytes).sliced(begin), [&](qsizetype start, qsizetype length) {
        list.spans_.append({quint32(begin + start), quint32(length)});
    });
    list.bytes_ = std::move(bytes);
    return list;
}

bool WordList::readsAsUtf8(QByteArrayView bytes)
{
    return isMultiByteUtf8(bytes);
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
    form.finalLineEnd = bytes.isEmpty() || bytes.back() == '\n' || bytes.back() == '\r';
    if (readsAsUtf8(bytes) || (ascii && form.lineEnd == LineEnd::Lf)) {
        form.encoding = Encoding::Utf8;
        form.byteOrderMark = bytes.startsWith(kUtf8Bom);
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
        out.append(kUtf8Bom);
    if (encoding_ != form_.encoding) {
        for (qsizetype i = 0; i < size(); ++i) {
            out.append(form_.encoding == Encoding::Utf8 ? at(i).toUtf8() : Cp1252::encode(at(i)));
            out.append(lineEnd);
        }
    } else {
        qsizetype total = out.size();
        for (const Span span : spans_)
            total += span.length + lineEnd.size();
        out.resize(total);
        char* to = out.data() + (form_.byteOrderMark ? kUtf8Bom.size() : 0);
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
    // Qt drops a mark that begins what it decodes, but only the file's first one is no part of a word.
    qsizetype marks = 0;
    while (word.sliced(marks * kUtf8Bom.size()).startsWith(kUtf8Bom))
        ++marks;
    if (marks == 0)
        return QString::fromUtf8(word);
    return QString(marks, QChar(0xFEFF)) + QString::fromUtf8(word.sliced(marks * kUtf8Bom.size()));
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
    if (encoding == Encoding::Utf8 || encoding_ == Encoding::Cp1252)
        return std::nullopt;
    for (const Span span : spans_) {
        const QByteArrayView word = bytesOf(span);
        for (qsizetype at = 0; at < word.size();) {
            const char32_t c = utf8CodePoint(word, at).value_or(U'\uFFFD');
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
        switchToUtf8();
        appendBytes(word.toUtf8());
        return;
    }
    appendBytes(Cp1252::encode(word));
}

void WordList::appendNonEmpty(const WordList& other)
{
    if (other.encoding_ != encoding_) {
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
    spans_.removeAt(i);
}

void WordList::clear()
{
    const FileForm form = form_;
    *this = WordList();
    form_ = form;
    encoding_ = form.encoding;
}

void WordList::switchToUtf8()
{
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
        if (at(i) != other.at(i))
            return false;
    }
    return true;
}
