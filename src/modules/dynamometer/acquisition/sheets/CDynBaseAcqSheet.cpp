#include "modules/dynamometer/acquisition/sheets/CDynBaseAcqSheet.h"

#include "app/session/CSession_Mgr.h"
#include "app/sheets/CMessagePage.h"
#include "instrument/CDA_Mgr.h"
#include "instrument/CSCH_Mgr.h"
#include "instrument/CSensor_Mgr.h"
#include "instrument/DynAcqSettings.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CSensor.h"
#include "model/test/CTest.h"
#include "model/test/CXData.h"
#include "model/well/CWellData.h"
#include "modules/dynamometer/acquisition/pages/CBaseDynAcqChannelPage.h"
#include "modules/dynamometer/acquisition/pages/CDynAccelAcqPage.h"
#include "modules/dynamometer/acquisition/pages/CDynCurrentAcqPage.h"
#include "modules/dynamometer/acquisition/pages/CDynLoadAcqPage.h"
#include "modules/dynamometer/acquisition/pages/CDynPRTAcqInstructPage.h"
#include "modules/dynamometer/acquisition/pages/CDynPowerAcqPage.h"
#include "modules/dynamometer/acquisition/DynAcqTexts.h"
#include "modules/dynamometer/acquisition/sheets/RecordingHandOver.h"
#include "selection/dialogs/AcqStartBox.h"

namespace {

constexpr int32_t kRingSamples = 3000;
constexpr double kDriverDefault = -1.0;

CChannel* AddRingChannel(CAcqSet* set, int number, const char* name, double rate)
{
    CChannel* channel = set->AddChannel(number, name, rate, kDriverDefault, kDriverDefault, kDriverDefault);
    if (channel)
        channel->CreateSignalData(kRingSamples, CXData::kDouble, CXData::kRingMode);
    return channel;
}

} // namespace

CDynBaseAcqSheet::CDynBaseAcqSheet(CWnd* parent, UINT selectPage) : CBasePropertySheet("this", parent, selectPage)
{
    dynacq::Register();
    m_pAcqSet = nullptr;
}

CDynBaseAcqSheet::~CDynBaseAcqSheet()
{
    OnDestroy();
}

void CDynBaseAcqSheet::BuildPages()
{
    m_pAcqSet = nullptr;
}

CTest* CDynBaseAcqSheet::CreateTest(int /*discard*/)
{
    return nullptr;
}

void CDynBaseAcqSheet::SetCbeMethod(int /*method*/) {}

// ---- page building ---------------------------------------------------------------------------

std::string CDynBaseAcqSheet::SelectedSubType()
{
    std::string kind;
    const CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    if (!session || !session->LookupValue("DYNAMOMETER", kind) || kind.empty())
        kind = "DYNA";
    return kind;
}

void CDynBaseAcqSheet::AddMessagePage(const std::string& text)
{
    auto* page = new CMessagePage(CMessagePage::kTemplate, dynacq::kTabMessage);
    page->m_strMessage = text;
    AddPage(page);
    m_bStartAfterBuild = 0;
}

bool CDynBaseAcqSheet::BeginPages()
{
    m_pAcqSet = nullptr;
    m_bStartAfterBuild = 1;
    DeleteTest();
    m_dRecordLength = 60.0;
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    if (da && da->IsBkgndRunning()) {
        AddMessagePage(da->GetBkgndStatus());
        return false;
    }
    CSensor_Mgr* sensors = CSensor_Mgr::GetSensor_Mgr();
    const CSensor* sensor = sensors ? sensors->GetSelectedSensor("DYNA") : nullptr;
    if (!sensor || sensor->GetSerialNumber().empty()) {
        AddMessagePage(dynacq::Text(dynacq::kNoSensor));
        return false;
    }
    if (!da || !da->StartQZ()) {
        AddMessagePage(dynacq::Text(dynacq::kNoConnection));
        return false;
    }
    return true;
}

