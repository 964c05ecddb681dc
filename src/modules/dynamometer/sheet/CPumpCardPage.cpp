/*
 * Draws the surface and pump cards of the current stroke and recalculates the figures beside them
 * when the stroke, the fillage, the damping or the tubing head pressure changes. ShowStroke is the
 * full pass: the two panel methods calculate and draw, Layout picks the one-plot or two-plot view,
 * and FillageValues works out what follows from the fillage. The other handlers run the parts they
 * need. Results reach the screen through bound controls, so RefreshBound has to follow the
 * calculations. The view setting is read from the profile at each use, not stored in the page.
 */
#include "modules/dynamometer/sheet/CPumpCardPage.h"

#include "modules/dynamometer/analysis/CDynTestAnalysis.h"
#include "modules/dynamometer/dialogs/CDynaCardOptionsDlg.h"
#include "modules/dynamometer/dialogs/CPumpIntakePressureWorksheet.h"
#include "modules/dynamometer/graphs/stroke/CCombinedDynaCardGraph.h"
#include "modules/dynamometer/graphs/stroke/CPumpCardGraph.h"
#include "modules/dynamometer/graphs/stroke/CSurfaceCardGraph.h"
#include "modules/dynamometer/sheet/DynAnalTemplates.h"

#include "app/session/CProfileMgr.h"
#include "app/session/CSession_Mgr.h"
#include "framework/controls/CBoundControl.h"
#include "framework/controls/CControlManager.h"
#include "framework/controls/CExEdit.h"
#include "framework/controls/CUnitsCtrl.h"
#include "model/well/CWellData.h"
#include "platform/core/TextUtil.h"
#include "welldata/CWellDataDO_Mgr.h"

namespace {

// A missing profile counts as an ordinary user, so the advanced controls stay hidden.
bool AdvancedUser()
{
    const CProfileMgr* profile = CProfileMgr::GetProfileMgr();
    return profile && profile->GetAdvAnalysis() != 0;
}

// Without a profile the page falls back to separate surface and pump plots.
bool OneGraph()
{
    const CProfileMgr* profile = CProfileMgr::GetProfileMgr();
    return profile && profile->GetOneGraph() != 0;
}

} // namespace

CPumpCardPage::CPumpCardPage(int templateId, UINT captionId, CTest* test)
    : CDynAnalPage(templateId, captionId, test, kHelpContext)
{
}

CPumpCardPage::~CPumpCardPage()
{
    // The damping and pressure edits carry this page's address in their callbacks, so the controls
    // go before the graphs those callbacks would use.
    CControlManager::DeleteControlsOf(this);
    m_pCombined.reset();
    m_pSurface.reset();
    m_pPump.reset();
}

