#pragma once

// A fresh rate database for one test: the rate schema in a temporary folder,
// opened as the rate connection (writable here, so a test can insert the few
// rows it needs), and the catalog built from its tbProductList on request.

#include "core/catalog.h"
#include "core/connections.h"
#include "platform/db/connection.h"
#include "support/temp_program_folder.h"

#include <QFile>
#include <QTemporaryDir>

#include <initializer_list>
#include <memory>
#include <vector>

namespace corvane::test {

class RateDatabase {
public:
    RateDatabase()
    {
        const QString file = m_dir.path() + QStringLiteral("/BulkLoad.db");
        QFile::copy(schemaTemplate(), file);
        QFile(file).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        BulkLoadConnection = std::make_unique<Connection>();
        BulkLoadConnection->open(file, QString());
        // A throw-away file: no need to wait for the disk on every insert.
        BulkLoadConnection->execute(QStringLiteral("PRAGMA synchronous=OFF"));
    }
    ~RateDatabase()
    {
        clearProductCatalog();
        BulkLoadConnection.reset();
    }
    RateDatabase(const RateDatabase&) = delete;
    RateDatabase& operator=(const RateDatabase&) = delete;

    void exec(const QString& sql, const std::vector<Value>& params = {}) { BulkLoadConnection->execute(sql, params); }

    void putOnSale(std::initializer_list<int> ids)
    {
        Transaction t(*BulkLoadConnection);
        for (const int id : ids) {
            exec(QStringLiteral("INSERT INTO tbProductList (nID, bAvailable, bEnabled) VALUES (?, 1, 1)"), {Value(id)});
        }
        t.commit();
    }
    void putEverythingOnSale()
    {
        putOnSale({75, 61, 64, 71, 100, 84, 105, 48, 47, 70, 40, 41, 42, 7, 17, 49, 101, 3, 16, 20, 22, 24, 86, 66, 102,
                   104, 107, 200});
    }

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
