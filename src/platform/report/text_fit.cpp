#include "platform/report/text_fit.h"

#include "platform/report/fonts.h"
#include "platform/report/report_controls.h"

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
    // (a name's underline), so they keep room over it for their descenders
    // where any size allows, and fill the box only where none does. Sizes are
    // tried from the largest down: smaller type may take more lines (a group
    // kept whole where it fits the line goes down whole), so the first that
    // fits is the largest, where halving the range might miss it.
    for (const int room : {2 * RoomUnderWrappedLines, 0}) {
        FontSpec candidate = font;
        for (; candidate.size >= MinFittedFontSize; candidate.size -= 0.5) {
            QString lines = wrapText(candidate, text, box.width(), role);
            if (measureText(candidate, lines).height() + room <= box.height()) {
                return WrappedFit{candidate, std::move(lines)};
            }
        }
    }
    return std::nullopt;
}

}  // namespace corvane::report