DialogTemplate CPumpCardPage::MakeTemplate()
{
    using K = DialogItemKind;
    using namespace dynanaltemplates;
    DialogTemplate t;
    t.id = kTemplate;
    t.cx = kPageWidth;
    t.cy = kPageHeight;
    t.items = {
        {IDC_SURFACE_TITLE, K::Static, "", SS_CENTER, 4, 2, 240, 9},
        {IDC_SURFACE_FRAME, K::Static, "", SS_CENTER, 4, 12, 240, 128},
        {IDC_PUMP_TITLE, K::Static, "", SS_CENTER, 4, 144, 240, 9},
        {IDC_PUMP_FRAME, K::Static, "", SS_CENTER, 4, 154, 240, 128},
        {IDC_COMBINED_TITLE, K::Static, "Load(K-Lbs) vs Position (in)", SS_CENTER, 4, 2, 240, 9},
        {IDC_COMBINED_FRAME, K::Static, "", SS_CENTER, 4, 12, 240, 270},
        {0, K::Static, "Stroke", 0, 250, 4, 26, 8},
        {IDC_STROKE_LIST, K::ComboBox, "", CBS_DROPDOWNLIST, 278, 2, 40, 80},
        {0, K::Static, "SN", 0, 326, 4, 12, 8},
        {IDC_SENSOR_SERIAL, K::Static, "", 0, 340, 4, 98, 8},
    };
    // The value column leaves the longest caption, "Calculated Fluid Load Max", whole, and the
    // sample rate room after the speed's unit.
    const int x = 250, v = 346, w = 40;
    int y = 16;
    // Adds one line of caption, value and unit and moves y down by 12, so the calls must stay in
    // screen order: PPRL stands at 16, MPRL at 28, PPUMPL at 40. The captured y is shared with the
    // items placed by hand between the rows.
    const auto row = [&](int label, const char* text, int value, int unit, bool edit = false) {
        ValueRow(t, x, v, y, label, text, value, unit, edit, w);
        y += 12;
    };
    row(0, "PPRL", IDC_PPRL, 0);
    row(0, "MPRL", IDC_MPRL, 0);
    row(0, "PPUMPL", IDC_PPUMPL, 0);
    row(0, "MPUMPL", IDC_MPUMPL, 0);
    row(0, "Calculated Fluid Load Max", IDC_FLUID_LOAD, IDC_FLUID_LOAD_UNIT);
    row(0, "Polished Rod Power", IDC_PR_POWER, IDC_PR_POWER_UNIT);
    row(0, "Polished Rod / Motor Eff.", IDC_PR_EFF, IDC_PR_EFF_UNIT);
    row(0, "Pumping Speed", IDC_SPM, IDC_SPM_UNIT);
    // The sample rate stands after the speed's short unit.
    t.items.back().cx = 16;
    // The row call has already moved y on: the speed row stands at 100 and y is now 112, so y - 10
    // puts this text at 102. Across, it starts at 346 + 40 + 21 = 407.
    t.items.push_back({IDC_RATE_TEXT, K::Static, "", 0, v + w + 21, y - 10, 34, 8});
    y += 8;
    row(0, "Pump Card HP", IDC_PUMP_HP, IDC_PUMP_HP_UNIT);
    row(0, "Pump / Motor Eff.", IDC_PUMP_EFF, IDC_PUMP_EFF_UNIT);
    row(0, "Pump Displacement", IDC_DISPLACEMENT, IDC_DISPLACEMENT_UNIT);
    row(IDC_PIP_LABEL, "Pump Intake Pressure", IDC_PIP, IDC_PIP_UNIT);
    // Lies over the caption of the row just added, at 155 against that row's 156. OnSetActive
    // shows either this button or the caption.
    t.items.push_back({IDC_PIP_WORKSHEET, K::PushButton, "Pump Intake Pressure...", 0, x - 2, y - 13, 86, 12});
    t.items.push_back({0, K::GroupBox, "Effective Plunger Stroke", 0, x - 4, y, 192, 46});
    y += 10;
    t.items.push_back({IDC_FILLAGE, K::Edit, "", ES_READONLY | ES_RIGHT, x, y, 36, 11});
    t.items.push_back({0, K::Static, "%", 0, x + 38, y + 2, 10, 8});
    t.items.push_back({IDC_EFF_STROKE, K::Edit, "", ES_READONLY | ES_RIGHT, x + 52, y, 40, 11});
    t.items.push_back({IDC_EFF_STROKE_UNIT, K::Static, "", 0, x + 94, y + 2, 24, 8});
    t.items.push_back({IDC_BEST, K::PushButton, "Approx. &Best Pos.", 0, x + 120, y, 66, 12});
    y += 14;
    t.items.push_back({IDC_LEFT, K::PushButton, "&< --- Left", 0, x, y, 48, 12});
    t.items.push_back({IDC_SLIDER, K::Static, "", 0, x + 50, y, 84, 14});
    t.items.push_back({IDC_RIGHT, K::PushButton, "Right --- &>", 0, x + 138, y, 48, 12});
    y += 24;
    row(IDC_KR_LABEL, "Kr", IDC_KR, IDC_KR_UNIT);
    row(IDC_KT_LABEL, "Kt", IDC_KT, IDC_KT_UNIT);
    // Called directly, not through row, because Reset shares this line and needs y before it moves
    // on.
    ValueRow(t, x, v, y, 0, "Damp &Up", IDC_DAMP_UP, 0, true, 30);
    t.items.push_back({IDC_RESET, K::PushButton, "<< Reset", 0, v + 36, y, 40, 12});
    y += 12;
    ValueRow(t, x, v, y, 0, "Damp &Down", IDC_DAMP_DOWN, 0, true, 30);
    y += 12;
    row(0, "Tubing Head &Pressure", IDC_TBG_PRESSURE, IDC_TBG_PRESSURE_UNIT, true);
    t.items.push_back({IDC_OPTIONS, K::PushButton, "Dyna Card Options...", 0, x, y + 1, 80, 12});
    t.items.push_back({IDC_EXPORT, K::PushButton, "Export...", 0, x + 84, y + 1, 40, 12, true});
    t.items.push_back({IDC_DEBUG, K::PushButton, "dbg", 0, x + 128, y + 1, 20, 12, true});
    // The combined frame runs from 12 to 282 and so covers both separate frames, 12 to 140 and 154
    // to 282. It starts hidden, and Layout shows one set or the other.
    for (DialogItem& item : t.items)
        if (item.id == IDC_COMBINED_FRAME || item.id == IDC_COMBINED_TITLE)
            item.hidden = true;
    CBase_Page::AddNavButtons(t, kNavRow);
    return t;
}

