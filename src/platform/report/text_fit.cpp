#include "platform/report/text_fit.h"

#include "platform/report/fonts.h"
#include "platform/report/report_controls.h"

#include <QFontMetricsF>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace corvane::report {

bool isNumberText(const QString& text)
{
    static const QRegularExpression number(
        QStringLiteral(R"(^\s*[+-]?(\d{1,3}(,\d{3})+|\d+)(\.\d+)?%?\s*$|^\s*[+-]?\.\d+%?\s*$)"));
    return number.match(text).hasMatch();
}

bool keepsToOneLine(const TextControl& control)
{
    const QString& text = control.text();
    if (text.contains(u'\n') || text.contains(u'\r')) {
        return false;  // lines broken on purpose
    }
    if (isNumberText(text)) {
        return true;
    }
    return !control.canGrow() && control.height() < 2 * lineHeight(control.font());
}

FontSpec fitFontToWidth(const FontSpec& font, const QString& text, int width)
{
    if (fitsOneLine(font, text, width) || font.size <= MinFittedFontSize) {
        return font;
    }
    // Widths scale with the size, so the first try is close; half points keep
    // the number of distinct fonts in a document small.
    const double largest = std::max(MinFittedFontSize, font.size - 0.5);
    const double advance = measureText(font, text).width();
    double size = advance > 0 ? std::floor(font.size * width / advance * 2.0) / 2.0 : largest;
    size = std::clamp(size, MinFittedFontSize, largest);
    FontSpec fitted = font;
    auto fits = [&](double points) {
        fitted.size = points;
        return fitsOneLine(fitted, text, width);
    };
    while (size > MinFittedFontSize && !fits(size)) {
        size = std::max(MinFittedFontSize, size - 0.5);
    }
    while (size + 0.5 <= largest && fits(size + 0.5)) {
        size += 0.5;
    }
    fitted.size = size;
    return fitted;
}

namespace {

// How far above the bottom of the box the ink of the lines ends, the lines
// centred in the box.
qreal roomUnderInk(const FontSpec& font, const QString& lines, QSize box)
{
    const QFontMetricsF metrics(toQFont(font));
    const QString printed = printableText(font, lines);
    const QRectF laid =
        metrics.boundingRect(QRectF(QPointF(0, 0), QSizeF(box)), Qt::AlignVCenter | Qt::AlignLeft, printed);
    const QString last = printed.mid(printed.lastIndexOf(u'\n') + 1);
    const qreal lastBaseline = laid.bottom() - metrics.descent();
    return box.height() - (lastBaseline + metrics.tightBoundingRect(last).bottom());
}

}  // namespace

NameCut nameCutInBox(const FontSpec& font, const QString& name, const QString& lines, int width)
{
    const NameCut cut = nameCut(name, lines);
    if (cut >= NameCut::PastTheEdge) {
        return cut;
    }
    for (QStringView line : QStringView(lines).split(u'\n')) {
        if (!fitsOneLine(font, line.toString(), width)) {
            return NameCut::PastTheEdge;
        }
    }
    return cut;
}

NameCut unavoidableNameCut(const FontSpec& font, const QString& text, int width, NameCut tolerated)
{
    FontSpec smallest = font;
    smallest.size = std::min(font.size, MinFittedFontSize);
    return std::max(tolerated, nameCutInBox(smallest, text, wrapText(smallest, text, width, TextRole::Name), width));
}

OneLineFit fitOneLine(const FontSpec& font, const QString& text, int width)
{
    OneLineFit fit;
    fit.font = font;
    if (fitsOneLine(font, text, width)) {
        return fit;  // nearly every text: one measure, on every printed row
    }
    fit.font = fitFontToWidth(font, text, width);
    if (fit.font.size != font.size && fitsOneLine(fit.font, text, width)) {
        return fit;
    }
    const int needed = measureText(fit.font, text).width();
    if (isNumberText(text) && needed > 0 && width > 0) {
        // Rounded down to thousandths, so the condensed line is never wider than the box.
        fit.stretch = std::floor(1000.0 * width / needed) / 1000.0;
        return fit;
    }
    fit.overflows = true;
    return fit;
}

std::optional<WrappedFit> fitWrapped(const FontSpec& font, const QString& text, QSize box, TextRole role)
{
    // The lines print centred in the box; a rule often runs along its bottom
    // (a name's underline), so their ink keeps room over it where any size
    // allows, and they fill the box only where none does. The room is
    // measured on the ink of the last line: Chinese characters sit on their
    // line, Latin descenders and brackets reach below it, so only a name
    // that has them gives up a size for them. Sizes are tried from the
    // largest down: smaller type may take more lines (a group kept whole
    // where it fits the line goes down whole), so the first that fits is the
    // largest, where halving the range might miss it. A name's part, a run
    // of Chinese characters included, is cut only where no size keeps it
    // whole.
    const bool name = role == TextRole::Name;
    const NameCut allowed = name ? unavoidableNameCut(font, text, box.width(), NameCut::None) : NameCut::Word;
    for (const bool keepRoom : {true, false}) {
        FontSpec candidate = font;
        for (; candidate.size >= MinFittedFontSize; candidate.size -= 0.5) {
            QString lines = wrapText(candidate, text, box.width(), role);
            if (measureText(candidate, lines).height() > box.height() ||
                (name && nameCutInBox(candidate, text, lines, box.width()) > allowed)) {
                continue;
            }
            if (!keepRoom || roomUnderInk(candidate, lines, box) >= RoomUnderWrappedLines) {
                return WrappedFit{candidate, std::move(lines)};
            }
        }
    }
    return std::nullopt;
}

}  // namespace corvane::report
