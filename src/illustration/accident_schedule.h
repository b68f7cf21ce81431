#pragma once

#include "illustration/illustration_args.h"
#include "platform/base/currency.h"
#include "platform/db/recordset.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace corvane {

// One line of tbBenefitTable_PAHCY: a benefit with its amount under
// ordinary, double and triple cover and its disability annuity text ("*"
// when the line has none).
struct AccidentScheduleRow {
    std::int16_t nLine = 0;
    QString sItem;
    Currency curBaseBenefit;
    Currency curDBaseBenefit;
    Currency curTBaseBenefit;
    QString sIA;
};

// Where the schedule puts its lines, one at a time.
class AccidentScheduleSink {
public:
    virtual ~AccidentScheduleSink() = default;
    // Called once, before the first line.
    virtual void begin() {}
    virtual void add(const AccidentScheduleRow& row) = 0;
};

// Keeps the lines in memory (tests, tools).
class CollectedAccidentScheduleRows : public AccidentScheduleSink {
public:
    void add(const AccidentScheduleRow& row) override { rows.push_back(row); }
    std::vector<AccidentScheduleRow> rows;
};

// Stores the lines in tbBenefitTable_PAHCY of the working database, each at once.
class AccidentScheduleTableWriter : public AccidentScheduleSink {
public:
    void begin() override;
    void add(const AccidentScheduleRow& row) override;

private:
    Recordset m_table;
};

// The benefit schedule of the one-year accident plan, product 24 (PA_TRM03):
// eight fixed lines (accidental death and the seven disability grades) that
// depend on the sum assured alone. Reads no rate table, writes no chart series.
void illustrateAccidentSchedule(const IllustrationArgs& args, AccidentScheduleSink& sink);

// The same, stored in tbBenefitTable_PAHCY.
void saveAccidentSchedule(const IllustrationArgs& args);

}  // namespace corvane
