/*
 * Settles the inner diameter of a pipe in one of three modes: looked up from the outer diameter,
 * typed in, or taken from a row of the casing or tubing table. OnInitDialog binds the members to
 * data objects and controls, applies the mode through OnModeChanged and then fills the list. A
 * list event passes from WindowProc through MarkRow and OnListClick to TakeRow, which writes the
 * members, and RefreshValues brings the controls up to date. m_nSelected indexes both the list and
 * the table, so the two must keep the same row order. The members stay in IN and LB_FT whatever
 * units are displayed.
 */
#include "welleditor/dialogs/CPipeSelectionDlg.h"

#include "framework/controls/CControlManager.h"
#include "framework/datainfo/CDataInfoCommon.h"
#include "framework/data/CDataManager.h"
#include "framework/data/CDataObject.h"
#include "framework/controls/CExButton.h"
#include "framework/controls/CExEdit.h"
#include "framework/data/CGroupObject.h"
#include "framework/units/CUnits.h"
#include "framework/units/CUnitsCategory.h"
#include "framework/controls/CUnitsCtrl.h"
#include "framework/units/CUnitsManager.h"
#include "framework/datainfo/CValidationInfo.h"
#include "library/CCasingDB.h"
#include "library/CTubingDB.h"
#include "model/well/CWellData.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/controls/CEdit.h"
#include "platform/ui/lists/CListCtrl.h"

#include <QTreeWidget>

#include <cmath>
#include <limits>

namespace {

constexpr double kMissing = CDataInfo::kMissingDouble;

CUnitsCategory* Category(const char* name)
{
    CUnitsManager* units = CUnitsManager::GetUnitsManager();
    return units ? units->FindCategory(name) : nullptr;
}

// The key goes into conversions, while UnitName below gives the text for headings. The fallback
// stands in when the category or its unit is not there.
std::string UnitKey(const char* category, const char* fallback)
{
    CUnitsCategory* c = Category(category);
    return c && c->GetUnit() ? c->GetUnit()->GetKey() : fallback;
}

std::string UnitName(const char* category, const char* fallback)
{
    CUnitsCategory* c = Category(category);
    return c && c->GetUnit() ? c->GetUnit()->GetName() : fallback;
}

double Convert(double value, const char* from, const std::string& to)
{
    CUnitsManager* units = CUnitsManager::GetUnitsManager();
    return units ? units->ConvertByKey(value, from, to) : value;
}

}  // namespace

CPipeSelectionDlg::CPipeSelectionDlg(CWnd* parent) : CDialog(MakeTemplate(), parent) {}

CPipeSelectionDlg::~CPipeSelectionDlg() { OnDestroy(); }

DialogTemplate CPipeSelectionDlg::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Select ID";
    t.cx = 300;
    t.cy = 214;
    t.items = {
        {0, K::Static, "OD", 0, 8, 10, 40, 9},
        {IDC_OD, K::Edit, "", ES_READONLY, 50, 8, 56, 12},
        {IDC_OD_UNIT, K::Static, "", 0, 110, 10, 30, 9},
        {0, K::Static, "Weight", 0, 8, 26, 40, 9},
        {IDC_WEIGHT, K::Edit, "", ES_READONLY, 50, 24, 56, 12},
        {IDC_WEIGHT_UNIT, K::Static, "", 0, 110, 26, 30, 9},
        {0, K::Static, "ID", 0, 8, 42, 40, 9},
        {IDC_ID, K::Edit, "", ES_READONLY, 50, 40, 56, 12},
        {IDC_ID_UNIT, K::Static, "", 0, 110, 42, 30, 9},
        {IDC_DEFAULT, K::RadioButton, "Default (Calc best ID for OD)", 0, 150, 8, 142, 12},
        {IDC_ENTERED, K::RadioButton, "User Entered", 0, 150, 24, 142, 12},
        {IDC_TABLE, K::RadioButton, "Pick From Table", 0, 150, 40, 142, 12},
        {IDC_LIST, K::ListView, "", LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_DISABLED, 8, 60, 284, 126},
        {IDOK, K::PushButton, "OK", BS_DEFPUSHBUTTON, 186, 194, 50, 14},
        {IDCANCEL, K::PushButton, "Cancel", 0, 242, 194, 50, 14},
    };
    return t;
}

