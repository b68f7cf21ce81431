/*
 * Reads and writes the CSS-like style text of a TextStyle. applyStyleText splits the text at
 * semicolons, matches each declaration's lowercased property name and sets fields on a copy,
 * stopping through styleError at the first bad one. toStyleText writes every field as one
 * declaration, in forms the parser accepts.
 */
#include "platform/report/text_style.h"

#include "platform/base/error.h"

#include <QRegularExpression>
#include <QStringList>

namespace corvane::report {

namespace {

// Never returns: it throws an Error of ErrorNumber::Layout from "Report" whose message carries the
// reason and the whole style text, so bad() needs no return after it.
[[noreturn]] void styleError(const QString& text, const QString& why)
{
    throw Error(ErrorNumber::Layout, QStringLiteral("Report"),
                QStringLiteral("样式文本无效（%1）：%2").arg(why, text));
}

// An unquoted value keeps the text before its first comma, so "Arial, sans-serif" gives "Arial". A
// quoted one keeps what lies up to the next quote of the same kind, so "'A', B" gives "A"; an
// unclosed quote gives an empty name, which the caller rejects.
QString unquote(QString value)
{
    // A family list keeps its first family.
    if (!value.startsWith(u'\'') && !value.startsWith(u'"')) {
        const qsizetype comma = value.indexOf(u',');
        if (comma >= 0) {
            value = value.left(comma).trimmed();
        }
        return value;
    }
    const QChar quote = value.front();
    const qsizetype end = value.indexOf(quote, 1);
    if (end < 0) {
        return {};
    }
    return value.mid(1, end - 1);
}

// rgb(r, g, b) with one to three digits a part is valid only when every part is at most 255; any
// other text goes to QColor::fromString. Callers use the packed BGR result only when *ok is set.
int parseColor(const QString& value, bool* ok)
{
    static const QRegularExpression rgbPattern(
        QStringLiteral(R"(^rgb\(\s*(\d{1,3})\s*,\s*(\d{1,3})\s*,\s*(\d{1,3})\s*\)$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = rgbPattern.match(value);
    if (match.hasMatch()) {
        const int r = match.captured(1).toInt();
        const int g = match.captured(2).toInt();
        const int b = match.captured(3).toInt();
        *ok = r <= 255 && g <= 255 && b <= 255;
        return bgrColor(r, g, b);
    }
    const QColor color = QColor::fromString(value);
    *ok = color.isValid();
    return bgrColor(color.red(), color.green(), color.blue());
}

QString colorText(int bgr)
{
    return toQColor(bgr).name();
}

}  // namespace

void applyStyleText(TextStyle& style, const QString& text)
{
    // Working on a copy and assigning it only at the end means a declaration that throws leaves
    // the caller's style unchanged, even after earlier good declarations.
    TextStyle result = style;
    const QStringList declarations = text.split(u';');
    for (const QString& raw : declarations) {
        const QString declaration = raw.trimmed();
        if (declaration.isEmpty()) {
            continue;
        }
        const qsizetype colon = declaration.indexOf(u':');
        // -1 means no colon and 0 an empty property name; both are malformed.
        if (colon <= 0) {
            styleError(text, QStringLiteral("“%1”不是“属性: 值”").arg(declaration));
        }
        const QString property = declaration.left(colon).trimmed().toLower();
        // `value` keeps its case for the family name, while keywords are compared in `lower`.
        const QString value = declaration.mid(colon + 1).trimmed();
        const QString lower = value.toLower();
        auto bad = [&]() { styleError(text, QStringLiteral("%1 的值“%2”无效").arg(property, value)); };

        // A property matching none of the branches below falls through untouched, so it is ignored
        // without error.
        if (property == u"font-family") {
            const QString family = unquote(value);
            if (family.isEmpty()) {
                bad();
            }
            result.font.name = family;
        } else if (property == u"font-size") {
            QString number = lower;
            if (number.endsWith(u"pt")) {
                number.chop(2);
            }
            bool ok = false;
            // "11pt", "11 pt" and "11" all give 11, since the unit is chopped before trimming; the
            // negated comparison also rejects NaN.
            const double size = number.trimmed().toDouble(&ok);
            if (!ok || !(size > 0.0) || size > 1000.0) {
                bad();
            }
            result.font.size = size;
        } else if (property == u"font-weight") {
            bool ok = false;
            const int weight = lower.toInt(&ok);
            if (ok) {
                // A numeric weight is bold from 600 up: 700 is bold, 500 is not.
                result.font.bold = weight >= 600;
            } else if (lower == u"bold" || lower == u"bolder") {
                result.font.bold = true;
            } else if (lower == u"normal" || lower == u"lighter") {
                result.font.bold = false;
            } else {
                bad();
            }
        } else if (property == u"font-style") {
            if (lower == u"italic" || lower == u"oblique") {
                result.font.italic = true;
            } else if (lower == u"normal") {
                result.font.italic = false;
            } else {
                bad();
            }
        } else if (property == u"text-decoration") {
            // Both decorations are cleared first, so the listed words replace the old set: "none"
            // clears it, "underline line-through" sets both.
            result.font.underline = false;
            result.font.strikeOut = false;
            for (const QString& word : lower.split(u' ', Qt::SkipEmptyParts)) {
                if (word == u"underline") {
                    result.font.underline = true;
                } else if (word == u"line-through") {
                    result.font.strikeOut = true;
                } else if (word != u"none") {
                    bad();
                }
            }
        } else if (property == u"text-align") {
            if (lower == u"left") {
                result.align = TextAlign::Left;
            } else if (lower == u"center") {
                result.align = TextAlign::Center;
            } else if (lower == u"right") {
                result.align = TextAlign::Right;
            } else if (lower == u"justify") {
                result.align = TextAlign::Justify;
            } else {
                bad();
            }
        } else if (property == u"vertical-align") {
            if (lower == u"top") {
                result.verticalAlign = VerticalAlign::Top;
            } else if (lower == u"middle") {
                result.verticalAlign = VerticalAlign::Middle;
            } else if (lower == u"bottom") {
                result.verticalAlign = VerticalAlign::Bottom;
            } else {
                bad();
            }
        } else if (property == u"color") {
            bool ok = false;
            const int color = parseColor(value, &ok);
            if (!ok) {
                bad();
            }
            result.foreColor = color;
        } else if (property == u"background-color") {
            if (lower == u"transparent") {
                // Transparent keeps the old backColor and skips the colour parse.
                result.opaque = false;
                continue;
            }
            bool ok = false;
            const int color = parseColor(value, &ok);
            if (!ok) {
                bad();
            }
            result.opaque = true;
            result.backColor = color;
        }
    }
    style = result;
}

QString toStyleText(const TextStyle& style)
{
    // Indexed by the enum values, so these tables hold only while the enums run in this order from
    // 0.
    static const char* const aligns[] = {"left", "center", "right", "justify"};
    static const char* const verticals[] = {"top", "middle", "bottom"};
    QStringList parts;
    // Every property is written, so reading the text into any style sets all its fields; the
    // family is single-quoted so unquote keeps it whole even with a comma.
    parts << QStringLiteral("font-family: '%1'").arg(style.font.name)
          << QStringLiteral("font-size: %1pt").arg(style.font.size)
          << QStringLiteral("font-weight: %1").arg(style.font.bold ? u"bold" : u"normal")
          << QStringLiteral("font-style: %1").arg(style.font.italic ? u"italic" : u"normal");
    QStringList decorations;
    if (style.font.underline) {
        decorations << QStringLiteral("underline");
    }
    if (style.font.strikeOut) {
        decorations << QStringLiteral("line-through");
    }
    parts << QStringLiteral("text-decoration: %1")
                 .arg(decorations.isEmpty() ? QStringLiteral("none") : decorations.join(u' '))
          << QStringLiteral("text-align: %1").arg(QLatin1String(aligns[static_cast<int>(style.align)]))
          << QStringLiteral("vertical-align: %1")
                 .arg(QLatin1String(verticals[static_cast<int>(style.verticalAlign)]))
          << QStringLiteral("color: %1").arg(colorText(style.foreColor))
          << QStringLiteral("background-color: %1")
                 .arg(style.opaque ? colorText(style.backColor) : QStringLiteral("transparent"));
    return parts.join(QStringLiteral("; "));
}

}  // namespace corvane::report
