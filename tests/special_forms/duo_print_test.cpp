// The print button end to end: the proposal stored, the page dialog answered,
// the document driver building the two-product benefit table of the chosen
// option, and the PDF opened.
#include "duo_window_fixture.h"

#include "document/print_fixture.h"
#include "document/proposal_globals.h"
#include "document/windows/frm_pages.h"
#include "platform/base/app_paths.h"
#include "platform/base/error.h"
#include "platform/base/viewing_copy.h"
#include "platform/db/recordset.h"
#include "platform/db/writer_lock.h"
#include "platform/ui/document_viewer.h"
#include "support/modal_window.h"
#include "support/refusing_database.h"
#include "support/small_disk.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <functional>

using namespace corvane;
using namespace corvane::test;

namespace {

class DuoPrintTest : public DuoWindowTest {
protected:
    void SetUp() override
    {
        const QString reports = folder.path() + QStringLiteral("/Report");
        QDir().mkpath(reports);
        const QDir source(QStringLiteral(CORVANE_SOURCE_DIR "/resources/report"));
        for (const QString& name : source.entryList({QStringLiteral("*.rpx")}, QDir::Files)) {
            QFile::copy(source.filePath(name), reports + QStringLiteral("/") + name);
        }
        QDir().mkpath(folder.path() + QStringLiteral("/Pics"));
        writePicture(GetPicsPath() + QStringLiteral("NORDALogo.jpg"), 600, 180, 300, QColor(0x12, 0x3a, 0x6b));
        addRates(71, 30, 1, 10);
        rates(QStringLiteral("INSERT INTO tbProductFeature (sName, nItem, nLine, nType, sDetail) "
                             "VALUES ('ED_PLW01', 1, 1, 0, '保障全面')"));
        openForm();
        rate(QStringLiteral("30"), QStringLiteral("Pellawin"), QStringLiteral("10 年"), QStringLiteral("10"));
        messages.clear();
    }

    // Prints with only the benefit table chosen in the page dialog (or cancels it).
    void printBenefitTable(bool proceed)
    {
        const auto answer = answerModalWindow<frmPages>([this, proceed](frmPages& dialog) {
            chartBoxEnabled = dialog.findChild<QCheckBox*>(QStringLiteral("chkBenefitChart"))->isEnabled();
            if (whileDialogOpen) whileDialogOpen();
            for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) {
                box->setChecked(box->objectName() == QStringLiteral("chkBenefitTable"));
            }
            QTest::mouseClick(dialog.findChild<QPushButton*>(proceed ? QStringLiteral("cmdProcess")
                                                                     : QStringLiteral("cmdCancel")),
                              Qt::LeftButton);
        });
        print();
    }
    QString pdfText() const
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {GetAppPath() + QStringLiteral("VESTRAPIS.pdf"), QStringLiteral("-")});
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    RecordingDocumentViewer viewer;
    bool chartBoxEnabled = true;
    // Runs while the page dialog waits for its answer.
    std::function<void()> whileDialogOpen;
};

TEST_F(DuoPrintTest, PrintsTheBenefitTableOfTheChosenOptionAndOpensIt)
{
    clickOption(1);
    JointInsured = true;
    printBenefitTable(true);
    EXPECT_TRUE(messages.entries().empty()) << qPrintable(messages.texts().join(QLatin1Char('|')));
    EXPECT_FALSE(chartBoxEnabled);
    ASSERT_EQ(viewer.files().size(), 1);
    EXPECT_TRUE(viewer.files()[0].endsWith(QStringLiteral("VESTRAPIS.pdf")));
    EXPECT_FALSE(JointInsured);
    EXPECT_FALSE(DuoProposal);  // the driver clears it on return
    EXPECT_EQ(DuoCouponOption, 1);

    const QString text = pdfText();
    EXPECT_TRUE(text.contains(QStringLiteral("累积生息"))) << qPrintable(text.left(2000));
    EXPECT_TRUE(text.contains(QStringLiteral("6,216"))) << "year 3's balance at 3.6 %";

    Recordset rs;
    rs.open(QStringLiteral("SELECT COUNT(*) FROM tbBenefitTable"), *InvestConnection);
    EXPECT_EQ(rs.field(0).toInt32(), 76);
}

