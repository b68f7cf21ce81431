// PrintProposal with fake page builders: the page dialog it shows, the fixed
// page order, the numbering over the whole document, cancel, a failure at
// each step, the busy state of the entry form and DuoProposal on every return.
#include "core/page_choices.h"
#include "document/ar_benefit.h"
#include "document/proposal_document.h"
#include "document/proposal_globals.h"
#include "document/windows/frm_pages.h"
#include "document/windows/print_proposal.h"
#include "platform/base/error.h"
#include "platform/report/page_canvas.h"
#include "print_fixture.h"
#include "support/file_size_limit.h"
#include "support/modal_window.h"
#include "support/run_tool.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <memory>

namespace corvane {
namespace {

// An unreadable or missing file gives an empty array, so it compares unequal to "old proposal".
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Adds pages tagged with a text, as a builder's run would.
void addPages(report::Report& report, const QString& tag, int count)
{
    // With a count above 1, each page gets its index appended. For example, tag "利益页" with count 2
    // gives "利益页1" and "利益页2", while a count of 1 gives the bare tag, as the expected tags below
    // assume.
    for (int i = 1; i <= count; ++i) {
        auto page = std::make_shared<report::Page>(report::A4Width, report::A4Height);
        report::PageCanvas canvas(*page);
        canvas.setFontSize(16);
        const QString text = count > 1 ? QStringLiteral("%1%2").arg(tag).arg(i) : tag;
        canvas.drawText(text, 2000, 5000, 6000, 600);
        report.pages().append(page);
    }
}

class PrintProposalTest : public test::DocumentFolderTest {
public:
    PrintProposalTest()
    {
        addAgent(QStringLiteral("123456"), QStringLiteral("张三"), QStringLiteral("010-8888"), QString(), QString());
        addBroker(QStringLiteral("654321"), QStringLiteral("恒信保险代理"), QString(), QString(), QString(), QString());
        // The stored proposal names the agent "123456", and the form's number is set separately by
        // each test.
        storeProposal(QStringLiteral("Orinx终身寿险"), QStringLiteral("王芳"), 2, QStringLiteral("123456"));
        InitPageChoices();
        DuoProposal = false;

        // `PrintProposal` finds the agent number through a child named "txtAgentNo". The failure
        // case renames that child to break the lookup.
        m_form.setObjectName(QStringLiteral("frmGeneral"));
        m_agentNo = new QLineEdit(&m_form);
        m_agentNo->setObjectName(QStringLiteral("txtAgentNo"));
        // The filter counts the form's changes between enabled and disabled. A count of 0 shows
        // that the form was never disabled.
        m_form.installEventFilter(&m_enabledChanges);

        // Fake builders: each logs its call and the entry form's state, and
        // adds tagged pages.
        auto log = [this](const QString& what) {
            calls << what;
            // The flag starts true and turns false for good if any builder call sees the form
            // enabled or no wait cursor.
            builtWhileBusy = builtWhileBusy && !m_form.isEnabled() && QApplication::overrideCursor() &&
                             QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        };
        builders.cover = [=](report::Report& r) { log(QStringLiteral("cover")); addPages(r, QStringLiteral("封面页"), 1); };
        builders.headTitle = [=](report::Report& r) { log(QStringLiteral("head")); addPages(r, QStringLiteral("扉页"), 1); };
        builders.benefit = [=, this](arBenefit& r, std::int16_t id) {
            // The id and `nAnnage` are both logged. `print(105, 60)` expecting "benefit 105 60"
            // shows that the annuity age reaches the benefit page.
            log(QStringLiteral("benefit %1 %2").arg(id).arg(r.nAnnage));
            addPages(r, QStringLiteral("利益页"), 2);
        };
        builders.benefitTable = [=, this](report::Report& r, std::int16_t id) {
            // `DuoProposal` is read at call time, so " duo" shows the flag was still set while the
            // table was built.
            log(QStringLiteral("table %1%2").arg(id).arg(DuoProposal ? QStringLiteral(" duo") : QString()));
            addPages(r, QStringLiteral("利益表"), 1);
        };
        builders.benefitChart = [=](report::Report& r, std::int16_t id) {
            log(QStringLiteral("chart %1").arg(id));
            addPages(r, QStringLiteral("利益图"), 1);
            return true;
        };
        builders.riderBenefit = [=, this](report::Report& r) {
            log(QStringLiteral("rider"));
            addPages(r, QStringLiteral("附加险"), 1);  // must not be appended when it answers false
            // The builder reports whether it found rider rows. Its pages are added either way, so
            // a false answer tests that they are dropped.
            return riderRows;
        };
        builders.feedback = [=](report::Report& r) { log(QStringLiteral("feedback")); addPages(r, QStringLiteral("反馈页"), 1); };
    }

