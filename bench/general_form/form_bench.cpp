// The sum-assured check of frmGeneral, from the box losing the focus to the
// totals shown: clean-ups, limits, the main plan re-rated and totalled, with
// the riders cleared and the waiver rider re-rated. Run offscreen on a copy
// of the staged sample program folder, for a few products.
#include "core/catalog.h"
#include "core/connections.h"
#include "core/proposal_mode.h"
#include "general_form/windows/frm_general.h"
#include "platform/base/app_paths.h"
#include "platform/base/clock.h"
#include "platform/base/messages.h"
#include "platform/base/settings.h"
#include "platform/ui/entry_helpers.h"
#include "ui_frm_general.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace corvane;

namespace {

struct SampleFolder {
    SampleFolder()
    {
        const QDir staged(QStringLiteral(CORVANE_PROGRAM_DIR "/Database"));
        QDir(dir.path()).mkpath(QStringLiteral("Database"));
        for (const QString& name : staged.entryList({QStringLiteral("*.db")}, QDir::Files)) {
            QFile::copy(staged.filePath(name), dir.filePath(QStringLiteral("Database/") + name));
        }
        setProgramFolder(dir.path());
        Settings settings;
        settings.databasePassword = QStringLiteral("corvane-sample-db");
        setCurrentSettings(settings);
        if (!OpenDatabases()) throw std::runtime_error("the sample databases did not open");
        InitProductCatalog();
        Clock::fixToday(QDate(2024, 6, 1));
    }
    QTemporaryDir dir;
};

// A form with a complete plan of the product for a man of 35.
frmGeneral* formWithPlan(std::int16_t productID, std::int16_t payingTerm)
{
    ProposalMode = ProposalModes::General;
    frmGeneral* form = frmGeneral::showForm();
    Ui::frmGeneral* ui = form->ui;
    ui->cmbInsurantGender->setCurrentIndex(0);
    ui->txtInsurantDOB->setText(QStringLiteral("1989-05-01"));
    ui->txtInsurantAge->setText(QStringLiteral("35"));
    form->FillProductList();
    ui->cmbProduct->setCurrentIndex(ui->cmbProduct->findData(productID));
    form->FillPremFreqAndPayingTerm();
    ui->cmbPremFreq->setCurrentIndex(ui->cmbPremFreq->findData(1));
    ui->cmbPayingTerm->setCurrentIndex(ui->cmbPayingTerm->findData(payingTerm));
    return form;
}

void BM_SumAssuredToTotals(benchmark::State& state)
{
    const auto productID = static_cast<std::int16_t>(state.range(0));
    const auto payingTerm = static_cast<std::int16_t>(state.range(1));
    frmGeneral* form = formWithPlan(productID, payingTerm);
    QLineEdit* sa = form->ui->txtSA;
    const QString amounts[] = {QStringLiteral("200000"), QStringLiteral("201000")};
    int i = 0;
    for (auto _ : state) {
        RememberFocusValue(sa, FocusKind::Amount);  // the box got the focus
        sa->setText(amounts[i++ % 2]);              // the agent typed
        form->txtSA_LostFocus();                    // and left it
        benchmark::DoNotOptimize(form->ui->txtYearlyPremium->text());
    }
    if (form->ui->txtTermPremium->text() == QLatin1String("0")) {
        state.SkipWithError("the plan did not rate");
    }
    form->close();
}
BENCHMARK(BM_SumAssuredToTotals)->Args({3, 20})->Args({86, 20})->Args({71, 10})->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RecordingMessages recorder;
    setMessages(&recorder);
    SampleFolder folder;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CloseDatabases();
    return 0;
}
