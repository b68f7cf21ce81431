/*
 * Loads the whole result of a query into memory at open and then serves it through a cursor, so no
 * statement stays in use between calls. The rows and column metadata live in a Shared block that
 * clones hold jointly, while each Recordset owns a Cursor with its own filter, list of visible row
 * indices and position. An optimistic open rewrites the query to also fetch rowid. Edits are
 * gathered in the cursor's buffer until update() writes them with INSERT or UPDATE keyed by that
 * rowid and then mirrors them into the cached rows. Moving on, or starting another new row,
 * commits any pending edit first.
 */
#include "platform/db/recordset.h"

#include "platform/base/error.h"
#include "platform/db/connection.h"
#include "platform/db/row_filter.h"

#include <QRegularExpression>

#include <sqlite3.h>

namespace corvane {

namespace {
const QString kSource = QStringLiteral("Recordset");

// One cached result row. rowid is read only for updatable recordsets and stays 0 otherwise.
// Deleted rows stay in place, flagged, so row indices held by cursors do not shift.
struct Row {
    std::vector<Value> values;
    std::int64_t rowid = 0;
    bool deleted = false;
};

// SQLite's storage class picks the raw form of the value, then the declared column type, when
// known, reshapes it. Text and blob columns both take the default branch and are read as UTF-8
// text of sqlite3_column_bytes length.
Value readColumn(sqlite3_stmt* stmt, int col, FieldType type)
{
    Value raw;
    switch (sqlite3_column_type(stmt, col)) {
    case SQLITE_NULL:
        return Value();
    case SQLITE_INTEGER:
        raw = Value(static_cast<std::int64_t>(sqlite3_column_int64(stmt, col)));
        break;
    case SQLITE_FLOAT:
        raw = Value(sqlite3_column_double(stmt, col));
        break;
    default:
        raw = Value(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, col)),
                                      sqlite3_column_bytes(stmt, col)));
        break;
    }
    // Columns with no declared type, such as expressions, keep whatever storage class SQLite
    // returned.
    if (type == FieldType::Unknown) {
        return raw;
    }
    // Values that do not fit their column's type (a 16-bit column holding
    // 40000) stay raw here and fail when read as that type.
    try {
        return raw.convertedTo(type);
    } catch (const Error&) {
        return raw;
    }
}
}  // namespace

struct Recordset::Shared {
    Connection* connection = nullptr;
    QString table;  // set for updatable recordsets
    bool updatable = false;
    bool forwardOnly = true;
    std::vector<QString> names;
    std::vector<FieldType> types;
    std::vector<Row> rows;
};

struct Recordset::Cursor {
    std::vector<std::size_t> visible;  // indices into rows
    int position = 0;                  // index into visible; == size() is EOF, -1 is BOF
    QString filter;
    std::vector<RowFilterTerm> terms;
    // Pending edit: a new row (adding) or changes to the current row.
    bool adding = false;
    bool editing = false;
    // buffer and touched are sized to the column count when an edit starts. Only touched entries
    // are written or read back.
    std::vector<Value> buffer;
    std::vector<bool> touched;
};

Recordset::Recordset() = default;
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;

