#pragma once

#include <QString>
#include <QTemporaryDir>

namespace corvane::test {

// A fresh program folder in a temporary directory, with Database/BulkLoad.db,
// Agent.db and Invest.db made from the schema files and keyed with the given
// password. It becomes the program folder (GetAppPath) while it lives. The
// default is no password (plain SQLite files): keyed files pay a deliberately
// slow key derivation on every open, which tests of keying ask for themselves.
class TempProgramFolder {
public:
    explicit TempProgramFolder(const QString& password = QString());
    ~TempProgramFolder();
    TempProgramFolder(const TempProgramFolder&) = delete;
    TempProgramFolder& operator=(const TempProgramFolder&) = delete;

    QString path() const { return m_dir.path(); }
    QString databaseFile(const QString& name) const;  // "BulkLoad.db" -> full path
    const QString& password() const { return m_password; }

private:
    QTemporaryDir m_dir;
    QString m_password;
};

// Full path of a schema file ("bulkload.sql").
QString schemaFile(const QString& name);

}  // namespace corvane::test
