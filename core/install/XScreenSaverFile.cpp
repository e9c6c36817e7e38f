#include "core/install/XScreenSaverFile.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace XScreenSaverFile {

namespace {

// Latin-1 maps each byte to one character and back, so the expressions below
// see bytes.
QString latin(const QByteArray& bytes) { return QString::fromLatin1(bytes); }

// The file's lines as a line reader sees them: a last line without a break is
// one, the empty text after a last break is none.
QStringList linesOf(const QString& text)
{
    QStringList lines = text.split(u'\n');
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

const QRegularExpression& programsResource()
{
    static const QRegularExpression re(QStringLiteral(R"(^[ \t]*(\*|XScreenSaver[.*])?programs[ \t]*:)"));
    return re;
}

bool continues(const QString& line)
{
    return line.endsWith(u'\\') || line.endsWith(QStringLiteral("\\\r"));
}

// A line break of the list (\n) before the backslash: the entry ends here.
bool endsEntry(const QString& line)
{
    return line.endsWith(QStringLiteral("\\n\\")) || line.endsWith(QStringLiteral("\\n\\\r"));
}

// Continuations joined and every run of blanks one space, as the settings
// program's rewrite of an entry varies only in those.
QString spaced(QString text)
{
    static const QRegularExpression joined(QStringLiteral(R"(\\\r?\n[ \t]*)"));
    static const QRegularExpression blanks(QStringLiteral("[ \t]+"));
    text.replace(joined, QStringLiteral(" "));
    text.replace(blanks, QStringLiteral(" "));
    return text;
}

bool isOurs(const QString& entryText, const QString& ourCommand)
{
    static const QRegularExpression named(
        QStringLiteral(R"(^ ?(- ?)?([A-Za-z0-9_]+: ?)?"Pausenbrotvertauscher" ?)"));
    static const QRegularExpression ending(QStringLiteral(R"(^ ?\\n\\?\r?\z)"));
    const QString text = spaced(entryText);
    const QRegularExpressionMatch name = named.match(text);
    if (!name.hasMatch())
        return false;
    const QString rest = text.mid(name.capturedLength());
    return rest.startsWith(ourCommand) && ending.match(rest.mid(ourCommand.size())).hasMatch();
}

enum class ListStart { OnNextLine, SameLine, Empty };

struct ProgramsAt {
    qsizetype offset; // where our entry goes
    ListStart kind;
};

// Where the programs resource begins: after its colon, or after its line
// where the list starts on the next.
std::optional<ProgramsAt> programsAt(const QByteArray& file)
{
    static const QRegularExpression onNextLine(QStringLiteral(R"(^[ \t]*\\\r?\z)"));
    static const QRegularExpression empty(QStringLiteral("^[ \t\r]*\\z"));
    qsizetype offset = 0;
    for (const QString& line : linesOf(latin(file))) {
        const QRegularExpressionMatch resource = programsResource().match(line);
        if (resource.hasMatch()) {
            const QString rest = line.mid(resource.capturedLength());
            if (onNextLine.match(rest).hasMatch())
                return ProgramsAt{offset + line.size() + 1, ListStart::OnNextLine};
            return ProgramsAt{offset + resource.capturedLength(),
                              empty.match(rest).hasMatch() ? ListStart::Empty : ListStart::SameLine};
        }
        offset += line.size() + 1;
    }
    return std::nullopt;
}

// The file the install makes where there was none: our entry (when given)
// and the system's list, so that --remove can tell it still holds just that.
QByteArray made(const std::optional<QByteArray>& ourEntry, const QByteArray& defaults)
{
    QByteArray text = "# XScreenSaver settings: xscreensaver-settings adds yours here.\nprograms:\\\n";
    if (ourEntry)
        text += *ourEntry + "\\\n";
    return text + systemList(defaults) + '\n';
}

// The same list, put at the end of a file that had none.
QByteArray appended(const std::optional<QByteArray>& ourEntry, const QByteArray& defaults)
{
    QByteArray text = "\nprograms:\\\n";
    if (ourEntry)
        text += *ourEntry + "\\\n";
    return text + systemList(defaults) + '\n';
}

} // namespace

bool canHold(const QByteArray& program)
{
    return !program.contains('\\') && !program.contains('\n');
}

QByteArray command(const QByteArray& program)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./+,:@=-]*\\z"));
    if (plain.match(latin(program)).hasMatch())
        return program + " /s";
    // No backslash: the resource file would read it as an escape.
    QByteArray quoted = program;
    quoted.replace('\'', "'\"'\"'");
    return '\'' + quoted + "' /s";
}

