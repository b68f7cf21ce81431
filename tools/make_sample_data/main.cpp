// Makes the sample program folder's data at build time:
//   make_sample_data <resources folder> <program folder> <database password>
// Database/BulkLoad.db (rates, product texts, rider benefit texts) and
// Database/Agent.db (sample agents) are made anew from the schemas and filled;
// Database/ChangeList.txt, the pictures in Pics/ and the user manual are written.
// Every figure is synthetic (see actuarial.h) and the output is the same on
// every run.
#include "pictures.h"
#include "rate_tables.h"
#include "sample_agents.h"
#include "text_tables.h"
#include "user_manual.h"

#include "platform/base/checked_save_file.h"
#include "platform/base/error.h"
#include "platform/db/connection.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QHashFunctions>

#include <cstdio>

namespace {

using namespace corvane;

// Copies a small file whole: written once, checked, so that a full disk
// leaves the old copy rather than a truncated one.
void copyFile(const QString& from, const QString& to)
{
    QFile in(from);
    CheckedSaveFile out(to);
    if (!in.open(QIODevice::ReadOnly) ||
        !out.open(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther) ||
        !out.write(in.readAll()) || in.error() != QFileDevice::NoError || !out.commit()) {
        throw Error(ErrorNumber::FileWrite, QStringLiteral("make_sample_data"),
                    QStringLiteral("无法复制 %1 到 %2").arg(from, to));
    }
}

void makeRateDatabase(const QDir& resources, const QString& file, const QString& password)
{
    createDatabaseFromSchema(file, resources.filePath(QStringLiteral("schema/bulkload.sql")), password);
    Connection db;
    db.open(file, password);
    Transaction load(db);
    sample::writeRateTables(db);
    sample::writeProductTexts(db, resources.filePath(QStringLiteral("sample/product_texts.txt")));
    sample::writeRiderBenefits(db, resources.filePath(QStringLiteral("sample/rider_benefits.txt")));
    load.commit();
}

void makeAgentDatabase(const QDir& resources, const QString& file, const QString& password)
{
    createDatabaseFromSchema(file, resources.filePath(QStringLiteral("schema/agent.sql")), password);
    Connection db;
    db.open(file, password);
    Transaction load(db);
    sample::writeSampleAgents(db);
    load.commit();
}

}  // namespace

int main(int argc, char** argv)
{
    // Pictures and the manual need fonts and a paint engine, not a screen. A
    // fixed hash seed keeps the order of the embedded font glyphs, and with it
    // the manual's bytes, the same on every run.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QHashSeed::setDeterministicGlobalSeed();
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: make_sample_data <resources folder> <program folder> <database password>\n");
        return 2;
    }
    const QDir resources(args.at(1));
    const QDir program(args.at(2));
    const QString password = args.at(3);
    QElapsedTimer timer;
    timer.start();
    try {
        QDir().mkpath(program.filePath(QStringLiteral("Database")));
        makeRateDatabase(resources, program.filePath(QStringLiteral("Database/BulkLoad.db")), password);
        makeAgentDatabase(resources, program.filePath(QStringLiteral("Database/Agent.db")), password);
        copyFile(resources.filePath(QStringLiteral("sample/ChangeList.txt")),
                 program.filePath(QStringLiteral("Database/ChangeList.txt")));
        sample::drawSamplePictures(program.filePath(QStringLiteral("Pics")));
        sample::renderUserManual(resources.filePath(QStringLiteral("manual/user_manual.md")),
                                 program.filePath(QStringLiteral("用户手册.PDF")));
    } catch (const Error& e) {
        std::fprintf(stderr, "make_sample_data: %s\n", e.what());
        return 1;
    }
    std::printf("make_sample_data: sample program folder written in %lld ms\n",
                static_cast<long long>(timer.elapsed()));
    return 0;
}
