// Column headings and titles of every layout print whole in their boxes and
// wrap between words: a line never ends inside a Chinese word (between two
// Chinese characters) and never holds one character alone. The captions the
// benefit tables set per product are checked in their layouts too.
#include "every_layout.h"
#include "platform/report/fonts.h"
#include "platform/report/report.h"
#include "platform/report/text_fit.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace corvane {
namespace {

bool isIdeograph(QChar c)
{
    return (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF) || (c.unicode() >= 0x3400 && c.unicode() <= 0x4DBF);
}

bool isBlankOrFeed(QChar c)
{
    return c == u' ' || c == u'\n' || c == QChar(0x3000);
}

// What is wrong with the way a text control prints: empty when nothing is.
std::string wrappingFault(const report::TextControl& control)
{
    const QString text = report::normalizeLineBreaks(control.text());
    if (text.trimmed().isEmpty() || !control.wordWrap()) {
        return {};
    }
    if (report::keepsToOneLine(control)) {
        // Too low for a second line: it never wraps but shrinks its type to fit.
        const report::OneLineFit fit = report::fitOneLine(control.font(), text, control.width());
        if (fit.overflows || fit.stretch < 1.0) {
            return control.name().toStdString() + " \"" + text.toStdString() + "\": does not fit its one line";
        }
        return {};
    }
    const report::FontSpec& font = control.font();
    const QStringList lines = report::wrapText(font, text, control.width(), report::TextRole::Heading).split(u'\n');
    const std::string where = control.name().toStdString() + " \"" + lines.join(u'|').toStdString() + "\": ";
    // One line always prints whole; more must fit the box.
    const int height = report::wrappedTextHeight(font, text, control.width(), control.textStyle().align,
                                                 report::TextRole::Heading);
    if (lines.size() > 1 && height > control.height()) {
        return where + "needs " + std::to_string(height) + " twips, has " + std::to_string(control.height());
    }
    // Walk the text along the lines to see what stands on both sides of each break.
    qsizetype position = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const qsizetype start = text.indexOf(line, position);
        if (i > 0 && start == position && position > 0 && isIdeograph(text[position - 1]) &&
            !line.isEmpty() && isIdeograph(line[0])) {
            return where + "breaks inside a word";
        }
        qsizetype characters = 0;
        for (QChar c : line) {
            characters += isBlankOrFeed(c) || c.isLowSurrogate() ? 0 : 1;
        }
        if (characters == 1 && lines.size() > 1) {
            return where + "one character alone on a line";
        }
        position = start + line.size();
    }
    return {};
}

// The faults of the headings (page and group header sections) of a report.
std::vector<std::string> headingFaults(const report::Report& report)
{
    std::vector<std::string> faults;
    for (const auto& section : report.sections()) {
        if (section->kind() != report::SectionKind::PageHeader &&
            section->kind() != report::SectionKind::GroupHeader) {
            continue;
        }
        for (const auto& control : section->controls()) {
            if (!control->visible() ||
                (control->kind() != report::ControlKind::Label && control->kind() != report::ControlKind::TextBox)) {
                continue;
            }
            const std::string fault = wrappingFault(static_cast<const report::TextControl&>(*control));
            if (!fault.empty()) {
                faults.push_back(fault);
            }
        }
    }
    return faults;
}

TEST(HeadingWrap, EveryLayoutsHeadingsWrapBetweenWords)
{
    const QStringList layouts = test::everyLayoutFile();
    ASSERT_GT(layouts.size(), 20);  // the folders were found
    for (const QString& path : layouts) {
        SCOPED_TRACE(QFileInfo(path).fileName().toStdString());
        report::Report report;
        report.loadLayout(path);
        EXPECT_EQ(headingFaults(report), std::vector<std::string>{});
    }
}

TEST(HeadingWrap, CaptionsSetPerProductWrapBetweenWords)
{
    const int checked = test::forEveryBenefitTable(
        [](const report::Report& report) { EXPECT_EQ(headingFaults(report), std::vector<std::string>{}); });
    EXPECT_GT(checked, 20);  // the products with a table were found
}

}  // namespace
}  // namespace corvane
