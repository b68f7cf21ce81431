/*
 * A modal dialog edits one agent (a person) or agency record keyed by its number. The type combo
 * drives the layout: for an agency the second phone box means fax, the e-mail box means postal
 * code, and the address row appears. Leaving the number box loads an existing record from either
 * table. Saving checks the printable name, completeness, and whether the number sits in the other
 * table, then saves or moves the record and sets CurrentAgentNo.
 */
#include "core/windows/frm_agent.h"

#include "core/agent_records.h"
#include "core/windows/printable_name.h"
#include "platform/base/error.h"
#include "platform/base/messages.h"
#include "platform/ui/twips.h"
#include "platform/ui/window_services.h"
#include "ui_frm_agent.h"

namespace corvane {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The name and phone rules listed here are the ones IsRecordComplete applies to a person.
QString incompleteAgentMessage()
{
    return QStringLiteral("代理人资料不完整") + kCrLf + kCrLf + QStringLiteral("完整性规则如下：") + kCrLf +
           QStringLiteral("1. 工号为6位数字(首位不为0)") + kCrLf + QStringLiteral("2. 姓名不允许为空") + kCrLf +
           QStringLiteral("3. 固定电话和移动电话不允许全部为空") + kCrLf;
}

QString incompleteAgencyMessage()
{
    return QStringLiteral("代理机构资料不完整") + kCrLf + kCrLf + QStringLiteral("完整性规则如下：") + kCrLf +
           QStringLiteral("1. 工号为6位数字(首位不为0)") + kCrLf + QStringLiteral("2. 名称不允许为空") + kCrLf +
           QStringLiteral("3. 固定电话不允许为空") + kCrLf + QStringLiteral("4. 地址不允许为空") + kCrLf;
}

QString agentToAgencyQuestion()
{
    return QStringLiteral("该工号已经保存为代理人。") + kCrLf + QStringLiteral("保存为代理机构则将删除该代理人。") +
           kCrLf + kCrLf + QStringLiteral("确实要删除该代理人并保存为代理机构？");
}

QString agencyToAgentQuestion()
{
    return QStringLiteral("该工号已经保存为代理机构。") + kCrLf + QStringLiteral("保存为代理人则将删除该代理机构。") +
           kCrLf + kCrLf + QStringLiteral("确实要删除该代理机构并保存为代理人？");
}

// Moves a widget vertically only: the twips offset is converted to pixels and x is kept.
void setTop(QWidget* widget, int twips)
{
    widget->move(widget->x(), twipsToPixels(twips));
}

}  // namespace

frmAgent::frmAgent(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::frmAgent>())
{
    ui->setupUi(this);
    // A title bar with no close or system buttons; together with setFixedSize, the dialog keeps
    // its designed size.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(size());
    setModal(true);

    useEnterAsTab(this);
    setCancelButton(this, ui->cmdExit);
    // The lost-focus handlers do three jobs: leaving the number loads a record, leaving the name
    // checks it prints, and leaving the type rearranges the form.
    onLostFocus(ui->txtNo, [this] { txtNo_LostFocus(); });
    onLostFocus(ui->txtName, [this] { checkNamePrints(ui->txtName, nameNoun()); });
    onLostFocus(ui->cmbType, [this] { ArrangeForType(); });
    onClick(ui->cmdSave, [this] { cmdSave_Click(); });
    onClick(ui->cmdExit, [this] { reject(); });

    // Order matters here. The type list must exist and be laid out before LoadAgentRecord may
    // switch it to agency and fill the boxes.
    FillTypeList();
    ui->txtNo->setText(CurrentAgentNo);
    LoadAgentRecord(CurrentAgentNo);
}

frmAgent::~frmAgent() = default;

void frmAgent::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centering and initial focus happen only on the first show, so a later show keeps the dialog
    // where the agent moved it.
    if (!m_shown) {
        m_shown = true;
        if (parentWidget() != nullptr) {
            QRect frame = frameGeometry();
            frame.moveCenter(parentWidget()->window()->frameGeometry().center());
            move(frame.topLeft());
        }
        ui->txtNo->setFocus();
    }
}

void frmAgent::reject()
{
    // The exit button's click handler also ends here, so each cancel path empties CurrentAgentNo
    // the same way.
    CurrentAgentNo.clear();
    QDialog::reject();
}

bool frmAgent::isAgency() const
{
    // Index 1 is 机构 as FillTypeList adds it; index 0 and no selection both count as a person.
    return ui->cmbType->currentIndex() == 1;
}

QString frmAgent::nameNoun() const
{
    return isAgency() ? QStringLiteral("名称") : QStringLiteral("姓名");
}

void frmAgent::FillTypeList()
{
    ui->cmbType->clear();
    ui->cmbType->addItem(QStringLiteral("个人"));
    ui->cmbType->addItem(QStringLiteral("机构"));
    ui->cmbType->setCurrentIndex(0);
    // Called directly so the layout matches the person type before any record loads.
    ArrangeForType();
}

void frmAgent::ArrangeForType()
{
    const bool agency = isAgency();
    ui->lblName->setText(agency ? QStringLiteral("名称(&N)") : QStringLiteral("姓名(&N)"));
    ui->txtName->resize(twipsToPixels(agency ? 3795 : 1695), ui->txtName->height());
    ui->lblMobile->setText(agency ? QStringLiteral("传真(&F)") : QStringLiteral("移动电话(&M)"));
    ui->lblEMail->setText(agency ? QStringLiteral("邮政编码(&C)") : QStringLiteral("电子邮箱(&E)"));
    // Clearing the address keeps a hidden address from reappearing if the type is switched back to
    // agency.
    if (!agency) {
        ui->txtAddress->clear();
    }
    ui->lblAddress->setVisible(agency);
    ui->txtAddress->setVisible(agency);
    // The e-mail row moves down below the address row while that row is visible.
    setTop(ui->lblEMail, agency ? 2400 : 2040);
    setTop(ui->txtEMail, agency ? 2340 : 1980);
}