BOOL CPipeSelectionDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_pList = dynamic_cast<CListCtrl*>(GetDlgItem(IDC_LIST));
    // The kind has to be set before the dialog opens, since the table is chosen here once.
    if (m_nTableKind == kCasing)
        m_pTable = std::make_unique<CCasingDB>();
    else
        m_pTable = std::make_unique<CTubingDB>();

    m_pGroup.reset(CDataManager::CreateGroup(nullptr, "Select ID Dlg", "Select ID"));
    // Ties a data object to a member of this dialog, so that a committed edit lands in the member,
    // where OnOK reads it. The unit is the one the member is stored in; the mode has none.
    auto make = [this](const char* name, int type, void* cell, const char* unit, const char* category) {
        CDataObject* o = CDataManager::CreateDataObject(m_pGroup.get(), name, name);
        o->Bind(type, cell, 1, 1);
        if (unit)
            o->SetUnit(unit, category);
        return o;
    };
    m_pdoOD = make("m_pdoOD", CDataInfo::kTypeDouble, &m_dOD, "IN", "DIAMETER");
    m_pdoID = make("m_pdoID", CDataInfo::kTypeDouble, &m_dID, "IN", "DIAMETER");
    m_pdoWeight = make("m_pdoWeight", CDataInfo::kTypeDouble, &m_dWeight, "LB_FT", "LB_FT");
    m_pdoSelIDMode = make("m_pdoSelIDMode", CDataInfo::kTypeInt, &m_nSelIDMode, nullptr, nullptr);
    LimitID();

    for (auto [o, edit, unit] : {std::tuple{m_pdoOD, IDC_OD, IDC_OD_UNIT}, std::tuple{m_pdoID, IDC_ID, IDC_ID_UNIT},
                                 std::tuple{m_pdoWeight, IDC_WEIGHT, IDC_WEIGHT_UNIT}}) {
        if (auto* e = dynamic_cast<CExEdit*>(CControlManager::CreateBoundControl(RUNTIME_CLASS(CExEdit), o, edit, this, 0)))
            e->SetEnterOptions(1, 0, 1);
        CControlManager::CreateBoundControl(RUNTIME_CLASS(CUnitsCtrl), o, unit, this, 0);
    }
    // A change of either unit re-lists the table.
    for (const char* category : {"DIAMETER", "LB_FT"})
        if (CUnitsCategory* c = Category(category))
            CControlManager::RegisterControl(c, this);

    const auto self = reinterpret_cast<intptr_t>(this);
    for (auto [id, value] : {std::pair{IDC_DEFAULT, 0}, std::pair{IDC_ENTERED, 2}, std::pair{IDC_TABLE, 1}}) {
        auto* b = dynamic_cast<CExButton*>(
            CControlManager::CreateBoundControl(RUNTIME_CLASS(CExButton), m_pdoSelIDMode, id, this, 0));
        if (b) {
            b->SetButtonValueInt(value, id == IDC_DEFAULT ? 1 : 0);
            b->SetCallback(&CPipeSelectionDlg::OnModeCallback, self);
        }
    }
    // Has to come before FindRow below: outside the table mode it sets the weight to missing, so
    // the search does not use a weight left over from the caller.
    OnModeChanged();

    if (m_pList) {
        m_pList->SetExtendedStyle(m_pList->GetExtendedStyle() | LVS_EX_FULLROWSELECT);
        for (int c = 0; c < 3; ++c)
            m_pList->InsertColumn(c, "", 90);
    }
    FillList();
    m_nSelected = m_pTable->FindRow(m_dOD, m_dWeight);
    SelectRow();
    UpdateColumnTitles();
    CControlManager::Broadcast(this, WM_DO_UPDATE, nullptr, 1);
    return TRUE;
}

int CPipeSelectionDlg::OnModeCallback(intptr_t self, int)
{
    reinterpret_cast<CPipeSelectionDlg*>(self)->OnModeChanged();
    return 1;
}

