/*
 * Works out an average joint length from a tubing length and a joint count. Three member doubles
 * are the cells behind the data objects, so a committed edit lands in a member, the callback calls
 * Recalculate, and a broadcast brings the result back to the controls. OnInitDialog seeds the
 * cells from the well record and OnOK writes two of them back.
 */
#include "welleditor/dialogs/CCalcAvgJointDlg.h"

#include "app/session/CSession_Mgr.h"
#include "framework/controls/CControlManager.h"
#include "framework/data/CDataManager.h"
#include "framework/data/CDataObject.h"
#include "framework/controls/CExEdit.h"
#include "framework/data/CGroupObject.h"
#include "framework/controls/CUnitsCtrl.h"
#include "framework/datainfo/CValidationInfo.h"
#include "model/well/CWellData.h"
#include "welldata/CWellDataDO_Mgr.h"
#include "welleditor/pagekit/CurrentWell.h"

namespace {

// Stands for "no value". It is tested before any arithmetic, because a product or quotient made
// with it would pass for a real number.
constexpr double kMissing = CDataInfo::kMissingDouble;

CWellData* Well() { return currentwell::Record(); }

}  // namespace

CCalcAvgJointDlg::CCalcAvgJointDlg(CWnd* parent) : CDialog(MakeTemplate(), parent) {}

// OnDestroy also runs on WM_DESTROY; a second run finds null pointers and an empty group.
CCalcAvgJointDlg::~CCalcAvgJointDlg() { OnDestroy(); }

DialogTemplate CCalcAvgJointDlg::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Calculate Average Joint Length";
    t.cx = 200;
    t.cy = 86;
    t.items = {
        {0, K::Static, "Tubing Length", 0, 8, 10, 80, 9},
        {IDC_TUBING_LENGTH, K::Edit, "", 0, 92, 8, 60, 12},
        {IDC_TUBING_UNIT, K::Static, "", 0, 156, 10, 30, 9},
        {0, K::Static, "Number of Joints", 0, 8, 26, 80, 9},
        {IDC_JOINTS, K::Edit, "", 0, 92, 24, 60, 12},
        {0, K::Static, "Average Joint Length", 0, 8, 42, 80, 9},
        {IDC_AVERAGE, K::Edit, "", ES_READONLY, 92, 40, 60, 12},
        {IDC_AVERAGE_UNIT, K::Static, "", 0, 156, 42, 30, 9},
        {IDOK, K::PushButton, "OK", BS_DEFPUSHBUTTON, 86, 64, 50, 14},
        {IDCANCEL, K::PushButton, "Cancel", 0, 142, 64, 50, 14},
    };
    return t;
}

BOOL CCalcAvgJointDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_pGroup.reset(CDataManager::CreateGroup(nullptr, "Average Joint Length Dlg", ""));
    auto make = [this](const char* name, const char* caption, double* cell, bool length) {
        CDataObject* o = CDataManager::CreateDataObject(m_pGroup.get(), name, caption);
        // The object works on the member itself, so the members must live as long as the group
        // does.
        o->Bind(CDataInfo::kTypeDouble, cell, 1, 1);
        if (length)
            o->SetUnit("FT", "LONG_LENGTH");
        return o;
    };
    m_pdoTubingLength = make("m_pdoTubingLength", "Tubing Length", &m_dTubingLength, true);
    m_pdoTubingLength->SetMinimum(1, CValidationInfo::kLimitError);
    m_pdoNumOfJoints = make("m_pdoNumOfJoints", "Number Of Joints", &m_dNumOfJoints, false);
    // A count of joints is never negative; 0 leaves the average as it is.
    m_pdoNumOfJoints->SetMinimum(0, CValidationInfo::kLimitError);
    m_pdoAvgJointLength = make("m_pdoAvgJointLength", "Avergae Joint Length", &m_dAvgJointLength, true);

    const auto self = reinterpret_cast<intptr_t>(this);
    // Only the two inputs get the callback; the average is output and its edit is read-only.
    for (auto [object, id] : {std::pair{m_pdoTubingLength, IDC_TUBING_LENGTH}, std::pair{m_pdoNumOfJoints, IDC_JOINTS}})
        if (auto* e = dynamic_cast<CExEdit*>(CControlManager::CreateBoundControl(RUNTIME_CLASS(CExEdit), object, id, this, 0))) {
            e->SetEnterOptions(1, 1, 0);
            e->SetCallback(&CCalcAvgJointDlg::OnValueChanged, self);
        }
    CControlManager::CreateBoundControl(RUNTIME_CLASS(CUnitsCtrl), m_pdoTubingLength, IDC_TUBING_UNIT, this, 0);
    CControlManager::CreateBoundControl(RUNTIME_CLASS(CExEdit), m_pdoAvgJointLength, IDC_AVERAGE, this, 0);
    CControlManager::CreateBoundControl(RUNTIME_CLASS(CUnitsCtrl), m_pdoAvgJointLength, IDC_AVERAGE_UNIT, this, 0);

    if (CWellData* wd = Well()) {
        m_dAvgJointLength = wd->GetAvgJointLength();
        // Despite its name, this field of the record carries the number of joints; OnOK writes the
        // count back to it.
        m_dNumOfJoints = wd->m_dAvgJointValue;
    }
    // The length is rebuilt from the stored pair: 100 joints averaging 31.5 give 3150. If either
    // is missing, the length stays missing too.
    if (m_dAvgJointLength != kMissing && m_dNumOfJoints != kMissing)
        m_dTubingLength = m_dNumOfJoints * m_dAvgJointLength;
    // The cells were assigned directly, which the controls do not notice without an update.
    CControlManager::Broadcast(this, WM_DO_UPDATE, nullptr, 1);
    return TRUE;
}

int CCalcAvgJointDlg::OnValueChanged(intptr_t self, int)
{
    reinterpret_cast<CCalcAvgJointDlg*>(self)->Recalculate();
    return 1;
}

void CCalcAvgJointDlg::Recalculate()
{
    // A length of 3100 over 100 joints gives 31. A zero or missing input skips the division, which
    // also rules out dividing by zero, and keeps the former average.
    if (m_dNumOfJoints != kMissing && m_dNumOfJoints > 0 && m_dTubingLength != kMissing && m_dTubingLength > 0)
        m_dAvgJointLength = m_dTubingLength / m_dNumOfJoints;
    CControlManager::Broadcast(this, WM_DO_UPDATE, nullptr, 1);
}

void CCalcAvgJointDlg::OnOK()
{
    // Pushes a value still being typed into its cell before the cells are stored. If the commit is
    // refused, the dialog stays open and nothing is written.
    if (!CControlManager::CommitFocusControl(1, 1))
        return;
    if (CWellData* wd = Well()) {
        wd->m_pdoAvgJointLength = m_dAvgJointLength;
        wd->m_dAvgJointValue = m_dNumOfJoints;
        currentwell::MarkChanged();
    }
    CDialog::OnOK();
}

LRESULT CCalcAvgJointDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY)
        OnDestroy();
    return CDialog::WindowProc(message, wParam, lParam);
}

void CCalcAvgJointDlg::OnDestroy()
{
    // The controls go first because they are bound to the data objects, and the group in which
    // those were created goes last. The raw pointers are cleared, not deleted.
    CControlManager::DeleteControlsOf(this);
    m_pdoTubingLength = m_pdoNumOfJoints = m_pdoAvgJointLength = nullptr;
    m_pGroup.reset();
}
