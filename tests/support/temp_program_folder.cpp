/*
 * Builds and removes a temporary program folder. The constructor makes Database/ in a fresh
 * temporary directory, builds BulkLoad.db, Agent.db and Invest.db there from their schema files,
 * keyed with the given password, and only then makes the directory the program folder. The
 * destructor resets the program folder to an empty path. databaseFile and schemaFile only join
 * paths.
 */
#include "support/temp_program_folder.h"

#include "platform/base/app_paths.h"
#include "platform/db/connection.h"

#include <QDir>

namespace corvane::test {

QString schemaFile(const QString& name)
{
    return QStringLiteral(CORVANE_SCHEMA_DIR "/") + name;
}

TempProgramFolder::TempProgramFolder(const QString& password) : m_password(password)
{
    QDir(m_dir.path()).mkpath(QStringLiteral("Database"));
    createDatabaseFromSchema(databaseFile(QStringLiteral("BulkLoad.db")), schemaFile(QStringLiteral("bulkload.sql")),
                             password);
    createDatabaseFromSchema(databaseFile(QStringLiteral("Agent.db")), schemaFile(QStringLiteral("agent.sql")),
                             password);
    createDatabaseFromSchema(databaseFile(QStringLiteral("Invest.db")), schemaFile(QStringLiteral("invest.sql")),
                             password);
    setProgramFolder(m_dir.path());
}

TempProgramFolder::~TempProgramFolder()
{
    setProgramFolder(QString());
}

QString TempProgramFolder::databaseFile(const QString& name) const
{
    return m_dir.path() + QStringLiteral("/Database/") + name;
}

}  // namespace corvane::test