// Brings the values and the controls in line with m_nSelIDMode. The ID can be typed only in the
// entered mode, and the list is enabled only in the table mode. Going to the table mode takes no
// values yet; those come with the choice of a row or with OK.
void CPipeSelectionDlg::OnModeChanged()
{
    auto* idEdit = dynamic_cast<CEdit*>(GetDlgItem(IDC_ID));
    switch (m_nSelIDMode) {
    case kModeDefault:
        m_dID = LookupPipeID(m_dOD);
        if (m_pList)
            m_pList->EnableWindow(FALSE);
        if (idEdit)
            idEdit->SetReadOnly(TRUE);
        // A weight belongs to a table row, so it is dropped once the ID no longer comes from one.
        m_dWeight = kMissing;
        break;
    case kModeTable:
        if (m_pList)
            m_pList->EnableWindow(TRUE);
        if (idEdit)
            idEdit->SetReadOnly(TRUE);
        break;
    case kModeEntered:
        if (m_pList)
            m_pList->EnableWindow(FALSE);
        if (idEdit)
            idEdit->SetReadOnly(FALSE);
        m_dWeight = kMissing;
        break;
    default:
        break;
    }
    RefreshValues();
}

// The members are written directly, past their data objects, so the bound controls have to be told
// that the values changed.
void CPipeSelectionDlg::RefreshValues()
{
    for (CDataObject* o : {m_pdoOD, m_pdoID, m_pdoWeight})
        if (o)
            CControlManager::Broadcast(o, WM_DO_UPDATE, nullptr, 1);
}

void CPipeSelectionDlg::LimitID()
{
    // An ID must lie strictly between 0 and the OD.
    if (!m_pdoID)
        return;
    // With an OD of 2.875 an ID of 2.875 is refused and 2.441 is within the limits. The maximum
    // does not follow m_dOD by itself, which is why TakeRow calls this again.
    m_pdoID->SetMinimum(0, CValidationInfo::kLimitExclusive | CValidationInfo::kLimitError);
    if (m_dOD != kMissing)
        m_pdoID->SetMaximum(m_dOD, CValidationInfo::kLimitExclusive | CValidationInfo::kLimitError);
    else
        m_pdoID->SetMaximum(std::numeric_limits<double>::max(), CValidationInfo::kLimitError);
}

// Lists the table in the current units and in the order of GetUniqueRows, so that one row number
// serves both. Deleting the items loses the selection, so callers follow up with SelectRow.
void CPipeSelectionDlg::FillList()
{
    if (!m_pList || !m_pTable)
        return;
    const std::string diameter = UnitKey("DIAMETER", "IN");
    const std::string weight = UnitKey("LB_FT", "LB_FT");
    // Holds back the LVN_ITEMCHANGED handling in WindowProc; a change made by the code would
    // otherwise count as a choice by the operator and overwrite the values.
    m_bSelecting = true;
    m_pList->DeleteAllItems();
    int row = 0;
    for (const auto& p : m_pTable->GetUniqueRows()) {
        m_pList->InsertItem(row, text::Format("%g", Convert(p->m_dOD, "IN", diameter)));
        m_pList->SetItemText(row, 1, text::Format("%g", Convert(p->m_dID, "IN", diameter)));
        m_pList->SetItemText(row, 2, text::Format("%.2f", Convert(p->m_dWeight, "LB_FT", weight)));
        ++row;
    }
    m_bSelecting = false;
}

