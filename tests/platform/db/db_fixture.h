/*
 * Gives each test a fresh encrypted t.db in its own temporary folder, built from a two-table
 * schema and opened in db with password "pw". Tests reuse dir and file to reopen, copy or damage
 * it.
 */
#pragma once

#include "platform/db/connection.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// A small database with one table of every declared type.
class DbFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        file = dir.filePath("t.db");
        QFile schema(dir.filePath("t.sql"));
        ASSERT_TRUE(schema.open(QIODevice::WriteOnly));
        schema.write(R"(CREATE TABLE tbRate (age SMALLINT, sex SMALLINT, ppp SMALLINT, rv DOUBLE,
                          UNIQUE (age, sex, ppp));
                        CREATE TABLE tbAll (nSmall SMALLINT, nLong INTEGER, curSA CURRENCY, dRate DOUBLE,
                          fRate SINGLE, sName TEXT(50), dtBirth DATETIME, bFlag BIT);)");
        schema.close();
        corvane::createDatabaseFromSchema(file, schema.fileName(), QStringLiteral("pw"));
        db.open(file, QStringLiteral("pw"));
    }

    // Declared before db, so db is destroyed and closes the file before the folder is removed.
    QTemporaryDir dir;
    QString file;
    corvane::Connection db;
};