    // The print writes here, and the failure tests check this file's content afterwards.
    QString pdfPath() const { return GetAppPath() + QStringLiteral("VESTRAPIS.pdf"); }

    // Answers the page dialog once it is up: `adjust` may change the boxes
    // (and look at them), then "继续(&P)" or "取消(&C)".
    void answerDialog(std::function<void(frmPages&)> adjust, bool proceed = true)
    {
        dialogSeen = false;
        // The answer is arranged before `print` opens the dialog. It is kept in `m_answer` so it
        // stays alive until the dialog appears.
        m_answer = test::answerModalWindow<frmPages>([this, adjust, proceed](frmPages& dialog) {
            dialogSeen = true;
            if (adjust) {
                adjust(dialog);
            }
            const char* button = proceed ? "cmdProcess" : "cmdCancel";
            dialog.findChild<QPushButton*>(QLatin1String(button))->click();
        });
    }

    bool print(std::int16_t productId, std::int16_t annuityAge = 0)
    {
        // `PrintProposal` reports success through an optional result. An empty result covers both
        // a cancel and a failure, and the tests tell them apart by the messages.
        return PrintProposal(&m_form, productId, annuityAge, builders).has_value();
    }

    // Text of one page of the exported PDF.
    QString pdfPage(int page) const
    {
        // `pdftotext` prints page `page` alone (-f and -l) to standard output ("-").
        return test::runTool(QStringLiteral("pdftotext"),
                             {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
                              pdfPath(), QStringLiteral("-")});
    }
    int pdfPageCount() const
    {
        const QString info = test::runTool(QStringLiteral("pdfinfo"), {pdfPath()});
        const qsizetype at = info.indexOf(QStringLiteral("Pages:"));
        // For example, "Pages:          7\n" gives the text after the 6 characters of "Pages:",
        // cut at the newline and trimmed, so 7. Without that line the count is 0.
        return at < 0 ? 0 : info.mid(at + 6).section(u'\n', 0, 0).trimmed().toInt();
    }

    // Counts the entry form's changes between enabled and disabled.
    struct EnabledChanges : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::EnabledChange) {
                ++count;
            }
            // Returning false lets every event through; the filter only counts them.
            return false;
        }
    };

    QWidget m_form;
    QLineEdit* m_agentNo = nullptr;
    EnabledChanges m_enabledChanges;
    std::unique_ptr<test::ModalWindowAnswer> m_answer;  // for the print to come
    std::vector<const char*> m_pagesToLeave;  // boxes unticked in the dialog
    ProposalPageBuilders builders;
    QStringList calls;
    // This flag starts true so that the builders can only clear it.
    bool builtWhileBusy = true;
    bool riderRows = false;
    bool dialogSeen = false;
};