void CDynBaseAcqSheet::StartAfterBuild()
{
    if (!m_bStartAfterBuild)
        return;
    CreateTest(1);
    if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr(); da && m_pAcqSet)
        (void)acqstart::StartOrTell(*da, m_pAcqSet);
}

BOOL CDynBaseAcqSheet::OnInitDialog()
{
    return CBasePropertySheet::OnInitDialog();
}

void CDynBaseAcqSheet::PrepareChannelPages(bool attach)
{
    const int count = GetPageCount();
    if (count >= 2) {
        const int active = GetActiveIndex();
        for (int i = count - 1; i >= 0; --i)
            SetActivePage(i);
        if (active > 0)
            SetActivePage(active);
    }
    for (int i = 0; i < count; ++i)
        if (auto* page = dynamic_cast<CBaseDynAcqChannelPage*>(GetPageAt(i)))
            page->LoadChannel();
    if (attach)
        for (int i = 0; i < count; ++i)
            if (auto* page = dynamic_cast<CBaseDynAcqChannelPage*>(GetPageAt(i)))
                page->AttachData(1);
}

// ---- the test and its channels ---------------------------------------------------------------

void CDynBaseAcqSheet::DeleteTest()
{
    if (!m_pTest)
        return;
    recording::ReleaseFromInstrument(*m_pTest);
    m_pAcqSet = nullptr;
    m_pTest.reset();
}

CAcqSet* CDynBaseAcqSheet::NewTest(const char* subType, const char* description, const char* setName)
{
    DeleteTest();
    m_pTest = std::make_unique<CTest>("DYNAMOMETER", subType);
    m_pTest->SetDescription(description);
    m_pAcqSet = m_pTest->AddNewAcqSet(setName);
    if (CSensor_Mgr* sensors = CSensor_Mgr::GetSensor_Mgr())
        if (std::unique_ptr<CSensor> copy = sensors->CloneSelectedSensor("DYNA"))
            m_pAcqSet->SetSensor(std::move(copy));
    return m_pAcqSet;
}

void CDynBaseAcqSheet::AddExcitationIfMeasured(double rate)
{
    const CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    if (da && da->UsesMeasuredExcitation())
        AddExcitationChannel(rate);
}

CChannel* CDynBaseAcqSheet::AddExcitationChannel(double rate)
{
    CChannel* channel = AddRingChannel(m_pAcqSet, 11, "EXCITATION", rate);
    if (!channel)
        return nullptr;
    channel->SetVoltsMode();
    channel->SetSignalUnits("V");
    // A measurement of the instrument's own supply: never saved with the test.
    channel->GetSignalData()->ExcludeFromSave();
    return channel;
}

namespace {

// mV/V against the measured excitation (channel 11) or the driver's fixed excitation.
void SetBridgeConversion(CChannel* channel)
{
    const CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    if (da && da->UsesMeasuredExcitation())
        channel->SetMeasuredExcitation(11);
    else
        channel->SetExcitation(da ? da->GetExcitationVoltage() : CChannel::kDefaultExcitation);
}

} // namespace

CChannel* CDynBaseAcqSheet::AddLoadChannel(double rate)
{
    CChannel* channel = AddRingChannel(m_pAcqSet, 10, "LOAD", rate);
    if (!channel)
        return nullptr;
    SetBridgeConversion(channel);
    channel->SetLabel("Load");
    channel->SetEngUnits("K Lbs");
    CSensor_Mgr::ApplyLoadCalibration(m_pAcqSet->GetSensor(), channel);
    channel->SetUseEngUnits(true);
    return channel;
}

CChannel* CDynBaseAcqSheet::AddAccelChannel(double rate)
{
    CChannel* channel = AddRingChannel(m_pAcqSet, 12, "ACCEL", rate);
    if (!channel)
        return nullptr;
    SetBridgeConversion(channel);
    channel->SetLabel("G");
    channel->SetEngUnits("in/sec^2");
    const CSensor* sensor = m_pAcqSet->GetSensor();
    double c5 = sensor ? sensor->GetCoefficient(5) : 0.0;
    if (c5 == 0.0)
        c5 = 1.0;
    channel->SetCoefficient(1, 386.04 / c5);
    channel->SetUseEngUnits(true);
    return channel;
}

