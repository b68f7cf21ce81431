/*
 * Stores agents in tbAgent and agencies in tbBroker through private helpers that take a table name
 * and its five column names; the column order matches the Texts array and the public functions'
 * arguments. Lookups open read-only forward cursors and let database exceptions reach the caller.
 * Saves and deletes go through writeRow and deleteRow, and saveRow, removeRow and moveRow turn
 * their exceptions into false. moveRow runs the delete from one table and the write to the other
 * under one Transaction, and the public functions only pick the table and column list.
 */
#include "core/agent_records.h"

#include "core/connections.h"
#include "platform/base/error.h"
#include "platform/base/event_log.h"
#include "platform/base/messages.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"

#include <array>
#include <exception>
#include <utility>

namespace corvane {

QString CurrentAgentNo;

namespace {

// The columns after sNo of each table, in the order of the operations' arguments.
constexpr std::array<const char*, 5> kAgentColumns = {"sName", "sPhoneNumber", "sMobile", "sAddress", "sEMail"};
// The third column differs from the agent table's, so in a move the third text lands in sFAX or
// sMobile purely by position.
constexpr std::array<const char*, 5> kBrokerColumns = {"sName", "sPhoneNumber", "sFAX", "sAddress",
                                                       "sPostalCode"};

using Texts = std::array<QString, 5>;

// Only a missing row answers false: a database that cannot be read is an
// error, never an unregistered number.
bool rowExists(const char* table, const QString& number)
{
    // The table name is spliced into the statement and comes only from the literals in this file,
    // while the number is bound; the number is used as given, untrimmed.
    Recordset rs;
    rs.open(QStringLiteral("SELECT sNo FROM %1 WHERE sNo = ?").arg(QLatin1String(table)), agentDb(),
            CursorType::ForwardOnly, LockType::ReadOnly, {Value(number)});
    return !rs.eof();
}

// The columns are read into a local array and moved into out only after all five are read, so out
// is untouched on a missing row or a failed read; toStringOr turns a Null column into an empty
// text.
bool readRow(const char* table, const std::array<const char*, 5>& columns, const QString& number, Texts& out)
{
    Recordset rs;
    rs.open(QStringLiteral("SELECT * FROM %1 WHERE sNo = ?").arg(QLatin1String(table)), agentDb(),
            CursorType::ForwardOnly, LockType::ReadOnly, {Value(number)});
    if (rs.eof()) {
        return false;
    }
    Texts read;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        read[i] = rs.field(QLatin1String(columns[i])).toStringOr(QString());
    }
    out = std::move(read);
    return true;
}

// Adds or updates the number's row; raises on failure.
void writeRow(const char* table, const std::array<const char*, 5>& columns, const QString& number,
              const Texts& values)
{
    // The trimmed number is used both to find the row and as the stored sNo, so " 123456" updates
    // the row of "123456".
    const QString no = number.trimmed();
    Recordset rs;
    rs.open(QStringLiteral("SELECT * FROM %1 WHERE sNo = ?").arg(QLatin1String(table)), agentDb(),
            CursorType::Dynamic, LockType::Optimistic, {Value(no)});
    // Only a new row gets sNo set, and an existing row keeps its key while all five columns are
    // overwritten.
    if (rs.eof()) {
        rs.addNew();
        rs.setField(QStringLiteral("sNo"), Value(no));
    }
    for (std::size_t i = 0; i < columns.size(); ++i) {
        rs.setField(QLatin1String(columns[i]), Value(values[i].trimmed()));
    }
    rs.update();
    rs.close();
}

void deleteRow(const char* table, const QString& number)
{
    agentDb().execute(QStringLiteral("DELETE FROM %1 WHERE sNo = ?").arg(QLatin1String(table)), {Value(number)});
}

bool saveRow(const char* table, const std::array<const char*, 5>& columns, const QString& number,
             const Texts& values)
{
    try {
        writeRow(table, columns, number, values);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool removeRow(const char* table, const QString& number)
{
    try {
        deleteRow(table, number);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool moveRow(const char* fromTable, const char* toTable, const std::array<const char*, 5>& columns,
             const QString& number, const Texts& values)
{
    try {
        // The delete runs first inside the transaction, and writeRow updates the target row if one
        // already exists. If either step throws, commit is never reached.
        Transaction transaction(agentDb());
        deleteRow(fromTable, number.trimmed());
        writeRow(toTable, columns, number, values);
        transaction.commit();
        return true;
    } catch (const std::exception&) {
        return false;  // the guard has rolled the delete back
    }
}

}  // namespace

void ShowAgentLookupFailure(const QString& source, const Error& error)
{
    logFailure(source, error);
    MsgBox(error.reason(), QStringLiteral("错误"));
}

bool IsValidAgentNo(const QString& text)
{
    // The length is checked first, so at(0) is never called on an empty text. For example,
    // "123456" passes, while "012345" and "12345" fail, and " 12345" fails at the digit loop.
    if (text.size() != 6 || text.at(0) == u'0') {
        return false;
    }
    for (const QChar c : text) {
        // Only the ASCII digits '0' to '9' pass, so full-width digits are rejected.
        if (c < u'0' || c > u'9') {
            return false;
        }
    }
    return true;
}

bool AgentExists(const QString& number)
{
    return rowExists("tbAgent", number);
}

bool BrokerExists(const QString& number)
{
    return rowExists("tbBroker", number);
}

bool IsBroker(const QString& number)
{
    return BrokerExists(number);
}

bool GetAgent(const QString& number, QString& name, QString& phone, QString& mobile, QString& address,
              QString& email)
{
    Texts row;
    if (!readRow("tbAgent", kAgentColumns, number, row)) {
        return false;
    }
    // The indices follow kAgentColumns: sName, sPhoneNumber, sMobile, sAddress, sEMail.
    name = row[0];
    phone = row[1];
    mobile = row[2];
    address = row[3];
    email = row[4];
    return true;
}

bool GetBroker(const QString& number, QString& name, QString& phone, QString& fax, QString& address,
               QString& postalCode)
{
    Texts row;
    if (!readRow("tbBroker", kBrokerColumns, number, row)) {
        return false;
    }
    name = row[0];
    phone = row[1];
    fax = row[2];
    address = row[3];
    postalCode = row[4];
    return true;
}

bool SaveAgent(const QString& number, const QString& name, const QString& phone, const QString& mobile,
               const QString& address, const QString& email)
{
    return saveRow("tbAgent", kAgentColumns, number, {name, phone, mobile, address, email});
}

bool SaveBroker(const QString& number, const QString& name, const QString& phone, const QString& fax,
                const QString& address, const QString& postalCode)
{
    return saveRow("tbBroker", kBrokerColumns, number, {name, phone, fax, address, postalCode});
}

bool DeleteAgent(const QString& number)
{
    return removeRow("tbAgent", number);
}

bool DeleteBroker(const QString& number)
{
    return removeRow("tbBroker", number);
}

bool MoveAgentToBroker(const QString& number, const QString& name, const QString& phone, const QString& fax,
                       const QString& address, const QString& postalCode)
{
    return moveRow("tbAgent", "tbBroker", kBrokerColumns, number, {name, phone, fax, address, postalCode});
}

bool MoveBrokerToAgent(const QString& number, const QString& name, const QString& phone, const QString& mobile,
                       const QString& address, const QString& email)
{
    return moveRow("tbBroker", "tbAgent", kAgentColumns, number, {name, phone, mobile, address, email});
}

}  // namespace corvane