TEST_F(PrintProposalTest, ChosenPagesInTheFixedOrderNumberedOverTheWholeDocument)
{
    m_agentNo->setText(QStringLiteral("654321"));  // an agency: every page ticked
    answerDialog(nullptr);
    // The annuity age of 60 is passed to check that it reaches the benefit builder.
    ASSERT_TRUE(print(105, 60));

    EXPECT_TRUE(dialogSeen);
    EXPECT_EQ(calls, (QStringList{QStringLiteral("cover"), QStringLiteral("head"), QStringLiteral("benefit 105 60"),
                                  QStringLiteral("table 105"), QStringLiteral("chart 105"), QStringLiteral("rider"),
                                  QStringLiteral("feedback")}));
    EXPECT_TRUE(builtWhileBusy);
    EXPECT_TRUE(m_form.isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(messages.entries().empty());

    // The rider builder found no rows: seven pages, the cover bare but counted.
    const QStringList tags{QStringLiteral("封面页"), QStringLiteral("扉页"),   QStringLiteral("利益页1"),
                           QStringLiteral("利益页2"), QStringLiteral("利益表"), QStringLiteral("利益图"),
                           QStringLiteral("反馈页")};
    // The count is 1 + 1 + 2 + 1 + 1 + 0 + 1: the benefit gives two pages, and the rider gives
    // none because `riderRows` is false.
    ASSERT_EQ(pdfPageCount(), 7);
    for (int p = 1; p <= 7; ++p) {
        const QString text = pdfPage(p);
        EXPECT_TRUE(text.contains(tags[p - 1])) << p << text.toStdString();
        // Every page but the cover carries the number and the total, and the total counts the
        // cover.
        EXPECT_EQ(text.contains(QStringLiteral("第 %1 页, 共 7 页").arg(p)), p > 1) << p << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("专 为 您 设 计 的 保 障 计 划")), p > 1) << p;
    }
    EXPECT_FALSE(pdfPage(7).contains(QStringLiteral("附加险")));
}

TEST_F(PrintProposalTest, WithoutTheCoverTheFirstPageIsDecoratedAndNumberedOne)
{
    m_agentNo->setText(QStringLiteral("123456"));  // agent defaults: cover, benefit, table, riders
    riderRows = true;
    answerDialog([](frmPages& dialog) { dialog.findChild<QCheckBox*>(QStringLiteral("chkCoverPage"))->setChecked(false); });
    ASSERT_TRUE(print(71));
    // The agent defaults without the cover give 2 + 1 + 1 = 4 pages. With no cover, numbering
    // starts at the benefit page.
    EXPECT_EQ(calls, (QStringList{QStringLiteral("benefit 71 0"), QStringLiteral("table 71"), QStringLiteral("rider")}));
    ASSERT_EQ(pdfPageCount(), 4);
    EXPECT_TRUE(pdfPage(1).contains(QStringLiteral("第 1 页, 共 4 页")));
    EXPECT_TRUE(pdfPage(4).contains(QStringLiteral("附加险")));
    EXPECT_TRUE(pdfPage(4).contains(QStringLiteral("第 4 页, 共 4 页")));
}

TEST_F(PrintProposalTest, CancelBuildsNothingAndLeavesTheFileAndFormAlone)
{
    {
        QFile old(pdfPath());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old proposal");
    }
    // `DuoProposal` is set first so the end of the test shows that even a cancel clears it.
    DuoProposal = true;
    m_agentNo->setText(QStringLiteral("123456"));
    answerDialog(nullptr, false);
    EXPECT_FALSE(print(71));
    EXPECT_TRUE(dialogSeen);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_TRUE(messages.entries().empty());
    // On a cancel, the form is never disabled.
    EXPECT_EQ(m_enabledChanges.count, 0);
    EXPECT_EQ(readFile(pdfPath()), QByteArray("old proposal"));
    EXPECT_FALSE(DuoProposal);
    EXPECT_FALSE(PagesConfirmed);
}

