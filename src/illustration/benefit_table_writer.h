#pragma once

#include "illustration/benefit_row.h"
#include "platform/db/recordset.h"

namespace corvane {

// Stores benefit rows in tbBenefitTable of the working database: the table
// is opened for update when the year loop begins (so a missing table fails
// even when there is no row to write) and each row is added and stored at once.
class BenefitTableWriter : public BenefitRowSink {
public:
    void begin() override;
    void add(const BenefitRow& row) override;

private:
    Recordset m_table;
};

}  // namespace corvane
