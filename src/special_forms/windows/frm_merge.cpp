// The product-combination entry window: its controls, their events and its start.
#include "special_forms/windows/frm_merge.h"

#include "core/agent_records.h"
#include "core/windows/frm_agent.h"
#include "core/windows/frm_main.h"
#include "core/windows/printable_name.h"
#include "platform/ui/drop_down_combo_box.h"
#include "platform/ui/entry_helpers.h"
#include "platform/ui/program_end.h"
#include "platform/ui/program_version.h"
#include "platform/ui/twips.h"
#include "platform/ui/window_placement.h"
#include "platform/ui/window_services.h"
#include "special_forms/windows/frm_merge_helpers.h"
#include "ui_frm_merge.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QPointer>

namespace corvane {

using namespace merge_form;

namespace {

QPointer<frmMerge> g_mergeForm;

}  // namespace

// Building the window wires every handler and then runs the start steps, so the list keys and the
// insured's date are remembered only after InitMergeForm has set the boxes to their empty state.
frmMerge::frmMerge(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::frmMerge>())
{
    ui->setupUi(this);
    // Closing frees the window, which is why g_mergeForm is a QPointer: it turns null once the
    // window is gone, and showMergeForm then builds a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // The size laid out by setupUi becomes fixed, so the window cannot be resized.
    setFixedSize(size());
    useEnterAsTab(this);

    for (QLineEdit* box : {ui->txtOwner, ui->txtOwnerDOB, ui->txtInsurant, ui->txtAgentNo}) {
        onGotFocus(box, [] { SelectAllText(); });
    }
    // The insured's date also remembers its value on entry, so txtInsurantDOB_LostFocus can skip
    // its work through IsValueIntact when the text was left unchanged.
    onGotFocus(ui->txtInsurantDOB, [this] {
        RememberFocusValue(ui->txtInsurantDOB, FocusKind::Date);
        SelectAllText();
    });
    // The four lists are cast to one type so they fit in one initializer list; each remembers its
    // position on entry, so their leaving steps run only after a real change.
    for (QComboBox* list : {static_cast<QComboBox*>(ui->cmbInsurantGender), static_cast<QComboBox*>(ui->cmbProductUnion),
                            static_cast<QComboBox*>(ui->cmbPremFreq), static_cast<QComboBox*>(ui->cmbPayingTerm)}) {
        onGotFocus(list, [list] { RememberFocusValue(list, FocusKind::ListPosition); });
    }
    onGotFocus(ui->txtSA, [this] { txtSA_GotFocus(); });

    onLostFocus(ui->txtOwner, [this] { txtOwner_LostFocus(); });
    // The insured's and salesman's names are only checked for printing; the owner's name has its
    // own step, which also copies it to the insured.
    for (QLineEdit* box : {ui->txtInsurant, ui->txtBizman}) {
        onLostFocus(box, [box] { checkNamePrints(box); });
    }
    onLostFocus(ui->txtOwnerDOB, [this] { txtOwnerDOB_LostFocus(); });
    onLostFocus(ui->cmbOwnerGender, [this] { cmbOwnerGender_LostFocus(); });
    onLostFocus(ui->txtInsurantDOB, [this] { txtInsurantDOB_LostFocus(); });
    onLostFocus(ui->cmbInsurantGender, [this] { cmbInsurantGender_LostFocus(); });
    onLostFocus(ui->cmbProductUnion, [this] { cmbProductUnion_LostFocus(); });
    onLostFocus(ui->cmbPremFreq, [this] { cmbFreqOrTerm_LostFocus(); });
    onLostFocus(ui->cmbPayingTerm, [this] { cmbFreqOrTerm_LostFocus(); });
    onLostFocus(ui->txtSA, [this] { txtSA_LostFocus(); });
    onLostFocus(ui->txtAgentNo, [this] { txtAgentNo_LostFocus(); });

    // Opening the union list refills it only when the insured's date differs from the one
    // remembered at the last fill.
    onDropDown(ui->cmbProductUnion, [this] {
        guarded([this] {
            if (IsInsurantDOBChanged()) {
                FillProductUnionList();
            }
        });
    });
    // Either list refills both the frequency and the term lists, but only when the keys they were
    // built from have changed.
    for (DropDownComboBox* list : {ui->cmbPremFreq, ui->cmbPayingTerm}) {
        onDropDown(list, [this] {
            guarded([this] {
                if (AreListKeysChanged()) {
                    FillFreqAndTermLists();
                }
            });
        });
    }
    // A row chosen with the mouse or the keyboard loads its values into the boxes.
    connect(ui->lvwMerge, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // m_syncingRow is set while lvwMerge_RowClick moves the current row back itself, so that
        // move does not start a second row click; rows are passed 1-based, with the first row as
        // 1.
        if (!m_syncingRow && item != nullptr) {
            lvwMerge_RowClick(ui->lvwMerge->indexOfTopLevelItem(item) + 1);
        }
    });
    // A click also fires for the row that is already current, where currentItemChanged stays
    // silent, so clicking that row reloads its values too.
    connect(ui->lvwMerge, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (!m_syncingRow && item != nullptr) {
            lvwMerge_RowClick(ui->lvwMerge->indexOfTopLevelItem(item) + 1);
        }
    });

    onClick(ui->cmdAgent, [this] { cmdAgent_Click(); });
    onClick(ui->cmdProcess, [this] { GenerateUnionProposal(); });
    onClick(ui->cmdReturn, [this] { cmdReturn_Click(); });

    InitMergeForm();
    RememberInsurantDOB();
    RememberListKeys();
    // A true value means no amount edit is waiting for its leaving step.
    bNoPendingSA = true;
}

