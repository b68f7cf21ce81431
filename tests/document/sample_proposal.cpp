/*
 * Writes one proposal for a catalog product into the sample program's working tables, using the
 * real rating and illustration. SampleProgramFolder copies the staged folder into a temporary
 * directory and opens it for the life of the object. WriteSampleProposal looks up the product and
 * takes its first allowed paying term. It then builds the illustration arguments with per-product
 * adjustments and writes the base and plan rows. Last, it copies the product texts and saves the
 * benefit table from those arguments.
 */
#include "sample_proposal.h"

#include "core/catalog.h"
#include "core/product_text_keys.h"
#include "core/term_texts.h"
#include "core/working_tables.h"
#include "document/product_text_copy.h"
#include "illustration/benefit_table_engine.h"
#include "platform/base/error.h"
#include "platform/db/recordset.h"
#include "rating/plan_rules.h"
#include "support/sample_program_folder.h"

#include <QDate>

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace corvane::test {

namespace {

// Linear search; an empty list never matches.
bool among(std::initializer_list<int> ids, int id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The paying-term code the form illustrates with for a chosen code.
std::int16_t planPayingTerm(int id, std::int16_t chosen)
{
    // For these products the form illustrates with -1 whatever term was chosen. For 48 and 49 the
    // code moves five toward zero: 10 gives 5, and -20 gives -15.
    if (among({17, 22, 42, 47, 64}, id)) return -1;
    if (id == 24) return 1;
    if (id == 48 || id == 49) return static_cast<std::int16_t>(chosen > 0 ? chosen - 5 : chosen + 5);
    return chosen;
}

}  // namespace

SampleProgramFolder::SampleProgramFolder()
{
    // Valid only when both the copy and the open succeed; the open is not tried after a failed
    // copy.
    m_valid = copySampleProgramFolder(m_dir.path()) && openSampleProgramFolder(m_dir.path());
}

SampleProgramFolder::~SampleProgramFolder()
{
    // Runs before m_dir is destroyed, so the connections are closed before the temporary copy is
    // removed, whether or not opening succeeded.
    closeSampleProgramFolder();
}

std::int16_t WriteSampleProposal(std::int16_t productId, std::int16_t age, std::int16_t gender, Currency sumAssured,
                                 const QString& clientName)
{
    Product* p = GetProductByID(productId);
    if (p == nullptr) {
        throw Error(ErrorNumber::InvalidArgument, QStringLiteral("WriteSampleProposal"),
                    QStringLiteral("no product %1 in the sample catalog").arg(productId));
    }
    // An empty list means no proposal can be made at this age, so it is refused rather than rated
    // with no term.
    const CodeList terms = GetAllowedPayingTerms(productId, age);
    if (terms.empty()) {
        throw Error(ErrorNumber::InvalidArgument, QStringLiteral("WriteSampleProposal"),
                    QStringLiteral("product %1 has no paying term at age %2").arg(productId).arg(age));
    }
    const std::int16_t chosen = terms.front();
    const int coverCode = p->CoverTerm.toInt();
    IllustrationArgs args;
    args.Gender = gender;
    args.Age = age;
    args.ProductID = productId;
    // A cover code of 10000 makes the cover term follow the chosen paying term; any other code is
    // used as it is.
    args.CoverTerm = static_cast<std::int16_t>(coverCode == 10000 ? chosen : coverCode);
    args.PayingTerm = planPayingTerm(productId, chosen);
    args.SA = sumAssured;
    // The catalog product itself is given the amount before its premium is computed.
    p->SA = sumAssured;
    std::int16_t annuityAge = 0;
    if (productId == 105) {
        // Takes the first start age the paying term reaches in time. With gender 1, age 45 and
        // term 20: 65 > 60, so 60 is skipped and 65 is used. If neither fits, 0 is kept and
        // returned.
        for (std::int16_t a : gender == 1 ? std::vector<std::int16_t>{60, 65} : std::vector<std::int16_t>{50, 55}) {
            if (age + chosen <= a) {
                annuityAge = a;
                break;
            }
        }
        args.AnnuityAge = annuityAge;
    }
    const Currency premium = p->AnnualPremium(age, gender, chosen, annuityAge);
    args.AnnualPremium = premium;
    if (productId == 16 || productId == 64) args.ExtraTerm = chosen;
    if (productId == 107) {
        args.AnnuityAge = 1000;
        args.ExtraTerm = static_cast<std::int16_t>(chosen == 5 ? 10 : 15);
    }
    if (productId == 24) {
        args.AnnualPremium = Currency();
        // For product 24 the premium is carried in the annuity-age field as a whole number, and
        // the premium field is cleared.
        args.AnnuityAge = static_cast<std::int32_t>(premium.toDouble());
    }

    // Cleared first so the tables hold only this proposal's rows.
    ClearWorkingTables();
    const QDate today(2026, 12, 14);
    Recordset base;
    base.open(QStringLiteral("SELECT * FROM tbBaseInfo"), investDb(), CursorType::Dynamic, LockType::Optimistic);
    base.addNew();
    base.setField(QStringLiteral("sPlan"), Value(p->PackageName.isEmpty() ? p->PrintName : p->PackageName));
    base.setField(QStringLiteral("sOwner"), Value(clientName.isEmpty() ? QStringLiteral("林国栋") : clientName));
    base.setField(QStringLiteral("dtOwnerDOB"), Value(QDate(1980, 6, 18)));
    base.setField(QStringLiteral("nOwnerGender"), Value(std::int16_t{1}));
    base.setField(QStringLiteral("nOwnerAge"), Value(std::int16_t{46}));
    base.setField(QStringLiteral("sInsurant"), Value(clientName.isEmpty() ? QStringLiteral("林晓") : clientName));
    // Forty days before the birthday, so on the fixed day the insured has turned `age` but not
    // `age + 1`.
    base.setField(QStringLiteral("dtInsurantDOB"), Value(today.addYears(-age).addDays(-40)));
    base.setField(QStringLiteral("nInsurantGender"), Value(gender));
    base.setField(QStringLiteral("nInsurantAge"), Value(age));
    base.setField(QStringLiteral("curSumTermPremium"), Value(premium));
    base.update();
    base.close();

    Recordset plan;
    plan.open(QStringLiteral("SELECT * FROM tbPlanDetail"), investDb(), CursorType::Dynamic, LockType::Optimistic);
    AddPlanDetailRow(plan, 1, 1, p->PrintName, sumAssured, GetTermText(args.CoverTerm), GetTermText(chosen),
                     GetPremFreqText(1), premium, premium);
    plan.close();

    CopyProductFeature(GetProductFeatureKey(productId));
    CopyProductAdvantage(GetProductAdvantageKey(productId, age));
    CopyProductExclusions(GetProductExclusionsKey(productId));
    CopyProductDividendAndDistribution(GetProductDividendAndDistributionKey(productId));
    CopyProductCollingoffPeriodSurrender(GetProductCollingoffPeriodSurrenderKey(productId));

    // Saved last, from the arguments completed above; they include the product-specific changes.
    SaveBenefitTableData(args);
    return annuityAge;
}

}  // namespace corvane::test