QByteArray entry(const QByteArray& program)
{
    return "  \"Pausenbrotvertauscher\"  " + command(program) + "  \\n";
}

QByteArray systemList(const QByteArray& defaults)
{
    QByteArray list;
    bool on = false;
    for (const QString& line : linesOf(latin(defaults))) {
        if (line.startsWith(QStringLiteral("*programs:"))) {
            on = true;
            continue;
        }
        if (!on)
            continue;
        list += line.toLatin1() + '\n';
        if (!continues(line))
            break;
    }
    return list;
}

QByteArray withoutEntry(const QByteArray& text, const QByteArray& program)
{
    QStringList lines = linesOf(latin(text));
    const QString ourEntry = latin(entry(program));
    const QString ourCommand = spaced(latin(command(program)));
    QString kept;
    bool inList = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (!inList) {
            const QRegularExpressionMatch resource = programsResource().match(line);
            if (resource.hasMatch()) {
                const QString head = line.left(resource.capturedLength());
                const QString rest = line.mid(resource.capturedLength());
                // Put on the resource's line, the entry moved the list's first to the next.
                if (rest == ourEntry + u'\\' && i + 1 < lines.size()) {
                    lines[i + 1] = head + lines[i + 1];
                    continue;
                }
                if (rest.startsWith(ourEntry))
                    line = head + rest.mid(ourEntry.size());
                inList = continues(line);
            }
            kept += line + u'\n';
            continue;
        }
        // One entry: its lines go on while one ends in a backslash that does
        // not end the entry as well.
        qsizetype last = i;
        QString entryText = line;
        while (last + 1 < lines.size() && continues(lines[last]) && !endsEntry(lines[last]))
            entryText += u'\n' + lines[++last];
        if (!isOurs(entryText, ourCommand)) {
            for (qsizetype k = i; k <= last; ++k)
                kept += lines[k] + u'\n';
        } else if (!continues(lines[last])) {
            // Ours ended the list: the line before it ends it now, or it
            // would go on into the next resource.
            const qsizetype backslash = kept.endsWith(QStringLiteral("\\\r\n")) ? kept.size() - 3 : kept.size() - 2;
            if (backslash >= 0 && kept.at(backslash) == u'\\')
                kept.remove(backslash, 1);
        }
        inList = continues(lines[last]);
        i = last;
    }
    // A file whose last line has no line break keeps it that way.
    if (!text.isEmpty() && !text.endsWith('\n'))
        kept.chop(1);
    return kept.toLatin1();
}

Added added(const std::optional<QByteArray>& file, const QByteArray& program, const QByteArray& defaults)
{
    const QByteArray ours = entry(program);
    if (!file)
        return {made(ours, defaults), false};
    // Installed before: the entry is there, and the copy is of the file before it.
    if (withoutEntry(*file, program) != *file)
        return {std::nullopt, false};
    const std::optional<ProgramsAt> at = programsAt(*file);
    if (!at)
        return {*file + appended(ours, defaults), true};
    // A list begun on a last line without a break: ours goes on a line of its
    // own, and the file still ends without one.
    if (at->kind == ListStart::OnNextLine && at->offset > file->size())
        return {*file + '\n' + ours + '\\', true};
    const QByteArray insert = at->kind == ListStart::Empty ? ours : ours + "\\\n";
    const qsizetype offset = std::min(at->offset, file->size());
    return {file->left(offset) + insert + file->mid(offset), true};
}

Removed removed(const std::optional<QByteArray>& file, const std::optional<QByteArray>& copy,
                const QByteArray& program, const QByteArray& defaults)
{
    if (!file)
        return {};
    const QByteArray without = withoutEntry(*file, program);
    if (!copy && without == made(std::nullopt, defaults))
        return {Removed::Action::Delete, {}};
    const QByteArray list = appended(std::nullopt, defaults);
    if (copy && !programsAt(*copy) && without.endsWith(list))
        return {Removed::Action::Write, without.chopped(list.size())};
    if (without != *file)
        return {Removed::Action::Write, without};
    return {};
}

} // namespace XScreenSaverFile