TEST_F(PrintProposalTest, AFailureAtAnyStepIsShownAndLeavesTheOldFile)
{
    const Error missingLayout(ErrorNumber::Layout, QStringLiteral("Report"),
                              QStringLiteral("找不到报表格式文件 BenefitTable_Dividend.rpx"));
    const struct {
        const char* step;
        std::function<void(PrintProposalTest&)> breakIt;
        QString message;  // empty: any description, checked to be non-empty
        // Every case but "nothing to print" runs with the flag set and checks that it is cleared.
        bool duo = true;  // a two-product print, whose flag must be cleared
    } cases[] = {
        {"cover builder",
         [&](PrintProposalTest& t) { t.builders.cover = [&](report::Report&) { throw missingLayout; }; },
         missingLayout.description()},
        {"benefit table builder",
         [&](PrintProposalTest& t) {
             // The builder adds a page before throwing, so the test shows that a half-built report
             // is not written out.
             t.builders.benefitTable = [&](report::Report& r, std::int16_t) {
                 addPages(r, QStringLiteral("半页"), 1);
                 throw missingLayout;
             };
         },
         missingLayout.description()},
        {"header logo", [](PrintProposalTest&) { QFile::remove(GetPicsPath() + QStringLiteral("NORDALogo.jpg")); },
         QString()},
        {"nothing to print",
         [](PrintProposalTest& t) {
             // The agent defaults for product 71 are cover, benefit, table and rider. Unticking
             // these five leaves only the rider ticked, and with `riderRows` false that leaves
             // nothing to print.
             t.m_pagesToLeave = {"chkCoverPage", "chkBenefit", "chkBenefitTable", "chkHeadTitle", "chkFeedback"};
         },
         QString(), false},
        {"entry form without agent number", [](PrintProposalTest& t) { t.m_agentNo->setObjectName(QStringLiteral("txtOther")); },
         QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        {
            QFile old(pdfPath());
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old proposal");
        }
        PrintProposalTest& t = *this;
        const ProposalPageBuilders saved = builders;
        messages.clear();
        m_pagesToLeave.clear();
        // The name and number are restored because the agent-number case renames the field.
        m_agentNo->setObjectName(QStringLiteral("txtAgentNo"));
        m_agentNo->setText(QStringLiteral("123456"));
        DuoProposal = c.duo;
        c.breakIt(t);
        answerDialog([this](frmPages& dialog) {
            for (const char* name : m_pagesToLeave) {
                dialog.findChild<QCheckBox*>(QLatin1String(name))->setChecked(false);
            }
        });
        EXPECT_FALSE(print(71));
        ASSERT_EQ(messages.entries().size(), 1u);
        const auto& shown = messages.entries()[0];
        if (c.message.isEmpty()) {
            EXPECT_FALSE(shown.text.isEmpty());
        } else {
            EXPECT_EQ(shown.text, c.message);
        }
        EXPECT_EQ(shown.title, QStringLiteral("错误"));
        EXPECT_EQ(shown.buttons, MsgButtons::Ok);
        // Errors carry no icon, while the dialog's refusals use Information.
        EXPECT_EQ(shown.icon, MsgIcon::None);
        EXPECT_TRUE(m_form.isEnabled());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_FALSE(DuoProposal);
        EXPECT_EQ(readFile(pdfPath()), QByteArray("old proposal"));
        builders = saved;
        // The logo removed by the "header logo" case is written again, so the next case has it.
        test::writePicture(GetPicsPath() + QStringLiteral("NORDALogo.jpg"), 600, 180, 300, Qt::darkBlue);
    }
}

TEST_F(PrintProposalTest, AFileThatCannotBeWrittenSaysWhy)
{
    m_agentNo->setText(QStringLiteral("123456"));
    answerDialog(nullptr);
    // A first successful print gives the full size of the file, which sets the second limit below.
    ASSERT_TRUE(print(71));
    const qint64 size = QFileInfo(pdfPath()).size();
    // A disk that fills up after a few bytes, or one byte short of the whole
    // file (the last buffered bytes); root ignores permissions, not this limit.
    for (const qint64 room : {qint64(512), size - 1}) {
        SCOPED_TRACE(room);
        {
            QFile old(pdfPath());
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old proposal");
        }
        messages.clear();
        answerDialog(nullptr);
        bool printed = true;
        {
            // The limit is scoped, so it is lifted before the checks below write or read files.
            const test::FileSizeLimit limit{rlim_t(room)};
            ASSERT_TRUE(limit.active());
            printed = print(71);
        }
        EXPECT_FALSE(printed);
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("生成PDF文件(VESTRAPIS.pdf)失败：文件超出了系统允许的大小。")});
        ASSERT_FALSE(messages.entries().empty());
        EXPECT_EQ(messages.entries()[0].title, QStringLiteral("错误"));
        // A failed write must leave the old content in place.
        EXPECT_EQ(readFile(pdfPath()), QByteArray("old proposal"));
        EXPECT_TRUE(m_form.isEnabled());
    }

    // The form is usable at once: the next attempt writes the file.
    messages.clear();
    answerDialog(nullptr);
    // After the failures, the form is enabled and no limit applies, so this print must succeed.
    EXPECT_TRUE(print(71));
    EXPECT_TRUE(readFile(pdfPath()).startsWith("%PDF"));
}

