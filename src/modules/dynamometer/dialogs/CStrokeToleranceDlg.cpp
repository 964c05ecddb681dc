/*
 * Shows the well file's stroke length beside the calculated one and records which of the two the
 * user wants, as m_nOption: 0 for the well file, 1 for the calculated length. OnInitDialog
 * preselects a choice, fills the boxes and composes the advice on the sensor's C6; OnOK reads the
 * final choice from the radio buttons. The code here only reads the well, test and sensor, so
 * acting on the choice is left to the caller.
 */
#include "modules/dynamometer/dialogs/CStrokeToleranceDlg.h"

#include "modules/dynamometer/analysis/AnalysisItems.h"

#include "framework/controls/CControlManager.h"
#include "framework/datainfo/CDataInfo.h"
#include "framework/controls/CExEdit.h"
#include "framework/controls/CUnitsCtrl.h"
#include "instrument/CSensor_Mgr.h"
#include "model/test/CAcqSet.h"
#include "model/well/CBeamPump.h"
#include "model/test/CSensor.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "model/MissingValue.h"
#include "platform/core/TextUtil.h"

#include <cmath>

// Both lengths are copied once, here, and the boxes are later bound to these copies. Without a
// well both are missing, which makes OnInitDialog preselect the calculated length and suggest no
// C6.
CStrokeToleranceDlg::CStrokeToleranceDlg(CAcqSet* set, CWellData* well, CTest* test, CWnd* parent)
    : CDialog(MakeTemplate(), parent), m_pSet(set), m_pWell(well), m_pTest(test),
      m_dWellFileStroke(well ? well->GetBeamPump().GetStrokeLength() : kMissingValue),
      m_dCalculatedStroke(well ? well->GetBeamPump().GetAnalysisStrokeLength() : kMissingValue)
{
}

CStrokeToleranceDlg::~CStrokeToleranceDlg()
{
    // Controls before group, as they were created on its items, and both before the members whose
    // addresses the items were given.
    CControlManager::DeleteControlsOf(this);
    analysisitems::DeleteGroup(m_pGroup, kGroupName);
}

DialogTemplate CStrokeToleranceDlg::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Stroke Length";
    t.cx = 300;
    t.cy = 170;
    t.items = {
        {IDC_TITLE, K::Static, "", SS_CENTER, 6, 6, 288, 9},
        {0, K::Static, "The stroke length calculated from the acceleration data differs from the Well File Stroke Length.",
         0, 6, 20, 288, 18},
        {0, K::Static, "Well File Stroke Length", 0, 20, 44, 110, 8},
        {IDC_WELL_FILE_STROKE, K::Edit, "", ES_READONLY | ES_RIGHT, 134, 42, 40, 11},
        {IDC_WELL_FILE_STROKE_UNIT, K::Static, "", 0, 178, 44, 30, 8},
        {0, K::Static, "(*) Calculated Stroke Length", 0, 20, 58, 110, 8},
        {IDC_CALC_STROKE, K::Edit, "", ES_READONLY | ES_RIGHT, 134, 56, 40, 11},
        {IDC_CALC_STROKE_UNIT, K::Static, "", 0, 178, 58, 30, 8},
        {0, K::GroupBox, "Use", 0, 6, 74, 288, 34},
        {IDC_USE_WELL_FILE, K::RadioButton, "&Well File Stroke Length", WS_GROUP, 14, 84, 200, 10},
        {IDC_USE_CALCULATED, K::RadioButton, "&Calculated Stroke Length from acceleration data", 0, 14, 95, 240, 10},
        {0, K::Static, "Serial No.", 0, 6, 114, 40, 8},
        {IDC_SERIAL, K::Static, "", 0, 48, 114, 120, 8},
        {IDC_C6_TEXT, K::Static, "", 0, 6, 126, 288, 24},
        {IDOK, K::PushButton, "OK", BS_DEFPUSHBUTTON, 84, 152, 56, 14},
        {IDCANCEL, K::PushButton, "Cancel", 0, 160, 152, 56, 14},
    };
    return t;
}