frmMerge::~frmMerge() = default;

frmMerge* frmMerge::showMergeForm()
{
    if (!g_mergeForm) {
        g_mergeForm = new frmMerge();
    }
    frmMerge* form = g_mergeForm;
    bringToFront(*form);
    return form;
}

void frmMerge::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window is centred on its first showing only; later showings keep the place the agent
    // left it in.
    if (!m_shown) {
        m_shown = true;
        centreOnScreen(*this);
    }
}

void frmMerge::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // The program ends only on an accepted close while bEndOnClose is still set; cmdReturn_Click
    // clears the flag first.
    if (event->isAccepted() && bEndOnClose) {
        EndProgram();
    }
}

// ---- Start ---------------------------------------------------------------

void frmMerge::InitMergeForm()
{
    setWindowTitle(windowTitle() + QStringLiteral(" (") + versionNumberText() + QStringLiteral(")"));
    for (QComboBox* gender : {ui->cmbOwnerGender, ui->cmbInsurantGender}) {
        gender->clear();
        gender->addItems({QStringLiteral("男"), QStringLiteral("女")});
        // An index of -1 leaves no gender chosen, which CheckPersonInput reports as incomplete
        // input.
        gender->setCurrentIndex(-1);
    }
    // The salesman fields stay hidden until txtAgentNo_LostFocus finds a broker's number.
    ShowMergeBizmanFields(false);
    InitMergeList();
    ClearProductUnions();
}

void frmMerge::InitMergeList()
{
    QTreeWidget* list = ui->lvwMerge;
    list->clear();
    list->setColumnCount(3);
    list->setHeaderLabels({QStringLiteral("主险名称"), QStringLiteral("保额"), QStringLiteral("保费")});
    // Widths are given in twips and turned into pixels.
    list->setColumnWidth(0, twipsToPixels(7000));
    list->setColumnWidth(kAmountColumn, twipsToPixels(1200));
    list->setColumnWidth(kPremiumColumn, twipsToPixels(1200));
    list->headerItem()->setTextAlignment(kAmountColumn, Qt::AlignRight | Qt::AlignVCenter);
    list->headerItem()->setTextAlignment(kPremiumColumn, Qt::AlignRight | Qt::AlignVCenter);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setAllColumnsShowFocus(true);
    // Stretching is off, so the last column keeps its set width.
    list->header()->setStretchLastSection(false);
}

void frmMerge::ShowMergeBizmanFields(bool visible)
{
    for (QWidget* w : {static_cast<QWidget*>(ui->lblBizman), static_cast<QWidget*>(ui->txtBizman),
                       static_cast<QWidget*>(ui->lblBizmanMobile), static_cast<QWidget*>(ui->txtBizmanMobile)}) {
        w->setVisible(visible);
    }
    // Hiding the fields also empties them, so a salesman typed for an earlier number is not kept.
    if (!visible) {
        ui->txtBizman->clear();
        ui->txtBizmanMobile->clear();
    }
}
void frmMerge::cmdAgent_Click()
{
    const QString number = ui->txtAgentNo->text().trimmed();
    // CurrentAgentNo is set before the dialog and read after it; a number that fails
    // IsValidAgentNo starts it empty.
    CurrentAgentNo = IsValidAgentNo(number) ? number : QString();
    {
        frmAgent editor(this);
        editor.exec();
    }
    // An empty CurrentAgentNo after the dialog leaves the typed number in place.
    if (!CurrentAgentNo.isEmpty()) {
        ui->txtAgentNo->setText(CurrentAgentNo);
    }
    ui->txtAgentNo->setFocus();
}

void frmMerge::cmdReturn_Click()
{
    // Clearing the flag first means the close frees the window without ending the program, and the
    // main menu is shown again.
    bEndOnClose = false;
    close();
    ShowMainMenu(MenuButton::Merge);
}

}  // namespace corvane
