/*
 * Draws load over time above motor current or power over time for the current stroke, next to the
 * motor's ratings and loading figures. Initialisation creates the graphs and binds the value
 * boxes; after that a change of stroke, a click on a radio button or activating the page ends in
 * Redraw. Redraw first settles what the stroke can show, then draws, then refreshes the report
 * items and last the bound boxes that display them.
 */
#include "modules/dynamometer/sheet/CLoadCurPwrPage.h"

#include "modules/dynamometer/analysis/CDynTestAnalysis.h"
#include "modules/dynamometer/graphs/power/CCurPwrGraph.h"
#include "modules/dynamometer/graphs/stroke/CLoadTimeGraph.h"
#include "modules/dynamometer/sheet/DynAnalTemplates.h"

#include "framework/controls/CBoundControl.h"
#include "framework/controls/CControlManager.h"
#include "framework/controls/CExButton.h"
#include "welldata/CWellDataDO_Mgr.h"

CLoadCurPwrPage::CLoadCurPwrPage(int templateId, UINT captionId, CTest* test)
    : CDynAnalPage(templateId, captionId, test, kHelpContext)
{
}

CLoadCurPwrPage::~CLoadCurPwrPage()
{
    // The radio callbacks hold a raw pointer to this page and lead to Redraw, which uses the
    // graphs. The controls therefore go before the graphs; the base destructor's own call would
    // come too late for that.
    CControlManager::DeleteControlsOf(this);
    m_pLoad.reset();
    m_pCurrent.reset();
}

DialogTemplate CLoadCurPwrPage::MakeTemplate()
{
    using K = DialogItemKind;
    using namespace dynanaltemplates;
    DialogTemplate t;
    t.id = kTemplate;
    t.cx = kPageWidth;
    t.cy = kPageHeight;
    // The right column's values leave the longest caption, "Mechanical Loading (%)", whole.
    const int c = 308, v = 394, w = 42;
    t.items = {
        {IDC_LOAD_TITLE, K::Static, "", SS_CENTER, 4, 2, 300, 9},
        {IDC_LOAD_FRAME, K::Static, "", SS_CENTER, 4, 12, 300, 130},
        {IDC_CURRENT_TITLE, K::Static, "", SS_CENTER, 4, 146, 300, 9},
        {IDC_CURRENT_FRAME, K::Static, "", SS_CENTER, 4, 156, 300, 130},
        {0, K::Static, "Stroke", 0, c, 4, 26, 8},
        {IDC_STROKE_LIST, K::ComboBox, "", CBS_DROPDOWNLIST, c + 28, 2, 40, 80},
        {0, K::Static, "SN", 0, c, 18, 12, 8},
        {IDC_SENSOR_SERIAL, K::Static, "", 0, c + 14, 18, 110, 8},
        {IDC_SHOW_CURRENT, K::RadioButton, "[Alt - &1]  Show Current Data", WS_GROUP, c, 200, 128, 10},
        {IDC_SHOW_POWER, K::RadioButton, "[Alt - &2]  Show Power Data", 0, c, 212, 128, 10},
    };
    int y = 34;
    // The rows are 14 units apart: the first is at 34 and the seventh, "SPM", at 34 + 6 * 14 =
    // 118, which keeps the column clear of the radio buttons at 200.
    ValueRow(t, c, v, y, 0, "Rated HP", IDC_RATED_HP, 0, false, w);
    ValueRow(t, c, v, y += 14, 0, "Rated Full Load AMPS", IDC_FULL_LOAD_AMPS, 0, false, w);
    ValueRow(t, c, v, y += 14, 0, "Thermal AMPS", IDC_THERMAL_AMPS, 0, false, w);
    ValueRow(t, c, v, y += 14, 0, "Heat Loading (%)", IDC_HEAT_LOAD, 0, false, w);
    ValueRow(t, c, v, y += 14, 0, "Mechanical Loading (%)", IDC_MECH_LOAD, 0, false, w);
    ValueRow(t, c, v, y += 14, 0, "Rated Full Load RPM", IDC_RATED_RPM, 0, false, w);
    ValueRow(t, c, v, y += 14, 0, "SPM", IDC_SPM, 0, false, w);
    CBase_Page::AddNavButtons(t, kNavRow);
    return t;
}

