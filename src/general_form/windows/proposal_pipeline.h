#pragma once

#include "core/proposal_writer.h"
#include "general_form/proposal_store.h"
#include "illustration/illustration_args.h"

namespace corvane {

class frmGeneral;

// "生成计划书(&P)" of frmGeneral: checks the parties, the agent and the plan,
// asks about the minimum age in days, stores the proposal with its benefit
// table and chart row, and has the document printed and opened.
//
// The pipeline keeps nothing between two clicks: the form's controls are the
// state. Checks show their own message and move the focus; a refused
// proposal leaves the previous proposal in the working database.
class ProposalPipeline {
public:
    explicit ProposalPipeline(frmGeneral& form);

    // The whole road, from the checks to the opened PDF. Errors that no step
    // traps are shown as "number: text" titled "错误".
    void GenerateProposal();
    // Checks, the page dialog and the store; true when the whole proposal was
    // stored (also when the dialog was cancelled). The stored proposal stays
    // held by this pipeline until GenerateProposal has printed it.
    bool ValidateAndSavePlan();
    // Names, dates, genders and the owner's age.
    bool CheckPartyData();

    // The nine values of the benefit table and of the chart row. For the
    // accident plan (product 24) reading them first puts the package's amount
    // into the sum-assured box. A text that must be a number and is not is an
    // error.
    IllustrationArgs BenefitTableArgs();
    IllustrationArgs BenefitChartArgs();

    // Everything the store writes, read from the form.
    GeneralProposalRecord ReadProposal();

private:
    bool checkAgent();
    bool checkPlan();
    bool checkCVD01Premium();

    frmGeneral& m_form;
    ProposalWriter m_writer;
    bool m_pagesChosen = false;
};

}  // namespace corvane
