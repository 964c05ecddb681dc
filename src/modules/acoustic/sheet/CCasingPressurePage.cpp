/*
 * Loads and recalculates the casing-pressure analysis, redraws its graph and keeps the bound
 * controls in step, including while a background acquisition is still storing points. A scheduler
 * notice or an operator's action leads to work in CQFTestAnalysis, and a broadcast then tells the
 * bound controls to update. Refresh is the full path that loads data and rebuilds the graph, while
 * OnLineChanged and OnSourceChanged only recalculate. OnInitDialog must run before OnSetActive,
 * which binds the tubular pressure object created there to a well value.
 */
#include "modules/acoustic/sheet/CCasingPressurePage.h"

#include "modules/acoustic/graphs/CCasingPressureGraph.h"
#include "modules/acoustic/acquisition/CPresBUBkgrndAcq.h"
#include "modules/acoustic/analysis/CQFTestAnalysis.h"

#include "app/session/CSession_Mgr.h"
#include "framework/controls/CControlManager.h"
#include "framework/data/CDataManager.h"
#include "framework/data/CDataObject.h"
#include "framework/controls/CExCheckBox.h"
#include "framework/controls/CExEdit.h"
#include "framework/data/CGroupObject.h"
#include "framework/controls/CUnitsCtrl.h"
#include "instrument/CDA_Mgr.h"
#include "instrument/CSCH_Mgr.h"
#include "model/test/CAcqSet.h"
#include "model/test/CSensor.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "welldata/CWellDataDO_Mgr.h"

namespace {

constexpr UINT kUnitsChanged = WM_DO_UPDATE;

// A null object gives no control and a null result, so callers pass data objects without checking
// them first; those that set a callback test the result.
CBoundControl* BindControl(const CRuntimeClass* cls, CDataObject* object, int id, CWnd* page)
{
    if (!object)
        return nullptr;
    return dynamic_cast<CBoundControl*>(CControlManager::CreateBoundControl(cls, object, id, page, 0));
}

} // namespace

CCasingPressurePage::CCasingPressurePage(int templateId, UINT captionId, CTest* test)
    : CAcuAnalPage(templateId, captionId, test, kHelpContext)
{
}

// The scheduler holds a raw pointer to the page, so following ends first. The controls go before
// the group because some of them are bound to data objects created in it.
CCasingPressurePage::~CCasingPressurePage()
{
    StopFollowing();
    CControlManager::DeleteControlsOf(this);
    m_pGroup.reset();
}

std::unique_ptr<CAcuGraph> CCasingPressurePage::MakeGraph() { return std::make_unique<CCasingPressureGraph>(m_pAnalysis); }

CCasingPressureGraph* CCasingPressurePage::GetPressureGraph() const
{
    return dynamic_cast<CCasingPressureGraph*>(m_pGraph.get());
}

BOOL CCasingPressurePage::OnInitDialog()
{
    CAcuAnalPage::OnInitDialog();
    const CAcqSet* shot = m_pTest ? m_pTest->FindAcqSet("SHOT") : nullptr;
    const CSensor* sensor = shot ? shot->GetSensor() : nullptr;
    SetItemText(IDC_SENSOR, sensor ? sensor->GetSerialNumber() : std::string());
    // The data object created below is bound to the address of this member, so the member must
    // outlive it. A test without a SHOT set or a sensor gives 0.
    m_nWorkingPressure = sensor ? sensor->GetSeries() : 0;

    m_pGroup.reset(CDataManager::CreateGroup(nullptr, "CasingPressurePage", "CasingPressurePage"));
    if (m_pGroup) {
        m_pdoWorkingPress = CDataManager::CreateDataObject(m_pGroup.get(), "m_pdoWorkingPress", "Working pressure");
        if (m_pdoWorkingPress) {
            m_pdoWorkingPress->Bind(CDataInfo::kTypeInt, &m_nWorkingPressure, 1, 1);
            m_pdoWorkingPress->SetUnit("PSIG", "PRESSURE_G_A");
        }
        // This object gets only its unit here. ApplyPathLabels binds it to a value on activation,
        // when it chooses between tubing and casing pressure.
        m_pdoTubularPressure =
            CDataManager::CreateDataObject(m_pGroup.get(), "m_pdoTubularPressure", "m_pdoTubularPressure");
        if (m_pdoTubularPressure)
            m_pdoTubularPressure->SetUnit("PSIG", "PRESSURE_G_A");
    }
    BindControl(RUNTIME_CLASS(CExEdit), m_pdoWorkingPress, IDC_WORKING_PRESSURE, this);
    BindControl(RUNTIME_CLASS(CUnitsCtrl), m_pdoWorkingPress, IDC_WORKING_UNIT, this);
    if (CWellDataDO_Mgr* catalogue = CWellDataDO_Mgr::GetWellDataDO_Mgr()) {
        BindControl(RUNTIME_CLASS(CExEdit), catalogue->m_pdoDeltaPressure, IDC_DELTA_PRESSURE, this);
        BindControl(RUNTIME_CLASS(CUnitsCtrl), catalogue->m_pdoDeltaPressure, IDC_DELTA_PRESSURE_UNIT, this);
        BindControl(RUNTIME_CLASS(CExEdit), catalogue->m_pdoDeltaTime, IDC_DELTA_TIME, this);
        BindControl(RUNTIME_CLASS(CUnitsCtrl), catalogue->m_pdoDeltaTime, IDC_DELTA_TIME_UNIT, this);
    }
    if (m_pAnalysis) {
        if (CBoundControl* c = BindControl(RUNTIME_CLASS(CExCheckBox), m_pAnalysis->FindDataObject("m_pdoUseLastCsgPresPoint"),
                                    IDC_LAST_POINT, this))
            c->SetCallback([](intptr_t page, int) {
                reinterpret_cast<CCasingPressurePage*>(page)->OnLineChanged();
                return 1;
            }, reinterpret_cast<intptr_t>(this));
        if (CBoundControl* c = BindControl(RUNTIME_CLASS(CExCheckBox), m_pAnalysis->FindDataObject("m_pdoUseCalculatedPresData"),
                                    IDC_MEASURED, this))
            c->SetCallback([](intptr_t page, int) {
                reinterpret_cast<CCasingPressurePage*>(page)->OnSourceChanged();
                return 1;
            }, reinterpret_cast<intptr_t>(this));
    }
    UpdateControls();
    return TRUE;
}

