/*
 * Cell keeps one typed value and binds it to a statement position. TableWriter builds its INSERT
 * text once from the table and columns. Each row checks the cell count, prepares that text through
 * the Connection, binds the cells to positions 1 to n and steps the statement.
 */
#include "table_writer.h"

#include "platform/base/error.h"
#include "platform/db/connection.h"

#include <sqlite3.h>

#include <vector>

namespace corvane::sample {

void Cell::bind(sqlite3_stmt* stmt, int position) const
{
    switch (m_kind) {
    case Kind::Null:
        sqlite3_bind_null(stmt, position);
        break;
    case Kind::Int:
        sqlite3_bind_int(stmt, position, m_int);
        break;
    case Kind::Real:
        sqlite3_bind_double(stmt, position, m_real);
        break;
    case Kind::Text:
        // SQLITE_TRANSIENT makes SQLite take its own copy of the text, so the bytes need not
        // outlive the call.
        sqlite3_bind_text(stmt, position, m_text.constData(), static_cast<int>(m_text.size()), SQLITE_TRANSIENT);
        break;
    }
}

TableWriter::TableWriter(Connection& connection, const QString& table, const QStringList& columns)
    : m_connection(connection), m_table(table), m_columns(static_cast<int>(columns.size()))
{
    QStringList marks;
    for (int i = 0; i < m_columns; ++i) {
        marks << QStringLiteral("?");
    }
    // Example: columns a, b, c of table t give INSERT INTO t (a,b,c) VALUES (?,?,?).
    m_sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
}

void TableWriter::row(std::initializer_list<Cell> cells)
{
    row(std::vector<Cell>(cells));
}

void TableWriter::row(const std::vector<Cell>& cells)
{
    // A count mismatch throws before anything is prepared or bound.
    if (static_cast<int>(cells.size()) != m_columns) {
        throw Error(ErrorNumber::InvalidArgument, QStringLiteral("TableWriter"),
                    QStringLiteral("%1: %2 values for %3 columns").arg(m_table).arg(cells.size()).arg(m_columns));
    }
    sqlite3_stmt* stmt = m_connection.prepare(m_sql);
    for (int i = 0; i < m_columns; ++i) {
        cells[static_cast<std::size_t>(i)].bind(stmt, i + 1);
    }
    if (sqlite3_step(stmt) != SQLITE_DONE) {
        m_connection.raise(QStringLiteral("TableWriter"), m_table);
    }
    ++m_count;
}

}  // namespace corvane::sample
