#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <vector>

struct sqlite3_stmt;

namespace corvane {
class Connection;
}

namespace corvane::sample {

// One value of an inserted row: a whole number, a number, a text or Null.
class Cell {
public:
    Cell() = default;  // Null
    Cell(int v) : m_kind(Kind::Int), m_int(v) {}
    Cell(double v) : m_kind(Kind::Real), m_real(v) {}
    Cell(const char* v) : m_kind(Kind::Text), m_text(v) {}
    Cell(const QString& v) : m_kind(Kind::Text), m_text(v.toUtf8()) {}

    void bind(sqlite3_stmt* stmt, int position) const;

private:
    enum class Kind { Null, Int, Real, Text };
    Kind m_kind = Kind::Null;
    int m_int = 0;
    double m_real = 0;
    QByteArray m_text;
};

// Appends rows to one table through a prepared INSERT. The caller runs the
// whole load inside one transaction, which keeps it to seconds.
class TableWriter {
public:
    TableWriter(Connection& connection, const QString& table, const QStringList& columns);
    void row(std::initializer_list<Cell> cells);
    void row(const std::vector<Cell>& cells);
    int count() const { return m_count; }

private:
    Connection& m_connection;
    QString m_table;
    QString m_sql;
    int m_columns = 0;
    int m_count = 0;
};

}  // namespace corvane::sample
