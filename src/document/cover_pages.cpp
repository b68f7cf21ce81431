// The cover, head title and feedback pages: layouts from the Report folder,
// filled from the proposal's tbBaseInfo row and the seller's record.
#include "document/base_info_row.h"
#include "document/page_builders.h"

#include "core/agent_records.h"
#include "platform/base/app_paths.h"
#include "platform/base/settings.h"

namespace corvane {

namespace {

// Compared whole with the row's sPlan: only this exact text gets the three-paragraph dividend
// notice, its centred style and the fixed placing of Label2 and the company picture.
const QString cavendryPlan = QStringLiteral("Cavendry两全保险计划 (分红型)");

// The cover title; the blanks around the plan name follow its length.
QString coverTitle(const QString& plan)
{
    // Counted in code points, so a character outside the basic plane counts once. A plan of 15 or
    // more gets a blank on each side, 10 to 14 only before 产品说明书, shorter none: a 12-character
    // plan gives "Corvane" + plan + " 产品说明书".
    const qsizetype length = plan.toUcs4().size();
    if (length >= 15) {
        return QStringLiteral("Corvane ") + plan + QStringLiteral(" 产品说明书");
    }
    if (length >= 10) {
        return QStringLiteral("Corvane") + plan + QStringLiteral(" 产品说明书");
    }
    return QStringLiteral("Corvane") + plan + QStringLiteral("产品说明书");
}

// The participating plans whose cover carries the short dividend notice.
bool hasShortDividendNotice(const QString& plan)
{
    // Built once, on the first call; the match is exact and whole, so a plan name differing by one
    // character, such as a half-width parenthesis, gets no notice.
    static const QStringList plans{
        QStringLiteral("Pellawin两全保险（分红型）"),  QStringLiteral("Fennick重疾健康保险计划"),
        QStringLiteral("Dunmore终身寿险（分红型）"),   QStringLiteral("Lorvane两全保险（分红型）"),
        QStringLiteral("Corbusa两全保险（分红型）"),   QStringLiteral("Hestora两全保险（分红型）"),
        QStringLiteral("Galdor年金保险（分红型）"),    QStringLiteral("Wystan养老两全保险（分红型）"),
        QStringLiteral("Nubrette少儿保险计划（分红型）"),
    };
    return plans.contains(plan);
}

const QString shortNotice = QStringLiteral("该产品是分红产品，且红利分配是不确定的。");

QString longNotice()
{
    // A blank line between the notice's three sentences.
    const QString paragraph = QStringLiteral("\r\n\r\n");
    return shortNotice + paragraph + QStringLiteral("其采用增额方式分红，年度红利以增加保险金额方式实现，") + paragraph +
           QStringLiteral("合同满一周年后终止时可领取终了红利。");
}

// Text of only blanks counts as empty, so a phone field holding spaces falls back to the next
// number.
bool notEmpty(const QString& text)
{
    return !text.trimmed().isEmpty();
}

}  // namespace

void BuildCoverPage(report::Report& report)
{
    const PrintedBaseInfo info = ReadBaseInfoRow();
    // The layout is loaded before any control is looked up, since the names below are those of
    // CoverPage.rpx.
    report.loadLayout(GetReportPath() + QStringLiteral("CoverPage.rpx"));
    report.picture(QStringLiteral("imgCooperator")).loadPicture(GetPicsPath() + QStringLiteral("Cooperator.jpg"));
    report.label(QStringLiteral("lblPlan")).setCaption(coverTitle(info.sPlan));
    report.picture(QStringLiteral("imgCompany")).loadPicture(GetPicsPath() + QStringLiteral("NordaCompany.jpg"));
    report::TextBox& owner = report.textBox(QStringLiteral("txtOwner"));
    owner.setText(info.sOwner);
    owner.setHoldsName(true);
    // Gender 1 prints 先生; any other value, 0 included, prints 女士.
    report.textBox(QStringLiteral("txtTitle"))
        .setText(info.nOwnerGender == 1 ? QStringLiteral("先生") : QStringLiteral("女士"));

    report::TextBox& notice = report.textBox(QStringLiteral("txtDividendShow"));
    // Label2 and the company picture take fixed tops, in the report's units, and Label2 takes the
    // notice's style.
    if (info.sPlan == cavendryPlan) {
        const QString style = QStringLiteral("text-align: center; font-family: '新宋体'; font-size: 11pt");
        notice.setText(longNotice());
        notice.setStyle(style);
        report::Label& label2 = report.label(QStringLiteral("Label2"));
        label2.setTop(11634);
        label2.setStyle(style);
        report.picture(QStringLiteral("imgCompany")).setTop(12164);
    } else {
        // A plan on neither list gets an empty notice, so the box prints nothing.
        notice.setText(hasShortDividendNotice(info.sPlan) ? shortNotice : QString());
    }

    // Decides both which salesman rows show and whose record supplies the name and phone.
    const bool agency = IsBroker(info.sAgentNo);
    for (const char* name : {"lblBizman", "txtBizman", "linBizman"}) {
        report.control(QLatin1String(name)).setVisible(agency);
    }
    if (agency) {
        report.label(QStringLiteral("lblName")).setCaption(QStringLiteral("机构："));
    } else {
        // The telephone line takes the place of the hidden salesman line.
        report.control(QStringLiteral("lblPhoneNumber")).setTop(report.control(QStringLiteral("lblBizman")).top());
        report.control(QStringLiteral("txtPhoneNumber")).setTop(report.control(QStringLiteral("txtBizman")).top());
        const report::LineControl& bizman = report.line(QStringLiteral("linBizman"));
        report::LineControl& phoneLine = report.line(QStringLiteral("linPhoneNumber"));
        phoneLine.setY1(bizman.y1());
        phoneLine.setY2(bizman.y2());
    }

    QString name;
    QString phone;
    // Agency: the salesman's mobile, when set, replaces the broker's phone; otherwise a blank
    // phone falls back to the broker's fax. Agent: a blank phone falls back to the agent's mobile.
    if (agency) {
        QString fax;
        QString address;
        QString postalCode;
        GetBroker(info.sAgentNo, name, phone, fax, address, postalCode);
        // isEmpty here, not notEmpty: a mobile of only blanks still replaces the broker's phone.
        if (!info.sBizmanMobile.isEmpty()) {
            phone = info.sBizmanMobile;
        } else if (!notEmpty(phone)) {
            phone = fax;
        }
    } else {
        QString mobile;
        QString address;
        QString email;
        GetAgent(info.sAgentNo, name, phone, mobile, address, email);
        if (!notEmpty(phone)) {
            phone = mobile;
        }
    }
    report.textBox(QStringLiteral("txtName")).setText(name);
    report.textBox(QStringLiteral("txtAgentNo")).setText(info.sAgentNo);
    report.textBox(QStringLiteral("txtBizman")).setText(info.sBizman);
    report.textBox(QStringLiteral("txtPhoneNumber")).setText(phone);
    report.run();
}

// No proposal data: only the layout and its picture.
void BuildHeadTitlePage(report::Report& report)
{
    report.loadLayout(GetReportPath() + QStringLiteral("HeadTitle.rpx"));
    report.picture(QStringLiteral("imgTessamBuilding")).loadPicture(GetPicsPath() + QStringLiteral("TessamBuilding.jpg"));
    report.run();
}

void BuildFeedbackPage(report::Report& report)
{
    const PrintedBaseInfo info = ReadBaseInfoRow();
    report.loadLayout(GetReportPath() + QStringLiteral("Feedback.rpx"));
    // The agency page reuses the phone and mobile rows for the salesman's name and number under
    // new captions, and hides the name, address and e-mail rows.
    if (IsBroker(info.sAgentNo)) {
        // An agency's page names only its number, the salesman and his telephone.
        report.label(QStringLiteral("lblAgentNo")).setCaption(QStringLiteral("机构工号："));
        report.textBox(QStringLiteral("txtAgentNo")).setText(info.sAgentNo);
        report.label(QStringLiteral("lblPhoneNumber")).setCaption(QStringLiteral("业务员："));
        report.textBox(QStringLiteral("txtPhoneNumber")).setText(info.sBizman);
        report.label(QStringLiteral("lblMobile")).setCaption(QStringLiteral("电话："));
        report.textBox(QStringLiteral("txtMobile")).setText(info.sBizmanMobile);
        for (const char* name : {"lblName", "txtName", "lblAddress", "txtAddress", "lblEMail", "txtEMail"}) {
            report.control(QLatin1String(name)).setVisible(false);
        }
    } else {
        QString name;
        QString phone;
        QString mobile;
        QString address;
        QString email;
        GetAgent(info.sAgentNo, name, phone, mobile, address, email);
        report.textBox(QStringLiteral("txtAgentNo")).setText(info.sAgentNo);
        report.textBox(QStringLiteral("txtName")).setText(name);
        report.textBox(QStringLiteral("txtPhoneNumber")).setText(phone);
        report.textBox(QStringLiteral("txtMobile")).setText(mobile);
        // The address shown is the insurer's from the settings, not a field of the agent's record.
        report.textBox(QStringLiteral("txtAddress")).setText(currentSettings().insurerAddress);
        report.textBox(QStringLiteral("txtEMail")).setText(email);
    }
    report.run();
}

}  // namespace corvane