void frmAgent::LoadAgentRecord(const QString& number)
{
    // An invalid number never reaches the lookup, so the boxes keep their text.
    if (!IsValidAgentNo(number)) {
        return;
    }
    QString name, phone, second, address, last;
    try {
        // The agents table is checked first, so a number found there loads as a person even if the
        // brokers table also has it.
        if (GetAgent(number, name, phone, second, address, last)) {
            ui->cmbType->setCurrentIndex(0);
        } else if (GetBroker(number, name, phone, second, address, last)) {
            ui->cmbType->setCurrentIndex(1);
        } else {
            return;  // a new number keeps what was typed
        }
    } catch (const Error& failure) {
        ShowAgentLookupFailure(QStringLiteral("LoadAgentRecord"), failure);
        return;
    }
    // The layout is redone here because the combo index was set in code, and the lost-focus
    // handler does not run for that.
    ArrangeForType();
    ui->txtName->setText(name);
    ui->txtPhoneNumber->setText(phone);
    ui->txtMobile->setText(second);
    ui->txtAddress->setText(address);
    ui->txtEMail->setText(last);
}

bool frmAgent::IsRecordComplete() const
{
    if (!IsValidAgentNo(ui->txtNo->text()) || ui->cmbType->currentIndex() < 0) {
        return false;
    }
    const bool hasName = !ui->txtName->text().trimmed().isEmpty();
    const bool hasPhone = !ui->txtPhoneNumber->text().trimmed().isEmpty();
    // Text made only of spaces counts as empty. An agency needs name, fixed phone and address; a
    // person needs a name and either phone, so a person with only a mobile passes.
    if (isAgency()) {
        return hasName && hasPhone && !ui->txtAddress->text().trimmed().isEmpty();
    }
    return hasName && (hasPhone || !ui->txtMobile->text().trimmed().isEmpty());
}

void frmAgent::txtNo_LostFocus()
{
    const QString text = ui->txtNo->text();
    // An empty box is passed silently, so tabbing through without a number raises no warning.
    if (text.trimmed().isEmpty()) {
        return;
    }
    if (IsValidAgentNo(text)) {
        LoadAgentRecord(text);
    } else {
        MsgBox(QStringLiteral("工号格式错误"), QStringLiteral("警告"));
    }
}

void frmAgent::cmdSave_Click()
{
    const QString warning = QStringLiteral("警告");
    if (ui->cmbType->currentIndex() < 0) {
        MsgBox(QStringLiteral("必须选定类型"), warning);
        return;
    }
    const bool agency = isAgency();
    // A name loaded from the agents' file is asked for again as a typed one
    // is: it prints on every proposal of the number.
    if (!checkNamePrints(ui->txtName, nameNoun())) {
        return;
    }
    if (!IsRecordComplete()) {
        MsgBox(agency ? incompleteAgencyMessage() : incompleteAgentMessage(), warning);
        return;
    }
    const QString number = ui->txtNo->text().trimmed();

    // A number lives in one table only: saving it under the other type moves it.
    bool inOtherTable = false;
    try {
        inOtherTable = agency ? AgentExists(number) : BrokerExists(number);
    } catch (const Error& failure) {
        ShowAgentLookupFailure(QStringLiteral("cmdSave_Click"), failure);
        return;
    }
    if (inOtherTable) {
        const QString question = agency ? agentToAgencyQuestion() : agencyToAgentQuestion();
        // Any answer but Yes leaves both tables untouched and the dialog open.
        if (MsgBox(question, QStringLiteral("确认"), MsgButtons::YesNo) != MsgResult::Yes) {
            return;
        }
    }

    const QString name = ui->txtName->text();
    const QString phone = ui->txtPhoneNumber->text();
    bool saved = false;
    // For an agency the second phone and e-mail boxes hold fax and postal code, and they are
    // passed under those meanings.
    if (agency) {
        const QString fax = ui->txtMobile->text();
        const QString address = ui->txtAddress->text();
        const QString postalCode = ui->txtEMail->text();
        saved = inOtherTable ? MoveAgentToBroker(number, name, phone, fax, address, postalCode)
                             : SaveBroker(number, name, phone, fax, address, postalCode);
    } else {
        const QString mobile = ui->txtMobile->text();
        const QString email = ui->txtEMail->text();
        // A person has no address, so an empty text is passed in its place.
        saved = inOtherTable ? MoveBrokerToAgent(number, name, phone, mobile, QString(), email)
                             : SaveAgent(number, name, phone, mobile, QString(), email);
    }

    // Only a successful save sets CurrentAgentNo and accepts. A failure keeps the dialog open for
    // another try.
    if (saved) {
        MsgBox(QStringLiteral("已保存"), QStringLiteral("消息"));
        CurrentAgentNo = number;
        accept();
    } else {
        MsgBox(QStringLiteral("保存") + (agency ? QStringLiteral("代理机构") : QStringLiteral("代理人")) +
                   QStringLiteral("资料失败"),
               warning);
    }
}

}  // namespace corvane
