// Column headings keep clear of the rules beside them, as figures do: the
// ink of every line of a heading stands at least 40 twips from each vertical
// rule of its section that runs beside it, in every layout and with the
// captions the benefit tables set per product.
#include "every_layout.h"
#include "platform/report/fonts.h"
#include "platform/report/line_breaking.h"
#include "platform/report/report.h"
#include "platform/report/text_fit.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>

namespace corvane {
namespace {

// The least room, in twips, between the ink of a heading line and the near edge of a vertical
// rule; a room of 39 is a fault and 40 passes.
constexpr int kRoomBesideRules = 40;

// The box one printed line of a heading takes on the page: left and right span its measured width
// after alignment, top and bottom one line height.
struct Ink {
    int left;
    int right;
    int top;
    int bottom;
};

// Where the lines of a heading are drawn in its box.
std::vector<Ink> inkOf(const report::TextControl& control)
{
    // Line breaks are normalized and break marks dropped for the one-line and unwrapped cases,
    // while the wrapped case hands control.text() as it stands to wrapText.
    const QString text = report::withoutBreakMarks(report::normalizeLineBreaks(control.text()));
    report::FontSpec font = control.font();
    double stretch = 1.0;
    QStringList lines;
    // A box kept to one line prints in the font and stretch fitOneLine picks; a word-wrapping box
    // whose text is too wide for one line wraps as a heading; any other box breaks only at its own
    // line feeds.
    if (report::keepsToOneLine(control)) {
        const report::OneLineFit fit = report::fitOneLine(font, text, control.width());
        font = fit.font;
        stretch = fit.stretch;
        lines << text;
    } else if (control.wordWrap() && !report::fitsOneLine(font, text, control.width())) {
        lines = report::wrapText(font, control.text(), control.width(), report::TextRole::Heading).split(u'\n');
    } else {
        lines = text.split(u'\n');
    }
    const int lineHeight = report::lineHeight(font);
    const int height = lineHeight * static_cast<int>(lines.size());
    int top = control.top();
    if (control.textStyle().verticalAlign == report::VerticalAlign::Middle) {
        // The slack between box and text block sets the top: a box 600 high holding two lines of
        // 240 starts its text 60 lower in the middle; text taller than its box gives negative
        // slack and starts above the box.
        top += (control.height() - height) / 2;
    } else if (control.textStyle().verticalAlign == report::VerticalAlign::Bottom) {
        top += control.height() - height;
    }
    std::vector<Ink> ink;
    for (const QString& line : lines) {
        // The stretch from fitOneLine scales the measured width and the product is truncated, so a
        // line measuring 1000 at stretch 0.9 inks 900 twips.
        const int width = static_cast<int>(report::measureText(font, line).width() * stretch);
        int left = control.left();
        if (control.textStyle().align == report::TextAlign::Center) {
            left += (control.width() - width) / 2;
        } else if (control.textStyle().align == report::TextAlign::Right) {
            left += control.width() - width;
        }
        // Blank lines leave no ink but still take their height, so the lines after them keep their
        // places.
        if (!line.trimmed().isEmpty()) {
            ink.push_back({left, left + width, top, top + lineHeight});
        }
        top += lineHeight;
    }
    return ink;
}

// The headings (page and group header sections) closer to a rule than they may be.
std::vector<std::string> crowdedHeadings(const report::Report& report)
{
    std::vector<std::string> faults;
    for (const auto& section : report.sections()) {
        if (section->kind() != report::SectionKind::PageHeader &&
            section->kind() != report::SectionKind::GroupHeader) {
            continue;
        }
        std::vector<const report::LineControl*> rules;
        for (const auto& control : section->controls()) {
            if (control->visible() && control->kind() == report::ControlKind::Line) {
                const auto& line = static_cast<const report::LineControl&>(*control);
                // Only vertical lines count as rules; horizontal and slanting lines beside a
                // heading are never checked.
                if (line.x1() == line.x2()) {
                    rules.push_back(&line);
                }
            }
        }
        for (const auto& control : section->controls()) {
            if (!control->visible() ||
                (control->kind() != report::ControlKind::Label && control->kind() != report::ControlKind::TextBox)) {
                continue;
            }
            const auto& heading = static_cast<const report::TextControl&>(*control);
            if (heading.text().trimmed().isEmpty()) {
                continue;
            }
            for (const Ink& ink : inkOf(heading)) {
                for (const report::LineControl* rule : rules) {
                    // A rule counts only if its span overlaps the ink line's height; a rule that
                    // ends exactly at the ink's top or starts at its bottom is passed over.
                    if (std::max(rule->y1(), rule->y2()) <= ink.top || std::min(rule->y1(), rule->y2()) >= ink.bottom) {
                        continue;
                    }
                    const int x = rule->x1();
                    // Half the rule's drawn thickness in twips, rounded up, with a pen width of 0
                    // taken as 1, so the room is measured from the rule's edge and not its centre.
                    const int half = (std::max(1, rule->pen().width) * report::TwipsPerPenUnit + 1) / 2;
                    // A rule left of the ink at x 1000 with half 8 and ink starting at 1030 leaves
                    // 22 twips, a fault; a rule standing inside the ink's span gives -1, always a
                    // fault.
                    const int room = x <= ink.left ? ink.left - (x + half) : x >= ink.right ? (x - half) - ink.right : -1;
                    if (room < kRoomBesideRules) {
                        faults.push_back(QFileInfo(report.layoutName()).fileName().toStdString() + " " +
                                         heading.name().toStdString() + " \"" + heading.text().toStdString() + "\" " +
                                         std::to_string(room) + " twips from " + rule->name().toStdString());
                    }
                }
            }
        }
    }
    return faults;
}

TEST(HeadingRules, EveryLayoutsHeadingsKeepClearOfTheRules)
{
    const QStringList layouts = test::everyLayoutFile();
    // An empty list fails at once rather than passing with nothing checked.
    ASSERT_FALSE(layouts.isEmpty());
    for (const QString& path : layouts) {
        SCOPED_TRACE(QFileInfo(path).fileName().toStdString());
        report::Report report;
        report.loadLayout(path);
        EXPECT_EQ(crowdedHeadings(report), std::vector<std::string>{});
    }
}

TEST(HeadingRules, CaptionsSetPerProductKeepClearOfTheRules)
{
    test::forEveryBenefitTable(
        [](const report::Report& report) { EXPECT_EQ(crowdedHeadings(report), std::vector<std::string>{}); });
}

}  // namespace
}  // namespace corvane