BOOL CPumpCardPage::OnInitDialog()
{
    CDynAnalPage::OnInitDialog();
    CDynTestAnalysis* a = GetDynAnalysis();
    if (!a)
        return TRUE;
    m_pPump = std::make_unique<CPumpCardGraph>(a);
    m_pSurface = std::make_unique<CSurfaceCardGraph>(a);
    m_pCombined = std::make_unique<CCombinedDynaCardGraph>(a);
    m_pShown = GetCurrentStroke();
    a->UpdateReportValues();
    BindValue(ReportItem("m_pdoPPRL"), IDC_PPRL);
    BindValue(ReportItem("m_pdoMPRL"), IDC_MPRL);
    BindValue(ReportItem("m_pdoPPMPL"), IDC_PPUMPL);
    BindValue(ReportItem("m_pdoMPMPL"), IDC_MPUMPL);
    BindValue(ReportItem("m_pdoCalcFluidLoad"), IDC_FLUID_LOAD, IDC_FLUID_LOAD_UNIT);
    // The string is a lookup key and not a caption, so its spelling has to agree with the name the
    // item carries.
    BindValue(ReportItem("m_pdoPoslishedRodHP"), IDC_PR_POWER, IDC_PR_POWER_UNIT);
    BindValue(ReportItem("m_pdoPolRodMotorEff"), IDC_PR_EFF, IDC_PR_EFF_UNIT);
    BindValue(ReportItem("m_pdoSPM"), IDC_SPM, IDC_SPM_UNIT);
    BindValue(ReportItem("m_pdoPumpCardHP"), IDC_PUMP_HP, IDC_PUMP_HP_UNIT);
    BindValue(ReportItem("m_pdoPumpMotorEff"), IDC_PUMP_EFF, IDC_PUMP_EFF_UNIT);
    BindValue(ReportItem("m_pdoPumpCapacity"), IDC_DISPLACEMENT, IDC_DISPLACEMENT_UNIT);
    BindValue(ReportItem("m_pdoPumpIntakePressure"), IDC_PIP, IDC_PIP_UNIT);
    BindValue(ReportItem("m_pdoFillage"), IDC_FILLAGE);
    BindValue(ReportItem("m_pdoEffPlungerStroke"), IDC_EFF_STROKE, IDC_EFF_STROKE_UNIT);
    BindValue(ReportItem("m_pdoKr"), IDC_KR, IDC_KR_UNIT);
    BindValue(ReportItem("m_pdoKt"), IDC_KT, IDC_KT_UNIT);
    if (CWellDataDO_Mgr* well = CWellDataDO_Mgr::GetWellDataDO_Mgr()) {
        // Ties one well value to an edit box and, when unit is not 0, to a units control as well.
        // The damping factors pass 0.
        const auto editable = [this](CDataObject* object, int id, int unit) {
            CBoundControl* edit = Bind(RUNTIME_CLASS(CExEdit), object, id);
            if (unit)
                Bind(RUNTIME_CLASS(CUnitsCtrl), object, unit);
            if (auto* e = dynamic_cast<CExEdit*>(edit))
                e->SetEnterOptions(1, 0, 0);
            // The lambda captures nothing, so the page travels as an integer and is cast back
            // inside. All three edits end in OnDampingChanged, the tubing head pressure included.
            if (edit)
                edit->SetCallback([](intptr_t page, int) {
                    reinterpret_cast<CPumpCardPage*>(page)->OnDampingChanged();
                    return 1;
                }, reinterpret_cast<intptr_t>(this));
        };
        editable(well->m_pdoDampUp, IDC_DAMP_UP, 0);
        editable(well->m_pdoDampDown, IDC_DAMP_DOWN, 0);
        editable(well->m_pdoTbgPressure, IDC_TBG_PRESSURE, IDC_TBG_PRESSURE_UNIT);
    }
    RefreshBound();
    PlaceSlider(m_slider, IDC_SLIDER);
    m_slider.SetRange(1, 10);
    // The slider holds the stroke's fillage step multiplier, from 1 to 10, and starts at 1 when
    // there is no stroke.
    m_slider.SetPos(m_pShown ? m_pShown->GetFillageStepMultiplier() : 1);
    ShowSensorSerial();
    SetStretchLabel();
    // These controls are shown or hidden once, here; the worksheet button and its caption are set
    // again at each activation.
    const bool advanced = AdvancedUser();
    for (int id : {IDC_OPTIONS, IDC_KR_LABEL, IDC_KR, IDC_KR_UNIT, IDC_KT_LABEL, IDC_KT, IDC_KT_UNIT})
        ShowItem(id, advanced);
    return TRUE;
}

