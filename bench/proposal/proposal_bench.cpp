// Timed driver: the largest proposal of the sample data (product 86 for an
// insured of three months: the longest illustration, a row for every year up
// to age 70, with every rider the age allows, the accident package with its
// riders and every page) is entered into the real form once, then
// "生成计划书(&P)" is pressed again and again with the page dialog answered
// and no viewer started, each time until the PDF is on disk. Prints the
// median of the whole click, then the median of each stage run on its own
// and its share of their sum: store (working tables emptied, rows, texts),
// illustration, chart row, pages (built, header and footer), export. Another
// proposal file may be given to compare.
//
//   bench_proposal_generation [runs] [proposal file]     (default 21 runs, the largest proposal)
#include "proposal_driver.h"

#include "chart/benefit_chart_data.h"
#include "core/catalog.h"
#include "core/connections.h"
#include "core/page_choices.h"
#include "core/working_tables.h"
#include "document/page_builders.h"
#include "document/proposal_document.h"
#include "general_form/proposal_store.h"
#include "general_form/windows/frm_general.h"
#include "general_form/windows/proposal_pipeline.h"
#include "illustration/benefit_table_engine.h"
#include "platform/base/app_paths.h"
#include "platform/base/settings.h"
#include "platform/report/fonts.h"
#include "platform/ui/program_end.h"
#include "platform/ui/window_services.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

using namespace corvane;

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

bool copyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    const QDir source(from);
    for (const QFileInfo& entry : source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = to + u'/' + entry.fileName();
        if (entry.isDir() ? !copyFolder(entry.filePath(), target) : !QFile::copy(entry.filePath(), target)) {
            return false;
        }
    }
    return true;
}

double msSince(const QElapsedTimer& timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;

    // A copy of the staged folder: the benchmark rewrites its working database.
    QTemporaryDir dir;
    if (!dir.isValid() || !copyFolder(QStringLiteral(CORVANE_PROGRAM_DIR), dir.path())) {
        std::fprintf(stderr, "bench: cannot copy the program folder (stage it first)\n");
        return 1;
    }
    propose::ScriptedMessages messages;
    messages.setQuiet(true);
    setMessages(&messages);
    propose::NoViewer viewer;
    setDocumentViewer(&viewer);
    setEndProgramHandler([] {});
    installWindowServices();
    report::installFontSubstitutions();
    setProgramFolder(dir.path());
    setCurrentSettings(Settings::load(settingsFile()));
    if (!OpenDatabases()) {
        return 1;
    }
    InitProductCatalog();

    const QString proposal = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(LARGEST_PROPOSAL);
    propose::ProposalDriver driver(messages, QFileInfo(proposal).absoluteFilePath());
    if (!driver.enter() || messages.shown() != 0) {
        std::fprintf(stderr, "bench: the proposal was not entered as expected\n");
        return 1;
    }
    const QString pdf = userDataPath() + QStringLiteral("VESTRAPIS.pdf");

    // The whole click; the first one loads the fonts and is not counted.
    std::vector<double> clicks;
    for (int run = 0; run <= runs; ++run) {
        QFile::remove(pdf);
        QElapsedTimer timer;
        timer.start();
        driver.generate();
        const double ms = msSince(timer);
        if (!QFileInfo::exists(pdf) || messages.shown() != 0) {
            std::fprintf(stderr, "bench: the click wrote no PDF\n");
            return 1;
        }
        if (run > 0) clicks.push_back(ms);
    }

    // The stages on their own, in the pipeline's order.
    ProposalPipeline pipeline(*driver.form());
    const GeneralProposalRecord record = pipeline.ReadProposal();
    const std::int16_t productID = record.tableArgs.ProductID;
    enum Stage { Store, Illustration, ChartRow, Pages, Export, StageCount };
    const std::array<const char*, StageCount> names = {"store", "illustration", "chart row", "pages", "export"};
    std::array<std::vector<double>, StageCount> times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        {
            Transaction transaction(investDb());
            ClearWorkingTables();
            WriteProposalRows(record);
            times[Store].push_back(msSince(timer));
            timer.restart();
            SaveBenefitTableData(record.tableArgs);
            times[Illustration].push_back(msSince(timer));
            timer.restart();
            SaveBenefitChartData(record.chartArgs);
            times[ChartRow].push_back(msSince(timer));
            timer.restart();
            transaction.commit();
            times[Store].back() += msSince(timer);
        }
        timer.restart();
        report::Report document;
        BuildProposalPages(document, productID, 0, ProposalPageBuilders::standard());
        DrawPageHeaders(document.pages(), !CoverPageChosen);
        DrawPageFooters(document.pages(), false, !CoverPageChosen);
        times[Pages].push_back(msSince(timer));
        timer.restart();
        ExportPDF(document, pdf);
        times[Export].push_back(msSince(timer));
    }
    double sum = 0;
    for (const auto& t : times) sum += median(t);
    std::printf("%s (product %d, every page): click to PDF on disk, median of %d: %.1f ms\n",
                qUtf8Printable(QFileInfo(proposal).completeBaseName()), productID, runs, median(clicks));
    for (int stage = 0; stage < StageCount; ++stage) {
        const double m = median(times[stage]);
        std::printf("  %-13s %7.1f ms  %5.1f %%\n", names[stage], m, sum > 0 ? 100.0 * m / sum : 0.0);
    }
    // The stages are timed on their own runs, so on a busy machine their sum
    // may exceed the click's median; the difference is then noise.
    std::printf("  %-13s %7.1f ms  (sum of the stage medians)\n", "stages", sum);
    std::printf("  %-13s %7.1f ms  (checks, reading the form, page dialog, events)\n", "rest of click",
                median(clicks) - sum);
    driver.close();
    setDocumentViewer(nullptr);
    CloseDatabases();
    return 0;
}