void Recordset::open(const QString& sql, Connection& connection, CursorType cursor, LockType lock,
                     const std::vector<Value>& params)
{
    // The new state is installed only at the end, so a failed prepare, bind or step leaves this
    // recordset closed.
    close();
    auto shared = std::make_shared<Shared>();
    shared->connection = &connection;
    shared->forwardOnly = cursor == CursorType::ForwardOnly;
    QString query = sql;
    // Updatable opens need the table name for later writes and each row's rowid, so the query must
    // be a plain SELECT * on one table, and its tail is kept verbatim. For example, "select * from
    // Items where qty>0" becomes "SELECT rowid, * FROM Items where qty>0".
    if (lock == LockType::Optimistic) {
        static const QRegularExpression selectAll(QStringLiteral(R"(^\s*SELECT\s+\*\s+FROM\s+(\w+)\b(.*)$)"),
                                                  QRegularExpression::CaseInsensitiveOption |
                                                      QRegularExpression::DotMatchesEverythingOption);
        const auto m = selectAll.match(sql);
        if (!m.hasMatch()) {
            throw Error(ErrorNumber::InvalidArgument, kSource,
                        QStringLiteral("只有 SELECT * FROM 表 的记录集可以更新: %1").arg(sql));
        }
        shared->table = m.captured(1);
        shared->updatable = true;
        query = QStringLiteral("SELECT rowid, * FROM ") + m.captured(1) + m.captured(2);
    }
    sqlite3_stmt* stmt = connection.prepare(query);
    connection.bind(stmt, params);
    // With the rewritten query, column 0 is rowid, so names, types and values start at column 1,
    // and field indices match a read-only open.
    const int firstColumn = shared->updatable ? 1 : 0;
    const int columns = sqlite3_column_count(stmt);
    for (int c = firstColumn; c < columns; ++c) {
        shared->names.push_back(QString::fromUtf8(sqlite3_column_name(stmt, c)));
        const char* declared = sqlite3_column_decltype(stmt, c);
        shared->types.push_back(declared != nullptr ? fieldTypeFromDeclared(QString::fromUtf8(declared))
                                                    : FieldType::Unknown);
    }
    int rc = SQLITE_OK;
    // Every row is fetched now. Anything but SQLITE_DONE at the end is reported through the
    // connection with the caller's original SQL, not the rewritten one.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        Row row;
        row.values.reserve(shared->names.size());
        if (shared->updatable) {
            row.rowid = sqlite3_column_int64(stmt, 0);
        }
        for (int c = firstColumn; c < columns; ++c) {
            row.values.push_back(readColumn(stmt, c, shared->types[static_cast<std::size_t>(c - firstColumn)]));
        }
        shared->rows.push_back(std::move(row));
    }
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE) {
        connection.raise(kSource, sql);
    }
    m_shared = std::move(shared);
    m_cursor = std::make_unique<Cursor>();
    // Builds the visible list with an empty filter and puts the cursor on the first row.
    applyFilter();
}

void Recordset::close()
{
    m_cursor.reset();
    m_shared.reset();
}

bool Recordset::isOpen() const
{
    return m_shared != nullptr;
}

void Recordset::requireOpen() const
{
    if (!m_shared) {
        throw Error(ErrorNumber::InvalidArgument, kSource, QStringLiteral("记录集未打开"));
    }
}

void Recordset::requireRow() const
{
    requireOpen();
    if (eof() || bof()) {
        throw Error(ErrorNumber::NoCurrentRecord, kSource, QStringLiteral("BOF 或 EOF 中有一个是真，或者当前记录已被删除"));
    }
}

void Recordset::requireUpdatable() const
{
    requireOpen();
    if (!m_shared->updatable) {
        throw Error(ErrorNumber::InvalidArgument, kSource, QStringLiteral("记录集是只读的"));
    }
}

bool Recordset::eof() const
{
    requireOpen();
    return m_cursor->position >= static_cast<int>(m_cursor->visible.size());
}

bool Recordset::bof() const
{
    requireOpen();
    // An empty recordset is at BOF and EOF at once, whatever the position.
    return m_cursor->position < 0 || m_cursor->visible.empty();
}

void Recordset::moveNext()
{
    requireOpen();
    // A pending AddNew or edit is written before moving, so moving is also a commit and can throw
    // a database error.
    if (m_cursor->adding || m_cursor->editing) {
        update();
    }
    if (eof()) {
        throw Error(ErrorNumber::NoCurrentRecord, kSource, QStringLiteral("已到记录集末尾"));
    }
    // Moving from the last row sets position to the count, which is EOF. One more move throws.
    ++m_cursor->position;
}

void Recordset::movePrevious()
{
    requireOpen();
    if (m_shared->forwardOnly) {
        throw Error(ErrorNumber::InvalidArgument, kSource, QStringLiteral("只进记录集不能后退"));
    }
    // Stops at -1, the BOF position. Further calls leave it there without error.
    if (m_cursor->position >= 0) {
        --m_cursor->position;
    }
}

void Recordset::moveFirst()
{
    requireOpen();
    // Does not commit a pending edit. On an empty recordset 0 is both BOF and EOF.
    m_cursor->position = 0;
}

void Recordset::moveLast()
{
    requireOpen();
    // With no visible rows this yields 0 rather than -1, so the recordset reads as BOF and EOF
    // together.
    m_cursor->position = std::max(0, static_cast<int>(m_cursor->visible.size()) - 1);
}

