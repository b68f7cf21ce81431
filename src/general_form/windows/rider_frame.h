#pragma once

#include "platform/base/currency.h"
#include "platform/ui/window_services.h"

#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;

namespace corvane {

class Rider;
class frmGeneral;

// The nine general riders of frmGeneral ("附加险"): their lists, tags,
// availability, enabled state, clearing, rating and amount limits.
//
// The frame keeps no values of its own beyond three availability flags: the
// controls of frmGeneral are the state, and every rating starts again from
// them. frmGeneral creates one RiderFrame right after setupUi (before its
// load sequence calls the fill routines); the constructor finds the rider
// rows among the form's controls and connects their handlers.
//
// Rider IDs: 1 ADD, 2 CAB, 3 AMR, 4 CI, 5 DP, 6 WDI, 7 WP, 8 FE111, 9 CVD01.
class RiderFrame {
public:
    // One rider row, in frame order. Null members are controls the row lacks.
    struct Row {
        std::int16_t id = 0;
        QCheckBox* check = nullptr;
        QComboBox* list = nullptr;     // class (ADD, CAB, AMR, WP) or cover option (CI, DP)
        QLineEdit* amount = nullptr;   // typed or computed amount; WP: the waiver term
        QComboBox* units = nullptr;    // CAB units, AMR plan
        QLineEdit* premium = nullptr;
        bool asksMinDays = false;      // ticking asks about the minimum age in days
    };

    explicit RiderFrame(frmGeneral& form);
    RiderFrame(const RiderFrame&) = delete;
    RiderFrame& operator=(const RiderFrame&) = delete;

    // Load.
    void SetRiderTags();
    void FillRiderCombos();

    // Clear and enable routines; an ID outside 1 to 9 does nothing.
    void ClearRider(std::int16_t riderID);
    void ClearRiders();
    void EnableRider(std::int16_t riderID, bool enabled);
    void DisableRiders();

    // Availability for the chosen product, paying term and persons.
    void SetRiderAvailability();
    void SetWPAvailability();
    void SetAMRCABAvailability(std::int16_t clickedRiderID);
    void RememberRiderEnabled();
    void SetRiderEnabledByTerm();
    void FillCIDPTypes(std::int16_t riderID, std::int16_t productID);
    void SetWPTerm();
    bool HasCIDPCap() const;
    // The catalog rider; false (and null) when the catalog has none with the ID.
    bool GetRider(std::int16_t riderID, Rider*& rider) const;

    // Rating and limits.
    void CalcRiderPremium(std::int16_t riderID);
    bool CheckRiderQuota(std::int16_t riderID, Currency amount);
    void CheckDailyAllowanceCap();

    // The row of a general rider ID, null for any other ID.
    const Row* row(std::int16_t riderID) const;

    // Enabled state of chkCI, chkDP, chkWP as the last availability pass left it.
    bool CIAvailable = false;
    bool DPAvailable = false;
    bool WPAvailable = false;

private:
    Row* findRow(std::int16_t riderID);
    void connectHandlers();

    // Reactions.
    void riderBox_Click(Row& row, bool ticked);
    void list_LostFocus(Row& row);
    void amountBox_LostFocus(Row& row);
    void cmbCABSA_LostFocus();
    void cmbAMRPlan_LostFocus();
    void txtCVD01TermPremium_GotFocus();
    void Cmb_SecurityPer_LostFocus();

    // Rating by kind of rider.
    void rateByTable(Row& row, Rider& rider);
    void rateWP(Rider& rider);
    void rateFE111(Rider& rider);
    void rateCVD01();

    frmGeneral& m_form;
    std::array<Row, 9> m_rows;
    int m_securityPerFocusIndex = -1;  // the cover period chosen when the list got the focus
    // Last, so that the handlers go before anything they use.
    HandlerScope m_scope;
};

}  // namespace corvane
