#pragma once

#include "platform/db/recordset.h"
#include "platform/report/report.h"

#include <QString>

#include <cstdint>

namespace corvane {

// The built-in design of the benefit page. nAnnage is the annuity start age
// (product 105), 0 for every other product. BuildBenefitPage fills the
// report-level controls and the rows of `dc` (the plan's item numbers) and
// runs it; its handlers feed the plan-item and product-text subreports and
// write the total and the notes.
class arBenefit : public report::Report {
public:
    arBenefit();
    std::int16_t nAnnage = 0;

    // The plans that print all five product texts (exact names).
    static bool isFullTextPlan(const QString& plan);

private:
    QString plan() const;
    void reportStart();
    void detailFormat();
    void groupFooterFormat();
    void reportFooterFormat();
    void feedProductText(const char* subreport, Recordset rows);
    void reportEnd();
};

}  // namespace corvane
