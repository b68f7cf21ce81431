#pragma once

#include "illustration/benefit_row.h"
#include "illustration/illustration_args.h"
#include "platform/db/value.h"

#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace corvane {

// The non-participating protection and annuity plans of one product line,
// cover to age 75, whose cash values come from wide rate rows:
//   product 3  (QU_PRO01) protection plan, regular premiums
//   product 16 (QU_PRO02) protection plan, single premium; ExtraTerm is the
//                         chosen benefit period (N years, or -N to age N)
//   product 20 (QU_ANN01) annuity plan, regular premiums
//   product 22 (QU_ANN02) annuity plan, single premium
// args.ProductID picks. The dividend columns stay empty.
void illustrateProtectionPlan(const IllustrationArgs& args, BenefitRowSink& sink);
void illustrateAnnuityPlan(const IllustrationArgs& args, BenefitRowSink& sink);

// The text key Term of the wide tables for a term code: N years is "N", up to
// age N is "至N".
QString wideTermKey(std::int16_t termCode);

// One wide cash-value row: the factor of policy year j per 1000 of sum assured
// lies in the column "YR" + j. The row is read once; a read that the row
// cannot answer fails as reading the recordset would: no row selected is
// error 3021, a missing year column error 3265, a Null factor error 94.
class WideCashValueRow {
public:
    struct Key {
        const char* column;
        Value value;
    };
    static WideCashValueRow load(const QString& table, const std::vector<Key>& keys);

    double factor(int policyYear) const;

private:
    QString m_table;
    QString m_keyText;  // "age=30 AND nGender=1 AND Term='至60'", for messages
    bool m_found = false;
    std::map<int, std::optional<double>> m_years;
};

}  // namespace corvane
