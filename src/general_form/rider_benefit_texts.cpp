/*
 * Maps rider IDs to benefit codes and copies each code's prepared lines from the rate database's
 * tbRiderBenefit into the working table. The two code functions are plain switches.
 * SaveRiderBenefitTexts opens the source once, sorted by nLine, then refilters it for each code
 * and appends every matching row under one running line number.
 */
#include "general_form/rider_benefit_texts.h"

#include "core/connections.h"
#include "platform/base/rounding.h"
#include "platform/db/recordset.h"

namespace corvane {

namespace {

const QString kRiderSeparator = QStringLiteral("          ");  // ten blanks

}  // namespace

QString GetRiderCode(std::int16_t riderID, std::int16_t variant)
{
    switch (riderID) {
    case 1: return QStringLiteral("ADD");
    case 2: return QStringLiteral("CAB");
    case 3: return QStringLiteral("AMR");
    case 4: return QStringLiteral("CI");
    case 5: return QStringLiteral("DP");
    case 6: return QStringLiteral("WDI");
    // Rider 7 gives WOP only for variant 200; any other variant, 0 included, gives PAY.
    case 7: return variant == AdultWaiverVariant ? QStringLiteral("WOP") : QStringLiteral("PAY");
    case 8: return QStringLiteral("FE111");
    case 9: return QStringLiteral("CVD01");
    default: return QString();
    }
}

QString GetPARiderCode(std::int16_t riderID, std::int16_t variant)
{
    switch (riderID) {
    case 101: return QStringLiteral("PA_ADD");
    case 102: return QStringLiteral("PA_CAB");
    case 103: return QStringLiteral("PA_AMR");
    case 104: return QStringLiteral("PA_HDB");
    // Package rider 105 gives PA_HMC03 only for variant 600, otherwise PA_HMB03.
    case 105: return variant == SocialInsuranceVariant ? QStringLiteral("PA_HMC03") : QStringLiteral("PA_HMB03");
    default: return QString();
    }
}

void SaveRiderBenefitTexts(const QStringList& codes)
{
    // With no codes, neither recordset is opened and nothing is written.
    if (codes.isEmpty()) {
        return;
    }
    Recordset source;
    Recordset target;
    source.open(QStringLiteral("SELECT * FROM tbRiderBenefit ORDER BY nLine"), bulkLoad(), CursorType::Keyset,
                LockType::ReadOnly);
    target.open(QStringLiteral("SELECT * FROM tbRiderBenefit"), investDb(), CursorType::Dynamic, LockType::Optimistic);
    std::int16_t count = 0;
    const auto addLine = [&](const Value& text) {
        count = checkedInt16(std::int64_t{count} + 1);
        target.addNew();
        target.setField(QStringLiteral("nLine"), Value(count));
        target.setField(QStringLiteral("sRiderBenefit"), text);
        target.update();
    };
    bool written = false;
    for (const QString& code : codes) {
        if (written) {
            addLine(Value(kRiderSeparator));
        }
        // The codes are the fixed texts above, never typed input.
        source.setFilter(QStringLiteral("sName='") + code + QStringLiteral("'"));
        // The rows of this code are appended in the nLine order of the source query.
        for (; !source.eof(); source.moveNext()) {
            addLine(source.field(QStringLiteral("sDetail")));
        }
        written = true;
    }
}

}  // namespace corvane