void CPumpCardPage::SetStretchLabel()
{
    CDynTestAnalysis* a = GetDynAnalysis();
    // A doubled ampersand shows as one in a static control, where a single one would mark a
    // mnemonic. Without an analysis the caption is the plain "Kr".
    SetItemText(IDC_KR_LABEL, a && a->IsTubingUnanchored() ? "Kr && Kt" : "Kr");
}

void CPumpCardPage::PutTitles()
{
    SetItemText(IDC_SURFACE_TITLE, "Load (K-Lbs) vs Polished Rod Pos. (in)");
    SetItemText(IDC_PUMP_TITLE, "Load (K-Lbs) vs Plunger Pos. (in)");
}

BOOL CPumpCardPage::OnSetActive()
{
    const BOOL result = CDynAnalPage::OnSetActive();
    // Works on the stroke shown last; ShowStroke then sets m_pShown to the current one. The result
    // can be dropped because PumpCardPanel calls CalcCard again and acts on what it returns.
    if (m_pShown)
        (void)m_pShown->CalcCard(0);
    FillStrokeList();
    ShowStroke();
    PutTitles();
    const bool advanced = AdvancedUser();
    ShowItem(IDC_PIP_WORKSHEET, advanced);
    ShowItem(IDC_PIP_LABEL, !advanced);
    RefreshBound();
    return result;
}

void CPumpCardPage::ShowStroke()
{
    CDynTestAnalysis* a = GetDynAnalysis();
    if (!a)
        return;
    m_pShown = GetCurrentStroke();
    // A rate of 30 reads "@ 30 Hz"; without a stroke the text is cleared.
    SetItemText(IDC_RATE_TEXT, m_pShown ? text::Format("@ %2.0f Hz", m_pShown->GetSampleRate()) : std::string());
    a->UpdateReportValues();
    // The panels must run before Layout, because in the one-plot view Layout does not call them
    // and their calculations would be skipped. In the two-plot view Layout runs them a second
    // time.
    SurfaceCardPanel();
    PumpCardPanel();
    Layout();
    FillageValues();
}

