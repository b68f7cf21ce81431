// Benefit schedule of the one-year accident plan, product 24, written to its
// own working table tbBenefitTable_PAHCY.
#include "illustration/accident_schedule.h"

#include "core/connections.h"
#include "platform/base/rounding.h"

namespace corvane {

namespace {

struct ScheduleLine {
    const char* item;
    double factor;        // of the sum assured
    bool wholeSum;        // the amount is the sum assured itself (exact)
    bool monthlyAnnuity;  // the two most severe grades add a monthly annuity
};

constexpr ScheduleLine kScheduleLines[] = {
    {"意外身故保险金", 1.0, true, false},
    {"意外残疾保险金（一级）", 1.0, true, true},
    {"意外残疾保险金（二级）", 0.75, false, true},
    {"意外残疾保险金（三级）", 0.5, false, false},
    {"意外残疾保险金（四级）", 0.3, false, false},
    {"意外残疾保险金（五级）", 0.2, false, false},
    {"意外残疾保险金（六级）", 0.15, false, false},
    {"意外残疾保险金（七级）", 0.1, false, false},
};

}  // namespace

void AccidentScheduleTableWriter::begin()
{
    m_table.open(QStringLiteral("SELECT * FROM tbBenefitTable_PAHCY"), investDb(), CursorType::Dynamic,
                 LockType::Optimistic);
}

void AccidentScheduleTableWriter::add(const AccidentScheduleRow& row)
{
    m_table.addNew();
    m_table.setField(QStringLiteral("nLine"), Value(row.nLine));
    m_table.setField(QStringLiteral("sItem"), Value(row.sItem));
    m_table.setField(QStringLiteral("curBaseBenefit"), Value(row.curBaseBenefit));
    m_table.setField(QStringLiteral("curDBaseBenefit"), Value(row.curDBaseBenefit));
    m_table.setField(QStringLiteral("curTBaseBenefit"), Value(row.curTBaseBenefit));
    m_table.setField(QStringLiteral("sIA"), Value(row.sIA));
    m_table.update();
}

void illustrateAccidentSchedule(const IllustrationArgs& args, AccidentScheduleSink& sink)
{
    // The monthly disability annuity is 1 % of the sum assured for both grades
    // that have one, paid for 100 months.
    const QString annuity = QStringLiteral("每月") + FormatNum(args.SA * 0.01, 1) + QStringLiteral("(给付100个月)");
    sink.begin();
    std::int16_t line = 0;
    for (const ScheduleLine& item : kScheduleLines) {
        AccidentScheduleRow row;
        row.nLine = ++line;
        row.sItem = QString::fromUtf8(item.item);
        row.curBaseBenefit = item.wholeSum ? args.SA : Currency::fromDouble(args.SA * item.factor);
        row.curDBaseBenefit = row.curBaseBenefit * 2;
        row.curTBaseBenefit = row.curBaseBenefit * 3;
        row.sIA = item.monthlyAnnuity ? annuity : QStringLiteral("*");
        sink.add(row);
    }
}

void saveAccidentSchedule(const IllustrationArgs& args)
{
    AccidentScheduleTableWriter writer;
    illustrateAccidentSchedule(args, writer);
}

}  // namespace corvane