TEST_F(PrintProposalTest, TwoProductProposalsAndProduct107HaveNoChart)
{
    // A two-product proposal by an agency: chart and rider boxes unticked and
    // disabled whatever the defaults; the table builder sees DuoProposal.
    m_agentNo->setText(QStringLiteral("654321"));
    // Both settings are made before the dialog opens, since the boxes it shows depend on the
    // two-product state.
    SetDuoProposal(true);
    SetDuoCouponOption(2);
    bool chartEnabled = true;
    bool riderEnabled = true;
    answerDialog([&](frmPages& dialog) {
        // The result is true if the box is enabled or ticked, so false proves it is both unticked
        // and disabled.
        chartEnabled = dialog.chkBenefitChart()->isEnabled() || dialog.chkBenefitChart()->isChecked();
        riderEnabled = dialog.chkRiderBenefit()->isEnabled() || dialog.chkRiderBenefit()->isChecked();
    });
    ASSERT_TRUE(print(84));
    EXPECT_FALSE(chartEnabled);
    EXPECT_FALSE(riderEnabled);
    EXPECT_EQ(calls, (QStringList{QStringLiteral("cover"), QStringLiteral("head"), QStringLiteral("benefit 84 0"),
                                  QStringLiteral("table 84 duo"), QStringLiteral("feedback")}));
    // The print clears `DuoProposal` on return, so the following prints are ordinary ones.
    EXPECT_FALSE(DuoProposal);

    // Product 107: no chart; the rider box starts unticked and may be ticked again.
    calls.clear();
    riderRows = true;
    answerDialog([&](frmPages& dialog) {
        chartEnabled = dialog.chkBenefitChart()->isEnabled() || dialog.chkBenefitChart()->isChecked();
        // For product 107, the rider box must be enabled and unticked. The answer then ticks it,
        // and `riderRows` is true, so "rider" is built.
        riderEnabled = dialog.chkRiderBenefit()->isEnabled() && !dialog.chkRiderBenefit()->isChecked();
        dialog.chkRiderBenefit()->setChecked(true);
    });
    ASSERT_TRUE(print(107));
    EXPECT_FALSE(chartEnabled);
    EXPECT_TRUE(riderEnabled);
    EXPECT_EQ(calls, (QStringList{QStringLiteral("cover"), QStringLiteral("head"), QStringLiteral("benefit 107 0"),
                                  QStringLiteral("table 107"), QStringLiteral("rider"), QStringLiteral("feedback")}));

    // The next ordinary print is built as an ordinary proposal.
    calls.clear();
    answerDialog([&](frmPages& dialog) {
        // With the two-product state cleared, the broker's defaults for product 84 tick both boxes
        // again and leave them enabled.
        chartEnabled = dialog.chkBenefitChart()->isEnabled() && dialog.chkBenefitChart()->isChecked();
        riderEnabled = dialog.chkRiderBenefit()->isEnabled() && dialog.chkRiderBenefit()->isChecked();
    });
    ASSERT_TRUE(print(84));
    EXPECT_TRUE(chartEnabled);
    EXPECT_TRUE(riderEnabled);
    EXPECT_TRUE(calls.contains(QStringLiteral("table 84")));
    EXPECT_TRUE(messages.entries().empty());
}

}  // namespace
}  // namespace corvane