void CPumpCardPage::SurfaceCardPanel()
{
    CStrokeAnalysis* stroke = GetCurrentStroke();
    if (stroke && m_pSurface) {
        // Both calculations run in either view; only the drawing depends on the one-plot setting,
        // since the figures beside the plots are needed in both.
        stroke->CalcHorsepower();
        stroke->CalcPolishedRodEfficiency();
        if (!OneGraph())
            if (CWnd* frame = GetDlgItem(IDC_SURFACE_FRAME))
                m_pSurface->Create(frame);
    } else if (m_pSurface) {
        m_pSurface->Detach();
    }
    RefreshBound();
}

void CPumpCardPage::PumpCardPanel()
{
    CDynTestAnalysis* a = GetDynAnalysis();
    CStrokeAnalysis* stroke = GetCurrentStroke();
    // The tests run from left to right, so CalcCard is reached only with an analysis, a stroke and
    // a graph. When it returns zero, the steps that build on the card are skipped and the plot is
    // detached.
    if (a && stroke && m_pPump && stroke->CalcCard(0)) {
        a->CalcPumpCardExtremes();
        a->UpdateFoMax();
        stroke->CalcPumpEfficiency();
        if (!OneGraph())
            if (CWnd* frame = GetDlgItem(IDC_PUMP_FRAME))
                m_pPump->Create(frame);
    } else if (m_pPump) {
        m_pPump->Detach();
    }
    RefreshBound();
}

void CPumpCardPage::Layout()
{
    const bool one = OneGraph();
    for (int id : {IDC_SURFACE_FRAME, IDC_PUMP_FRAME, IDC_SURFACE_TITLE, IDC_PUMP_TITLE})
        ShowItem(id, !one);
    ShowItem(IDC_COMBINED_FRAME, one);
    ShowItem(IDC_COMBINED_TITLE, one);
    // Each branch detaches the graphs of the other view before creating its own, so the hidden
    // frames keep no graph.
    if (one) {
        if (m_pSurface)
            m_pSurface->Detach();
        if (m_pPump)
            m_pPump->Detach();
        if (m_pCombined) {
            if (GetCurrentStroke()) {
                if (CWnd* frame = GetDlgItem(IDC_COMBINED_FRAME))
                    m_pCombined->Create(frame);
            } else {
                m_pCombined->Detach();
            }
        }
        RefreshBound();
    } else {
        if (m_pCombined)
            m_pCombined->Detach();
        // Here the panels calculate as well as draw, so in this view Layout alone is enough to
        // bring both cards up to date.
        PumpCardPanel();
        SurfaceCardPanel();
    }
}

void CPumpCardPage::FillageValues()
{
    if (CStrokeAnalysis* stroke = GetCurrentStroke()) {
        // A step of 0, where the Left and Right buttons pass -1 and +1: the same call is used
        // without asking for a move. It comes before the displacement, pressure and production
        // calculations.
        stroke->StepPumpFillage(0);
        stroke->CalcPumpDisplacement();
        stroke->CalcFluidLoadAndPip();
        stroke->CalcDischargePressure();
        stroke->CalcProduction();
    }
    RefreshBound();
}

void CPumpCardPage::StepFillage(int direction)
{
    CStrokeAnalysis* stroke = GetCurrentStroke();
    if (!stroke)
        return;
    stroke->StepPumpFillage(direction);
    if (m_pPump)
        m_pPump->MoveFillageLine();
    // The figures are worked out after the step so that they use the new fillage. Layout comes
    // last and redraws whichever view is on, which is how the combined plot gets the change.
    FillageValues();
    Layout();
}

