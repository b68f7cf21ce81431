// The general form's store on a working database whose disk is full.
#include "rider_form_fixture.h"

#include "core/connections.h"
#include "platform/base/settings.h"
#include "platform/db/connection.h"
#include "support/small_disk.h"

#include <QApplication>
#include <QFile>

namespace corvane::test {
namespace {

using GeneralFullDiskTest = RiderFormTest;

// The working database on a disk with next to no room left: the failed save
// is said once, naming the full disk, and no page dialog comes.
TEST_F(GeneralFullDiskTest, AFullDiskIsSaidOnceAfterTheFailedSave)
{
    SmallDisk disk(1024 * 1024);
    if (!disk.mounted()) {
        GTEST_SKIP() << "no small disk to fill: " << disk.reason().toStdString();
    }
    const QString working = disk.filePath(QStringLiteral("Invest.db"));
    ASSERT_TRUE(QFile::copy(InvestConnection->fileName(), working));
    InvestConnection = std::make_unique<Connection>();
    InvestConnection->open(working, currentSettings().databasePassword);
    enterPlan({71});
    type(ui().txtOwner, QStringLiteral("王先生"));
    type(ui().txtAgentNo, QStringLiteral("100001"));
    for (const qint64 room : {qint64(0), qint64(4096)}) {
        SCOPED_TRACE(room);
        ASSERT_TRUE(disk.leaveFree(room));
        messages.clear();
        ui().cmdProcess->click();
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("保存计划失败：磁盘已满")});
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

}  // namespace
}  // namespace corvane::test
