/*
 * Tests the load and acceleration amplifiers with one acquisition and two traces. OnSetActive
 * calls Start, which opens the link, builds the channel set and then takes one of two paths. On
 * the USB model a scheduler callback reads both channels and passes 0 or 1 indicators to the
 * graphs; on the other models the graphs update themselves from their channels. StopMeasuring
 * follows the path that m_bUsb recorded.
 */
#include "setup/checks/CLoadAccelTestPage.h"

#include "instrument/CDA_Mgr.h"
#include "model/test/CChannel.h"

#include <algorithm>

namespace {
constexpr int32_t kBufferSamples = 2000;
} // namespace

CLoadAccelTestPage::CLoadAccelTestPage(int templateId) : CMeasuringPage(MakeTemplate(templateId)) {}

CLoadAccelTestPage::~CLoadAccelTestPage()
{
    // Called here because the base class's StopMeasuring is pure virtual, and by the time its
    // destructor runs the graphs of this class are gone.
    StopMeasuring();
}

DialogTemplate CLoadAccelTestPage::MakeTemplate(int templateId)
{
    using K = DialogItemKind;
    DialogTemplate t = Frame(templateId);
    t.items = {
        {IDC_LOAD_TITLE, K::Static, "LOAD/PRESSURE TEST", 0, 10, 5, 280, 8},
        {IDC_LOAD_TOP, K::Static, "1.0", 0, 8, 16, 24, 8},
        {IDC_LOAD_UNITS, K::Static, "(mV/V)", 0, 6, 34, 28, 8},
        {IDC_LOAD_BOTTOM, K::Static, "0", 0, 8, 54, 24, 8},
        {IDC_LOAD_GRAPH, K::Static, "", 0, 34, 15, 256, 56},
        {IDC_ACCEL_TITLE, K::Static, "ACCELEROMETER/TEMPERATURE TEST", 0, 10, 78, 280, 8},
        {IDC_ACCEL_TOP, K::Static, "1.0", 0, 8, 89, 24, 8},
        {IDC_ACCEL_UNITS, K::Static, "(mV/V)", 0, 6, 107, 28, 8},
        {IDC_ACCEL_BOTTOM, K::Static, "0", 0, 8, 127, 24, 8},
        {IDC_ACCEL_GRAPH, K::Static, "", 0, 34, 88, 256, 56},
        {IDC_INSTRUCTION, K::Static, "PRESS AND HOLD Test Button on the top panel to generate test signal.", 0, 10,
         156, 280, 8},
    };
    return t;
}

bool CLoadAccelTestPage::IsUsbModel() const
{
    const CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    // With no manager the page behaves as for the K3.
    return !da || da->GetDriverName() == CDA_Mgr::kModelK3;
}

BOOL CLoadAccelTestPage::OnSetActive()
{
    // The graphs are created only once the acquisition runs. Each gets its channel before Create,
    // because BuildTrace takes the time step from the channel's sample rate.
    if (Start()) {
        m_loadGraph.SetChannel(m_acq.FindChannel(kLoadChannel));
        m_loadGraph.Create(GetDlgItem(IDC_LOAD_GRAPH));
        m_accelGraph.SetChannel(m_acq.FindChannel(kAccelChannel));
        m_accelGraph.Create(GetDlgItem(IDC_ACCEL_GRAPH));
    }
    OfferButtons(PSWIZB_BACK | PSWIZB_FINISH);
    return CMeasuringPage::OnSetActive();
}

bool CLoadAccelTestPage::BuildSet()
{
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    m_acq.NewSet("LoadAccelTest");
    const bool measured = da && da->UsesMeasuredExcitation();
    // Added only when the excitation is measured; the load and acceleration channels then refer to
    // it by its number, 11.
    if (measured && !m_acq.AddChannel(kExcitationChannel, "EXCITATION", kRate, kBufferSamples))
        return false;
    for (auto [number, name] : {std::pair{kLoadChannel, "LOAD"}, std::pair{kAccelChannel, "ACCEL"}}) {
        CChannel* channel = m_acq.AddChannel(number, name, kRate, kBufferSamples);
        if (!channel)
            return false;
        if (measured)
            channel->SetMeasuredExcitation(kExcitationChannel);
        else
            channel->SetExcitation(da ? da->GetExcitationVoltage() : 0.0);
    }
    return true;
}

bool CLoadAccelTestPage::Start()
{
    if (!m_acq.Open(this))
        return false;
    // Kept for StopMeasuring, which must undo the same path that is started here.
    m_bUsb = IsUsbModel();
    // The traces read their channels from the new set only.
    m_loadGraph.SetChannel(nullptr);
    m_accelGraph.SetChannel(nullptr);
    // A half-built set is dropped, so the start below fails, closes the link and returns false.
    if (!BuildSet())
        m_acq.DropSet();
    if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr())
        da->ZeroHardware();
    if (m_bUsb)
        return m_acq.Start(&CLoadAccelTestPage::IndicatorCallback, this);
    // Switched on before the start and off again if it fails, so no graph goes on updating without
    // an acquisition.
    m_loadGraph.StartAutoUpdate();
    m_accelGraph.StartAutoUpdate();
    if (m_acq.StartUnregistered())
        return true;
    m_loadGraph.StopAutoUpdate();
    m_accelGraph.StopAutoUpdate();
    return false;
}

void CLoadAccelTestPage::StopMeasuring()
{
    if (m_bUsb) {
        m_acq.Stop(&CLoadAccelTestPage::IndicatorCallback, this);
        return;
    }
    m_loadGraph.StopAutoUpdate();
    m_accelGraph.StopAutoUpdate();
    m_acq.Stop(nullptr, nullptr);
}

void CLoadAccelTestPage::IndicatorCallback(void* page)
{
    if (page)
        static_cast<CLoadAccelTestPage*>(page)->UpdateIndicators();
}

void CLoadAccelTestPage::UpdateIndicators()
{
    CChannel* load = m_acq.FindChannel(kLoadChannel);
    CChannel* accel = m_acq.FindChannel(kAccelChannel);
    if (!load || !accel)
        return;
    // Both channels are asked for the same number of values, which keeps the traces in step. The
    // limit is the size of the arrays: with 1200 waiting, this call asks for 900.
    const int32_t n = std::min(load->GetSignalAvailable(), kIndicatorMost);
    if (n <= 0)
        return;
    const int32_t loadCount = load->ReadSignal(m_load.data(), n);
    const int32_t accelCount = accel->ReadSignal(m_accel.data(), n);
    auto indicate = [](std::array<double, kIndicatorMost>& values, int32_t count) {
        // Overwrites the readings in place, and the comparison is strict: 0.95 becomes 1.0, while
        // 0.9 and 0.3 become 0.0.
        for (int32_t i = 0; i < count; ++i)
            values[static_cast<size_t>(i)] = values[static_cast<size_t>(i)] > kIndicatorThreshold ? 1.0 : 0.0;
    };
    indicate(m_load, loadCount);
    indicate(m_accel, accelCount);
    if (loadCount > 0)
        m_loadGraph.AddData(m_load.data(), loadCount);
    if (accelCount > 0)
        m_accelGraph.AddData(m_accel.data(), accelCount);
}
