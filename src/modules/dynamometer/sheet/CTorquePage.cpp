/*
 * Recalculates the current stroke's torque, draws it in three graphs and fills the boxes around
 * them. OnInitDialog creates the graphs and binds the boxes to data objects, but nothing is drawn
 * until OnSetActive, or later a new stroke choice, calls TorqueRefresh, which calculates, draws,
 * writes the direction texts and refreshes the boxes in that order. Entering a counterweight
 * weight takes the shorter way through OnWeightCommitted, which leaves the graphs as they are. The
 * analysis and the stroke are fetched afresh for each operation and may be null.
 */
#include "modules/dynamometer/sheet/CTorquePage.h"

#include "modules/dynamometer/analysis/CDynTestAnalysis.h"
#include "modules/dynamometer/graphs/stroke/CPermisableLoadGraph.h"
#include "modules/dynamometer/graphs/stroke/CTorqueGraph.h"
#include "modules/dynamometer/sheet/DynAnalTemplates.h"

#include "framework/controls/CBoundControl.h"
#include "framework/controls/CControlManager.h"
#include "framework/controls/CExEdit.h"
#include "framework/controls/CUnitsCtrl.h"
#include "welldata/CWellDataDO_Mgr.h"

CTorquePage::CTorquePage(int templateId, UINT captionId, CTest* test)
    : CDynAnalPage(templateId, captionId, test, kHelpContext)
{
}

// The bound controls go first because the weight control's callback holds this page as a bare
// address. The destructor is defined here because the header only declares the graph classes, and
// unique_ptr needs their full definitions to delete them.
CTorquePage::~CTorquePage()
{
    CControlManager::DeleteControlsOf(this);
    m_pPermissible.reset();
    m_pExisting.reset();
    m_pBalanced.reset();
}

DialogTemplate CTorquePage::MakeTemplate()
{
    using K = DialogItemKind;
    using namespace dynanaltemplates;
    DialogTemplate t;
    t.id = kTemplate;
    t.cx = kPageWidth;
    t.cy = kPageHeight;
    t.items = {
        {0, K::Static, "Stroke", 0, 6, 4, 26, 8},
        {IDC_STROKE_LIST, K::ComboBox, "", CBS_DROPDOWNLIST, 34, 2, 40, 80},
        {0, K::Static, "SN", 0, 82, 4, 12, 8},
        {IDC_SENSOR_SERIAL, K::Static, "", 0, 96, 4, 80, 8},
        {IDC_PERMISSIBLE_TITLE, K::Static, "", SS_CENTER, 4, 16, 214, 9},
        {IDC_PERMISSIBLE_FRAME, K::Static, "", SS_CENTER, 4, 26, 214, 120},
        {IDC_EXISTING_TITLE, K::Static, "", SS_CENTER, 224, 2, 214, 9},
        {IDC_EXISTING_FRAME, K::Static, "", SS_CENTER, 224, 12, 214, 126},
        {IDC_OVERLAY_POWER, K::CheckBox, "Overlay Power Data", 0, 226, 140, 100, 10},
        {IDC_BALANCED_TITLE, K::Static, "", SS_CENTER, 224, 152, 214, 9},
        {IDC_BALANCED_FRAME, K::Static, "", SS_CENTER, 224, 162, 214, 124},
        {IDC_BALANCE, K::PushButton, "Balance...", 0, 160, 270, 50, 12, true},
    };
    // y runs down the left column, and each y += moves it before the row is placed: the first rows
    // stand at 152, 165, 178 and 195, the long caption at 221, the weight at 230 and the distance
    // at 245. Items given y + n leave y alone.
    int y = 152;
    ValueRow(t, 6, 130, y, 0, "Gearbox Rating", IDC_RATING, IDC_RATING_UNIT);
    ValueRow(t, 6, 130, y += 13, 0, "Peak Balanced", IDC_PEAK_BALANCED, 0);
    ValueRow(t, 6, 130, y += 13, 0, "Peak Existing", IDC_PEAK_EXISTING, 0);
    ValueRow(t, 6, 130, y += 17, 0, "Counter Balance Change:", IDC_CB_CHANGE, IDC_CB_CHANGE_UNIT);
    // PutDirections fills this text, which reads on into the fixed "For Balance" at the same
    // height, 207.
    t.items.push_back({IDC_CHANGE_TEXT, K::Static, "", 0, 6, y + 12, 60, 8});
    t.items.push_back({0, K::Static, "For Balance", 0, 70, y + 12, 60, 8});
    // The long caption stands on a line of its own above its value.
    t.items.push_back({0, K::Static, "Weight Of Counterweights To Be Moved", 0, 6, y += 26, 210, 8});
    ValueRow(t, 6, 130, y += 9, 0, "", IDC_WEIGHT, IDC_WEIGHT_UNIT, true);
    ValueRow(t, 6, 130, y += 15, 0, "Move Counterweights", IDC_DISTANCE, IDC_DISTANCE_UNIT);
    t.items.push_back({IDC_DIRECTION, K::Static, "", 0, 200, y + 2, 20, 8});
    t.items.push_back({0, K::Static, "From Their Present Location To Balance Unit", 0, 6, y + 14, 210, 8});
    CBase_Page::AddNavButtons(t, kNavRow);
    return t;
}

