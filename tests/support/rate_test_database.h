#pragma once

// A fresh rate database for one test: the rate schema in a temporary folder,
// opened as the rate connection (writable here, so that a test can insert the
// few rows it needs). The catalog is emptied and the connection closed when
// the test ends. Header-only: it needs the catalog (corvane_core), which the
// shared test library does not link.

#include "core/catalog.h"
#include "core/connections.h"
#include "platform/db/connection.h"
#include "support/temp_program_folder.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <utility>
#include <vector>

namespace corvane::test {

// Every catalog entry: the 27 products in catalog order, then union 200.
inline const std::vector<int> kEveryCatalogID{75, 61, 64, 71, 100, 84, 105, 48, 47, 70, 40, 41, 42, 7,
                                              17, 49, 101, 3, 16, 20, 22, 24, 86, 66, 102, 104, 107, 200};

class RateTestDatabase {
public:
    RateTestDatabase()
    {
        const QString file = m_dir.path() + QStringLiteral("/BulkLoad.db");
        QFile::copy(schemaTemplate(), file);
        QFile(file).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        BulkLoadConnection = std::make_unique<Connection>();
        BulkLoadConnection->open(file, QString());
        // A throw-away file: no need to wait for the disk on every insert.
        BulkLoadConnection->execute(QStringLiteral("PRAGMA synchronous=OFF"));
    }
    ~RateTestDatabase()
    {
        clearProductCatalog();
        BulkLoadConnection.reset();
    }
    RateTestDatabase(const RateTestDatabase&) = delete;
    RateTestDatabase& operator=(const RateTestDatabase&) = delete;

    void exec(const QString& sql, const std::vector<Value>& params = {}) { BulkLoadConnection->execute(sql, params); }

    // A row of the on-sale switch tbProductList; a null flag is written as Null.
    void setSwitch(int id, Value available, Value enabled)
    {
        exec(QStringLiteral("INSERT OR REPLACE INTO tbProductList (nID, bAvailable, bEnabled) VALUES (?, ?, ?)"),
             {Value(id), std::move(available), std::move(enabled)});
    }
    void putOnSale(const std::vector<int>& ids)
    {
        Transaction t(*BulkLoadConnection);
        for (const int id : ids) {
            setSwitch(id, Value(true), Value(true));
        }
        t.commit();
    }
    void putEverythingOnSale() { putOnSale(kEveryCatalogID); }

private:
    // The schema is made once per test binary; each test starts from a copy.
    static QString schemaTemplate()
    {
        static QTemporaryDir dir;
        static const QString file = [] {
            const QString f = dir.path() + QStringLiteral("/BulkLoad.db");
            QFile schema(schemaFile(QStringLiteral("bulkload.sql")));
            schema.open(QIODevice::ReadOnly);
            QFile(f).open(QIODevice::WriteOnly);  // an empty file is an empty database
            Connection c;
            c.open(f, QString());
            c.execute(QStringLiteral("PRAGMA synchronous=OFF"));
            c.beginTrans();
            c.executeScript(QString::fromUtf8(schema.readAll()));
            c.commitTrans();
            return f;
        }();
        return file;
    }

    QTemporaryDir m_dir;
};

}  // namespace corvane::test