void CCasingPressurePage::UpdateControls()
{
    const int measuredSource = m_pAnalysis ? m_pAnalysis->m_BuildUp.useMeasured : 0;
    // Without an analysis measuredSource is 0, so the && stops before the pointer is used. With
    // useMeasured at 1, build-up data present and useLastPoint at 0, the arrows are enabled;
    // setting useLastPoint to 1 disables them but leaves its check box enabled.
    const bool measured = measuredSource == 1 && m_pAnalysis->HasBuildUpData();
    const bool lastPoint = m_pAnalysis && m_pAnalysis->m_BuildUp.useLastPoint != 0;
    EnableItem(IDC_LAST_POINT, measured);
    for (int id : {IDC_LEFT, IDC_RIGHT, IDC_END_POINT_GROUP})
        EnableItem(id, measured && !lastPoint);
    // Measured values come from the build-up, not from the operator.
    for (int id : {IDC_TUBULAR_PRESSURE, IDC_DELTA_PRESSURE, IDC_DELTA_TIME})
        if (CWnd* edit = GetDlgItem(id))
            edit->ModifyStyle(measuredSource == 1 ? DWORD{0} : DWORD{ES_READONLY}, measuredSource == 1 ? DWORD{ES_READONLY} : DWORD{0});
}

void CCasingPressurePage::RefreshBoundControls() { CControlManager::Broadcast(nullptr, WM_DO_UPDATE, nullptr, 1); }

void CCasingPressurePage::Refresh()
{
    ++m_nRefreshes;
    // Before the first activation only the counter and the broadcast run; loading and drawing wait
    // until OnSetActive has set m_bActive.
    if (m_bActive && m_pAnalysis) {
        (void)m_pAnalysis->LoadCasingPressure();
        if (CCasingPressureGraph* graph = GetPressureGraph())
            graph->SetAcquiring(m_pTest && m_pTest->GetBkgndAcqFlag());
        RebuildGraph();
        UpdateControls();
    }
    RefreshBoundControls();
}

void CCasingPressurePage::ApplyPathLabels()
{
    const CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    CWellData* well = session ? session->GetWellData() : nullptr;
    if (!well || !m_pdoTubularPressure)
        return;
    // Tubing needs both conditions: a gas-lift well shot down the tubing reads "Tubing Pressure
    // Buildup" and binds the tubing pressure, but a well of none of these three types binds casing
    // pressure even for a tubing shot and keeps its existing captions.
    const bool special = well->IsFlowingWell() || well->IsGasLift() || well->IsPlungerLift();
    const bool tubing = special && m_pAnalysis && m_pAnalysis->IsTubingShot();
    if (special) {
        const char* what = tubing ? "Tubing" : "Casing";
        SetItemText(IDC_TITLE, std::string(what) + " Pressure Buildup");
        SetItemText(IDC_PRESSURE_LABEL, std::string(what) + " Pressure");
        SetItemText(IDC_MEASURED, std::string(what) +
                                      " Pressure Parameters Determined From Data Displayed Above (Measured with Tarnivo)");
    }
    // Bound again at each activation, so a changed shot path or current well takes effect; the
    // controls stay attached to the same data object and are created just once.
    m_pdoTubularPressure->Bind(CDataInfo::kTypeDouble, tubing ? &well->m_pdoTbgPressure : &well->m_pdoCsgPressure, 1, 1);
    if (!m_bTubularBound) {
        BindControl(RUNTIME_CLASS(CExEdit), m_pdoTubularPressure, IDC_TUBULAR_PRESSURE, this);
        BindControl(RUNTIME_CLASS(CUnitsCtrl), m_pdoTubularPressure, IDC_TUBULAR_UNIT, this);
        m_bTubularBound = true;
    }
}

