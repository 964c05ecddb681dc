/*
 * Shows the mean of the load channel's new samples in a read-only field. OnSetActive sets the
 * wizard buttons and then lets the base class register the page with the scheduler, whose ticks
 * lead to OnTick. Back and Next are both offered whatever the output reads: comparing it with the
 * 10 to 20 mV/V in the text is left to the operator.
 */
#include "setup/prtzero/CPRTConnectPage.h"

#include "setup/prtzero/CPRTWarningPage.h"
#include "setup/troubleshoot/SetupPictures.h"

#include "platform/ui/dialogs/CPropertySheet.h"

#include <numeric>

namespace {

DialogTemplate MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t = CPRTWarningPage::Frame(CPRTConnectPage::kTemplate);
    t.items = {
        {0, K::Static, "STEP 1", 0, 10, 8, 40, 10},
        {0, K::Static, "Connect Polished Rod Transducer to Tarnivo.  DO NOT attach transducer to polished rod.", 0,
         50, 8, 150, 30},
        {0, K::Static, "STEP 2", 0, 10, 50, 40, 10},
        {0, K::Static,
         "Verify the transducer output shown below.  An unloaded Polished Rod Transducer should read between 10 and "
         "20 mV/ V.",
         0, 50, 50, 150, 40},
        {0, K::Static, "Transducer output:", 0, 10, 110, 70, 8},
        {CPRTConnectPage::IDC_OUTPUT, K::Edit, "", ES_READONLY, 82, 108, 50, 12},
        {0, K::Static, "mV/ V", 0, 136, 110, 30, 8},
        {CPRTConnectPage::IDC_PICTURE, K::Static, "", 0, 206, 8, 106, 130},
    };
    return t;
}

} // namespace

CPRTConnectPage::CPRTConnectPage() : CPRTLivePage(MakeTemplate())
{
    setuppictures::Register();
}

CPRTConnectPage::~CPRTConnectPage() = default;

BOOL CPRTConnectPage::OnInitDialog()
{
    CPRTLivePage::OnInitDialog();
    m_pPicture = std::make_unique<CPictureStatic>(setuppictures::kCablePlug);
    // Without its control the picture is dropped; the live reading does not depend on it.
    if (!m_pPicture->SubclassDlgItem(IDC_PICTURE, this))
        m_pPicture.reset();
    return TRUE;
}

BOOL CPRTConnectPage::OnSetActive()
{
    if (CPropertySheet* sheet = GetParentSheet())
        sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return CPRTLivePage::OnSetActive();
}

void CPRTConnectPage::OnTick()
{
    const std::vector<double> values = ReadNew(kLoadChannel);
    // A tick without new samples leaves the last mean standing and avoids dividing by zero.
    // Samples of 14, 15 and 16 show as 15.00.
    if (values.empty())
        return;
    const double mean = std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
    SetText(IDC_OUTPUT, "%6.2f", mean);
}
