// The cover, head title and feedback pages of a stored proposal, decorated
// with header and footer and exported to the PDF file, as PrintProposal builds
// them once the page dialog is confirmed (target: under 40 ms).
#include "core/connections.h"
#include "document/page_builders.h"
#include "platform/base/app_paths.h"
#include "platform/base/settings.h"
#include "platform/db/connection.h"
#include "platform/report/fonts.h"
#include "support/offscreen_benchmarks.h"
#include "support/temp_program_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

using namespace corvane;

// Pictures of the sizes and resolutions of the program's own (the decoding
// of the building picture is part of every head title page).
void writePicture(const QString& path, int width, int height, int dpi)
{
    // Resolution is stored as dots per metre, dpi / 0.0254 rounded: 300 dpi gives 11811 and 200
    // dpi gives 7874.
    QImage image(width, height, QImage::Format_RGB32);
    const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, QColor(0x7f, 0xb8, 0xe8));
    sky.setColorAt(1, Qt::white);
    painter.fillRect(image.rect(), sky);
    // Dark stripes start a third of the way down and reach the bottom. The step width / 12 + 1
    // stays above zero for any width, so the loop always advances.
    for (int x = 0; x < width; x += width / 12 + 1) {
        painter.fillRect(QRect(x, height / 3, width / 16 + 1, height), QColor(0x1f, 0x6f, 0xb2));
    }
    painter.end();
    // Saved as JPEG at quality 92.
    image.save(path, "JPG", 92);
}

// Sets up a temporary program folder for the front pages and tears it down again. Construction
// stores the insurer's details in the settings and opens Agent.db and Invest.db with an empty
// password. It copies the three layouts, writes the four pictures, and adds one agent and one
// proposal row. The destructor undoes the connections and the settings.
class ProposalFolder {
public:
    ProposalFolder()
    {
        Settings settings;
        settings.insurerAddress = QStringLiteral("北京市朝阳区建国路88号Corvane大厦");
        settings.insurerSwitchboard = QStringLiteral("010-65550000");
        settings.insurerHotline = QStringLiteral("95599");
        settings.insurerFax = QStringLiteral("010-65550001");
        settings.insurerPostalCode = QStringLiteral("100022");
        setCurrentSettings(settings);
        AgentConnection = std::make_unique<Connection>();
        AgentConnection->open(m_folder.databaseFile(QStringLiteral("Agent.db")), QString());
        InvestConnection = std::make_unique<Connection>();
        InvestConnection->open(m_folder.databaseFile(QStringLiteral("Invest.db")), QString());

        QDir(m_folder.path()).mkpath(QStringLiteral("Report"));
        QDir(m_folder.path()).mkpath(QStringLiteral("Pics"));
        // The layouts are copied into GetReportPath(), so the Report folder must be made first, as
        // it is just above; the same holds for Pics and the pictures.
        for (const char* layout : {"CoverPage.rpx", "HeadTitle.rpx", "Feedback.rpx"}) {
            QFile::copy(QStringLiteral(CORVANE_SOURCE_DIR "/resources/report/") + QLatin1String(layout),
                        GetReportPath() + QLatin1String(layout));
        }
        writePicture(GetPicsPath() + QStringLiteral("NORDALogo.jpg"), 600, 180, 300);
        writePicture(GetPicsPath() + QStringLiteral("NordaCompany.jpg"), 1600, 400, 200);
        writePicture(GetPicsPath() + QStringLiteral("Cooperator.jpg"), 1600, 500, 200);
        writePicture(GetPicsPath() + QStringLiteral("TessamBuilding.jpg"), 1200, 1600, 200);

        // The agent's sNo matches the sAgentNo of the tbBaseInfo row inserted below.
        AgentConnection->execute(QStringLiteral("INSERT INTO tbAgent (sNo, sName, sPhoneNumber, sMobile, sAddress, "
                                                "sEMail) VALUES ('123456', '张三', '010-88886666', '13900001111', "
                                                "'北京', 'zhangsan@example.com')"));
        InvestConnection->execute(QStringLiteral("INSERT INTO tbBaseInfo (sPlan, sOwner, nOwnerGender, sAgentNo) "
                                                 "VALUES ('Pellawin两全保险（分红型）', '王芳', 2, '123456')"));
    }
    // The connections are reset in the destructor body, which runs before m_folder is destroyed,
    // so they close before the folder goes.
    ~ProposalFolder()
    {
        InvestConnection.reset();
        AgentConnection.reset();
        setCurrentSettings({});
    }

private:
    test::TempProgramFolder m_folder;
};

// The cover, head title and feedback pages appended into one document with
// their headers and footers, as the proposal prints them.
void buildFrontPages(report::Report& document)
{
    // Each builder fills a fresh Report, whose pages are appended into the document; the temporary
    // report is freed at the end of each pass.
    for (void (*build)(report::Report&) : {BuildCoverPage, BuildHeadTitlePage, BuildFeedbackPage}) {
        auto page = std::make_unique<report::Report>();
        build(*page);
        AppendReportPages(document, *page);
    }
    // Headers and footers are drawn only after all three pages are appended, so they run over the
    // whole document.
    DrawPageHeaders(document.pages(), false);
    DrawPageFooters(document.pages(), false, false);
}

void BM_CoverHeadTitleFeedbackExported(benchmark::State& state)
{
    ProposalFolder folder;
    // The program loads the fonts when its first window shows.
    report::preloadDocumentFonts();
    // The PDF is written under GetAppPath() and overwritten on every iteration.
    const QString path = GetAppPath() + QStringLiteral("VESTRAPIS.pdf");
    for (auto _ : state) {
        report::Report document;
        buildFrontPages(document);
        ExportPDF(document, path);
    }
    // The counter holds the size of the file left by the last iteration.
    state.counters["pdf_bytes"] = static_cast<double>(QFileInfo(path).size());
}
BENCHMARK(BM_CoverHeadTitleFeedbackExported)->Unit(benchmark::kMillisecond);

void BM_CoverHeadTitleFeedbackBuilt(benchmark::State& state)
{
    ProposalFolder folder;
    report::preloadDocumentFonts();
    for (auto _ : state) {
        report::Report document;
        buildFrontPages(document);
        benchmark::DoNotOptimize(document.pages().count());
    }
}
BENCHMARK(BM_CoverHeadTitleFeedbackBuilt)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return corvane::bench::runOffscreenBenchmarks<QGuiApplication>(argc, argv);
}