BOOL CTorquePage::OnInitDialog()
{
    CDynAnalPage::OnInitDialog();
    CDynTestAnalysis* a = GetDynAnalysis();
    // Without an analysis the page still opens, with no graphs and no bound boxes, which is why
    // the later handlers test the graph pointers before use.
    if (!a)
        return TRUE;
    m_pExisting = std::make_unique<CTorqueGraph>(a, CTorqueGraph::kExisting);
    m_pBalanced = std::make_unique<CTorqueGraph>(a, CTorqueGraph::kBalanced);
    m_pPermissible = std::make_unique<CPermisableLoadGraph>(a);
    a->UpdateReportValues();
    if (CWellDataDO_Mgr* well = CWellDataDO_Mgr::GetWellDataDO_Mgr()) {
        BindValue(well->m_pdoGearboxRating, IDC_RATING, IDC_RATING_UNIT);
        if (CBoundControl* weight = Bind(RUNTIME_CLASS(CExEdit), well->m_pdoWeightOfCounterBalance, IDC_WEIGHT)) {
            if (auto* edit = dynamic_cast<CExEdit*>(weight))
                edit->SetEnterOptions(1, 0, 0);
            // The lambda captures nothing: the page travels as the integer passed after it and is
            // cast back when the callback runs.
            weight->SetCallback([](intptr_t page, int) {
                reinterpret_cast<CTorquePage*>(page)->OnWeightCommitted();
                return 1;
            }, reinterpret_cast<intptr_t>(this));
        }
        Bind(RUNTIME_CLASS(CUnitsCtrl), well->m_pdoWeightOfCounterBalance, IDC_WEIGHT_UNIT);
    }
    BindValue(ReportItem("m_pdoGBXPeakBalanced"), IDC_PEAK_BALANCED);
    BindValue(ReportItem("m_pdoGBXPeakExisting"), IDC_PEAK_EXISTING);
    BindValue(ReportItem("m_pdoCBChangeForBalance"), IDC_CB_CHANGE, IDC_CB_CHANGE_UNIT);
    BindValue(ReportItem("m_pdoDistChangeForBalance"), IDC_DISTANCE, IDC_DISTANCE_UNIT);
    ShowSensorSerial();
    return TRUE;
}

BOOL CTorquePage::OnSetActive()
{
    const BOOL result = CDynAnalPage::OnSetActive();
    FillStrokeList();
    if (CDynTestAnalysis* a = GetDynAnalysis())
        a->UpdateReportValues();
    TorqueRefresh();
    SetItemText(IDC_PERMISSIBLE_TITLE, "Permissible Load (K-Lbs) vs Position (in)");
    SetItemText(IDC_BALANCED_TITLE, "Net Torque (K-in-Lbs) [Balanced]");
    SetItemText(IDC_EXISTING_TITLE, "Net Torque (K-in-Lbs) [Existing]");
    CDynTestAnalysis* a = GetDynAnalysis();
    CStrokeAnalysis* stroke = GetCurrentStroke();
    // The tick follows the analysis's setting while the enabling follows the stroke, so the box
    // can be ticked yet disabled when the stroke has no power data.
    SetCheck(IDC_OVERLAY_POWER, a && a->GetOverlayPower());
    EnableItem(IDC_OVERLAY_POWER, stroke && stroke->HasPowerData());
    return result;
}

// With no current stroke both texts are emptied, so an earlier stroke's direction does not linger
// beside the boxes.
void CTorquePage::PutDirections()
{
    CStrokeAnalysis* stroke = GetCurrentStroke();
    SetItemText(IDC_DIRECTION, stroke ? stroke->GetCounterbalanceDirection() : std::string());
    SetItemText(IDC_CHANGE_TEXT, stroke ? stroke->GetCounterbalanceChangeText() : std::string());
}

void CTorquePage::TorqueRefresh()
{
    // The result of CalcTorque is ignored: the graphs, texts and boxes are renewed whatever it
    // returns.
    if (CStrokeAnalysis* stroke = GetCurrentStroke())
        (void)stroke->CalcTorque();
    const auto draw = [this](CBaseGraph* graph, int frameId) {
        if (graph)
            if (CWnd* frame = GetDlgItem(frameId))
                graph->Create(frame);
    };
    draw(m_pPermissible.get(), IDC_PERMISSIBLE_FRAME);
    draw(m_pExisting.get(), IDC_EXISTING_FRAME);
    draw(m_pBalanced.get(), IDC_BALANCED_FRAME);
    PutDirections();
    RefreshBound();
}

void CTorquePage::OnWeightCommitted()
{
    if (CStrokeAnalysis* stroke = GetCurrentStroke())
        stroke->CalcCounterbalanceChange();
    PutDirections();
    RefreshBound();
}

BOOL CTorquePage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_STROKE_LIST && HIWORD(wParam) == CBN_SELCHANGE) {
        // When TakeStrokeChoice returns false nothing is recalculated, yet the message still
        // counts as handled.
        if (TakeStrokeChoice()) {
            if (CDynTestAnalysis* a = GetDynAnalysis())
                a->UpdateReportValues();
            TorqueRefresh();
        }
        return TRUE;
    }
    if (LOWORD(wParam) == IDC_OVERLAY_POWER && HIWORD(wParam) == BN_CLICKED) {
        if (CDynTestAnalysis* a = GetDynAnalysis())
            a->SetOverlayPower(IsChecked(IDC_OVERLAY_POWER) ? 1 : 0);
        // The setting is stored before the redraw, and only the existing-torque graph is created
        // again; the other two stay as drawn.
        if (m_pExisting)
            if (CWnd* frame = GetDlgItem(IDC_EXISTING_FRAME))
                m_pExisting->Create(frame);
        return TRUE;
    }
    return CDynAnalPage::OnCommand(wParam, lParam);
}
