#pragma once

#include "platform/ui/window_services.h"

#include <QDate>
#include <QList>

#include <cstdint>
#include <optional>

class QComboBox;
class QLineEdit;

namespace corvane {

class frmGeneral;

// The parties of frmGeneral: the policy owner, the insured person and, in a
// joint proposal, the second insured; the agent number with the salesman
// boxes of an agency; the snapshot of the insured and product that tells the
// frequency and term lists when to refill; the minimum-age-in-days question.
class PartyFields {
public:
    explicit PartyFields(frmGeneral& form);
    PartyFields(const PartyFields&) = delete;
    PartyFields& operator=(const PartyFields&) = delete;

    void ShowBizmanFields(bool visible);
    void RememberSelection();
    bool SelectionChanged() const;
    void StoreInsuredForReport();
    bool CheckMinDays(std::int16_t riderID);
    // The boxes that hold a person's name, each refused when left holding
    // characters no packaged face draws.
    QList<QLineEdit*> nameBoxes() const;

private:
    void connectHandlers();

    void txtOwner_LostFocus();
    void txtOwnerDOB_LostFocus();
    void insuredDOB_LostFocus(QLineEdit* dateBox, QLineEdit* ageBox);
    void cmbOwnerGender_LostFocus();
    void cmbInsurantGender_LostFocus();
    void txtAgentNo_LostFocus();
    void cmdAgent_Click();
    // The second insured takes the other gender of the first (none when none).
    void setSecondGender();

    frmGeneral& m_form;
    // The snapshot; an empty date stands for a text that was no date.
    std::optional<QDate> m_lastInsurantDOB;
    int m_lastInsurantGender = -1;
    int m_lastProductID = -1;
    // Last, so that the handlers go before anything they use.
    HandlerScope m_scope;
};

}  // namespace corvane
