/*
 * Fills the report-level controls of an arBenefit page from the first tbBaseInfo row and the
 * joint-insured globals, attaches the sorted distinct item numbers of tbPlanDetail as the page's
 * rows, and runs it. The small helpers turn Null fields into empty text or code 0, so a missing
 * value prints blank rather than failing. The plan name goes into txtDividend, which arBenefit
 * reads back as its plan while running, so it has to be written before run.
 */
#include "core/connections.h"
#include "document/client_name_boxes.h"
#include "document/ar_benefit.h"
#include "document/page_builders.h"
#include "document/proposal_globals.h"
#include "platform/db/recordset.h"
#include "platform/report/recordset_data_source.h"

#include <memory>

namespace corvane {

namespace {

QString genderText(std::int16_t code)
{
    // Code 1 gives the first caption; any other code, including the 0 that a Null reads as, gives
    // the second.
    return code == 1 ? QStringLiteral("男") : QStringLiteral("女");
}

// Both overloads print yyyy-MM-dd and give empty text for a Null field or an invalid QDate.
QString dateText(const Value& date)
{
    return date.isNull() ? QString() : date.toDate().toString(QStringLiteral("yyyy-MM-dd"));
}

QString dateText(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

std::int16_t codeOf(const Value& value)
{
    return value.isNull() ? std::int16_t{0} : value.toInt16();
}

QString textOf(const Value& value)
{
    return value.toStringOr(QString());
}

void setText(report::Report& page, const char* name, const QString& text)
{
    page.textBox(QLatin1String(name)).setText(text);
}

void showInsurant(report::Report& page, const char* prefix, const InsurantInfo& who)
{
    const QString p = QLatin1String(prefix);
    page.textBox(p).setText(who.sName);
    page.textBox(p + QStringLiteral("DOB")).setText(dateText(who.dtDOB));
    page.textBox(p + QStringLiteral("Gender")).setText(genderText(who.nGender));
    page.textBox(p + QStringLiteral("Age")).setText(QString::number(who.nAge));
}

}  // namespace

void BuildBenefitPage(arBenefit& report, std::int16_t productId)
{
    Recordset base;
    base.open(QStringLiteral("SELECT * FROM tbBaseInfo ORDER BY rowid"), investDb());
    // The items print in their own order, whatever order the lines were stored in.
    Recordset items;
    items.open(QStringLiteral("SELECT DISTINCT nItem FROM tbPlanDetail ORDER BY nItem"), investDb());

    const QString plan = textOf(base.field(QStringLiteral("sPlan")));
    report.label(QStringLiteral("lblProduct")).setCaption(QStringLiteral("Corvane") + plan +
                                                          QStringLiteral("保障计划书"));

    // With two insured, both come from the globals, and the owner's labels and boxes shift to left
    // positions 5669 and 7228; otherwise the one insured comes from the base row.
    if (JointInsured) {
        showInsurant(report, "txtInsurant", Insurant1);
        for (const char* name : {"lblOwner", "lblOwnerDOB", "lblOwnerGender", "lblOwnerAge"}) {
            report.control(QLatin1String(name)).setLeft(5669);
        }
        for (const char* name : {"txtOwner", "txtOwnerDOB", "txtOwnerGender", "txtOwnerAge"}) {
            report.control(QLatin1String(name)).setLeft(7228);
        }
        showInsurant(report, "txtInsurant2", Insurant2);
    } else {
        setText(report, "txtInsurant", textOf(base.field(QStringLiteral("sInsurant"))));
        setText(report, "txtInsurantDOB", dateText(base.field(QStringLiteral("dtInsurantDOB"))));
        setText(report, "txtInsurantGender", genderText(codeOf(base.field(QStringLiteral("nInsurantGender")))));
        setText(report, "txtInsurantAge", textOf(base.field(QStringLiteral("nInsurantAge"))));
    }
    setText(report, "txtOwner", textOf(base.field(QStringLiteral("sOwner"))));
    setText(report, "txtOwnerDOB", dateText(base.field(QStringLiteral("dtOwnerDOB"))));
    setText(report, "txtOwnerGender", genderText(codeOf(base.field(QStringLiteral("nOwnerGender")))));
    setText(report, "txtOwnerAge", textOf(base.field(QStringLiteral("nOwnerAge"))));

    // Only a few products rename a column heading: the paying-term heading for 16 and 64, and the
    // sum-assured heading for 73 and 101.
    switch (productId) {
    case 16:
        report.label(QStringLiteral("lblPayingTerm")).setCaption(QStringLiteral("中期金期"));
        break;
    case 64:
        // Too wide for the row's type, it keeps to one line in smaller type,
        // fitted when it prints and centred between the row's rules as the
        // other headings are.
        report.label(QStringLiteral("lblPayingTerm")).setCaption(QStringLiteral("年金给付开始"));
        break;
    case 73:
    case 101:
        report.label(QStringLiteral("lblSA")).setCaption(QStringLiteral("每日津贴"));
        break;
    default:
        break;
    }

    // The report keeps the item rows and releases them with itself.
    report.dataControl(QStringLiteral("dc")).setDataSource(
        std::make_shared<report::RecordsetDataSource>(std::move(items)));

    // A Null total becomes an empty QVariant, so the box stays blank rather than showing zero.
    const Value total = base.field(QStringLiteral("curSumTermPremium"));
    report.textBox(QStringLiteral("txtSumTermPremium"))
        .setDataValue(total.isNull() ? QVariant() : QVariant::fromValue(total.toCurrency()));
    setText(report, "txtDividend", plan);
    // Every value has been copied out by this point, so the base row can close before the run.
    base.close();

    FitClientNames(report);
    report.run();
}

}  // namespace corvane