// The page dialog waits for the agent without holding the folder: a
// colleague printing from the same folder meanwhile goes through.
TEST_F(DuoPrintTest, ThePageDialogLeavesTheFolderToOthers)
{
    Connection other;
    other.open(InvestConnection->fileName(), folder.password());
    int otherError = -1;
    whileDialogOpen = [&] {
        try {
            WriterLock colleague(other, 0);
            colleague.commit();
            otherError = 0;
        } catch (const Error& e) {
            otherError = e.number();
        }
    };
    printBenefitTable(true);
    whileDialogOpen = nullptr;
    EXPECT_EQ(otherError, 0);
    EXPECT_TRUE(messages.entries().empty()) << qPrintable(messages.texts().join(QLatin1Char('|')));
    EXPECT_EQ(viewer.files().size(), 1);
}

// Each print hands the viewer a copy of its own: the next print replaces
// VESTRAPIS.pdf, never the file an earlier viewer has still to read.
TEST_F(DuoPrintTest, EachPrintHandsTheViewerItsOwnCopy)
{
    const auto bytes = [](const QString& file) {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    };
    QList<QByteArray> written;
    for (const QString& amount : {QStringLiteral("10"), QStringLiteral("20")}) {
        enter("txtAmount", amount);
        printBenefitTable(true);
        written << bytes(GetAppPath() + QStringLiteral("VESTRAPIS.pdf"));
    }
    EXPECT_TRUE(messages.entries().empty()) << qPrintable(messages.texts().join(QLatin1Char('|')));
    ASSERT_EQ(viewer.files().size(), 2);
    EXPECT_TRUE(written[0] != written[1]);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(viewer.files()[i].startsWith(viewingCopiesFolder())) << qPrintable(viewer.files()[i]);
        EXPECT_TRUE(bytes(viewer.files()[i]) == written[i]);
    }
}

TEST_F(DuoPrintTest, LeavingThePageDialogPrintsNothingButKeepsTheStoredProposal)
{
    printBenefitTable(false);
    EXPECT_TRUE(viewer.files().isEmpty());
    EXPECT_FALSE(QFile::exists(GetAppPath() + QStringLiteral("VESTRAPIS.pdf")));
    Recordset rs;
    rs.open(QStringLiteral("SELECT sOwner FROM tbBaseInfo"), *InvestConnection);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(0).toString(), QStringLiteral("张三"));
}

// A name of characters that print nothing is no name, pasted by the agent or
// set by the program: the print is refused as incomplete and nothing stored.
TEST_F(DuoPrintTest, ANameThatPrintsNothingIsNoName)
{
    for (const bool pasted : {true, false}) {
        for (const QString& name : {QStringLiteral("\u200B"), QStringLiteral("\u2029\u0085"),
                                    QStringLiteral("\u200F \u00AD")}) {
            SCOPED_TRACE(std::string(pasted ? "pasted " : "set ") + name.toStdString());
            QLineEdit* nameBox = box("txtName");
            if (pasted) {
                QTest::mouseClick(nameBox, Qt::LeftButton);
                QTest::keyClick(nameBox, Qt::Key_A, Qt::ControlModifier);
                QApplication::clipboard()->setText(name);
                QTest::keyClick(nameBox, Qt::Key_V, Qt::ControlModifier);
                QTest::keyClick(nameBox, Qt::Key_Tab);
                settleEvents();
            } else {
                enter("txtName", name);
            }
            messages.clear();
            printBenefitTable(false);
            EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("资料不全，请重新输入！")});
            EXPECT_EQ(nameBox->text(), QString());
            Recordset rs;
            rs.open(QStringLiteral("SELECT COUNT(*) FROM tbBaseInfo"), *InvestConnection);
            EXPECT_EQ(rs.field(0).toInt32(), 0);
        }
    }
}