BOOL CCasingPressurePage::OnSetActive()
{
    const BOOL result = CAcuAnalPage::OnSetActive();
    // Must precede Refresh, which otherwise skips loading and drawing.
    m_bActive = 1;
    const bool recording = m_pTest && m_pTest->GetBkgndAcqFlag();
    ShowItem(IDC_END_BUILD_UP, recording);
    // The m_bFollowing test keeps a second activation from registering the callbacks twice.
    // Without a scheduler the flag stays false and the next activation tries again.
    if (recording && !m_bFollowing) {
        if (CSCH_Mgr* scheduler = CSCH_Mgr::GetSCH_Mgr()) {
            scheduler->Register(&CCasingPressurePage::PointStoredCallback, this, CPresBUBkgrndAcq::kKeyPointStored);
            scheduler->Register(&CCasingPressurePage::BuildUpDoneCallback, this, CPresBUBkgrndAcq::kKeyBuildUpDone);
            m_bFollowing = true;
        }
    }
    ApplyPathLabels();
    Refresh();
    return result;
}

BOOL CCasingPressurePage::OnKillActive()
{
    StopFollowing();
    return CAcuAnalPage::OnKillActive();
}

// Does nothing when the page is not following, so leaving the page, window destruction, the end
// button, the done notice and the destructor can all call it in whatever order they come.
void CCasingPressurePage::StopFollowing()
{
    if (!m_bFollowing)
        return;
    if (CSCH_Mgr* scheduler = CSCH_Mgr::GetSCH_Mgr()) {
        // Only this page's registrations: another window may follow the build-up too.
        scheduler->Unregister(&CCasingPressurePage::PointStoredCallback, this);
        scheduler->Unregister(&CCasingPressurePage::BuildUpDoneCallback, this);
    }
    m_bFollowing = false;
}

LRESULT CCasingPressurePage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kUnitsChanged && m_pAnalysis && m_pGraph)
        RebuildGraph();
    if (message == WM_DESTROY)
        StopFollowing();
    return CAcuAnalPage::WindowProc(message, wParam, lParam);
}

BOOL CCasingPressurePage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_END_BUILD_UP: EndBuildUp(); return TRUE;
        case IDC_LEFT: MoveEndPoint(-1); return TRUE;
        case IDC_RIGHT: MoveEndPoint(+1); return TRUE;
        default: break;
        }
    }
    return CAcuAnalPage::OnCommand(wParam, lParam);
}

void CCasingPressurePage::EndBuildUp()
{
    // Unregistering first keeps notices raised while the acquisition stops from reaching the page;
    // the button is hidden and the page refreshed here instead.
    StopFollowing();
    if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr()) {
        // The process first (it finishes and saves the test), then the instrument.
        da->StopBkgnd();
        da->StopQZ();
    }
    ShowItem(IDC_END_BUILD_UP, FALSE);
    Refresh();
}

void CCasingPressurePage::MoveEndPoint(int direction)
{
    if (!m_pAnalysis)
        return;
    m_pAnalysis->StepBuildUpPoint(direction);
    OnLineChanged();
}

void CCasingPressurePage::OnLineChanged()
{
    UpdateControls();
    if (!m_pAnalysis)
        return;
    (void)m_pAnalysis->CalcBuildUpRate();
    // Follows CalcBuildUpRate so that the line is redrawn from the new result. The measured points
    // have not changed, so the graph is not rebuilt.
    if (CCasingPressureGraph* graph = GetPressureGraph())
        graph->UpdateSlopeLine();
    RefreshBoundControls();
}

// Switching between measured and entered values can alter the shot's casing pressure as well as
// the rate, so both are recalculated before the controls are told to update.
void CCasingPressurePage::OnSourceChanged()
{
    UpdateControls();
    if (!m_pAnalysis)
        return;
    (void)m_pAnalysis->CalcBuildUpRate();
    (void)m_pAnalysis->GetCasingPressureForShot();
    RefreshBoundControls();
}

void CCasingPressurePage::PointStoredCallback(void* page) { static_cast<CCasingPressurePage*>(page)->Refresh(); }

// Ends following itself, so a later OnKillActive finds m_bFollowing false. The closing Refresh
// picks up what was stored last.
void CCasingPressurePage::BuildUpDoneCallback(void* page)
{
    auto* self = static_cast<CCasingPressurePage*>(page);
    self->StopFollowing();
    self->ShowItem(IDC_END_BUILD_UP, FALSE);
    self->Refresh();
}
