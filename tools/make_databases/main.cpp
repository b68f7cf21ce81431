// Creates the three databases of a program folder from the schema files,
// keyed with the database password:
//   make_databases <schema folder> <database folder> <password>
// A password of "-" is read as one line from standard input, so that a real
// key need not stand on a command line.
#include "platform/base/error.h"
#include "platform/db/connection.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: make_databases <schema folder> <database folder> <password>\n");
        return 2;
    }
    QString password = args.at(3);
    if (password == QStringLiteral("-")) {
        QTextStream in(stdin);
        password = in.readLine();
    }
    const QDir schemas(args.at(1));
    QDir().mkpath(args.at(2));
    const QDir target(args.at(2));
    const struct {
        const char* schema;
        const char* file;
    } kFiles[] = {{"bulkload.sql", "BulkLoad.db"}, {"agent.sql", "Agent.db"}, {"invest.sql", "Invest.db"}};
    try {
        for (const auto& f : kFiles) {
            corvane::createDatabaseFromSchema(target.filePath(QLatin1String(f.file)),
                                              schemas.filePath(QLatin1String(f.schema)), password);
        }
    } catch (const corvane::Error& e) {
        std::fprintf(stderr, "make_databases: %s\n", e.what());
        return 1;
    }
    return 0;
}