// Shows m_nSelected without taking its values; a negative number means no row. With index 5 chosen
// among 12 rows, the row scrolled into view is min(15, 11) = 11.
void CPipeSelectionDlg::SelectRow()
{
    if (!m_pList || m_nSelected < 0)
        return;
    m_bSelecting = true;
    m_pList->SetSelectionMark(m_nSelected);
    m_pList->SetItemState(m_nSelected, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // Ten rows further down, kept inside the list, so the chosen row shows near the top.
    m_pList->EnsureVisible(std::min(m_nSelected + 10, m_pList->GetItemCount() - 1));
    m_bSelecting = false;
}

void CPipeSelectionDlg::UpdateColumnTitles()
{
    if (!m_pList || !m_pList->Tree())
        return;
    const std::string diameter = UnitName("DIAMETER", "in");
    QTreeWidgetItem* header = m_pList->Tree()->headerItem();
    header->setText(0, QString::fromStdString(text::Format("OD (%s)", diameter.c_str())));
    header->setText(1, QString::fromStdString(text::Format("ID (%s)", diameter.c_str())));
    header->setText(2, QString::fromStdString(text::Format("Weight (%s)", UnitName("LB_FT", "lb/ft").c_str())));
}

// SelectRow must follow FillList, which empties the list; m_nSelected outlives the refill. The
// members need no conversion because they stay in the stored units.
void CPipeSelectionDlg::OnUnitsChanged()
{
    FillList();
    SelectRow();
    UpdateColumnTitles();
}

// Copies from the table and not from the list text, which is converted and rounded. An index
// outside the table changes nothing. The limits are set again because the OD may be new.
void CPipeSelectionDlg::TakeRow(int index)
{
    const auto& rows = m_pTable->GetUniqueRows();
    if (index < 0 || index >= static_cast<int>(rows.size()))
        return;
    m_dOD = rows[static_cast<size_t>(index)]->m_dOD;
    m_dWeight = rows[static_cast<size_t>(index)]->m_dWeight;
    m_dID = rows[static_cast<size_t>(index)]->m_dID;
    LimitID();
}

void CPipeSelectionDlg::OnListClick()
{
    m_nSelected = m_pList ? m_pList->GetSelectionMark() : -1;
    if (m_nSelected >= 0) {
        TakeRow(m_nSelected);
        RefreshValues();
    }
}

void CPipeSelectionDlg::MarkRow(int row)
{
    // A click below the last row marks nothing and keeps the row already kept.
    if (m_pList && row >= 0)
        m_pList->SetSelectionMark(row);
}

void CPipeSelectionDlg::OnListDblClk()
{
    // Just the row number is kept here; OnOK takes the values of that row.
    m_nSelected = m_pList ? m_pList->GetSelectionMark() : -1;
    OnOK();
}

void CPipeSelectionDlg::OnOK()
{
    // An ID still being typed has to reach m_dID before the tests below.
    CControlManager::CommitFocusControl(1, 1);
    if (m_nSelIDMode == kModeTable && m_nSelected >= 0)
        TakeRow(m_nSelected);
    // A known OD without an ID, or the table mode without a row, falls back on the looked-up ID,
    // and the mode is set to default to match where the ID came from. A missing OD skips this.
    if (m_dOD != kMissing && (m_dID == kMissing || (m_nSelIDMode == kModeTable && m_nSelected < 0))) {
        m_dID = LookupPipeID(m_dOD);
        m_nSelIDMode = kModeDefault;
    }
    CDialog::OnOK();
}

LRESULT CPipeSelectionDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY && lParam) {
        const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
        if (hdr->idFrom == IDC_LIST) {
            // The row the operator clicked, double-clicked or moved to with the keys becomes
            // the list's selection mark, which the handlers read.
            if (hdr->code == NM_CLICK || hdr->code == NM_DBLCLK) {
                MarkRow(reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem);
                hdr->code == NM_CLICK ? OnListClick() : OnListDblClk();
                return 0;
            }
            if (hdr->code == LVN_ITEMCHANGED && !m_bSelecting) {
                const auto* info = reinterpret_cast<const NMLISTVIEW*>(lParam);
                // Reacts to a row going from unselected to selected, so the message for the row
                // that loses the selection, or a change of focus alone, does nothing.
                if ((info->uNewState & LVIS_SELECTED) && !(info->uOldState & LVIS_SELECTED)) {
                    MarkRow(info->iItem);
                    OnListClick();
                }
                return 0;
            }
        }
    }
    // Unit changes arrive here because OnInitDialog registered the dialog with the two unit
    // categories.
    if (message == WM_DO_UPDATE) {
        OnUnitsChanged();
        return 0;
    }
    if (message == WM_DESTROY)
        OnDestroy();
    return CDialog::WindowProc(message, wParam, lParam);
}

void CPipeSelectionDlg::OnDestroy()
{
    // The registration with the unit categories goes first, so that no unit change reaches the
    // dialog while it is taken apart. The controls go before the group because they are bound to
    // its objects. The destructor calls this again after WM_DESTROY, so the pointers must be left
    // null.
    CControlManager::UnregisterControl(this);
    CControlManager::DeleteControlsOf(this);
    m_pdoOD = m_pdoID = m_pdoWeight = m_pdoSelIDMode = nullptr;
    m_pGroup.reset();
    m_pTable.reset();
    m_pList = nullptr;
}
