// The rider frame and the package on the real form, with a copy of the staged
// sample databases: ticking a rider with its amount until the totals show,
// and re-rating a full plan (main product, every allowed rider, the package).
#include "core/catalog.h"
#include "core/connections.h"
#include "core/proposal_mode.h"
#include "general_form/windows/frm_general.h"
#include "general_form/windows/pa_package.h"
#include "general_form/windows/rider_frame.h"
#include "platform/base/app_paths.h"
#include "platform/base/clock.h"
#include "platform/base/messages.h"
#include "platform/base/settings.h"
#include "platform/ui/window_services.h"
#include "support/offscreen_benchmarks.h"
#include "ui_frm_general.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace corvane;

namespace {

// Runs five rounds of pending events and then flushes focus events, so queued signals and focus
// changes are handled before the next step.
void settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
    flushFocusEvents();
}

// The form with a copy of the sample databases and a plan entered as an agent does.
class FormWithPlan {
public:
    // Copies the sample databases into a temporary program folder and sets the password and a
    // fixed date. It opens the databases, loads the catalog and shows the form. The plan is
    // entered only once the form is active, since focus moves, and the handlers run when a box
    // loses focus, act only on an active window.
    FormWithPlan()
    {
        const QDir source(QStringLiteral(CORVANE_PROGRAM_DIR "/Database"));
        QDir(m_dir.path()).mkpath(QStringLiteral("Database"));
        for (const QString& name : source.entryList({QStringLiteral("*.db")}, QDir::Files)) {
            QFile::copy(source.filePath(name), m_dir.filePath(QStringLiteral("Database/") + name));
        }
        setProgramFolder(m_dir.path());
        Settings settings;
        settings.databasePassword = QStringLiteral("corvane-sample-db");
        setCurrentSettings(settings);
        setMessages(&m_messages);
        Clock::fixToday(QDate(2024, 6, 1));
        if (!OpenDatabases()) {
            throw std::runtime_error("stage the sample program folder first (target corvane_stage)");
        }
        InitProductCatalog();
        ProposalMode = 1;
        form = frmGeneral::showForm();
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form)) {
            throw std::runtime_error("the form did not become active");
        }
        settle();
        enterPlan();
    }
    // Closes the form and lets its close events run before the catalog is cleared and the
    // databases are closed.
    ~FormWithPlan()
    {
        form->close();
        settle();
        clearProductCatalog();
        CloseDatabases();
    }

    Ui::frmGeneral& ui() { return *form->ui; }

    frmGeneral* form = nullptr;

private:
    void focus(QWidget* w)
    {
        w->setFocus(Qt::TabFocusReason);
        settle();
    }
    // Moving the focus to cmdProcess makes the box just edited lose the focus, which runs its
    // lost-focus handling.
    void leave() { focus(ui().cmdProcess); }
    // Focus, change, leave: the same sequence an agent's edit goes through. A findData result of
    // -1 sets the index to -1, which clears the choice.
    void choose(QComboBox* list, int index)
    {
        focus(list);
        list->setCurrentIndex(index);
        leave();
    }
    void type(QLineEdit* box, const QString& text)
    {
        focus(box);
        box->setText(text);
        leave();
    }
    // click() acts as a user click, running the box's toggle handling; the focus stays on the box
    // afterwards.
    void click(QCheckBox* box)
    {
        focus(box);
        box->click();
        settle();
    }

    // Product 71, insured and owner aged 40, paying 20 years monthly, 200000.
    void enterPlan()
    {
        // Fields are entered in the order an agent fills them in. The frequency and paying term
        // are looked up by data value (12 and 20) after the product has been chosen.
        choose(ui().cmbOwnerGender, 0);
        type(ui().txtOwnerDOB, QStringLiteral("1984-05-01"));
        choose(ui().cmbInsurantGender, 0);
        choose(ui().cmbProduct, ui().cmbProduct->findData(71));
        choose(ui().cmbPremFreq, ui().cmbPremFreq->findData(12));
        choose(ui().cmbPayingTerm, ui().cmbPayingTerm->findData(20));
        type(ui().txtSA, QStringLiteral("200000"));
    }

