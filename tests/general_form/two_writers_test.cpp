// Two copies of the program print from one program folder at the same
// moment: two propose tools, each entering its own proposals into the real
// form and pressing "生成计划书(&P)". Each proposal either gives a PDF that is
// wholly its own or the message that the folder is busy; never a PDF that
// mixes the two, and neither copy finds the working database missing.
#include "core/proposal_writer.h"
#include "support/run_tool.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>

namespace {

struct Writer {
    QString owner;
    QString product;      // the product list's item data
    QString productName;  // as printed
};

// Different owners and products, so that a mix shows in the text.
const std::array<Writer, 2> kWriters = {{
    {QStringLiteral("赵一鸣"), QStringLiteral("#41"), QStringLiteral("Dunmore终身寿险")},
    {QStringLiteral("钱二虎"), QStringLiteral("#71"), QStringLiteral("Pellawin两全保险")},
}};
constexpr int kRounds = 3;

bool copyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + file.mid(from.size());
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(file, target)) {
            return false;
        }
    }
    return true;
}

bool writeProposal(const QString& file, const Writer& w)
{
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly)) {
        return false;
    }
    const QString text = QStringLiteral(
                             "today 2024-06-01\n"
                             "txtOwner = %1\ncmbOwnerGender = 男\ntxtOwnerDOB = 1984-03-15\n"
                             "txtInsurant = %1\ncmbInsurantGender = 男\ntxtInsurantDOB = 1984-03-15\n"
                             "txtAgentNo = 100001\ncmbProduct = %2\ncmbPremFreq = #1\ncmbPayingTerm = #20\n"
                             "txtSA = 100000\n")
                             .arg(w.owner, w.product);
    return f.write(text.toUtf8()) > 0;
}

// The output lines of each proposal in turn, each block ending with "pdf: ...".
QList<QStringList> proposalBlocks(const QString& output)
{
    QList<QStringList> blocks{{}};
    for (const QString& line : output.split(u'\n', Qt::SkipEmptyParts)) {
        blocks.last() << line;
        if (line.startsWith(QStringLiteral("pdf: "))) {
            blocks.append(QStringList());
        }
    }
    blocks.removeLast();
    return blocks;
}

}  // namespace

TEST(TwoWriters, EachGetsItsOwnWholeProposalOrTheBusyMessage)
{
    QTemporaryDir work;
    const QString folder = work.filePath(QStringLiteral("program"));
    for (const char* part : {"Database", "Report", "Pics"}) {
        ASSERT_TRUE(copyTree(QStringLiteral(CORVANE_PROGRAM_DIR "/") + QLatin1String(part),
                             folder + u'/' + QLatin1String(part)));
    }
    ASSERT_TRUE(QFile::copy(QStringLiteral(CORVANE_PROGRAM_DIR "/settings.ini"), folder + "/settings.ini"));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    std::array<QProcess, 2> writers;
    for (std::size_t w = 0; w < kWriters.size(); ++w) {
        const QString proposal = work.filePath(QStringLiteral("proposal%1.txt").arg(w));
        ASSERT_TRUE(writeProposal(proposal, kWriters[w]));
        QStringList arguments{folder};
        for (int round = 0; round < kRounds; ++round) {
            arguments << proposal << work.filePath(QStringLiteral("out%1_%2.pdf").arg(w).arg(round));
        }
        writers[w].setProcessEnvironment(environment);
        writers[w].start(QStringLiteral(PROPOSE_TOOL), arguments);
    }
    for (std::size_t w = 0; w < kWriters.size(); ++w) {
        SCOPED_TRACE(kWriters[w].owner.toStdString());
        ASSERT_TRUE(writers[w].waitForFinished(300000));
        const QString output = QString::fromUtf8(writers[w].readAllStandardOutput());
        EXPECT_EQ(writers[w].exitCode(), 0) << output.toStdString()
                                             << writers[w].readAllStandardError().toStdString();
        const QList<QStringList> blocks = proposalBlocks(output);
        ASSERT_EQ(blocks.size(), kRounds) << output.toStdString();
        const Writer& own = kWriters[w];
        const Writer& other = kWriters[1 - w];
        for (int round = 0; round < kRounds; ++round) {
            const QStringList& block = blocks[round];
            if (block.last() == QStringLiteral("pdf: none")) {
                EXPECT_EQ(block, QStringList({QStringLiteral("message [错误] ") + corvane::ProposalWriter::BusyMessage,
                                              QStringLiteral("pdf: none")}));
                continue;
            }
            EXPECT_EQ(block, QStringList{QStringLiteral("pdf: written")});
            const QString text = corvane::test::runTool(
                QStringLiteral("pdftotext"),
                {QStringLiteral("-layout"), work.filePath(QStringLiteral("out%1_%2.pdf").arg(w).arg(round)),
                 QStringLiteral("-")});
            EXPECT_TRUE(text.contains(own.owner) && text.contains(own.productName)) << text.toStdString();
            EXPECT_FALSE(text.contains(other.owner) || text.contains(other.productName)) << text.toStdString();
        }
    }
}
