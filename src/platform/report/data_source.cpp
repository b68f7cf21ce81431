/*
 * Holds a fixed table of rows in memory behind a forward cursor. The constructor checks the width
 * of every row, eof and moveNext advance a single position, and value finds a field's column by
 * name and reads it from the current row.
 */
#include "platform/report/data_source.h"

#include "platform/base/error.h"

namespace corvane::report {

MemoryDataSource::MemoryDataSource(QStringList fields, QList<QVariantList> rows)
    : m_fields(std::move(fields)), m_rows(std::move(rows))
{
    // Every row must hold one value per field, so value can index any row by a field's column. An
    // empty row list passes and starts at eof.
    for (const QVariantList& row : m_rows) {
        if (row.size() != m_fields.size()) {
            throw Error(ErrorNumber::InvalidArgument, QStringLiteral("MemoryDataSource"),
                        QStringLiteral("每行的值数必须与字段数相同"));
        }
    }
}

bool MemoryDataSource::eof() const
{
    return m_position >= m_rows.size();
}

void MemoryDataSource::moveNext()
{
    if (eof()) {
        throw Error(ErrorNumber::NoCurrentRecord, QStringLiteral("MemoryDataSource"),
                    QStringLiteral("没有当前记录"));
    }
    ++m_position;
}

QVariant MemoryDataSource::value(const QString& field) const
{
    // A linear, case-insensitive search; when two fields share a name, the first one wins.
    qsizetype column = -1;
    for (qsizetype i = 0; i < m_fields.size(); ++i) {
        if (m_fields.at(i).compare(field, Qt::CaseInsensitive) == 0) {
            column = i;
            break;
        }
    }
    if (column < 0) {
        throw Error(ErrorNumber::ItemNotFound, QStringLiteral("MemoryDataSource"),
                    QStringLiteral("没有字段 %1").arg(field));
    }
    // The field is looked up before the position is checked, so an unknown field reports
    // ItemNotFound even past the last row.
    if (eof()) {
        throw Error(ErrorNumber::NoCurrentRecord, QStringLiteral("MemoryDataSource"),
                    QStringLiteral("没有当前记录"));
    }
    return m_rows.at(m_position).at(column);
}

}  // namespace corvane::report
