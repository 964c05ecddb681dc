#include "modules/dynamometer/acquisition/pages/CDynPRTAcqInstructPage.h"

#include "app/session/CSession_Mgr.h"
#include "framework/datainfo/CDataInfo.h"
#include "instrument/CDA_Mgr.h"
#include "instrument/CSensor_Mgr.h"
#include "model/test/CSensor.h"
#include "model/well/CWellData.h"
#include "modules/dynamometer/acquisition/sheets/CDynBaseAcqSheet.h"
#include "modules/dynamometer/acquisition/DynAcqTexts.h"
#include "platform/ui/controls/CPictureStatic.h"

namespace {

CDynPRTAcqInstructPage::ZeroWizard& Wizard()
{
    static CDynPRTAcqInstructPage::ZeroWizard wizard;  // set once by the program
    return wizard;
}

bool HasDiameter(double diameter)
{
    return diameter != CDataInfo::kMissingDouble && diameter > 0.0;
}

} // namespace

void CDynPRTAcqInstructPage::SetZeroWizard(ZeroWizard wizard)
{
    Wizard() = std::move(wizard);
}

CDynPRTAcqInstructPage::CDynPRTAcqInstructPage()
    : CBase_Page((dynacq::Register(), kTemplate), dynacq::kTabInstruction),
      m_pPicture(std::make_unique<CPictureStatic>(dynacq::kPicturePolishedRodTransducer))
{
    m_nHelpContextId = kHelpContext;
}

CDynPRTAcqInstructPage::~CDynPRTAcqInstructPage() = default;

BOOL CDynPRTAcqInstructPage::OnInitDialog()
{
    CBase_Page::OnInitDialog();
    m_pPicture->SubclassDlgItem(IDC_PICTURE, this);
    return TRUE;
}

BOOL CDynPRTAcqInstructPage::OnSetActive()
{
    const BOOL result = CBase_Page::OnSetActive();
    // The page finishes appearing before the wizard covers it.
    PostMessage(kAutoCalibrate);
    return result;
}

BOOL CDynPRTAcqInstructPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_CALIBRATE) {
        OnCalibrate();
        return TRUE;
    }
    return CBase_Page::OnCommand(wParam, lParam);
}

LRESULT CDynPRTAcqInstructPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kAutoCalibrate) {
        OnAutoCalibrate();
        return 0;
    }
    return CBase_Page::WindowProc(message, wParam, lParam);
}

void CDynPRTAcqInstructPage::OnAutoCalibrate()
{
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    if (!m_bFirstActivation || !da || !da->IsConnected())
        return;
    m_bFirstActivation = 0;
    OnCalibrate();
}

void CDynPRTAcqInstructPage::OnCalibrate()
{
    auto* sheet = dynamic_cast<CDynBaseAcqSheet*>(GetBaseSheet());
    // The live graphs stop following the data before the instrument stops; other windows'
    // registrations stay.
    if (sheet)
        sheet->DetachPages();
    if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr())
        da->StopAcq();
    ZeroTransducer();
    if (!sheet)
        return;
    // A new test takes the transducer's calibration as it stands now.
    sheet->CreateTest(1);
    sheet->SetActivePage(1);
    sheet->StartDisplay();
}

bool CDynPRTAcqInstructPage::ZeroTransducer()
{
    CSensor_Mgr* sensors = CSensor_Mgr::GetSensor_Mgr();
    // The manager's own record, so the next test's copy carries the new coefficient.
    CSensor* sensor = sensors ? sensors->FindSensor(sensors->GetSelectedSensorName("DYNA")) : nullptr;
    const INT_PTR result = Wizard() ? Wizard()(this, m_bZeroed) : INT_PTR{IDCANCEL};
    if (result != kFinish)
        return false;
    m_bZeroed = 1;
    double ratio = 1.0;
    const CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    if (const CWellData* well = session ? session->GetWellData() : nullptr; well && HasDiameter(well->m_pdoPolishRodDia))
        ratio = well->m_pdoPolishRodDia / kReferenceDiameter;
    if (sensor)
        sensor->SetCoefficient(0, ratio);
    return true;
}
