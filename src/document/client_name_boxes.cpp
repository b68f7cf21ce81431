#include "document/client_name_boxes.h"

#include "platform/report/fonts.h"
#include "platform/report/report.h"
#include "platform/report/section.h"
#include "platform/report/text_fit.h"

#include <algorithm>

namespace corvane {

namespace {

const char* const kNameBoxes[] = {"txtInsurant", "txtInsurant2", "txtOwner"};

// Room kept between a name and the frame's rule or the next field of its row.
constexpr int kRoomAfterName = 120;
// A name takes a second line before it takes smaller type.
constexpr int kLinesBeforeShrinking = 2;

bool printsSomething(const report::ReportControl& control)
{
    if (!control.visible()) {
        return false;
    }
    switch (control.kind()) {
    case report::ControlKind::Label:
    case report::ControlKind::TextBox:
        return !static_cast<const report::TextControl&>(control).text().isEmpty();
    case report::ControlKind::Picture:
    case report::ControlKind::SubReport:
        return true;
    default:
        return false;  // rules and frames are what the room is measured to
    }
}

bool sharesRow(const report::ReportControl& a, const report::ReportControl& b)
{
    return a.top() < b.top() + b.height() && b.top() < a.top() + a.height();
}

// The right edge a name box may reach: the frame's inner edge, or the nearest
// field printed to its right on its row.
int freeRightEdge(const report::Section& section, const report::ReportControl& box,
                  const report::ShapeControl& frame)
{
    const int boxRight = box.left() + box.width();
    int edge = frame.left() + frame.width() - kRoomAfterName;
    for (const auto& control : section.controls()) {
        if (control.get() != &box && printsSomething(*control) && sharesRow(*control, box) &&
            control->left() >= boxRight) {
            edge = std::min(edge, control->left() - kRoomAfterName);
        }
    }
    return std::max(edge, boxRight);
}

}  // namespace

void FitClientNames(report::Report& page)
{
    const report::ShapeControl& frame = page.shape(QStringLiteral("shapeBaseInfo"));
    report::Section& section = page.section(QStringLiteral("ReportHeader"));
    int rowTop = 0;
    int rowHeight = 0;
    int extra = 0;
    for (const char* name : kNameBoxes) {
        report::TextControl* box = nullptr;
        if (report::ReportControl* control = page.findControl(QLatin1String(name))) {
            box = &page.textControl(control->name());
        }
        if (!box || !printsSomething(*box)) {
            continue;
        }
        box->setHoldsName(true);
        rowTop = box->top();
        rowHeight = box->height();
        box->setWidth(freeRightEdge(section, *box, frame) - box->left());
        const QString& text = box->text();
        report::FontSpec font = box->font();
        if (report::fitsOneLine(font, text, box->width())) {
            continue;
        }
        // The largest size from the box's own down to the smallest type, by
        // half points, at which the name takes no more lines than it may and
        // cuts no word that a smaller size keeps whole, nor a part that no
        // size keeps whole harder than the smallest type does (inside a word
        // rather than at a no-break space or after a punctuation mark), nor
        // hangs a dot past the box's edge where a smaller size keeps it in; the
        // smallest type when none. A run of Chinese characters wider than
        // the line may fill it at any size, as Chinese text does. Tried from
        // the largest down: smaller type may take more lines (a group kept
        // whole where it fits the line goes down whole), so halving the range
        // could settle on a smaller size than one that fits.
        const report::NameCut allowed =
            report::unavoidableNameCut(font, text, box->width(), report::NameCut::ChineseRun);
        QString lines = report::wrapText(font, text, box->width(), report::TextRole::Name);
        while (font.size > report::MinFittedFontSize &&
               (lines.count(u'\n') + 1 > kLinesBeforeShrinking ||
                report::nameCutInBox(font, text, lines, box->width()) > allowed)) {
            font.size = std::max(report::MinFittedFontSize, font.size - 0.5);
            lines = report::wrapText(font, text, box->width(), report::TextRole::Name);
        }
        const int needed = report::measureText(font, lines).height();
        box->setFontSize(font.size);
        box->setWordWrap(true);
        box->setCanGrow(false);
        box->setHeight(std::max(box->height(), needed));
        extra = std::max(extra, box->height() - rowHeight);
    }
    if (extra == 0) {
        return;
    }
    // What lies under the names moves down with their lines; the frame and
    // the section grow by as much.
    for (const auto& control : section.controls()) {
        if (control.get() != &frame && control->top() > rowTop + rowHeight / 2) {
            control->setTop(control->top() + extra);
        }
    }
    page.shape(QStringLiteral("shapeBaseInfo")).setHeight(frame.height() + extra);
    section.setHeight(section.height() + extra);
}

}  // namespace corvane
