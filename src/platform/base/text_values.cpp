#include "platform/base/text_values.h"

#include <QRegularExpression>

namespace corvane {

double Val(const QString& text)
{
    static const QRegularExpression leading(QStringLiteral(R"(^\s*([+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?))"));
    const auto m = leading.match(text);
    if (!m.hasMatch()) {
        return 0.0;
    }
    return m.captured(1).toDouble();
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

bool IsNumeric(const QString& text)
{
    return parseNumber(text).has_value();
}

std::optional<QDate> parseDate(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^\s*(\d{1,4})([-/.])(\d{1,2})\2(\d{1,2})\s*$)"));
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
