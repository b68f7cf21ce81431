#include "platform/base/text_values.h"

#include "platform/base/free_text.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

// A number as typed in a box: digits with an optional decimal part and
// exponent; the whole part may be grouped by thousands ("100,000",
// "1,000.50"), but only in groups of three.
const QString kTypedNumber = QStringLiteral(R"([+-]?(\d{1,3}(?:,\d{3})+(?!\d)(?:\.\d*)?|\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?)");

double toNumber(QString text, bool* ok = nullptr)
{
    text.remove(u',');
    return text.toDouble(ok);
}

// The full-width forms an input method types (digits U+FF10-FF19, point
// U+FF0E, comma U+FF0C, the ideographic space U+3000, ...) are, by the
// Unicode data, wide variants of the ASCII character they decompose to.
QString narrowed(const QString& text)
{
    const auto wide = [](QChar c) { return c.unicode() >= 0x3000 && c.decompositionTag() == QChar::Wide; };
    if (std::none_of(text.cbegin(), text.cend(), wide)) {
        return text;
    }
    QString plain;
    plain.reserve(text.size());
    for (const QChar c : text) {
        if (wide(c)) {
            plain += c.decomposition();
        } else {
            plain += c;
        }
    }
    return plain;
}

bool partOfNumber(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == u'.' || c == u',';
}

// A typed number or date as it is read: without what a name drops (a
// zero-width space pasted with the figures), full-width forms narrowed, and
// every blank (a no-break space, the ideographic space) a plain one, which
// the patterns skip around the number.
QString typedText(const QString& text)
{
    QString plain = narrowed(cleanFreeText(text));
    for (QChar& c : plain) {
        if (c.isSpace()) {
            c = u' ';
        }
    }
    return plain;
}

}  // namespace

QString plainNumberText(const QString& text)
{
    QString plain = typedText(text);
    // Blanks with a digit, point or comma on either side are grouping the
    // agent typed ("6 0000", "1 000.50"); blanks elsewhere stay.
    qsizetype i = 1;
    while (i < plain.size()) {
        if (!plain.at(i).isSpace() || !partOfNumber(plain.at(i - 1))) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < plain.size() && plain.at(end).isSpace()) {
            ++end;
        }
        if (end < plain.size() && partOfNumber(plain.at(end))) {
            plain.remove(i, end - i);
        } else {
            i = end;
        }
    }
    return plain;
}

double Val(const QString& typed)
{
    static const QRegularExpression leading(QStringLiteral(R"(^\s*()") + kTypedNumber + QStringLiteral(")"));
    const QString text = plainNumberText(typed);
    const auto m = leading.match(text);
    if (!m.hasMatch()) {
        return 0.0;
    }
    // "1,00,0" or "1000,000": a grouping that breaks off is no number, not the
    // digits before the comma.
    const QStringView rest = QStringView(text).mid(m.capturedEnd(1));
    if (rest.size() >= 2 && rest[0] == u',' && rest[1].isDigit()) {
        return 0.0;
    }
    return toNumber(m.captured(1));
}

std::optional<double> parseNumber(const QString& text)
{
    static const QRegularExpression whole(QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?\s*$)"));
    if (!whole.match(text).hasMatch()) {
        return std::nullopt;
    }
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok) {
        return std::nullopt;
    }
    return v;
}

bool IsNumeric(const QString& typed)
{
    static const QRegularExpression whole(QStringLiteral(R"(^\s*)") + kTypedNumber + QStringLiteral(R"(\s*$)"));
    const QString text = plainNumberText(typed);
    bool ok = false;
    return whole.match(text).hasMatch() && std::isfinite(toNumber(text.trimmed(), &ok)) && ok;
}

std::optional<QDate> parseDate(const QString& typed)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^\s*(\d{1,4})([-/.])(\d{1,2})\2(\d{1,2})\s*$)"));
    const QString text = typedText(typed);
    const auto m = pattern.match(text);
    if (!m.hasMatch()) {
        return std::nullopt;
    }
    int year = m.captured(1).toInt();
    if (m.captured(1).size() <= 2) {
        year += year < 30 ? 2000 : 1900;
    } else if (m.captured(1).size() == 3) {
        return std::nullopt;
    }
    const QDate date(year, m.captured(3).toInt(), m.captured(4).toInt());
    if (!date.isValid()) {
        return std::nullopt;
    }
    return date;
}

QString formatDate(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

}  // namespace corvane
