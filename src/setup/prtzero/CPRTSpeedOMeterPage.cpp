/*
 * Feeds the load channel's newest sample to a gauge and a read-only field. OnTick sets the gauge's
 * needle position and too-tight flag and asks it to redraw; OnCommand does the same for the styles
 * picked with the radio buttons. The gauge object is made with the page but gets its window only
 * in OnInitDialog. The too-tight latch is shared by all instances of the page.
 */
#include "setup/prtzero/CPRTSpeedOMeterPage.h"

#include "setup/prtzero/CPRTWarningPage.h"
#include "setup/prtzero/CSpeedOMeterGraph.h"

#include "app/session/CProfileMgr.h"
#include "instrument/CDA_Mgr.h"
#include "platform/ui/controls/CButton.h"
#include "platform/ui/dialogs/CPropertySheet.h"
#include "platform/ui/dialogs/MessageBoxService.h"

#include <cmath>

namespace {

// Set while the gauge shows "TOO TIGHT!", so the first reading back in range wipes the text;
// one for every tightening page, cleared whenever one comes to the front.
int g_bTooTightLatch = 0;

DialogTemplate MakeTemplate()
{
    using K = DialogItemKind;
    using P = CPRTSpeedOMeterPage;
    DialogTemplate t = CPRTWarningPage::Frame(P::kTemplate);
    t.items = {
        {0, K::Static, "STEP 5", 0, 10, 8, 40, 10},
        {0, K::Static,
         "Stop Polished Rod at the bottom of the stroke.  Position the transducer on the polished rod as high as "
         "comfortable but at least 6 inches below the carrier bar.",
         0, 50, 8, 262, 26},
        {0, K::Static, "STEP 6", 0, 10, 38, 40, 10},
        {0, K::Static, "Gently turn handle until displayed output is between +1 and -1  (mV/ V).", 0, 50, 38, 262,
         12},
        {P::IDC_GAUGE, K::Static, "", 0, 10, 54, 300, 84},
        {0, K::Static, "Output:", 0, 10, 146, 30, 8},
        {P::IDC_OUTPUT, K::Edit, "", ES_READONLY, 42, 144, 44, 12},
        {0, K::Static, "mV/ V", 0, 90, 146, 26, 8},
        {P::IDC_NEEDLE_FRAME, K::GroupBox, "Needle", 0, 130, 140, 84, 40},
        {P::IDC_POINT, K::RadioButton, "Point", WS_GROUP, 136, 152, 36, 10},
        {P::IDC_BOX, K::RadioButton, "Box", 0, 174, 152, 36, 10},
        {P::IDC_TARGET_FRAME, K::GroupBox, "Target", 0, 222, 140, 88, 40},
        {P::IDC_BAR, K::RadioButton, "Bar", WS_GROUP, 228, 152, 36, 10},
        {P::IDC_SPLIT, K::RadioButton, "Split", 0, 266, 152, 38, 10},
    };
    return t;
}

} // namespace

CPRTSpeedOMeterPage::CPRTSpeedOMeterPage(int speedometerOnly)
    : CPRTLivePage(MakeTemplate()), m_bSpeedometerOnly(speedometerOnly), m_pGauge(std::make_unique<CSpeedOMeterGraph>())
{
}

CPRTSpeedOMeterPage::~CPRTSpeedOMeterPage() = default;

int CPRTSpeedOMeterPage::GetLatch()
{
    return g_bTooTightLatch;
}

BOOL CPRTSpeedOMeterPage::OnInitDialog()
{
    CPRTLivePage::OnInitDialog();
    m_pGauge->SubclassDlgItem(IDC_GAUGE, this);
    const CProfileMgr* profile = CProfileMgr::GetProfileMgr();
    if (profile && profile->GetAdvAnalysis()) {
        // Only marks the two radio buttons; the gauge's own style members are not touched here.
        for (int id : {int{IDC_POINT}, int{IDC_BAR}})
            if (auto* radio = dynamic_cast<CButton*>(GetDlgItem(id)))
                radio->SetCheck(BST_CHECKED);
    } else {
        // Without the advanced setting, or without a profile manager, the style choices are hidden
        // and the gauge keeps the styles it has.
        for (int id : {int{IDC_POINT}, int{IDC_BOX}, int{IDC_BAR}, int{IDC_SPLIT}, int{IDC_NEEDLE_FRAME},
                       int{IDC_TARGET_FRAME}})
            if (CWnd* item = GetDlgItem(id))
                item->ShowWindow(SW_HIDE);
    }
    return TRUE;
}

BOOL CPRTSpeedOMeterPage::OnSetActive()
{
    // The latch outlives the page, so it is cleared before the base class starts the ticks.
    g_bTooTightLatch = 0;
    if (CPropertySheet* sheet = GetParentSheet()) {
        if (m_bSpeedometerOnly)
            sheet->SetFinishText("Finish");
        else
            sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    }
    const BOOL result = CPRTLivePage::OnSetActive();
    m_pGauge->Redraw(1);
    return result;
}

void CPRTSpeedOMeterPage::OnTick()
{
    const std::vector<double> values = ReadNew(kLoadChannel);
    if (values.empty())
        return;
    // The newest sample alone counts, not the batch's mean, so the needle follows the handle
    // without lag from older samples.
    const double value = values.back();
    SetText(IDC_OUTPUT, "%6.2f", value);
    // The test is strict: exactly -3.0 is still in range.
    if (value < -3.0) {
        m_pGauge->m_bTooTight = 1;
        g_bTooTightLatch = 1;
        Beep(60, 50);
    } else {
        m_pGauge->m_bTooTight = 0;
    }
    // Compares with the value last drawn, not the last one read, so a slow drift still adds up.
    // After 1.000 is drawn, 1.005 moves nothing, but a following 1.012 does.
    if (std::fabs(value - m_dLastShown) > 0.01) {
        // Maps -3 to 0, 0 to 0.5 and +3 to 1, so the wanted range of -1 to +1 lies between 0.333
        // and 0.667. Values outside the scale are clamped later by the gauge's Needle.
        m_pGauge->m_dNeedlePos = (value + 3.0) / 6.0;
        // Back in range after "TOO TIGHT!": the whole gauge is drawn anew to wipe the text.
        m_pGauge->Redraw(g_bTooTightLatch && !m_pGauge->m_bTooTight);
        m_dLastShown = value;
    }
    // Cleared only after the redraw above, which still needs the latch to choose its erase
    // argument.
    if (!m_pGauge->m_bTooTight)
        g_bTooTightLatch = 0;
}

BOOL CPRTSpeedOMeterPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The numbers are those Needle and Target test: needle style 0 is the box, target style 1 the
    // single bar. Clicks on other controls go to the base class without a redraw.
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_BOX: m_pGauge->m_nNeedleStyle = 0; break;
        case IDC_POINT: m_pGauge->m_nNeedleStyle = 1; break;
        case IDC_SPLIT: m_pGauge->m_nTargetStyle = 0; break;
        case IDC_BAR: m_pGauge->m_nTargetStyle = 1; break;
        default: return CPRTLivePage::OnCommand(wParam, lParam);
        }
        m_pGauge->Redraw(1);
        return TRUE;
    }
    return CPRTLivePage::OnCommand(wParam, lParam);
}

void CPRTSpeedOMeterPage::OnCancel()
{
    // The page's tick comes off first, so it no longer reads the set when the acquisition is
    // stopped.
    CPRTLivePage::OnCancel();
    if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr())
        da->StopAcq();
}