// The logo, printed on every page, cut short or a folder in its place: the
// print stops with the message naming it, nothing is opened and the previous
// proposal stays.
TEST_F(DuoPrintTest, ABrokenLogoIsShownAndLeavesTheOldFile)
{
    const QString logo = GetPicsPath() + QStringLiteral("NORDALogo.jpg");
    const QString pdf = GetAppPath() + QStringLiteral("VESTRAPIS.pdf");
    const struct {
        const char* what;
        std::function<void()> breakIt;
    } cases[] = {
        {"cut short", [&] { ASSERT_TRUE(QFile::resize(logo, QFileInfo(logo).size() / 2)); }},
        {"a folder", [&] { ASSERT_TRUE(QFile::remove(logo) && QDir().mkdir(logo)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(logo).removeRecursively();
        QFile::remove(logo);
        writePicture(logo, 600, 180, 300, QColor(0x12, 0x3a, 0x6b));
        {
            QFile old(pdf);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
            old.write("old proposal");
        }
        messages.clear();
        c.breakIt();
        printBenefitTable(true);
        ASSERT_EQ(messages.entries().size(), 1u) << messages.texts().join(u'|').toStdString();
        EXPECT_TRUE(messages.entries()[0].text.contains(logo)) << messages.entries()[0].text.toStdString();
        EXPECT_EQ(messages.entries()[0].title, QStringLiteral("错误"));
        EXPECT_TRUE(viewer.files().isEmpty());
        QFile old(pdf);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), QByteArray("old proposal"));
    }
}

// The working database on a disk with next to no room left: the failed save
// is said once, naming the full disk (after the page dialog, which comes
// before the store).
TEST_F(DuoPrintTest, AFullDiskIsSaidOnceAfterTheFailedSave)
{
    SmallDisk disk(1024 * 1024);
    if (!disk.mounted()) {
        GTEST_SKIP() << "no small disk to fill: " << disk.reason().toStdString();
    }
    const QString working = disk.filePath(QStringLiteral("Invest.db"));
    ASSERT_TRUE(QFile::copy(InvestConnection->fileName(), working));
    InvestConnection = std::make_unique<Connection>();
    InvestConnection->open(working, QString());
    for (const qint64 room : {qint64(0), qint64(4096)}) {
        SCOPED_TRACE(room);
        ASSERT_TRUE(disk.leaveFree(room));
        messages.clear();
        printBenefitTable(false);
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("保存计划失败：磁盘已满")});
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(viewer.files().isEmpty());
    }
}

// A working database that refuses the store or its commit ends the print
// there: the message names the file and the reason, no document, and the
// previous proposal is kept wherever the file still reads.
class DuoRefusedStore : public DuoPrintTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(DuoRefusedStore, SaysWhyAndPrintsNothing)
{
    const QString pdf = GetAppPath() + QStringLiteral("VESTRAPIS.pdf");
    printBenefitTable(true);
    ASSERT_EQ(viewer.files().size(), 1);
    const QDateTime printed = QFileInfo(pdf).lastModified();
    RefusingDatabase refusing(GetParam().refusal);
    enter("txtName", QStringLiteral("李四"));
    messages.clear();
    printBenefitTable(true);
    EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8(GetParam().message).arg(refusing.file())});
    EXPECT_EQ(viewer.files().size(), 1);
    EXPECT_EQ(QFileInfo(pdf).lastModified(), printed);
    if (GetParam().refusal != Refusal::DamagedInside) {
        Recordset rs;
        rs.open(QStringLiteral("SELECT sOwner FROM tbBaseInfo"), *InvestConnection);
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.field(0).toString(), QStringLiteral("张三"));
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, DuoRefusedStore, ::testing::ValuesIn(kRefusalCases), refusalName);

// The proposal stored, its PDF on a disk that fills up: one message, the
// export's words followed by the full disk, nothing opened, the old file kept.
TEST_F(DuoPrintTest, APdfOnAFullDiskSaysSoOnce)
{
    SmallDisk disk(4 * 1024 * 1024);
    if (!disk.mounted()) {
        GTEST_SKIP() << "no small disk to fill: " << disk.reason().toStdString();
    }
    const QString program = disk.filePath(QStringLiteral("program"));
    ASSERT_TRUE(QDir().mkdir(program));
    for (const char* name : {"Database", "Report", "Pics"}) {
        ASSERT_TRUE(QFile::link(GetAppPath() + QLatin1String(name), program + u'/' + QLatin1String(name)));
    }
    setProgramFolder(program);
    const QString pdf = program + QStringLiteral("/VESTRAPIS.pdf");
    {
        QFile old(pdf);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old proposal");
    }
    ASSERT_TRUE(disk.leaveFree(64 * 1024));
    printBenefitTable(true);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("生成PDF文件(VESTRAPIS.pdf)失败：文件夹%1所在的磁盘已满。").arg(program)});
    ASSERT_FALSE(messages.entries().empty());
    EXPECT_EQ(messages.entries()[0].title, QStringLiteral("错误"));
    EXPECT_TRUE(viewer.files().isEmpty());
    QFile old(pdf);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old proposal"));
    setProgramFolder(folder.path());
}

}  // namespace
