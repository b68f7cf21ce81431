#pragma once

// The rider frame and the package on the real form: a main plan entered the
// way an agent enters it, and short names for the rider rows.

#include "general_form_fixture.h"

#include "general_form/windows/pa_package.h"
#include "general_form/windows/rider_frame.h"

#include <QCheckBox>

namespace corvane::test {

struct PlanArgs {
    std::int16_t product = 71;
    int insuredAge = 30;
    int gender = 0;        // 0 male, 1 female
    int ownerAge = -1;     // -1: the insured's age
    int payingTerm = 20;   // code of the paying-term entry; 0: the only one, already chosen
    int frequency = 1;     // code of the frequency entry
    QString sa = QStringLiteral("100000");
};

class RiderFormTest : public GeneralFormTest {
protected:
    // Opens the form and enters owner, insured and a complete main plan. The
    // minimum-days question of a newborn's product is answered Yes.
    void enterPlan(const PlanArgs& p)
    {
        openForm();
        enterParties(p.gender, dobForAge(p.insuredAge), dobForAge(p.ownerAge < 0 ? p.insuredAge : p.ownerAge));
        choosePlan(p);
    }
    void enterParties(int gender, const QString& insuredDOB, const QString& ownerDOB)
    {
        choose(ui().cmbOwnerGender, gender);
        type(ui().txtOwnerDOB, ownerDOB);
        enterInsured(gender, insuredDOB);
    }
    void choosePlan(const PlanArgs& p)
    {
        messages.scriptAnswer(MsgResult::Yes);
        chooseProduct(p.product);
        if (ui().cmbPremFreq->count() > 1) {
            chooseCode(ui().cmbPremFreq, p.frequency);
        }
        if (p.payingTerm != 0 && ui().cmbPayingTerm->count() > 1) {
            chooseCode(ui().cmbPayingTerm, p.payingTerm);
        }
        type(ui().txtSA, p.sa);
        messages.clear();
    }
    void chooseCode(QComboBox* list, int code)
    {
        const int index = list->findData(code);
        ASSERT_GE(index, 0) << list->objectName().toStdString() << ": no code " << code;
        choose(list, index);
    }

    // The user clicks a check box (focus first, as the mouse gives it).
    void click(QCheckBox* box)
    {
        focus(box);
        box->click();
        settle();
    }
    // Ticks a rider row and fills its list and amount as the agent does.
    void tickRider(std::int16_t id, int listIndex, const QString& amount)
    {
        const RiderFrame::Row& row = *riders().row(id);
        click(row.check);
        if (row.list != nullptr && listIndex >= 0) {
            choose(row.list, listIndex);
        }
        if (row.units != nullptr) {
            choose(row.units, amount);
        } else if (row.amount != nullptr && !amount.isNull()) {
            type(row.amount, amount);
        }
    }
    void tickPackage(int occupationIndex, const QString& amount)
    {
        click(ui().chkPAHCY);
        choose(ui().cmbPAHCYOCC, occupationIndex);
        type(ui().txtPAHCYSA, amount);
    }
    void tickPackageRider(std::int16_t id, int occupationIndex, const QString& amount)
    {
        const PAPackage::Row& row = *package().row(id);
        click(row.check);
        choose(row.occupation, occupationIndex);
        if (row.units != nullptr) {
            choose(row.units, amount);
        } else {
            type(row.amount, amount);
        }
    }

    RiderFrame& riders() { return form().riderFrame(); }
    PAPackage& package() { return form().paPackage(); }

    // The enabled riders 1 to 9, as IDs.
    QList<int> enabledRiders()
    {
        QList<int> ids;
        for (std::int16_t id = 1; id <= 9; ++id) {
            if (riders().row(id)->check->isEnabled()) ids << id;
        }
        return ids;
    }
    QString premium(std::int16_t id) { return riders().row(id)->premium->text(); }
    QString paPremium(std::int16_t id) { return package().row(id)->premium->text(); }
};

}  // namespace corvane::test