CChannel* CDynBaseAcqSheet::AddPowerChannel(double rate)
{
    CChannel* channel = AddRingChannel(m_pAcqSet, 0, "POWER", rate);
    if (!channel)
        return nullptr;
    channel->SetLabel("Power");
    channel->SetEngUnits("KW");
    channel->SetCoefficient(1, 100.0);
    channel->SetUseEngUnits(true);
    return channel;
}

CChannel* CDynBaseAcqSheet::AddCurrentChannel(double rate)
{
    CChannel* channel = AddRingChannel(m_pAcqSet, 9, "CURRENT", rate);
    if (!channel)
        return nullptr;
    channel->SetLabel("Current");
    channel->SetEngUnits("Amp");
    // Option flag 0x10: the driver announces it to the instrument.
    channel->SetDifferenceChannel(true);
    const CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    channel->SetCoefficient(1, da && da->GetDriverName() == CDA_Mgr::kModelK3 ? 100.0 : 35.35);
    channel->SetUseEngUnits(true);
    return channel;
}

bool CDynBaseAcqSheet::AddCardPages(bool instruct)
{
    CSensor_Mgr* sensors = CSensor_Mgr::GetSensor_Mgr();
    const CSensor* sensor = sensors ? sensors->GetSelectedSensor("DYNA") : nullptr;
    if (!sensor || !sensor->HasCoefficients()) {
        AddMessagePage(dynacq::Text(dynacq::kNoCoefficients));
        return false;
    }
    // The instruction page zeroes the transducer, then starts the display itself.
    if (instruct || sensor->IsPRTSensor()) {
        AddPage(new CDynPRTAcqInstructPage);
        m_bStartAfterBuild = 0;
    }
    AddPage(new CDynLoadAcqPage);
    AddPage(new CDynAccelAcqPage);
    if (RecordsPower())
        AddPage(new CDynPowerAcqPage);
    if (RecordsCurrent())
        AddPage(new CDynCurrentAcqPage);
    return true;
}

// A motor that is not electric has no power or current to record. That leaves the operator's
// switches as they are: they are on the select-test page only at the advanced user levels, so
// switching them off here would leave every later electric well of the run without them.
bool CDynBaseAcqSheet::ElectricOrUnknownMotor()
{
    const CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    const CWellData* well = session ? session->GetWellData() : nullptr;
    return !well || well->IsElectricMotor();
}

bool CDynBaseAcqSheet::RecordsPower()
{
    return DynAcqSettings::Get().acqPower && ElectricOrUnknownMotor();
}

bool CDynBaseAcqSheet::RecordsCurrent()
{
    return DynAcqSettings::Get().acqCurrent && ElectricOrUnknownMotor();
}

CTest* CDynBaseAcqSheet::CreateCardTest(int discard)
{
    if (discard)
        DeleteTest();
    DynAcqSettings& settings = DynAcqSettings::Get();
    settings.CheckRate();
    const double rate = settings.sampleRate;
    NewTest("DYNA", "Dynamometer Test", "DYNA");
    AddExcitationIfMeasured(rate);
    AddLoadChannel(rate);
    AddAccelChannel(rate);
    if (RecordsPower())
        AddPowerChannel(rate);
    if (RecordsCurrent())
        AddCurrentChannel(rate);
    return m_pTest.get();
}

// ---- acquisition -------------------------------------------------------------------------------

void CDynBaseAcqSheet::NotifyPages(UINT message)
{
    for (int i = 0; i < GetPageCount(); ++i)
        if (CPropertyPage* page = GetPageAt(i); page && page->IsWindow())
            page->SendMessage(message, 0, 0);
}

void CDynBaseAcqSheet::DetachPages()
{
    for (int i = 0; i < GetPageCount(); ++i)
        if (auto* page = dynamic_cast<CBaseDynAcqChannelPage*>(GetPageAt(i)))
            page->AttachData(0);
}