void CPumpCardPage::BestFillage()
{
    CStrokeAnalysis* stroke = GetCurrentStroke();
    if (!stroke)
        return;
    // Without a chosen fillage the stroke falls back to its own estimate.
    stroke->SetPumpFillage(kMissingValue);
    // In the one-plot view the pump frame is hidden, so the graph is not put into it; the Layout
    // call below draws the combined plot instead.
    if (m_pPump && !OneGraph())
        if (CWnd* frame = GetDlgItem(IDC_PUMP_FRAME))
            m_pPump->Create(frame);
    FillageValues();
    Layout();
}

void CPumpCardPage::OnReset()
{
    const CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    CWellData* well = session ? session->GetWellData() : nullptr;
    if (!well)
        return;
    // Used as it stands when the well has no pump depth; otherwise the depth rule replaces it.
    double damping = 0.05;
    if (well->m_pdoPumpDepth != kMissingValue)
        damping = CWellData::DampingForPumpDepth(well->m_pdoPumpDepth);
    // Up and down get the same factor. The values go straight to the rod string and not through
    // the edit boxes, so the card is recalculated here and the boxes are refreshed at the end.
    well->m_RodString.SetDamping(damping, damping);
    PumpCardPanel();
    Layout();
    RefreshBound();
}

void CPumpCardPage::OnDampingChanged()
{
    // Needed in the one-plot view, where Layout redraws the combined plot but does not run the
    // pump card calculation.
    PumpCardPanel();
    Layout();
}

void CPumpCardPage::RunCardOptions()
{
    CDynaCardOptionsDlg dlg(this);
    dlg.SetAnalysis(GetDynAnalysis());
    (void)dlg.DoModal();
    // The dialog's answer is not looked at, so the page is laid out again after Cancel too. Layout
    // reads the one-plot setting afresh, and the caption follows the tubing state as it now is.
    Layout();
    SetStretchLabel();
    RefreshBound();
}

void CPumpCardPage::RunWorksheet()
{
    CDynTestAnalysis* a = GetDynAnalysis();
    if (!a)
        return;
    CPumpIntakePressureWorksheet sheet(a, this);
    // Anything but OK leaves the strokes and the page as they were.
    if (sheet.DoModal() != IDOK)
        return;
    // Has to come before the cards are calculated and drawn again. The steps after it are those of
    // OnSetActive: card, stroke list, full pass, titles.
    a->ApplyFoMethodsToStrokes();
    if (m_pShown)
        (void)m_pShown->CalcCard(0);
    FillStrokeList();
    ShowStroke();
    PutTitles();
}

BOOL CPumpCardPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (id == IDC_STROKE_LIST && HIWORD(wParam) == CBN_SELCHANGE) {
        // The full pass runs only when TakeStrokeChoice reports true; the message counts as
        // handled either way.
        if (TakeStrokeChoice())
            ShowStroke();
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (id) {
        case IDC_LEFT: StepFillage(-1); return TRUE;
        case IDC_RIGHT: StepFillage(+1); return TRUE;
        case IDC_BEST: BestFillage(); return TRUE;
        case IDC_RESET: OnReset(); return TRUE;
        case IDC_PIP_WORKSHEET: RunWorksheet(); return TRUE;
        case IDC_OPTIONS: RunCardOptions(); return TRUE;
        default: break;
        }
    }
    return CDynAnalPage::OnCommand(wParam, lParam);
}

LRESULT CPumpCardPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Only the end of a slide is taken, so dragging from 2 to 7 stores 7 once and none of the
    // values between. Other scroll messages go to the base class.
    if (message == WM_HSCROLL && reinterpret_cast<CSliderCtrl*>(lParam) == &m_slider && LOWORD(wParam) == TB_ENDTRACK) {
        if (CStrokeAnalysis* stroke = GetCurrentStroke())
            stroke->SetFillageStepMultiplier(m_slider.GetPos());
        return 0;
    }
    return CDynAnalPage::WindowProc(message, wParam, lParam);
}
