/*
 * Turns the accelerometer's live output into g and holds back Next until the well has a rod
 * diameter. OnTick averages the new samples, Gravity converts the mean with the sensor's scale,
 * and the result drives two read-only fields and the upside-down warning. The diameter is not kept
 * in the page: the combo is bound to the well data's own object, and its callback makes
 * UpdateButtons look at that object again. Back and Next both pass through Leave before the base
 * class handles them.
 */
#include "setup/prtzero/CPRTAccelCheckPage.h"

#include "setup/prtzero/CPRTWarningPage.h"
#include "setup/troubleshoot/SetupPictures.h"

#include "app/session/CSession_Mgr.h"
#include "framework/controls/CControlManager.h"
#include "framework/datainfo/CDataInfo.h"
#include "framework/datainfo/CDataInfoCommon.h"
#include "framework/data/CDataObject.h"
#include "framework/controls/CExCombo.h"
#include "framework/controls/CUnitsCtrl.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CSensor.h"
#include "model/well/CWellData.h"
#include "platform/ui/dialogs/CPropertySheet.h"
#include "platform/ui/dialogs/MessageBoxService.h"
#include "welldata/CWellDataDO_Mgr.h"

#include <cmath>
#include <numeric>

namespace {

DialogTemplate MakeTemplate()
{
    using K = DialogItemKind;
    using P = CPRTAccelCheckPage;
    DialogTemplate t = CPRTWarningPage::Frame(P::kTemplate);
    DialogItem warning{P::IDC_UPSIDE_DOWN, K::Static, "", 0, 206, 142, 106, 36};
    // Starts hidden, so the warning does not flash up before the first reading.
    warning.hidden = true;
    t.items = {
        {0, K::Static, "STEP 3", 0, 10, 8, 40, 10},
        {0, K::Static,
         "Install the transducer on the polished rod with the cable attached, label side up, as shown in the "
         "picture.",
         0, 50, 8, 150, 32},
        {0, K::Static, "STEP 4", 0, 10, 46, 40, 10},
        {0, K::Static, "It is VERY IMPORTANT to enter correct Polished Rod Diameter", 0, 50, 46, 150, 20},
        {0, K::Static, "Polished Rod Diameter:", 0, 10, 74, 80, 8},
        {P::IDC_DIAMETER, K::ComboBox, "", CBS_DROPDOWNLIST, 92, 72, 60, 80},
        {P::IDC_DIAMETER_UNIT, K::Static, "", 0, 156, 74, 30, 8},
        {0, K::Static, "Accelerometer Output:", 0, 10, 100, 80, 8},
        {P::IDC_OUTPUT, K::Edit, "", ES_READONLY, 92, 98, 50, 12},
        {0, K::Static, "mV/ V", 0, 146, 100, 30, 8},
        {P::IDC_G, K::Edit, "", ES_READONLY, 92, 116, 50, 12},
        {0, K::Static, "G", 0, 146, 118, 30, 8},
        {P::IDC_PICTURE, K::Static, "", 0, 206, 8, 106, 130},
        warning,
    };
    return t;
}

// Null when there is no well data manager. The page then has no diameter combo, HasDiameter is
// false and Next stays off.
CDataObject* Diameter()
{
    const CWellDataDO_Mgr* catalogue = CWellDataDO_Mgr::GetWellDataDO_Mgr();
    return catalogue ? catalogue->m_pdoPolishRodDia : nullptr;
}

} // namespace

CPRTAccelCheckPage::CPRTAccelCheckPage() : CPRTLivePage(MakeTemplate())
{
    setuppictures::Register();
}

CPRTAccelCheckPage::~CPRTAccelCheckPage() = default;

double CPRTAccelCheckPage::AccelScale(const CSensor* sensor)
{
    const double s = sensor ? sensor->GetCoefficient(5) : CDataInfo::kMissingDouble;
    // Gravity divides by this value, so zero or a non-finite number must not get through.
    if (s == CDataInfo::kMissingDouble || !std::isfinite(s) || s == 0.0)
        return 1.0;
    return s;
}

// The factors 32.17 * 12 / 386.08858 come to almost exactly 1, so the result is close to mean /
// scale + 1. An output of 0 gives 1 g; -4 mV/V at scale 2 gives about -2 + 1 = -1 g, which OnTick
// treats as upside down. The scale must not be zero; AccelScale sees to that.
double CPRTAccelCheckPage::Gravity(double meanMvPerV, double scale)
{
    return meanMvPerV * 32.17 * 12.0 / scale / 386.08858 + 1.0;
}

