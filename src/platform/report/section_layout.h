#pragma once

#include "platform/report/band.h"
#include "platform/report/section.h"

#include <functional>
#include <vector>

namespace corvane::report {

// Lays out one printing of a section, in two steps around its BeforePrint
// event: measure (CanGrow of text, subreports run to their bands, controls
// below a grown control moved down, the section's printed height), then
// render the controls as they are after BeforePrint into a band.
class SectionLayout {
public:
    // Runs the report of a subreport control at the control's width.
    using SubreportRunner = std::function<Band(SubReport&)>;

    SectionLayout(Section& section, SubreportRunner runSubreport);

    void measure();
    int printedHeight() const { return m_height; }
    Band render();

    // A control as laid out.
    struct Placed {
        ReportControl* control = nullptr;
        int shift = 0;      // moved down by the growth of controls above
        int growth = 0;     // extra height of its own
        bool clip = false;  // its text does not fit its box
        // Its text broken into lines when it wraps, and what was measured.
        QString lines;
        QString measuredText;
        FontSpec measuredFont;
        int measuredWidth = 0;
        Band subreport;
    };

private:
    Section& m_section;
    SubreportRunner m_runSubreport;
    std::vector<Placed> m_placed;
    int m_height = 0;
};

}  // namespace corvane::report