int Recordset::recordCount() const
{
    requireOpen();
    return static_cast<int>(m_cursor->visible.size());
}

int Recordset::fieldCount() const
{
    requireOpen();
    return static_cast<int>(m_shared->names.size());
}

QString Recordset::fieldName(int index) const
{
    requireOpen();
    return m_shared->names.at(static_cast<std::size_t>(index));
}

FieldType Recordset::fieldType(int index) const
{
    requireOpen();
    return m_shared->types.at(static_cast<std::size_t>(index));
}

// Linear search ignoring letter case; with duplicate names the first column wins. Callers must
// have checked that the recordset is open.
int Recordset::columnIndex(const QString& name) const
{
    for (std::size_t i = 0; i < m_shared->names.size(); ++i) {
        if (m_shared->names[i].compare(name, Qt::CaseInsensitive) == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool Recordset::hasField(const QString& name) const
{
    requireOpen();
    return columnIndex(name) >= 0;
}

Value Recordset::field(const QString& name) const
{
    requireOpen();
    const int index = columnIndex(name);
    if (index < 0) {
        throw Error(ErrorNumber::ItemNotFound, kSource, QStringLiteral("在集合中找不到项目: %1").arg(name));
    }
    return field(index);
}

Value Recordset::field(int index) const
{
    requireOpen();
    const auto col = static_cast<std::size_t>(index);
    if (index < 0 || col >= m_shared->names.size()) {
        throw Error(ErrorNumber::ItemNotFound, kSource, QStringLiteral("在集合中找不到项目: %1").arg(index));
    }
    // A pending edit shows its own values: touched columns come from the buffer, and untouched
    // columns of a new row read as Null.
    if ((m_cursor->adding || m_cursor->editing) && m_cursor->touched[col]) {
        return m_cursor->buffer[col];
    }
    if (m_cursor->adding) {
        return Value();
    }
    requireRow();
    const Row& row = m_shared->rows[m_cursor->visible[static_cast<std::size_t>(m_cursor->position)]];
    const Value& v = row.values[col];
    const FieldType type = m_shared->types[col];
    // A stored value outside its column's range fails here, when it is read.
    return (type == FieldType::Unknown || v.isNull() || v.type() == type) ? v : v.convertedTo(type);
}

// Rebuilds the visible list from every shared row, skipping deleted ones and keeping those that
// match all terms. A term naming an unknown column throws only when some row reaches it, so with
// no rows the bad name goes unnoticed.
void Recordset::applyFilter()
{
    m_cursor->visible.clear();
    for (std::size_t i = 0; i < m_shared->rows.size(); ++i) {
        const Row& row = m_shared->rows[i];
        if (row.deleted) {
            continue;
        }
        bool keep = true;
        for (const RowFilterTerm& term : m_cursor->terms) {
            const int col = columnIndex(term.column);
            if (col < 0) {
                throw Error(ErrorNumber::ItemNotFound, kSource, QStringLiteral("筛选中的字段不存在: %1").arg(term.column));
            }
            if (!term.matches(row.values[static_cast<std::size_t>(col)])) {
                keep = false;
                break;
            }
        }
        if (keep) {
            m_cursor->visible.push_back(i);
        }
    }
    // Any refilter returns the cursor to the first visible row.
    m_cursor->position = 0;
}

void Recordset::setFilter(const QString& filter)
{
    requireOpen();
    // Parsing runs before anything is stored, so a syntax error leaves the previous filter and
    // visible rows as they were.
    std::vector<RowFilterTerm> terms = parseRowFilter(filter);
    m_cursor->filter = filter;
    m_cursor->terms = std::move(terms);
    applyFilter();
}

QString Recordset::filter() const
{
    requireOpen();
    return m_cursor->filter;
}

Recordset Recordset::clone() const
{
    requireOpen();
    Recordset copy;
    copy.m_shared = m_shared;
    // The clone shares the rows but starts with an empty filter at the first row. It does not take
    // this cursor's filter or position.
    copy.m_cursor = std::make_unique<Cursor>();
    copy.applyFilter();
    return copy;
}

void Recordset::addNew()
{
    requireUpdatable();
    if (m_cursor->adding || m_cursor->editing) {
        update();
    }
    m_cursor->adding = true;
    // Each column starts Null and untouched, so an update with nothing set inserts DEFAULT VALUES.
    m_cursor->buffer.assign(m_shared->names.size(), Value());
    m_cursor->touched.assign(m_shared->names.size(), false);
}

void Recordset::setField(const QString& name, const Value& value)
{
    requireUpdatable();
    const int index = columnIndex(name);
    if (index < 0) {
        throw Error(ErrorNumber::ItemNotFound, kSource, QStringLiteral("在集合中找不到项目: %1").arg(name));
    }
    // The first setField on an existing row opens an edit of the current row, which must exist.
    if (!m_cursor->adding && !m_cursor->editing) {
        requireRow();
        m_cursor->editing = true;
        m_cursor->buffer.assign(m_shared->names.size(), Value());
        m_cursor->touched.assign(m_shared->names.size(), false);
    }
    const auto col = static_cast<std::size_t>(index);
    // Conversion to the declared type happens now, so a value that cannot be converted can throw
    // here rather than at update.
    m_cursor->buffer[col] = value.convertedTo(m_shared->types[col]);
    m_cursor->touched[col] = true;
}

void Recordset::update()
{
    requireUpdatable();
    if (!m_cursor->adding && !m_cursor->editing) {
        return;
    }
    Connection& connection = *m_shared->connection;
    QStringList columns;
    std::vector<Value> params;
    // Only touched columns are written. Names and values are collected in the same order so each ?
    // binds to its own column.
    for (std::size_t c = 0; c < m_shared->names.size(); ++c) {
        if (m_cursor->touched[c]) {
            columns << m_shared->names[c];
            params.push_back(m_cursor->buffer[c]);
        }
    }
    if (m_cursor->adding) {
        QString sql;
        if (columns.isEmpty()) {
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(m_shared->table);
        } else {
            QStringList marks;
            for (int i = 0; i < columns.size(); ++i) {
                marks << QStringLiteral("?");
            }
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(m_shared->table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        }
        connection.execute(sql, params);
        Row row;
        // The rowid is read from the connection right after the INSERT and identifies the row for
        // later edits and deletes.
        row.rowid = sqlite3_last_insert_rowid(connection.handle());
        row.values = m_cursor->buffer;
        m_shared->rows.push_back(std::move(row));
        m_cursor->adding = false;
        // The new row becomes the current row, as after an AddNew in the earlier platform.
        m_cursor->visible.push_back(m_shared->rows.size() - 1);
        m_cursor->position = static_cast<int>(m_cursor->visible.size()) - 1;
    } else {
        Row& row = m_shared->rows[m_cursor->visible[static_cast<std::size_t>(m_cursor->position)]];
        if (!columns.isEmpty()) {
            QStringList sets;
            for (const QString& c : columns) {
                sets << c + QStringLiteral("=?");
            }
            // The rowid is bound last, after the SET values, to match the final ? of WHERE
            // rowid=?.
            params.push_back(Value(row.rowid));
            connection.execute(QStringLiteral("UPDATE %1 SET %2 WHERE rowid=?").arg(m_shared->table, sets.join(u',')),
                               params);
            // The cache changes only after execute returns, so a failed UPDATE leaves the cached
            // row as it was and the edit still pending.
            for (std::size_t c = 0; c < m_shared->names.size(); ++c) {
                if (m_cursor->touched[c]) {
                    row.values[c] = m_cursor->buffer[c];
                }
            }
        }
        m_cursor->editing = false;
    }
}

void Recordset::cancelUpdate()
{
    requireOpen();
    // Only the flags are cleared. The stale buffer is ignored because field() reads it only while
    // an edit is pending.
    m_cursor->adding = false;
    m_cursor->editing = false;
}

void Recordset::deleteCurrent()
{
    requireUpdatable();
    requireRow();
    const std::size_t index = m_cursor->visible[static_cast<std::size_t>(m_cursor->position)];
    Row& row = m_shared->rows[index];
    m_shared->connection->execute(QStringLiteral("DELETE FROM %1 WHERE rowid=?").arg(m_shared->table),
                                  {Value(row.rowid)});
    // Marking rather than removing keeps shared indices fixed. Erasing the entry from visible
    // while keeping position makes the next row current, or puts the cursor at EOF when the last
    // row was deleted.
    row.deleted = true;
    m_cursor->visible.erase(m_cursor->visible.begin() + m_cursor->position);
}

}  // namespace corvane