BOOL CPRTAccelCheckPage::OnInitDialog()
{
    CPRTLivePage::OnInitDialog();
    m_pPicture = std::make_unique<CPictureStatic>(setuppictures::kPrtOnRod);
    // If the control cannot be subclassed the picture object is dropped, and the page works on
    // without it.
    if (!m_pPicture->SubclassDlgItem(IDC_PICTURE, this))
        m_pPicture.reset();
    m_pUpsideDown = std::make_unique<CPictureStatic>(setuppictures::kPrtUpsideDown);
    if (!m_pUpsideDown->SubclassDlgItem(IDC_UPSIDE_DOWN, this))
        m_pUpsideDown.reset();
    if (CDataObject* diameter = Diameter()) {
        auto* combo = dynamic_cast<CExCombo*>(
            CControlManager::CreateBoundControl(RUNTIME_CLASS(CExCombo), diameter, IDC_DIAMETER, this, 0));
        if (combo) {
            // The first call, with no buffer, yields the number of sizes; the second fills the
            // vector made to that length.
            std::vector<double> sizes(static_cast<size_t>(GetPolishedRodSizes(nullptr, 0)));
            GetPolishedRodSizes(sizes.data(), static_cast<int>(sizes.size()));
            combo->SetListDoubles(sizes.data(), static_cast<int>(sizes.size()));
            // The page's address travels as an integer and DiameterChanged casts it back, so the
            // combo must not call after the page is gone; WindowProc deletes the controls on
            // WM_DESTROY.
            combo->SetCallback(&CPRTAccelCheckPage::DiameterChanged, reinterpret_cast<intptr_t>(this));
        }
        CControlManager::CreateBoundControl(RUNTIME_CLASS(CUnitsCtrl), diameter, IDC_DIAMETER_UNIT, this, 0);
    }
    CControlManager::Broadcast(this, WM_DO_UPDATE, nullptr, 1);
    return TRUE;
}

LRESULT CPRTAccelCheckPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CPRTLivePage::WindowProc(message, wParam, lParam);
    if (message == WM_DESTROY)
        CControlManager::DeleteControlsOf(this);
    return result;
}

bool CPRTAccelCheckPage::HasDiameter() const
{
    // Starts as missing, so an absent object or data info counts as no diameter.
    double value = CDataInfo::kMissingDouble;
    const CDataObject* diameter = Diameter();
    if (diameter && diameter->GetDataInfo())
        diameter->GetDataInfo()->GetDouble(value, 0, 0);
    return value != CDataInfo::kMissingDouble;
}

void CPRTAccelCheckPage::UpdateButtons()
{
    if (CPropertySheet* sheet = GetParentSheet())
        sheet->SetWizardButtons(HasDiameter() ? PSWIZB_BACK | PSWIZB_NEXT : PSWIZB_BACK);
}

int CPRTAccelCheckPage::DiameterChanged(intptr_t page, int)
{
    if (page)
        reinterpret_cast<CPRTAccelCheckPage*>(page)->UpdateButtons();
    return 1;
}

BOOL CPRTAccelCheckPage::OnSetActive()
{
    // The count and the warning are reset before the base class starts the ticks, so nothing from
    // an earlier visit carries over.
    m_nSamples = 0;
    UpdateButtons();
    if (CWnd* warning = GetDlgItem(IDC_UPSIDE_DOWN))
        warning->ShowWindow(SW_HIDE);
    return CPRTLivePage::OnSetActive();
}

void CPRTAccelCheckPage::OnTick()
{
    const std::vector<double> values = ReadNew(kAccelChannel);
    // No new samples: the fields and the warning stay as they are, and the mean below is spared a
    // division by zero.
    if (values.empty())
        return;
    const double mean = std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
    m_nSamples += static_cast<int>(values.size());
    const CAcqSet* set = GetAcqSet();
    const double g = Gravity(mean, AccelScale(set ? set->GetSensor() : nullptr));
    CWnd* warning = GetDlgItem(IDC_UPSIDE_DOWN);
    // The limit lies between the readings at rest, about 1 upright and -1 inverted, so a passing 0
    // g raises no warning.
    if (g < -0.5) {
        const CChannel* channel = FindChannel(kAccelChannel);
        // Samples serve as the clock: at 30 samples a second the beep needs at least 31 since the
        // last one. Upright samples count too, so after a longer upright spell the first inverted
        // reading beeps at once.
        if (channel && m_nSamples > channel->GetSampleRate()) {
            Beep(200, 400);
            m_nSamples = 0;
        }
        if (warning)
            warning->ShowWindow(SW_SHOW);
    } else if (warning) {
        warning->ShowWindow(SW_HIDE);
    }
    SetText(IDC_OUTPUT, "%.2f", mean);
    SetText(IDC_G, "%.2f", g);
}

bool CPRTAccelCheckPage::IsUpsideDownShown() const
{
    const CWnd* warning = GetDlgItem(IDC_UPSIDE_DOWN);
    return warning && warning->IsWindowVisible();
}

void CPRTAccelCheckPage::Leave()
{
    // The tick comes off before the save, so OnTick is not called for this page while the file is
    // written. A later StopTicks then returns at once.
    StopTicks();
    // The base well file keeps the diameter the operator chose (or confirmed).
    if (CSession_Mgr* session = CSession_Mgr::GetSession_Mgr())
        (void)session->SaveWellFile(); // a failure is the session's to report
}

LRESULT CPRTAccelCheckPage::OnWizardBack()
{
    Leave();
    return CPRTLivePage::OnWizardBack();
}

LRESULT CPRTAccelCheckPage::OnWizardNext()
{
    Leave();
    return CPRTLivePage::OnWizardNext();
}
