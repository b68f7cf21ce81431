#pragma once

// Shared data of the product-combination tests: a rate and working database
// (see document/document_test_database.h) with union 200 on sale, an agent
// database, and formula-free rates a test can follow by hand.

#include "core/catalog.h"
#include "core/connections.h"
#include "document/document_test_database.h"
#include "platform/base/app_paths.h"
#include "platform/base/settings.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>

#include <memory>

namespace corvane::test {

class UnionTestDatabase : public DocumentTestDatabase {
public:
    UnionTestDatabase()
    {
        rates(QStringLiteral("INSERT INTO tbProductList (nID, bAvailable, bEnabled) VALUES (71, 1, 1), (101, 1, 1), "
                             "(200, 1, 1)"));
        InitGeneralProducts();
        InitProductUnions();
        InitRiders();
        AgentConnection = std::make_unique<Connection>();
        AgentConnection->open(folder().databaseFile(QStringLiteral("Agent.db")), QString());
    }
    ~UnionTestDatabase()
    {
        setCurrentSettings({});
        clearProductCatalog();
        AgentConnection.reset();
    }

    // The layouts, pictures and insurer settings a printed document needs.
    static void stageDocumentFolder()
    {
        QDir().mkpath(GetReportPath());
        QDir().mkpath(GetPicsPath());
        const QDir layouts(QStringLiteral(CORVANE_SOURCE_DIR "/resources/report"));
        for (const QString& name : layouts.entryList({QStringLiteral("*.rpx")})) {
            QFile::copy(layouts.filePath(name), GetReportPath() + name);
        }
        for (const char* picture : {"NORDALogo.jpg", "Cooperator.jpg", "NordaCompany.jpg", "TessamBuilding.jpg"}) {
            QImage image(300, 100, QImage::Format_RGB32);
            image.fill(Qt::darkBlue);
            image.save(GetPicsPath() + QLatin1String(picture), "JPG");
        }
        Settings settings;
        settings.insurerAddress = QStringLiteral("北京市朝阳区建国路88号");
        settings.insurerSwitchboard = QStringLiteral("010-65550000");
        settings.insurerHotline = QStringLiteral("95599");
        settings.insurerFax = QStringLiteral("010-65550001");
        settings.insurerPostalCode = QStringLiteral("100022");
        setCurrentSettings(settings);
    }

    // The text of one page of a PDF file (pdftotext), or of all pages for page 0.
    static QString pdfText(const QString& file, int page = 0)
    {
        QStringList args{QStringLiteral("-layout")};
        if (page > 0) {
            args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
        }
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), args << file << QStringLiteral("-"));
        pdftotext.waitForFinished();
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }

    static int pdfPageCount(const QString& file)
    {
        QProcess pdfinfo;
        pdfinfo.start(QStringLiteral("pdfinfo"), {file});
        pdfinfo.waitForFinished();
        for (const QString& line : QString::fromUtf8(pdfinfo.readAllStandardOutput()).split(QLatin1Char('\n'))) {
            if (line.startsWith(QStringLiteral("Pages:"))) {
                return line.mid(6).trimmed().toInt();
            }
        }
        return 0;
    }

    // Product 71's premium: gp per 1000 of sum assured; the scale rows of
    // every later policy year (to age 106) are there for the illustration.
    static void endowmentRate(int age, int sex, int ppp, double gp)
    {
        Transaction t(*BulkLoadConnection);
        for (int duration = 0; duration <= 106 - age; ++duration) {
            rates(QStringLiteral("INSERT INTO tbDividend_ED_PLW01 (age, sex, ppp, duration, rv, vnp, cv, gp) "
                                 "VALUES (?, ?, ?, ?, 0, 0, 0, ?)"),
                  {Value(age), Value(sex), Value(ppp), Value(duration), Value(gp)});
        }
        t.commit();
    }
    // Product 101's premium: per 10 yuan of daily allowance.
    static void medicalRate(int age, int sex, int term, int rate)
    {
        rates(QStringLiteral("INSERT INTO tbPremRate_WL_MEB01 (nAge, nGender, nPremTerm, curPremiumRate) "
                             "VALUES (?, ?, ?, ?)"),
              {Value(age), Value(sex), Value(term), Value(Currency(rate))});
    }
};

}  // namespace corvane::test
