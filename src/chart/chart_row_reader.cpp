#include "chart/chart_row_reader.h"

#include "core/connections.h"

namespace corvane {

ChartRowReader::ChartRowReader()
{
    // The row written first is the proposal's (a second call of the save adds
    // rows after it).
    m_rows.open(QStringLiteral("SELECT * FROM tbBenefitChart ORDER BY rowid"), investDb());
}

std::int16_t ChartRowReader::age(const char* column) const
{
    return m_rows.field(QLatin1String(column)).toInt16();
}

Currency ChartRowReader::amount(const char* column) const
{
    return m_rows.field(QLatin1String(column)).toCurrency();
}

double ChartRowReader::number(const char* column) const
{
    return m_rows.field(QLatin1String(column)).toDouble();
}

}  // namespace corvane
