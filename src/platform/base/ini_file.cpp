/*
 * Reads, edits and writes INI text kept as a list of lines, so comments, blank lines and unknown
 * keys survive a save. load fills the lines from a size-checked file; value and setValue scan them
 * for a section, then a key, both matched without case; save writes them back joined by newlines.
 * encodeValue and decodeValue quote and unquote values that trimming would change.
 */
#include "platform/base/ini_file.h"

#include "platform/base/checked_save_file.h"


namespace corvane {

namespace {

bool isComment(const QString& trimmed)
{
    return trimmed.isEmpty() || trimmed.startsWith(u';') || trimmed.startsWith(u'#');
}

// The section a "[Name]" line opens, or nothing.
std::optional<QString> sectionOf(const QString& trimmed)
{
    if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
        return trimmed.mid(1, trimmed.size() - 2).trimmed();
    }
    return std::nullopt;
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace

QString IniFile::encodeValue(const QString& value)
{
    // Quoted only when reading back would change the value: blanks at the ends are trimmed, a
    // leading quote would be taken as quoting, and a line break would split the line.
    const bool quote = value != value.trimmed() || value.startsWith(u'"') || value.contains(u'\n') ||
                       value.contains(u'\r');
    if (!quote) {
        return value;
    }
    QString text = value;
    // Backslashes are doubled first, so the backslashes added for quotes and line breaks are not
    // doubled again.
    text.replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
    text.replace(QStringLiteral("\""), QStringLiteral("\\\""));
    text.replace(QStringLiteral("\n"), QStringLiteral("\\n"));
    text.replace(QStringLiteral("\r"), QStringLiteral("\\r"));
    return u'"' + text + u'"';
}

QString IniFile::decodeValue(const QString& text)
{
    const QString t = text.trimmed();
    if (t.size() < 2 || !t.startsWith(u'"') || !t.endsWith(u'"')) {
        return t;
    }
    QString value;
    const QString inner = t.mid(1, t.size() - 2);
    for (qsizetype i = 0; i < inner.size(); ++i) {
        QChar c = inner.at(i);
        // A backslash at the very end stays as itself; any other escaped character, a quote or a
        // backslash included, stands for itself.
        if (c == u'\\' && i + 1 < inner.size()) {
            const QChar next = inner.at(++i);
            c = next == u'n' ? QChar(u'\n') : next == u'r' ? QChar(u'\r') : next;
        }
        value += c;
    }
    return value;
}

bool IniFile::load(const QString& file, QString* why, FileSizes sizes, JudgedFile::Verdict* verdict)
{
    m_lines.clear();
    const std::optional<QByteArray> bytes = readJudgedFile(file, sizes, why, verdict);
    if (!bytes) {
        return false;
    }
    QString text = QString::fromUtf8(*bytes);
    // A leading byte order mark would otherwise stick to the first section or key name.
    if (text.startsWith(QChar(0xFEFF))) {
        text.remove(0, 1);
    }
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_lines = text.split(u'\n');
    // A final newline leaves one empty piece; dropping it stops save, which adds a newline, from
    // growing the file on every round.
    if (!m_lines.isEmpty() && m_lines.last().isEmpty()) {
        m_lines.removeLast();
    }
    return true;
}

std::optional<QString> IniFile::value(const QString& section, const QString& key) const
{
    QString current;
    for (const QString& line : m_lines) {
        const QString trimmed = line.trimmed();
        if (isComment(trimmed)) {
            continue;
        }
        if (const auto s = sectionOf(trimmed)) {
            current = *s;
            continue;
        }
        // eq > 0 skips lines that start with "=". The first match wins, even when the section
        // appears more than once.
        const qsizetype eq = line.indexOf(u'=');
        if (eq > 0 && sameName(current, section) && sameName(line.left(eq).trimmed(), key)) {
            return decodeValue(line.mid(eq + 1));
        }
    }
    return std::nullopt;
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value)
{
    const QString entry = key + u'=' + encodeValue(value);
    QString current;
    // Moves past the header and each later entry of the section, so a new key lands after the last
    // entry, before trailing comments or blanks.
    qsizetype sectionEnd = -1;  // after the last line of the wanted section
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QString trimmed = m_lines.at(i).trimmed();
        if (const auto s = sectionOf(trimmed)) {
            current = *s;
            if (sameName(current, section)) {
                sectionEnd = i + 1;
            }
            continue;
        }
        if (!sameName(current, section)) {
            continue;
        }
        if (!isComment(trimmed)) {
            sectionEnd = i + 1;
            const qsizetype eq = m_lines.at(i).indexOf(u'=');
            if (eq > 0 && sameName(m_lines.at(i).left(eq).trimmed(), key)) {
                m_lines[i] = entry;
                return;
            }
        }
    }
    // No such section: a blank line parts it from the text before, then the header and entry are
    // appended.
    if (sectionEnd < 0) {
        if (!m_lines.isEmpty() && !m_lines.last().trimmed().isEmpty()) {
            m_lines << QString();
        }
        m_lines << u'[' + section + u']' << entry;
        return;
    }
    m_lines.insert(sectionEnd, entry);
}

bool IniFile::save(const QString& file, QString* why) const
{
    // The file holds the database password: a new one is its owner's only,
    // from the moment it exists. One that is there keeps who may read it: an
    // administrator's change of an installed file must not lock its users out.
    CheckedSaveFile out(file);
    out.keepModeAndOwner();
    // Open, write and commit stop at the first failure, and why gets the save file's error text.
    if (!out.open(QFile::ReadOwner | QFile::WriteOwner) || !out.write((m_lines.join(u'\n') + u'\n').toUtf8()) ||
        !out.commit()) {
        if (why != nullptr) {
            *why = out.errorString();
        }
        return false;
    }
    return true;
}

}  // namespace corvane
