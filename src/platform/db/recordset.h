#pragma once

#include "platform/db/value.h"

#include <QString>

#include <memory>
#include <vector>

namespace corvane {

class Connection;

enum class CursorType { ForwardOnly, Keyset, Dynamic, Static };
enum class LockType { ReadOnly, Optimistic };

// The rows of one query with a cursor over them. Fields are found by name
// with no regard to letter case and typed from the declared column types.
// An updatable recordset (optimistic lock) must be opened on
// "SELECT * FROM <table> [WHERE ... ORDER BY ...]": AddNew / setField / update
// write through to that table. Clones share the rows and keep their own
// position and filter.
class Recordset {
public:
    Recordset();
    ~Recordset();
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;

    void open(const QString& sql, Connection& connection, CursorType cursor = CursorType::ForwardOnly,
              LockType lock = LockType::ReadOnly, const std::vector<Value>& params = {});
    void close();
    bool isOpen() const;

    bool eof() const;
    bool bof() const;
    void moveNext();
    void movePrevious();
    void moveFirst();
    void moveLast();
    // Rows visible through the filter.
    int recordCount() const;

    int fieldCount() const;
    QString fieldName(int index) const;
    FieldType fieldType(int index) const;
    bool hasField(const QString& name) const;
    // The current row's value; error 3021 at EOF/BOF, 3265 for an unknown name.
    Value field(const QString& name) const;
    Value field(int index) const;
    Value operator[](const QString& name) const { return field(name); }

    // "col=value [AND col<>value ...]" with numbers or 'texts'; empty clears.
    // The cursor moves to the first visible row.
    void setFilter(const QString& filter);
    QString filter() const;

    Recordset clone() const;

    void addNew();
    void setField(const QString& name, const Value& value);
    void update();
    void cancelUpdate();
    void deleteCurrent();

private:
    struct Shared;
    struct Cursor;
    void requireOpen() const;
    void requireRow() const;
    void requireUpdatable() const;
    int columnIndex(const QString& name) const;
    void applyFilter();

    std::shared_ptr<Shared> m_shared;
    std::unique_ptr<Cursor> m_cursor;
};

}  // namespace corvane