public:
    // Every rider product 71 allows, and the package with its riders.
    void enterFullPlan()
    {
        // Each rider is ticked, and then given its class and its amount or units, through the same
        // focus steps as a typed entry.
        click(ui().chkADD);
        choose(ui().cmbADDOCC, 0);
        type(ui().txtADDSA, QStringLiteral("200000"));
        click(ui().chkCAB);
        choose(ui().cmbCABOCC, 0);
        choose(ui().cmbCABSA, 1);
        click(ui().chkCI);
        choose(ui().cmbCIType, 0);
        type(ui().txtCISA, QStringLiteral("100000"));
        click(ui().chkDP);
        choose(ui().cmbDPType, 0);
        type(ui().txtDPSA, QStringLiteral("100000"));
        click(ui().chkWP);
        choose(ui().cmbWPOCC, 0);
        click(ui().chkPAHCY);
        choose(ui().cmbPAHCYOCC, 0);
        type(ui().txtPAHCYSA, QStringLiteral("100000"));
        click(ui().chkPA_ADD);
        choose(ui().cmbPA_ADDOCC, 0);
        type(ui().txtPA_ADDSA, QStringLiteral("100000"));
        click(ui().chkPA_HDB);
        choose(ui().cmbPA_HDBOCC, 0);
        choose(ui().cmbPA_HDBSA, 1);
        click(ui().chkPA_HMC);
        choose(ui().cmbPA_HMCOCC, 0);
        choose(ui().cmbPA_HMCSA, 1);
    }

private:
    QTemporaryDir m_dir;
    // The recording message sink is set in the constructor for the form's messages; as the last
    // member, it is destroyed before m_dir.
    RecordingMessages m_messages;
};

// A rider ticked, its class and units chosen, rated to the totals shown.
void BM_TickRiderToTotals(benchmark::State& state)
{
    // Ticks CAB and sets its class and units directly on the widgets, without the focus steps,
    // then rates rider 2 straight away.
    FormWithPlan plan;
    Ui::frmGeneral& ui = plan.ui();
    RiderFrame& riders = plan.form->riderFrame();
    for (auto _ : state) {
        ui.chkCAB->setChecked(true);
        ui.cmbCABOCC->setCurrentIndex(0);
        ui.cmbCABSA->setCurrentIndex(1);
        riders.CalcRiderPremium(2);
        benchmark::DoNotOptimize(ui.txtSumTermPremium->text());
        // The check and ClearRider(2) run with timing paused, so each timed pass starts from the
        // same plan without rider 2.
        state.PauseTiming();
        if (ui.txtCABTermPremium->text() == QStringLiteral("0")) {
            state.SkipWithError("CAB was not rated");
        }
        riders.ClearRider(2);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TickRiderToTotals)->Unit(benchmark::kMicrosecond);

// The whole plan rated again: main product, every rider, the package.
void BM_FullPlanReRated(benchmark::State& state)
{
    // The full plan is entered once, before the loop; each pass then rates it again in full.
    FormWithPlan plan;
    plan.enterFullPlan();
    Ui::frmGeneral& ui = plan.ui();
    RiderFrame& riders = plan.form->riderFrame();
    PAPackage& package = plan.form->paPackage();
    for (auto _ : state) {
        plan.form->CalcMainPremium();
        // Riders 1 to 9 on the rider frame, then the package's PAHCY and its riders 101 to 105.
        for (std::int16_t id = 1; id <= 9; ++id) {
            riders.CalcRiderPremium(id);
        }
        package.CalcPAHCYPremium();
        for (std::int16_t id = 101; id <= 105; ++id) {
            package.CalcPARiderPremium(id);
        }
        benchmark::DoNotOptimize(ui.txtYearlyPremium->text());
    }
    // Zero term premiums on the last package rider or on DP show that the full plan did not take.
    if (ui.txtPA_HMCTermPremium->text() == QStringLiteral("0") || ui.txtDPTermPremium->text() == QStringLiteral("0")) {
        state.SkipWithError("the full plan was not entered");
    }
}
BENCHMARK(BM_FullPlanReRated)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    return corvane::bench::runOffscreenBenchmarks<QApplication>(argc, argv);
}
