#pragma once

#include "platform/base/currency.h"
#include "platform/db/recordset.h"

#include <cstdint>

namespace corvane {

// The first tbBenefitChart row of the proposal, read column by column as the
// chart and the summary need them. Reading with no row is the database's
// Error 3021, an empty column Error 94: both reach the caller.
class ChartRowReader {
public:
    ChartRowReader();

    std::int16_t age(const char* column) const;
    Currency amount(const char* column) const;
    double number(const char* column) const;

private:
    Recordset m_rows;
};

}  // namespace corvane
