/*
 * Acquires the excitation channel while the page is active and shows the mean of each batch of
 * samples in a field and on a meter. OnSetActive notes the model, starts the acquisition and sets
 * up the meter; from then on the acquisition calls ExcitationCallback, which passes control to
 * Read on the page. The acquisition holds a plain pointer to the page, so it has to be stopped
 * before the page goes away.
 */
#include "setup/checks/CXducerCheckPage.h"

#include "instrument/CDA_Mgr.h"
#include "model/test/CChannel.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/controls/CPictureStatic.h"

namespace {
// StartAcquisition adds the channel under this number and Read looks it up by the same one.
constexpr int32_t kExcitationChannel = 11;
constexpr double kRate = 30.0;
constexpr int32_t kSamples = 2000;
constexpr int32_t kReadMost = 1000;
} // namespace

CXducerCheckPage::CXducerCheckPage(int templateId)
    : CMeasuringPage(MakeTemplate(templateId)), m_picture(std::make_unique<CPictureStatic>(kPicture))
{
}

CXducerCheckPage::~CXducerCheckPage()
{
    // Called here because a virtual call from the base destructor would no longer reach this
    // class's override.
    StopMeasuring();
}

DialogTemplate CXducerCheckPage::MakeTemplate(int templateId)
{
    using K = DialogItemKind;
    DialogTemplate t = Frame(templateId);
    t.items = {
        {IDC_TITLE, K::Static, "TRANSDUCER CHECK", 0, 7, 5, 286, 10},
        {IDC_INSTRUCTION, K::Static,
         "Connect the Master Cable to the Tarnivo.  Connect the Pressure, Horse Shoe, and Polished Rod Transducers "
         "to the Master Cable.  This test is to verify that the transducers are not shorted.",
         0, 10, 18, 280, 26},
        {IDC_PICTURE, K::Static, "", 0, 10, 48, 120, 80},
        {IDC_EXCITATION_LABEL, K::Static, "Excitation Voltage:", 0, 145, 50, 75, 8},
        {IDC_EXCITATION, K::Edit, "", ES_READONLY, 222, 48, 45, 12},
        {IDC_EXCITATION_STATUS, K::Static, "GOOD", 0, 270, 50, 28, 8},
        {IDC_METER, K::Static, "", 0, 150, 62, 135, 74},
        {IDC_HINT, K::Static,
         "Observe the Excitation Voltage when the respective transducer is connected to the Tarnivo.  There is a good "
         "probability that the transducer is defective if the voltage is not within limits or drops significantly.",
         0, 10, 140, 280, 34},
    };
    return t;
}

BOOL CXducerCheckPage::OnInitDialog()
{
    CMeasuringPage::OnInitDialog();
    m_picture->SubclassDlgItem(IDC_PICTURE, this);
    return TRUE;
}

BOOL CXducerCheckPage::OnSetActive()
{
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    // Set before the acquisition starts, since Read uses the flag to scale the voltage.
    m_bModelK2 = da && da->GetDriverName() == CDA_Mgr::kModelK2;
    if (StartAcquisition()) {
        // The limits fit the scaled value: a K2 mean of 8.0 is halved to 4.0, between 3.0 and 5.0,
        // while the other models show 8.0 itself, between 7.0 and 9.0.
        m_meter.SetMeter(m_bModelK2 ? 3.0 : 7.0, m_bModelK2 ? 5.0 : 9.0, 0.5);
        m_meter.Create(GetDlgItem(IDC_METER));
    }
    OfferButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return CMeasuringPage::OnSetActive();
}

bool CXducerCheckPage::StartAcquisition()
{
    if (!m_acq.Open(this))
        return false;
    m_acq.NewSet("QZConditions");
    if (!m_acq.AddChannel(kExcitationChannel, "EXCITATION", kRate, kSamples))
        m_acq.DropSet();
    return m_acq.Start(&CXducerCheckPage::ExcitationCallback, this);
}

void CXducerCheckPage::StopMeasuring()
{
    // The same function and page pointer as given to Start.
    m_acq.Stop(&CXducerCheckPage::ExcitationCallback, this);
}

void CXducerCheckPage::ExcitationCallback(void* page)
{
    if (page)
        static_cast<CXducerCheckPage*>(page)->Read();
}

void CXducerCheckPage::Read()
{
    CChannel* excitation = m_acq.FindChannel(kExcitationChannel);
    if (!excitation)
        return;
    const int32_t count = m_acq.Read(excitation, kReadMost);
    // With no new samples the field and the meter keep their last value, and no mean is taken of
    // nothing.
    if (count <= 0)
        return;
    double ve = m_acq.Mean(count);
    if (m_bModelK2)
        ve /= 2.0;
    if (CWnd* edit = GetDlgItem(IDC_EXCITATION))
        edit->SetWindowText(text::Format("%lg", ve));
    m_meter.SetValue(ve);
}