BOOL CLoadCurPwrPage::OnInitDialog()
{
    CDynAnalPage::OnInitDialog();
    CDynTestAnalysis* a = GetDynAnalysis();
    // Without an analysis no graph is created and nothing is bound; Redraw checks for both cases
    // and still works.
    if (!a)
        return TRUE;
    m_pLoad = std::make_unique<CLoadTimeGraph>(a);
    m_pCurrent = std::make_unique<CCurPwrGraph>(a);
    // Brings the report items up to date before boxes are bound to them.
    a->UpdateReportValues();
    // The motor's ratings come from the well record's data objects, while the four values after
    // this block come from the analysis' report items.
    if (CWellDataDO_Mgr* well = CWellDataDO_Mgr::GetWellDataDO_Mgr()) {
        BindValue(well->m_pdoMotorRating, IDC_RATED_HP);
        BindValue(well->m_pdoFullLoadAmps, IDC_FULL_LOAD_AMPS);
        BindValue(well->m_pdoRatedRPM, IDC_RATED_RPM);
    }
    BindValue(ReportItem("m_pdoThermalAmps"), IDC_THERMAL_AMPS);
    BindValue(ReportItem("m_pdoHeatLoad"), IDC_HEAT_LOAD);
    BindValue(ReportItem("m_pdoMechLoad"), IDC_MECH_LOAD);
    BindValue(ReportItem("m_pdoSPM"), IDC_SPM);
    // Both buttons are bound to the same report item and differ only in the value they stand for:
    // 0 for current and 1 for power, the same numbers Redraw uses for the stroke's power display.
    for (int id : {IDC_SHOW_CURRENT, IDC_SHOW_POWER})
        if (CBoundControl* radio = Bind(RUNTIME_CLASS(CExButton), ReportItem("m_pdoGraphOption"), id)) {
            if (auto* button = dynamic_cast<CExButton*>(radio))
                button->SetButtonValueInt(id == IDC_SHOW_POWER ? 1 : 0, 0);
            // The page travels through the callback as an integer, because a lambda without
            // captures cannot hold it. The pointer is valid only as long as the page exists.
            radio->SetCallback([](intptr_t page, int) {
                reinterpret_cast<CLoadCurPwrPage*>(page)->Redraw();
                return 1;
            }, reinterpret_cast<intptr_t>(this));
        }
    ShowSensorSerial();
    return TRUE;
}

BOOL CLoadCurPwrPage::OnSetActive()
{
    const BOOL result = CDynAnalPage::OnSetActive();
    // Filled on each activation, since another page may have changed the current stroke in the
    // meantime.
    FillStrokeList();
    Redraw();
    SetItemText(IDC_LOAD_TITLE, "Load (K-Lbs) vs Time");
    return result;
}

// Brings graphs, title, buttons and value boxes in line with the current stroke. It may run
// without a stroke or before the graphs exist, and then skips the parts concerned.
void CLoadCurPwrPage::Redraw()
{
    CDynTestAnalysis* a = GetDynAnalysis();
    CStrokeAnalysis* stroke = GetCurrentStroke();
    if (stroke) {
        // The motor current is worked out before the graphs are created below, so they draw from
        // finished values.
        stroke->CalcMotorCurrent();
        if (!stroke->HasPowerData()) {
            // Current is all a stroke without power samples can show.
            stroke->SetPowerDisplay(0);
            EnableItem(IDC_SHOW_POWER, false);
        } else {
            // Needed when the operator moves from a stroke without power samples to one that has
            // them, as the button would otherwise stay disabled.
            EnableItem(IDC_SHOW_POWER, true);
        }
    }
    if (m_pLoad)
        if (CWnd* frame = GetDlgItem(IDC_LOAD_FRAME))
            m_pLoad->Create(frame);
    if (m_pCurrent)
        if (CWnd* frame = GetDlgItem(IDC_CURRENT_FRAME))
            m_pCurrent->Create(frame);
    // Read after the display may have been forced back to current above, so the title agrees with
    // the graph. Without a stroke it names the current.
    SetItemText(IDC_CURRENT_TITLE, stroke && stroke->GetPowerDisplay() == 1 ? "Power (KW) vs Time" : "Current (Amps) vs Time");
    // The items are recalculated before the broadcast; in the reverse order the boxes would show
    // the previous stroke's figures.
    if (a)
        a->UpdateReportValues();
    RefreshBound();
}

BOOL CLoadCurPwrPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_STROKE_LIST && HIWORD(wParam) == CBN_SELCHANGE) {
        // When no entry is selected the stroke and the drawing stay as they are, but the
        // notification still counts as handled.
        if (TakeStrokeChoice())
            Redraw();
        return TRUE;
    }
    return CDynAnalPage::OnCommand(wParam, lParam);
}