int CDynBaseAcqSheet::StartDisplay()
{
    if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr(); da && m_pAcqSet) {
        // The set is programmed again only with the acquisition stopped: the driver's threads
        // convert with its factors.
        if (da->IsAcqRunning()) {
            (void)da->StopAcqDataCapture();
            (void)da->StopAcq();
        }
        (void)acqstart::StartOrTell(*da, m_pAcqSet);
    }
    NotifyPages(CBaseDynAcqChannelPage::kNoticeDisplay);
    return 1;
}

int CDynBaseAcqSheet::StartRecording()
{
    if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr())
        da->StartAcqDataCapture(0);
    NotifyPages(CBaseDynAcqChannelPage::kNoticeRecording);
    return 1;
}

int CDynBaseAcqSheet::StartTimedRecording()
{
    const CChannel* first = m_pAcqSet ? m_pAcqSet->GetChannel(0) : nullptr;
    const int n = first ? static_cast<int>(first->GetSampleRate() * m_dRecordLength) : 0;
    if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr())
        da->StartAcqDataCapture(n);
    if (CSCH_Mgr* sch = CSCH_Mgr::GetSCH_Mgr()) {
        sch->Unregister(&CDynBaseAcqSheet::TimedRecordingDoneCallback, this);
        sch->Register(&CDynBaseAcqSheet::TimedRecordingDoneCallback, this, CSCH_Mgr::kKeyCaptureCount);
        m_bTimedRegistered = true;
    }
    NotifyPages(CBaseDynAcqChannelPage::kNoticeTimed);
    return 1;
}

void CDynBaseAcqSheet::TimedRecordingDoneCallback(void* sheet)
{
    static_cast<CDynBaseAcqSheet*>(sheet)->StopAndSave();
}

int CDynBaseAcqSheet::StopAcquisition()
{
    // Only this sheet's registration goes; the pages let go of theirs with the notice.
    if (CSCH_Mgr* sch = CSCH_Mgr::GetSCH_Mgr(); sch && m_bTimedRegistered) {
        sch->Unregister(&CDynBaseAcqSheet::TimedRecordingDoneCallback, this);
        m_bTimedRegistered = false;
    }
    if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr()) {
        da->StopAcqDataCapture();
        da->StopAcq();
    }
    NotifyPages(CBaseDynAcqChannelPage::kNoticeStopped);
    return 1;
}

int CDynBaseAcqSheet::StopAndSave()
{
    if (!StopAcquisition())
        return 0;
    const INT_PTR result = recording::OfferToSave(this, "DYNAMOMETER", m_pTest, m_pAcqSet);
    CreateTest(result == IDCANCEL ? 1 : 0);
    NotifyPages(CBaseDynAcqChannelPage::kNoticeStopped);
    return 1;
}

int CDynBaseAcqSheet::OnCommunicationError()
{
    MessageBox(dynacq::Text(dynacq::kCommunicationProblem), {}, MB_OK | MB_ICONWARNING);
    StopAcquisition();
    return 1;
}

LRESULT CDynBaseAcqSheet::OnAnalyzeWhileAcquiring()
{
    recording::AnalyzeWhileAcquiring("DYNAMOMETER", m_pTest.get());
    return 0;
}

LRESULT CDynBaseAcqSheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kAnalyzeWhileAcquiring)
        return OnAnalyzeWhileAcquiring();
    if (message == kRemovePagesAfterFirst) {
        RemovePagesAfterFirst();
        return 0;
    }
    return CBasePropertySheet::WindowProc(message, wParam, lParam);
}

void CDynBaseAcqSheet::OnDestroy()
{
    if (m_bDestroyed)
        return;
    m_bDestroyed = true;
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    if (CSCH_Mgr* sch = CSCH_Mgr::GetSCH_Mgr(); sch && m_bTimedRegistered)
        sch->Unregister(&CDynBaseAcqSheet::TimedRecordingDoneCallback, this);
    // The pages' graphs stop reading the channels before the test goes.
    DetachPages();
    DeleteTest();
    if (da && da->IsConnected() && !da->IsBkgndActive())
        da->StopQZ();
}
