#pragma once

// Fresh rate and working databases for one document test, opened as the
// run's connections (the rate database writable here, so that a test can put
// in the few rows it needs). Header-only; links corvane_core and corvane_test_db.

#include "core/connections.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "support/temp_program_folder.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace corvane::test {

class DocumentTestDatabase {
public:
    DocumentTestDatabase()
    {
        BulkLoadConnection = std::make_unique<Connection>();
        BulkLoadConnection->open(m_folder.databaseFile(QStringLiteral("BulkLoad.db")), QString());
        InvestConnection = std::make_unique<Connection>();
        InvestConnection->open(m_folder.databaseFile(QStringLiteral("Invest.db")), QString());
        // Throw-away files: no need to wait for the disk on every insert.
        BulkLoadConnection->execute(QStringLiteral("PRAGMA synchronous=OFF"));
        InvestConnection->execute(QStringLiteral("PRAGMA synchronous=OFF"));
    }
    ~DocumentTestDatabase()
    {
        InvestConnection.reset();
        BulkLoadConnection.reset();
    }
    DocumentTestDatabase(const DocumentTestDatabase&) = delete;
    DocumentTestDatabase& operator=(const DocumentTestDatabase&) = delete;

    const TempProgramFolder& folder() const { return m_folder; }

    static void rates(const QString& sql, const std::vector<Value>& params = {})
    {
        BulkLoadConnection->execute(sql, params);
    }
    static void invest(const QString& sql, const std::vector<Value>& params = {})
    {
        InvestConnection->execute(sql, params);
    }

    // One column of a working table in the query's order, as texts.
    static QStringList column(const QString& sql, const QString& field)
    {
        QStringList out;
        Recordset rs;
        rs.open(sql, *InvestConnection);
        for (; !rs.eof(); rs.moveNext()) {
            out << rs.field(field).toStringOr(QStringLiteral("<null>"));
        }
        return out;
    }

private:
    TempProgramFolder m_folder;
};

}  // namespace corvane::test
