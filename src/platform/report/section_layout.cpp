#include "platform/report/section_layout.h"

#include "platform/report/fonts.h"
#include "platform/report/line_breaking.h"
#include "platform/report/text_fit.h"

#include <algorithm>

namespace corvane::report {

namespace {

int topOf(const ReportControl& control)
{
    return control.top();
}

int bottomOf(const ReportControl& control)
{
    return control.top() + control.height();
}

// Whether the growth of `above` moves `below` down: `below` lies under it,
// or starts inside its box lower than its top.
bool pushesDown(const ReportControl& above, const ReportControl& below)
{
    if (bottomOf(above) <= topOf(below)) {
        return true;
    }
    if (topOf(below) <= topOf(above) || topOf(below) >= bottomOf(above)) {
        return false;
    }
    return below.left() < above.left() + above.width() && above.left() < below.left() + below.width();
}

// A heading (a table's column heading, a title) sits in a box of its own
// size: centred, or in a page or group header. Running text grows its box
// with its lines (a note, a chart's explanation, even in a page header) or is
// set flush left in the body of the report.
TextRole roleOf(const TextControl& control, const Section& section)
{
    if (control.holdsName()) {
        return TextRole::Name;
    }
    const bool header = section.kind() == SectionKind::PageHeader || section.kind() == SectionKind::GroupHeader;
    const bool heading = !control.canGrow() && (header || control.textStyle().align == TextAlign::Center);
    return heading ? TextRole::Heading : TextRole::Paragraph;
}

PageItem textItem(const TextControl& control, const SectionLayout::Placed& placed, TextRole role)
{
    const int shift = placed.shift;
    const int growth = placed.growth;
    bool clip = placed.clip;
    PageItem item;
    item.kind = PageItemKind::Text;
    item.controlName = control.name();
    item.rect = QRect(control.left(), control.top() + shift, control.width(), control.height() + growth);
    const QString& source = control.text();
    item.text = withoutBreakMarks(source);
    const TextStyle& style = control.textStyle();
    item.font = style.font;
    item.color = style.foreColor;
    item.align = style.align;
    item.verticalAlign = style.verticalAlign;
    item.wordWrap = control.wordWrap();
    if (placed.measuredText == source && placed.measuredFont == style.font &&
        placed.measuredWidth == control.width()) {
        item.lines = placed.lines;
    } else if (item.wordWrap && item.align != TextAlign::Justify && !item.text.isEmpty() &&
               !fitsOneLine(style.font, item.text, control.width())) {
        // BeforePrint changed what was measured: the box was not grown for
        // these lines, so what does not fit it is cut rather than drawn over
        // the controls below.
        item.lines = wrapText(style.font, source, control.width(), role);
        if (measureText(style.font, item.lines).height() > item.rect.height()) {
            clip = true;
        }
    }
    item.filled = style.opaque;
    item.fillColor = style.backColor;
    if (!item.text.isEmpty() && keepsToOneLine(control)) {
        // Decided here, on the text as it prints after BeforePrint.
        const OneLineFit fit = fitOneLine(style.font, item.text, item.rect.width());
        item.font = fit.font;
        item.textStretch = fit.stretch;
        if (isNumberText(item.text)) {
            item.fittedFrom = style.font;
        }
        item.wordWrap = false;
        item.lines.clear();
        clip = fit.overflows;
        // A name shrunk onto one line may print larger on the lines its box
        // holds: it takes whichever keeps the larger type.
        const bool nameShrank = role == TextRole::Name && fit.font.size < style.font.size;
        if ((fit.overflows || nameShrank) && !isNumberText(item.text)) {
            // Cut on one line it would lose characters (a client's long name
            // on the cover): on the lines its box holds, it keeps them all.
            if (auto wrapped = fitWrapped(style.font, source, item.rect.size(), role);
                wrapped && (fit.overflows || wrapped->font.size > fit.font.size)) {
                item.font = wrapped->font;
                item.wordWrap = true;
                item.lines = std::move(wrapped->lines);
                clip = false;
            }
        }
        if (item.font.size < style.font.size && item.verticalAlign == VerticalAlign::Top) {
            // Smaller type at the top of the line would ride above its neighbours.
            item.verticalAlign = VerticalAlign::Middle;
        }
    }
    if (clip) {
        item.clip = QRect(item.rect.left(), item.rect.top(), item.rect.width(),
                          std::max(item.rect.height(), lineHeight(item.font)));
    }
    return item;
}

}  // namespace

SectionLayout::SectionLayout(Section& section, SubreportRunner runSubreport)
    : m_section(section), m_runSubreport(std::move(runSubreport))
{
}

void SectionLayout::measure()
{
    m_placed.clear();
    for (const auto& control : m_section.controls()) {
        if (!control->visible() || control->kind() == ControlKind::DataControl) {
            continue;
        }
        Placed placed;
        placed.control = control.get();
        if (control->kind() == ControlKind::Label || control->kind() == ControlKind::TextBox) {
            const auto& text = static_cast<const TextControl&>(*control);
            const QString& source = text.text();
            const QString content = withoutBreakMarks(source);
            placed.measuredText = source;
            placed.measuredFont = text.font();
            placed.measuredWidth = text.width();
            // A text kept to one line neither grows nor wraps; its font is
            // fitted to the box when it is drawn.
            if (!content.isEmpty() && !keepsToOneLine(text)) {
                const FontSpec& font = text.font();
                const int boxHeight = text.height();
                const int capacity = std::max(boxHeight, lineHeight(font));
                int needed = 0;
                bool severalLines = false;
                bool widthFits = true;
                if (text.wordWrap()) {
                    if (fitsOneLine(font, content, text.width())) {
                        needed = lineHeight(font);
                    } else {
                        if (text.textStyle().align == TextAlign::Justify) {
                            needed = wrappedTextHeight(font, content, text.width(), TextAlign::Justify);
                        } else {
                            placed.lines = wrapText(font, source, text.width(), roleOf(text, m_section));
                            needed = measureText(font, placed.lines).height();
                        }
                        severalLines = true;
                    }
                } else {
                    const QSize size = measureText(font, content);
                    needed = size.height();
                    widthFits = size.width() <= text.width();
                    severalLines = size.height() > lineHeight(font);
                }
                if (text.canGrow() && severalLines && needed > boxHeight) {
                    placed.growth = needed - boxHeight;
                    placed.clip = !widthFits;
                } else {
                    placed.clip = needed > capacity || !widthFits;
                }
            }
        } else if (control->kind() == ControlKind::SubReport) {
            auto& sub = static_cast<SubReport&>(*control);
            if (sub.report()) {
                placed.subreport = m_runSubreport(sub);
                placed.growth = std::max(0, placed.subreport.height - sub.height());
            }
        }
        m_placed.push_back(std::move(placed));
    }

    // A control moves down by the growth (and move) of every control above it:
    // one that ends above it, or one whose box it starts inside (below that
    // control's top), since the grown box would print over it. The section
    // grows by the most any control moved or grew. The placements stay in
    // layout order, which is the drawing order (a line drawn after an opaque
    // caption stays on top of it); only this calculation goes by top edge.
    std::vector<std::size_t> byTop(m_placed.size());
    for (std::size_t i = 0; i < byTop.size(); ++i) {
        byTop[i] = i;
    }
    std::stable_sort(byTop.begin(), byTop.end(), [this](std::size_t a, std::size_t b) {
        return topOf(*m_placed[a].control) < topOf(*m_placed[b].control);
    });
    int deepest = 0;
    for (std::size_t i = 0; i < byTop.size(); ++i) {
        Placed& current = m_placed[byTop[i]];
        for (std::size_t j = 0; j < i; ++j) {
            const Placed& above = m_placed[byTop[j]];
            const int moved = above.shift + above.growth;
            if (moved > current.shift && pushesDown(*above.control, *current.control)) {
                current.shift = moved;
            }
        }
        deepest = std::max(deepest, current.shift + current.growth);
    }
    m_height = std::max(0, m_section.height()) + deepest;
}

Band SectionLayout::render()
{
    Band band;
    band.height = m_height;
    for (Placed& placed : m_placed) {
        ReportControl& control = *placed.control;
        if (!control.visible()) {
            continue;
        }
        switch (control.kind()) {
        case ControlKind::Label:
        case ControlKind::TextBox:
            band.items.push_back(
                textItem(static_cast<const TextControl&>(control), placed,
                         roleOf(static_cast<const TextControl&>(control), m_section)));
            break;
        case ControlKind::Line: {
            const auto& line = static_cast<const LineControl&>(control);
            PageItem item;
            item.kind = PageItemKind::Line;
            item.controlName = line.name();
            item.from = QPoint(line.x1(), line.y1() + placed.shift);
            item.to = QPoint(line.x2(), line.y2() + placed.shift);
            item.rect = QRect(std::min(line.x1(), line.x2()), std::min(line.y1(), line.y2()) + placed.shift,
                              std::abs(line.x2() - line.x1()), std::abs(line.y2() - line.y1()));
            item.pen = line.pen();
            band.items.push_back(std::move(item));
            break;
        }
        case ControlKind::Shape: {
            const auto& shape = static_cast<const ShapeControl&>(control);
            PageItem item;
            item.kind = shape.shape() == ShapeKind::Ellipse ? PageItemKind::Ellipse : PageItemKind::Rectangle;
            item.controlName = shape.name();
            item.rect = QRect(shape.left(), shape.top() + placed.shift, shape.width(), shape.height());
            item.pen = shape.pen();
            item.filled = shape.backStyle() != 0;
            item.fillColor = shape.backColor();
            if (shape.shape() == ShapeKind::RoundRectangle) {
                item.cornerRadius = std::min(shape.width(), shape.height()) / 10;
            }
            band.items.push_back(std::move(item));
            break;
        }
        case ControlKind::Picture: {
            const auto& picture = static_cast<const PictureControl&>(control);
            PageItem item;
            item.kind = PageItemKind::Picture;
            item.controlName = picture.name();
            item.rect = QRect(picture.left(), picture.top() + placed.shift, picture.width(), picture.height());
            item.picture = picture.picture();
            item.sizeMode = picture.sizeMode();
            band.items.push_back(std::move(item));
            break;
        }
        case ControlKind::SubReport:
            if (placed.subreport.height > 0 || !placed.subreport.items.empty()) {
                band.embed(std::move(placed.subreport), control.left(), control.top() + placed.shift);
            }
            break;
        case ControlKind::DataControl:
            break;
        }
    }
    band.dropCrossedBreaks();
    return band;
}

}  // namespace corvane::report
