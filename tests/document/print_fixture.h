/*
 * Builds a throwaway program folder for each document-page test and wires it into the program's
 * globals. The fixture sets the current insurer settings, opens the agent and working databases as
 * the global connections, copies three report layouts from the source tree, and writes generated
 * JPEG pictures. Members are constructed before the constructor body runs, so `folder` already
 * exists when its paths are used. The destructor body runs before members are destroyed, so the
 * connections and settings are released while the folder is still on disk. The static helpers
 * insert rows through those global connections, so they work only while a fixture object exists.
 */
#pragma once

// A program folder for the document pages of one test: its agent and working
// databases opened as the run's connections, the layouts of the cover, head
// title and feedback pages in Report/, the pictures in Pics/, the insurer's
// settings and the message recorder. Header-only; links corvane_core and
// corvane_test_db.

#include "core/connections.h"
#include "platform/base/app_paths.h"
#include "platform/base/messages.h"
#include "platform/base/settings.h"
#include "platform/db/connection.h"
#include "support/temp_program_folder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace corvane::test {

// The address is kept as a named constant so that tests can compare printed text against the value
// stored in the settings.
inline const QString kInsurerAddress = QStringLiteral("北京市朝阳区建国路88号Corvane大厦");

// A picture of the given size in pixels at the given resolution, written as JPEG.
inline void writePicture(const QString& path, int width, int height, int dpi, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    // The resolution is stored per metre. 300 dpi gives lround(11811.02) = 11811, and 96 dpi gives
    // 3780.
    const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    // A white margin of one tenth is left on each side. For example, 600 x 180 fills QRect(60, 18,
    // 480, 144).
    painter.fillRect(QRect(width / 10, height / 10, width * 8 / 10, height * 8 / 10), colour);
    painter.end();
    // When the save fails, an ASSERT records the failure and returns from this helper only, and
    // the caller goes on.
    ASSERT_TRUE(image.save(path, "JPG", 90)) << path.toStdString();
}

class DocumentFolderTest : public ::testing::Test {
protected:
    DocumentFolderTest()
    {
        Settings settings;
        settings.insurerAddress = kInsurerAddress;
        settings.insurerSwitchboard = QStringLiteral("010-65550000");
        settings.insurerHotline = QStringLiteral("95599");
        settings.insurerFax = QStringLiteral("010-65550001");
        settings.insurerPostalCode = QStringLiteral("100022");
        // The settings are global. The destructor resets them to `{}` so the next test starts from
        // empty settings.
        setCurrentSettings(settings);

        // Both connections are globals used by the code under test, and both point at files inside
        // the temporary folder.
        AgentConnection = std::make_unique<Connection>();
        AgentConnection->open(folder.databaseFile(QStringLiteral("Agent.db")), QString());
        InvestConnection = std::make_unique<Connection>();
        InvestConnection->open(folder.databaseFile(QStringLiteral("Invest.db")), QString());
        AgentConnection->execute(QStringLiteral("PRAGMA synchronous=OFF"));
        InvestConnection->execute(QStringLiteral("PRAGMA synchronous=OFF"));

        // The two directories are created first, because `QFile::copy` does not create missing
        // directories.
        QDir(folder.path()).mkpath(QStringLiteral("Report"));
        QDir(folder.path()).mkpath(QStringLiteral("Pics"));
        for (const char* layout : {"CoverPage.rpx", "HeadTitle.rpx", "Feedback.rpx"}) {
            QFile::copy(QStringLiteral(CORVANE_SOURCE_DIR "/resources/report/") + QLatin1String(layout),
                        GetReportPath() + QLatin1String(layout));
        }
        // The logo: 600 x 180 pixels at 300 dpi, 5080 x 1524 hundredths of a millimetre.
        writePicture(GetPicsPath() + QStringLiteral("NORDALogo.jpg"), 600, 180, 300, QColor(0x12, 0x3a, 0x6b));
        writePicture(GetPicsPath() + QStringLiteral("Cooperator.jpg"), 320, 100, 96, QColor(0x1f, 0x6f, 0xb2));
        writePicture(GetPicsPath() + QStringLiteral("NordaCompany.jpg"), 400, 100, 96, QColor(0xc8, 0x9b, 0x3c));
        writePicture(GetPicsPath() + QStringLiteral("TessamBuilding.jpg"), 300, 400, 96, QColor(0x88, 0x88, 0x88));
    }
    ~DocumentFolderTest() override
    {
        // The connections are closed before the `folder` member is destroyed, so the database
        // files are no longer open when the folder goes.
        InvestConnection.reset();
        AgentConnection.reset();
        setCurrentSettings({});
    }

    // The proposal's one tbBaseInfo row, with what the pages read of it.
    static void storeProposal(const QString& plan, const QString& owner, int ownerGender, const QString& agentNo,
                              const Value& bizman = Value(QString()), const Value& bizmanMobile = Value(QString()))
    {
        // The table is emptied first, so the proposal always has exactly one `tbBaseInfo` row,
        // whatever an earlier call stored.
        InvestConnection->execute(QStringLiteral("DELETE FROM tbBaseInfo"));
        InvestConnection->execute(QStringLiteral("INSERT INTO tbBaseInfo (sPlan, sOwner, nOwnerGender, sAgentNo, "
                                                 "sBizman, sBizmanMobile) VALUES (?, ?, ?, ?, ?, ?)"),
                                  {Value(plan), Value(owner), Value(std::int16_t(ownerGender)), Value(agentNo),
                                   bizman, bizmanMobile});
    }
    static void addAgent(const QString& number, const QString& name, const QString& phone, const QString& mobile,
                         const QString& email)
    {
        // The address column always gets the same fixed text; the caller cannot choose it.
        AgentConnection->execute(QStringLiteral("INSERT INTO tbAgent (sNo, sName, sPhoneNumber, sMobile, sAddress, "
                                                "sEMail) VALUES (?, ?, ?, ?, ?, ?)"),
                                 {Value(number), Value(name), Value(phone), Value(mobile),
                                  Value(QStringLiteral("代理人自己的地址")), Value(email)});
    }
    static void addBroker(const QString& number, const QString& name, const QString& phone, const QString& fax,
                          const QString& address, const QString& postalCode)
    {
        AgentConnection->execute(QStringLiteral("INSERT INTO tbBroker (sNo, sName, sPhoneNumber, sFAX, sAddress, "
                                                "sPostalCode) VALUES (?, ?, ?, ?, ?, ?)"),
                                 {Value(number), Value(name), Value(phone), Value(fax), Value(address),
                                  Value(postalCode)});
    }

    // `folder` is declared before `messages` and is built before the constructor body runs, which
    // needs its `databaseFile` and `path`.
    TempProgramFolder folder;
    ScopedRecordingMessages messages;
};

}  // namespace corvane::test
