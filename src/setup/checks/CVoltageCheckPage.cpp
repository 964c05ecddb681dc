/*
 * Watches the battery and excitation voltages while the page is active. OnSetActive settles the
 * model, starts a two-channel acquisition and creates the meters; the scheduler then calls
 * ConditionsCallback, which hands over to Read. Read averages the new values of each channel and
 * updates its edit box, meter and status text. Both channels pass through the one buffer of m_acq,
 * so the battery is finished before the excitation is read.
 */
#include "setup/checks/CVoltageCheckPage.h"

#include "setup/checks/CVoltageCheckPageK3.h"

#include "instrument/CDA_Mgr.h"
#include "model/test/CChannel.h"
#include "platform/core/TextUtil.h"

namespace {

constexpr double kLowerLimit = 8.0;
// Compared with the halved K2 reading, not with the voltage on the channel.
constexpr double kLowerLimitK2 = 3.75;
constexpr const char* kNoteK2 = "NOTE: The Excitation Voltage should be between 3.75 and 4.25 volts.";

} // namespace

CVoltageCheckPage::CVoltageCheckPage(int templateId) : CMeasuringPage(MakeTemplate(templateId)) {}

CVoltageCheckPage::~CVoltageCheckPage()
{
    // Removes the callback registered with this page's address before the page and its meters are
    // destroyed.
    StopMeasuring();
}

DialogTemplate CVoltageCheckPage::MakeTemplate(int templateId)
{
    using K = DialogItemKind;
    DialogTemplate t = Frame(templateId);
    t.items = {
        {IDC_TITLE, K::Static, "VOLTAGE CHECK", 0, 7, 5, 286, 10},
        {IDC_BATTERY_LABEL, K::Static, "A/D Battery Voltage:", 0, 10, 20, 80, 8},
        {IDC_BATTERY, K::Edit, "", ES_READONLY, 90, 18, 45, 12},
        {IDC_BATTERY_STATUS, K::Static, "GOOD", 0, 90, 32, 50, 8},
        {IDC_EXCITATION_LABEL, K::Static, "Excitation Voltage:", 0, 155, 20, 75, 8},
        {IDC_EXCITATION, K::Edit, "", ES_READONLY, 232, 18, 45, 12},
        {IDC_EXCITATION_STATUS, K::Static, "GOOD", 0, 232, 32, 50, 8},
        {IDC_BATTERY_METER, K::Static, "", 0, 10, 44, 135, 92},
        {IDC_EXCITATION_METER, K::Static, "", 0, 155, 44, 135, 92},
        {IDC_BATTERY_NOTE, K::Static, "NOTE: The Battery Voltage should be between 10.5 and 14 volts.", 0, 10, 144, 280,
         8},
        {IDC_EXCITATION_NOTE, K::Static, "NOTE: The Excitation Voltage should be between 8.0 and 8.5 volts.", 0, 10,
         156, 280, 8},
    };
    return t;
}

std::string CVoltageCheckPage::JudgeExcitation(double volts, double lowerLimit)
{
    // The limit itself passes: with 8.0 as the limit, 8.0 is GOOD and 7.9 is LOW.
    return volts < lowerLimit ? "** LOW **" : "GOOD";
}

BOOL CVoltageCheckPage::OnSetActive()
{
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    // Settled before the acquisition starts, because Read uses it to scale and judge the
    // excitation.
    m_bModelK2 = da && da->GetDriverName() == CDA_Mgr::kModelK2;
    if (m_bModelK2)
        if (CWnd* note = GetDlgItem(IDC_EXCITATION_NOTE))
            note->SetWindowText(kNoteK2);
    if (StartAcquisition()) {
        // The range goes in before Create, since the dial is drawn from it.
        m_batteryMeter.SetMeter(10.0, 15.5, 1.0);
        m_batteryMeter.Create(GetDlgItem(IDC_BATTERY_METER));
        // Each range has the model's lower limit inside it: 3.75 within 3 to 5, and 8.0 within 7
        // to 9.
        m_excitationMeter.SetMeter(m_bModelK2 ? 3.0 : 7.0, m_bModelK2 ? 5.0 : 9.0, 0.5);
        m_excitationMeter.Create(GetDlgItem(IDC_EXCITATION_METER));
    }
    OfferButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return CMeasuringPage::OnSetActive();
}

bool CVoltageCheckPage::StartAcquisition()
{
    if (!m_acq.Open(this))
        return false;
    m_acq.NewSet("QZConditions");
    if (!m_acq.AddChannel(kExcitationChannel, "EXCITATION", kRate, kSamples)
        || !m_acq.AddChannel(kBatteryChannel, "BATTVOLT", kRate, kSamples)) {
        m_acq.DropSet(); // no set: the start below closes the link again
    }
    return m_acq.Start(&CVoltageCheckPage::ConditionsCallback, this);
}

void CVoltageCheckPage::StopMeasuring()
{
    // The callback and argument must match those given to Start, or the registration would not be
    // found.
    m_acq.Stop(&CVoltageCheckPage::ConditionsCallback, this);
}

void CVoltageCheckPage::ConditionsCallback(void* page)
{
    if (page)
        static_cast<CVoltageCheckPage*>(page)->Read();
}

void CVoltageCheckPage::Read()
{
    CChannel* battery = m_acq.FindChannel(kBatteryChannel);
    CChannel* excitation = m_acq.FindChannel(kExcitationChannel);
    if (!battery || !excitation)
        return;
    const int32_t count = m_acq.Read(battery, kReadMost);
    // With no new battery values the excitation is left unread as well, and the page keeps its
    // last display.
    if (count <= 0)
        return;
    const double vb = m_acq.Mean(count);
    if (CWnd* edit = GetDlgItem(IDC_BATTERY))
        edit->SetWindowText(text::Format("%lg", vb));
    // A reading that arrives before the meter is created moves no needle, though the edit box and
    // status still show it.
    m_batteryMeter.SetValue(vb);
    if (CWnd* status = GetDlgItem(IDC_BATTERY_STATUS))
        status->SetWindowText(CVoltageCheckPageK3::JudgeBattery(vb));

    // Asks for no more values than the battery gave, so both means cover batches of similar
    // length. This overwrites the battery values, whose mean is already taken.
    const int32_t excitationCount = m_acq.Read(excitation, count);
    if (excitationCount <= 0)
        return;
    double ve = m_acq.Mean(excitationCount);
    // A channel mean of 8.0 becomes 4.0 here, which is GOOD against 3.75.
    if (m_bModelK2)
        ve /= 2.0;
    if (CWnd* edit = GetDlgItem(IDC_EXCITATION))
        edit->SetWindowText(text::Format("%lg", ve));
    m_excitationMeter.SetValue(ve);
    if (CWnd* status = GetDlgItem(IDC_EXCITATION_STATUS))
        status->SetWindowText(JudgeExcitation(ve, m_bModelK2 ? kLowerLimitK2 : kLowerLimit));
}
