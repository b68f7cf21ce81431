// The general form's store on a working database whose disk is full, and
// its print into a folder that cannot take the PDF.
#include "pipeline_fixture.h"

#include "core/connections.h"
#include "platform/base/settings.h"
#include "platform/db/connection.h"
#include "platform/ui/document_viewer.h"
#include "support/recording_event_log.h"
#include "support/small_disk.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>

namespace corvane::test {
namespace {

using GeneralFullDiskTest = PipelineTest;

// The working database on a disk with next to no room left: the failed save
// is said once, naming the full disk (after the page dialog, which comes
// before the store), and nothing is left open. The event log keeps the
// store's failure alone: the transaction the disk ended is not committed
// afterwards.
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
        RecordingEventLog log;
        generate(true);
        EXPECT_TRUE(dialogSeen);
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("保存计划失败：磁盘已满")});
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        ASSERT_EQ(log.entries.size(), 1) << log.entries.join(u'\n').toStdString();
        EXPECT_TRUE(log.entries[0].startsWith(QStringLiteral("ValidateAndSavePlan|"))) << log.entries[0].toStdString();
        EXPECT_TRUE(log.entries[0].contains(InvestConnection->fileName())) << log.entries[0].toStdString();
    }
}

using GeneralExportFailureTest = PipelineTest;

// The proposal is stored, but its PDF cannot be written: one message, the
// export's own words followed by the real cause (never the advice to close
// a viewer, which a file replaced by rename never needs), the file and the
// system's reason in the event log, the old file kept and nothing opened.
TEST_F(GeneralExportFailureTest, TheCauseFollowsTheExportsMessage)
{
    SmallDisk disk(4 * 1024 * 1024);
    if (!disk.mounted()) {
        GTEST_SKIP() << "no small disk to fill: " << disk.reason().toStdString();
    }
    // The program folder on the small disk; its databases, layouts and
    // pictures stay where they are.
    copyReportFiles();
    const QString folder = disk.filePath(QStringLiteral("program"));
    ASSERT_TRUE(QDir().mkdir(folder));
    for (const char* name : {"Database", "Report", "Pics"}) {
        ASSERT_TRUE(QFile::link(GetAppPath() + QLatin1String(name), folder + u'/' + QLatin1String(name)));
    }
    setProgramFolder(folder);
    const QString pdf = folder + QStringLiteral("/VESTRAPIS.pdf");
    const auto writeOld = [&pdf] {
        QFile old(pdf);
        return old.open(QIODevice::WriteOnly) && old.write("old proposal") == 12;
    };
    struct Case {
        const char* what;
        std::function<bool()> breakIt;
        QString cause;
        int error;
    };
    const std::vector<Case> cases = {
        {"a full disk", [&] { return writeOld() && disk.leaveFree(64 * 1024); },
         QStringLiteral("文件夹%1所在的磁盘已满").arg(folder), ENOSPC},
        {"a folder in the file's place",
         [&] { return disk.leaveFree(2 * 1024 * 1024) && QFile::remove(pdf) && QDir().mkdir(pdf); },
         QStringLiteral("%1是一个文件夹").arg(pdf), EISDIR},
    };
    enterProposal({71});
    RecordingDocumentViewer viewer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.breakIt());
        const QFileInfo before(pdf);
        RecordingEventLog log;
        messages.clear();
        generate(true);
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("生成PDF文件(VESTRAPIS.pdf)失败：%1。").arg(c.cause)});
        const QStringList logged = log.entries.filter(QRegularExpression(QStringLiteral("^ExportPDF\\|")));
        ASSERT_EQ(logged.size(), 1) << log.entries.join(u'\n').toStdString();
        EXPECT_TRUE(logged[0].contains(pdf + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(c.error))))
            << logged[0].toStdString();
        EXPECT_TRUE(viewer.files().isEmpty());
        EXPECT_EQ(QFileInfo(pdf).isDir(), before.isDir());
        if (before.isFile()) {
            QFile old(pdf);
            ASSERT_TRUE(old.open(QIODevice::ReadOnly));
            EXPECT_EQ(old.readAll(), QByteArray("old proposal"));
        }
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), before.isFile() ? QStringList{"VESTRAPIS.pdf"} : QStringList());
        EXPECT_TRUE(form().isEnabled());
    }
}

}  // namespace
}  // namespace corvane::test