// For example, C6 = 2 with 120 in calculated and 100 in from the well file suggests 2 * 120 / 100
// = 2.4; an unset C6 counts as 1 and gives 1.2. The stroke lengths are used only when suggest is
// true, and the caller must then make sure that neither is missing and that the well file's is not
// 0, since it is the divisor.
std::string CStrokeToleranceDlg::C6Text(double c6, double calculatedStroke, double wellFileStroke, bool suggest)
{
    // The recorded acceleration was divided by C6, or by 1 where C6 was 0 or missing, so the
    // C6 that makes the two agree scales the one used by calculated / well file.
    const bool unset = c6 == kMissingValue || !std::isfinite(c6) || c6 == 0.0;
    const double used = unset ? 1.0 : c6;
    // An unset C6 gets its own wording, but the same arguments in the same order, so each pair of
    // texts must take the same format fields.
    if (suggest)
        return text::Format(unset ? kC6UnsetText : kC6Text, used, used * calculatedStroke / wellFileStroke);
    return text::Format(unset ? kC6UnsetOnlyText : kC6OnlyText, used);
}

BOOL CStrokeToleranceDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // One test serves two purposes: it decides which choice is preselected and whether C6Text may
    // divide by the well file's stroke. A length of exactly 1.0 in does not pass.
    const bool wellFileUsable = m_dWellFileStroke != kMissingValue && m_dWellFileStroke > 1.0;
    m_nOption = wellFileUsable ? 0 : 1;
    m_pGroup = analysisitems::CreateGroup(kGroupName, kGroupName);
    const auto value = [this](const char* name, double* storage, int box, int unit) {
        // The format shows whole inches, while the ratio for C6 uses the full values, so 99.6
        // appears as 100 but is still divided by as 99.6.
        CDataObject* object =
            analysisitems::AddItem(m_pGroup, name, " ", CDataInfo::kTypeDouble, storage, {"IN", "IN", "%.0f"});
        if (!object)
            return;
        CControlManager::CreateBoundControl(RUNTIME_CLASS(CExEdit), object, box, this, 0);
        CControlManager::CreateBoundControl(RUNTIME_CLASS(CUnitsCtrl), object, unit, this, 0);
    };
    // Without a group only the two length boxes stay unbound; the choice, serial number and C6
    // text are still filled in.
    if (m_pGroup) {
        value("m_pdoMeasuredStrokeLength", &m_dWellFileStroke, IDC_WELL_FILE_STROKE, IDC_WELL_FILE_STROKE_UNIT);
        value("m_pdoCalcStrokeLength", &m_dCalculatedStroke, IDC_CALC_STROKE, IDC_CALC_STROKE_UNIT);
    }
    CControlManager::Broadcast(nullptr, WM_DO_UPDATE, nullptr, 1);
    CheckRadioButton(IDC_USE_WELL_FILE, IDC_USE_CALCULATED, m_nOption == 0 ? IDC_USE_WELL_FILE : IDC_USE_CALCULATED);

    const CSensor* sensor = m_pSet ? m_pSet->GetSensor() : nullptr;
    const std::string serial = sensor ? sensor->GetSerialNumber() : std::string();
    SetDlgItemText(IDC_SERIAL, serial);
    // Coefficients are counted from 0, so index 5 is C6. Without a sensor it is missing, which
    // C6Text treats as unset.
    const double c6 = sensor ? sensor->GetCoefficient(5) : kMissingValue;
    // A well-file stroke of 1 in or less gives no ratio worth suggesting.
    std::string text = C6Text(c6, m_dCalculatedStroke, m_dWellFileStroke,
                              wellFileUsable && m_dCalculatedStroke != kMissingValue);
    const CSensor_Mgr* sensors = CSensor_Mgr::GetSensor_Mgr();
    // The note is added after the C6 advice and doesn't replace it; it also appears when there is
    // no sensor manager to ask.
    if (!sensors || !sensors->FindSensor(serial))
        text += text::Format(kUnknownSensor, serial.c_str());
    SetDlgItemText(IDC_C6_TEXT, text);
    const std::string well = m_pWell ? m_pWell->m_strWellName : std::string();
    // A missing well or test leaves its part of the title blank, with the space between them kept.
    SetDlgItemText(IDC_TITLE, well + " " + (m_pTest ? m_pTest->FormatTime("%m/%d/%y %H:%M:%S") : std::string()));
    return TRUE;
}

void CStrokeToleranceDlg::OnOK()
{
    // Read before the base class ends the dialog, while the radio buttons can still be asked.
    // Anything but a checked calculated button counts as the well file's length.
    m_nOption = IsDlgButtonChecked(IDC_USE_CALCULATED) == BST_CHECKED ? 1 : 0;
    CDialog::OnOK();
}
