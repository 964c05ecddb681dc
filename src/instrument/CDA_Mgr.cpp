/*
 * Builds the driver for the configured instrument model and passes calls through to it, giving a
 * neutral answer when no driver exists. The usual order is LoadSettings, which picks the model
 * name, then SetNotifyWindow, which creates the driver, then StartQZ, ProgramAcqInfo and StartAcq.
 * The excitation and pressure jobs put a temporary set of channels on the stack, run the driver
 * against it, block for a fixed time and release the set before it is destroyed. Background work
 * shares the same driver: StartBkgnd either marks the instrument as held or runs the owned process
 * through scheduler callbacks, and the mode and active flag decide what IsBkgndRunning and
 * StopBkgnd do.
 */
#include "instrument/CDA_Mgr.h"

#include "framework/CLogFile.h"
#include "instrument/CBaseDrvr.h"
#include "instrument/serial/CBaseModelKLDrvr.h"
#include "instrument/CBkgndAcqProcess.h"
#include "instrument/CDriverRegistry.h"
#include "instrument/CSCH_Mgr.h"
#include "instrument/CSensor_Mgr.h"
#include "instrument/usb/CModelVDrvr.h"
#include "instrument/usb/CUSBDrvr.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CSensor.h"
#include "model/test/CXData.h"
#include "model/MissingValue.h"
#include "platform/core/TextUtil.h"
#include "platform/serial/CSerialPort.h"
#include "platform/sys/files/CProfileFile.h"
#include "platform/sys/CTimeScale.h"
#include "platform/sys/CWinThread.h"
#include "platform/usb/UsbResult.h"

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <vector>

namespace {
// Set by CreateDA_Mgr and cleared by DeleteDA_Mgr without a lock, so both must run when no other
// thread is using the manager.
CDA_Mgr* g_pDA_Mgr = nullptr;

constexpr int32_t kExcitationChannel = 11;
constexpr int32_t kBridgeTempChannel = 12;
constexpr int32_t kPressureChannel = 4;

// The match is exact, including case and the blank: "model k1" is not a model name, and
// CreateDriver would replace it.
bool IsModelName(const std::string& name)
{
    return name == CDA_Mgr::kModelK1 || name == CDA_Mgr::kModelK2 || name == CDA_Mgr::kModelK3;
}

// A channel of a temporary set with a ring signal buffer; factors from the driver.
CChannel* AddRingChannel(CAcqSet& set, int32_t number, const char* name, double rate, int32_t samples)
{
    // The set keeps the channel and the caller gets a plain pointer, valid only while the set
    // lives. It can be null, so callers test it before use.
    CChannel* channel = set.AddChannel(number, name, rate, 0.0, 0.0, 0.0);
    if (channel)
        channel->CreateSignalData(samples, CXData::kDouble, CXData::kRingMode);
    return channel;
}
} // namespace

namespace {

// The instrument models this program drives, entered once into the registry by name (a
// registration from a static object would be dropped by the static link when nothing else
// names the driver's file).
void RegisterBuiltInDrivers()
{
    // The flag is shared by every manager the program makes, so a second manager does not enter
    // the drivers again.
    static std::once_flag once;
    std::call_once(once, [] {
        // The inner lambda captures the factory by value because the registry calls it long after
        // this registration callback has returned.
        CBaseModelKLDrvr::RegisterDrivers([](const std::string& name, CBaseModelKLDrvr::Factory factory) {
            CDriverRegistry::Register(name, [factory](const WindowHandle& window) { return factory(window); });
        });
        CDriverRegistry::Register(CModelVDrvr::kModelName, [](const WindowHandle& window) -> std::unique_ptr<CBaseDrvr> {
            return std::make_unique<CModelVDrvr>(window);
        });
    });
}

} // namespace

// The registry is filled before any driver can be asked for. Installing the manager as the
// information source makes it answer driver questions at once, with zeros and empty text until a
// driver exists.
CDA_Mgr::CDA_Mgr()
{
    RegisterBuiltInDrivers();
    CDriverInfoSource::Install(this);
}

// Withdrawing comes first so that no driver question reaches a manager that is half destroyed. The
// process then goes before the driver; the reverse order would leave its destructor with no driver
// to call.
CDA_Mgr::~CDA_Mgr()
{
    CDriverInfoSource::Withdraw(this);
    // A process may reach the driver as it goes.
    m_pBkgndProcess.reset();
    m_pDriver.reset();
}

// Further calls return the existing manager, so the caller never owns the result and ends it only
// through DeleteDA_Mgr.
CDA_Mgr* CDA_Mgr::CreateDA_Mgr()
{
    if (!g_pDA_Mgr)
        g_pDA_Mgr = new CDA_Mgr;
    return g_pDA_Mgr;
}

// The pointer is cleared after the delete, so code run by the destructor can still find the
// manager through GetDA_Mgr. Calling this with no manager does nothing.
void CDA_Mgr::DeleteDA_Mgr()
{
    delete g_pDA_Mgr;
    g_pDA_Mgr = nullptr;
}

CDA_Mgr* CDA_Mgr::GetDA_Mgr()
{
    return g_pDA_Mgr;
}

void CDA_Mgr::LoadSettings()
{
    LoadSettings(CProfileFile(CProfileFile::DefaultPath()));
}

// Only the name changes here; a driver that already exists stays, even when the profile names
// another model, until CreateDriver runs. Loading before SetNotifyWindow therefore gives the first
// driver the right model.
void CDA_Mgr::LoadSettings(const CProfileFile& profile)
{
    m_driverName = profile.GetProfileString(kSection, kDriverNameKey, kDefaultDriverName);
    if (m_pDriver)
        (void)m_pDriver->LoadSettings(profile);  // a setting not found keeps its default
}

bool CDA_Mgr::SaveSettings()
{
    CProfileFile profile(CProfileFile::DefaultPath());
    return SaveSettings(profile);
}

bool CDA_Mgr::SaveSettings(CProfileFile& profile)
{
    // The driver's settings are written even when the name could not be, and one failure of either
    // makes the result false.
    bool written = profile.WriteProfileString(kSection, kDriverNameKey, m_driverName);
    if (m_pDriver && m_pDriver->SaveSettings(profile) != 1)
        written = false;
    return written;
}

// The window must be stored first because CreateDriver hands it to the new driver. Each call
// replaces the driver, and with it any link the old one held.
void CDA_Mgr::SetNotifyWindow(const WindowHandle& window)
{
    m_hNotifyWnd = window;
    CreateDriver();
}

int CDA_Mgr::CreateDriver()
{
    // The old driver is destroyed before its successor is made, so two drivers never exist
    // together and compete for the same port. Pointers obtained from GetDriver are invalid from
    // here on.
    m_pDriver.reset();
    // The replacement is stored in the name itself, so the next SaveSettings writes "Model K2" in
    // place of the unknown name.
    if (!IsModelName(m_driverName))
        m_driverName = kModelK2;
    m_pDriver = CDriverRegistry::Create(m_driverName, m_hNotifyWnd);
    // With the base driver as fallback, m_pDriver is non-null whenever this method returns.
    if (!m_pDriver)
        m_pDriver = std::make_unique<CBaseDrvr>(m_hNotifyWnd);
    (void)m_pDriver->LoadSettings();  // a driver without settings keeps its defaults
    return 1;
}

// Probe.

namespace {

// Turns the outcome of a USB probe into a result and a text for the operator. An absent device,
// missing access rights and any other failure to open are kept apart because each needs a
// different remedy.
InstrumentProbe ProbeUsb()
{
    InstrumentProbe probe;
    char ids[64];
    std::snprintf(ids, sizeof ids, "USB device %04X:%04X", CUSBDrvr::kVendorId, CUSBDrvr::kProductId);
    probe.lookedFor = ids;
    int error = 0;
    const UsbStatus r = CUSBDrvr::ProbeDevice(error);
    if (r == UsbStatus::Ok) {
        probe.result = ProbeResult::Present;
        return probe;
    }
    // An error of 0 means the USB library reported no fault, so the text says "not found", and the
    // next test counts that case as not present.
    const std::string text = error != 0 ? usb::ErrorText(error) : "not found";
    if (r == UsbStatus::Gone || error == 0 || error == usb::kErrorNotFound || error == usb::kErrorNoDevice) {
        probe.result = ProbeResult::NotPresent;
        // The offset 11 skips the words "USB device " (11 characters), leaving just the vendor and
        // product numbers in the form XXXX:XXXX.
        probe.detail = "No USB device " + std::string(ids + 11) + " is connected (" + text + ").";
    } else if (error == usb::kErrorAccess) {
        char rule[160];
        // The numbers are printed in lower-case hex here, unlike in the text above, because udev
        // compares them as strings with the lower-case values the kernel supplies.
        std::snprintf(rule, sizeof rule,
                      "SUBSYSTEM==\"usb\", ATTR{idVendor}==\"%04x\", ATTR{idProduct}==\"%04x\", MODE=\"0666\"",
                      CUSBDrvr::kVendorId, CUSBDrvr::kProductId);
        probe.result = ProbeResult::NoPermission;
        probe.detail = "The instrument is connected but may not be opened (" + text +
                       "). Add a udev rule such as\n  " + rule +
                       "\nto a file in /etc/udev/rules.d/, then reconnect the instrument.";
    } else {
        probe.result = ProbeResult::PortWillNotOpen;
        probe.detail = "The instrument is connected but would not open (" + text + ").";
    }
    return probe;
}

// Opening the port is the whole test: nothing is sent, so Present means that the port exists and
// opens, not that an instrument answers on it.
InstrumentProbe ProbeSerial(const std::string& device)
{
    InstrumentProbe probe;
    probe.lookedFor = "serial port " + device;
    CSerialPort port;
    if (port.Open(device)) {
        // The port is released at once so that the driver can open it afterwards.
        port.Close();
        probe.result = ProbeResult::Present;
        return probe;
    }
    const int error = port.GetLastError();
    const std::string text = port.GetLastErrorText();
    // These codes mean that the device file or the hardware behind it is missing. Access errors
    // are separated below because the operator can cure them with group membership.
    if (error == ENOENT || error == ENODEV || error == ENXIO) {
        probe.result = ProbeResult::NotPresent;
        probe.detail = "There is no serial port " + device + " (" + text + ").";
    } else if (error == EACCES || error == EPERM) {
        probe.result = ProbeResult::NoPermission;
        probe.detail = "The serial port " + device + " may not be opened (" + text +
                       "). Add the user to the group that owns it (usually dialout) and log in again.";
    } else {
        probe.result = ProbeResult::PortWillNotOpen;
        probe.detail = "The serial port " + device + " would not open (" + text + ").";
    }
    return probe;
}

} // namespace

InstrumentProbe CDA_Mgr::ProbeInstrument()
{
    InstrumentProbe probe;
    // The cast gives null for a driver of another kind and also when there is no driver, so both
    // cases fall through to the later branches.
    auto* serial = dynamic_cast<CBaseModelKLDrvr*>(m_pDriver.get());
    // A link that is already open proves the instrument is there. Probing again would try to open
    // a device the driver is using and could report a false failure.
    if (m_pDriver && m_pDriver->IsConnectionActive()) {
        probe.result = ProbeResult::Present;
        probe.lookedFor = serial ? "serial port " + serial->GetPortDevice() : "USB device";
    } else if (m_driverName == kModelK3) {
        probe = ProbeUsb();
    } else if (serial) {
        probe = ProbeSerial(serial->GetPortDevice());
    } else {
        // No driver yet: the port the model's settings would name.
        probe = ProbeSerial(CBaseModelKLDrvr::GetPortOverride().empty() ? CCommDrvr::PortDeviceName(1)
                                                                      : CBaseModelKLDrvr::GetPortOverride());
    }
    probe.model = m_driverName;
    // A present instrument is logged at the quieter trace level and only an absent or unreachable
    // one at info, with the detail text as the reason.
    CLogFile::GetLogFile().Print(probe.result == ProbeResult::Present ? LogLevel::Trace : LogLevel::Info, "ProbeInstrument: %s %s: %s\n",
                                 m_driverName.c_str(), probe.lookedFor.c_str(),
                                 probe.result == ProbeResult::Present ? "present" : probe.detail.c_str());
    return probe;
}

// Forwarders.

int CDA_Mgr::ProgramAcqInfo(CAcqSet* pAcqSet) { return m_pDriver ? m_pDriver->ProgramAcqInfo(pAcqSet) : 0; }

// Programs the set and then starts it, stopping at the first step that fails. The link is not
// opened here, so StartQZ must have succeeded beforehand.
CDA_Mgr::AcqStartResult CDA_Mgr::StartAcquisition(CAcqSet* pAcqSet)
{
    if (!m_pDriver)
        return AcqStartResult::NoDriver;
    AcqStartResult result = AcqStartResult::Started;
    // After a failed step the connection is checked to tell a lost link from a refusal. If
    // programming fails while the link is up the result is SettingsRefused; if it is down,
    // NotConnected.
    if (!ProgramAcqInfo(pAcqSet))
        result = IsConnected() ? AcqStartResult::SettingsRefused : AcqStartResult::NotConnected;
    else if (!StartAcq())
        result = IsConnected() ? AcqStartResult::StartRefused : AcqStartResult::NotConnected;
    if (result != AcqStartResult::Started)
        CLogFile::GetLogFile().Print(LogLevel::Error, "StartAcquisition: %s\n", AcqStartFailureText(result).c_str());
    return result;
}

// Started gives an empty string, so a caller can treat empty text as nothing to show.
std::string CDA_Mgr::AcqStartFailureText(AcqStartResult result)
{
    const char* reason = "";
    switch (result) {
    case AcqStartResult::Started: return {};
    case AcqStartResult::NoDriver: reason = "No instrument model is chosen."; break;
    case AcqStartResult::NotConnected:
        reason = "The instrument is not connected.\nCheck that the Tarnivo is switched on and its cable is plugged in.";
        break;
    case AcqStartResult::SettingsRefused:
        reason = "The instrument did not accept the channel settings.\nSwitch the Tarnivo off and on again; when this "
                 "happens again, run the Equipment Check.";
        break;
    case AcqStartResult::StartRefused:
        reason = "The instrument did not start sending data.\nSwitch the Tarnivo off and on again; when this happens "
                 "again, run the Equipment Check.";
        break;
    }
    return std::string("The acquisition could not be started.\n\n") + reason;
}
int CDA_Mgr::IsConnected() { return m_pDriver ? m_pDriver->IsConnectionActive() : 0; }
int CDA_Mgr::IsAcqRunning() { return m_pDriver ? m_pDriver->IsAcqMode() : 0; }
int CDA_Mgr::IsCapturing() { return m_pDriver ? m_pDriver->IsDataCapture() : 0; }
int CDA_Mgr::StopQZ() { return m_pDriver ? m_pDriver->StopQZ() : 0; }
int CDA_Mgr::ResetQZ() { return m_pDriver ? m_pDriver->ResetQZ() : 0; }
int CDA_Mgr::StartAcq() { return m_pDriver ? m_pDriver->StartAcq() : 0; }
int CDA_Mgr::StopAcq() { return m_pDriver ? m_pDriver->StopAcq() : 0; }
int CDA_Mgr::StartAcqDataCapture(int nTarget) { return m_pDriver ? m_pDriver->StartAcqDataCapture(nTarget) : 0; }
int CDA_Mgr::StopAcqDataCapture() { return m_pDriver ? m_pDriver->StopAcqDataCapture() : 0; }
int CDA_Mgr::OpenSolenoid() { return m_pDriver ? m_pDriver->OpenSolenoid() : 0; }
int CDA_Mgr::CloseSolenoid() { return m_pDriver ? m_pDriver->CloseSolenoid() : 0; }
int CDA_Mgr::OpenRelay() { return m_pDriver ? m_pDriver->OpenRelay() : 0; }
int CDA_Mgr::CloseRelay() { return m_pDriver ? m_pDriver->CloseRelay() : 0; }
int CDA_Mgr::ZeroHardware() { return m_pDriver ? m_pDriver->ZeroHardware() : 0; }
int CDA_Mgr::GetAutoOffMinutes() { return m_pDriver ? m_pDriver->GetAutoOffMinutes() : 0; }

std::string CDA_Mgr::GetDriverDescription() const
{
    return m_pDriver ? m_pDriver->GetDescription() : std::string();
}

// The excitation can be measured only once the link is open, so it follows a successful start. It
// is skipped when the driver works from the measured excitation channel or already knows the
// voltage. On the serial models this adds a blocking wait of about a second, and a failed
// measurement does not change the result.
int CDA_Mgr::StartQZ()
{
    if (!m_pDriver)
        return 0;
    const int result = m_pDriver->StartQZ();
    if (result && !m_pDriver->GetUseVecterExcitationVoltage() && !m_pDriver->m_bExcitationKnown)
        MeasureExcitation();
    return result;
}

// The temperature is read and dropped. Without a driver dVolts is left as the caller set it, so it
// should be initialised first.
int CDA_Mgr::GetBattVolts(double& dVolts)
{
    if (!m_pDriver)
        return 0;
    double temperature = 0.0;
    return m_pDriver->GetBattVAndTemp(dVolts, temperature, 0, 1000);
}

int CDA_Mgr::GetBattVAndTemp(double& dVolts, double& dTemperature)
{
    return m_pDriver ? m_pDriver->GetBattVAndTemp(dVolts, dTemperature, 2, 1000) : 0;
}

double CDA_Mgr::GetChannelVoltsPerCount(int32_t nChannel) const
{
    return m_pDriver ? m_pDriver->GetVoltsPerCount(nChannel) : 0.0;
}

double CDA_Mgr::GetChannelRatioFactor(int32_t nChannel) const
{
    return m_pDriver ? m_pDriver->GetRatioFactor(nChannel) : 0.0;
}

double CDA_Mgr::GetChannelGain(int32_t nChannel) const
{
    return m_pDriver ? m_pDriver->GetGain(nChannel) : 0.0;
}

const double* CDA_Mgr::GetSampleRates() const { return m_pDriver ? m_pDriver->GetSampleRates() : nullptr; }
int CDA_Mgr::GetSampleRateCount() const { return m_pDriver ? m_pDriver->GetSampleRateCount() : 0; }
int CDA_Mgr::UsesMeasuredExcitation() const { return m_pDriver ? m_pDriver->GetUseVecterExcitationVoltage() : 0; }
double CDA_Mgr::GetExcitationVoltage() const { return m_pDriver ? m_pDriver->GetExcitationVolts() : 0.0; }
double CDA_Mgr::GetBattTooLowVolts() const { return m_pDriver ? m_pDriver->GetBattTooLowVolts() : 0.0; }
double CDA_Mgr::GetBattLowVolts() const { return m_pDriver ? m_pDriver->GetBattLowVolts() : 0.0; }
void CDA_Mgr::SetUseVecterExcitationVoltage(int bUse)
{
    if (m_pDriver)
        m_pDriver->SetUseVecterExcitationVoltage(bUse);
}
void CDA_Mgr::SetUseFrameCorrection(int bUse)
{
    if (m_pDriver)
        m_pDriver->SetUseFrameCorrection(bUse);
}
int CDA_Mgr::GetUseFrameCorrection() const { return m_pDriver ? m_pDriver->GetUseFrameCorrection() : 0; }
double CDA_Mgr::GetSupplyCurrent() const { return m_pDriver ? m_pDriver->GetOperatingCurrent() : 0.0; }
std::string CDA_Mgr::GetVersionQZ() { return m_pDriver ? m_pDriver->GetVersionQZ() : std::string(); }
std::string CDA_Mgr::GetDetails() { return m_pDriver ? m_pDriver->GetDetails() : std::string(); }

bool CDA_Mgr::IsSelectedModelConnected()
{
    if (!m_pDriver)
        return false;
    // Leading blanks are trimmed from both the answer and the error text, so padding does not
    // affect the comparison.
    const std::string version = text::TrimLeft(m_pDriver->GetVersionQZ());
    if (version == text::TrimLeft(kVersionErrorText))
        return false;
    // A version of "007" contains "00" and fits Model K1.
    if (m_driverName == kModelK1)
        return version.find("00") != std::string::npos;
    // A version of "7" has no zero and fits Model K2, while "007" does not.
    if (m_driverName == kModelK2)
        return version.find('0') == std::string::npos;
    return true;
}

// Instrument jobs.

std::string CDA_Mgr::GetConnectedModel()
{
    if (!m_pDriver)
        return {};
    const std::string error = text::TrimLeft(kVersionErrorText);
    const std::string version = text::TrimLeft(m_pDriver->GetVersionQZ());
    // The error text goes back without its leading blanks, as "ERROR", so compare it with a
    // trimmed kVersionErrorText.
    if (version == error)
        return version;
    if (version == "007")
        return kModelK1;
    if (version == "7")
        return kModelK2;
    // Any answer other than exactly "007" or "7" counts as Model K3.
    return kModelK3;
}

// Samples the excitation channel for one second and stores the mean in the driver. The caller's
// thread is blocked meanwhile, and a set programmed earlier is displaced and must be programmed
// again.
int CDA_Mgr::MeasureExcitation()
{
    if (!m_pDriver)
        return 0;
    // These values remain if the measurement fails: the voltage is 1.0 and the known flag is
    // clear, so the next StartQZ tries again.
    m_pDriver->m_dExcitationVolts = 1.0;
    m_pDriver->m_bExcitationKnown = 0;
    if (m_driverName == kModelK3) {
        // The USB instrument's excitation is fixed.
        m_pDriver->m_dExcitationVolts = 2.5;
        m_pDriver->m_bExcitationKnown = 1;
        return 1;
    }

    CAcqSet set("ExcitationSample");
    CChannel* channel = AddRingChannel(set, kExcitationChannel, "EXCITATION", 30.0, 2000);
    if (!channel)
        return 0;
    channel->SetVoltsMode();
    // The results of these calls are not checked; a failure shows up below as too few samples.
    ProgramAcqInfo(&set);
    StartAcq();
    Wait(1000);
    StopAcq();

    std::vector<double> samples(1500);
    const int32_t count = channel->ReadSignal(samples.data(), static_cast<int32_t>(samples.size()));
    int result = 0;
    // Two samples are the minimum because the first is discarded. At 30 samples a second the wait
    // yields about 30, and the mean is then the sum of the last 29 divided by 29.
    if (count >= 2) {
        // The first sample is taken while the converter settles.
        double sum = 0.0;
        for (int32_t i = 1; i < count; ++i)
            sum += samples[i];
        m_pDriver->m_dExcitationVolts = sum / (count - 1);
        m_pDriver->m_bExcitationKnown = 1;
        result = 1;
    }
    // The set is a local variable, so the driver must let go of its channels before this function
    // returns.
    ForgetAcqSet(&set);
    return result;
}

// Runs a short acquisition on the selected "QF" sensor and lets the sensor work out the averages.
// It blocks for a little over three seconds and displaces whatever set was programmed. The outputs
// are marked missing first, so each early return leaves them that way.
int CDA_Mgr::SamplePressureSensor(double& dPressure, double& dTemperature)
{
    dPressure = kMissingValue;
    dTemperature = kMissingValue;
    if (!m_pDriver)
        return 0;
    const double rate = m_driverName == kModelK3 ? 250.0 : 30.0;
    CSensor_Mgr* sensors = CSensor_Mgr::GetSensor_Mgr();
    CSensor* sensor = sensors ? sensors->GetSelectedSensor("QF") : nullptr;
    if (!sensor)
        return 0;

    CAcqSet set("PressureData");
    // Either the excitation is sampled alongside the pressure and the readings refer to that
    // channel, or the driver's single known voltage is used for them all.
    const bool measured = UsesMeasuredExcitation() != 0;
    if (measured) {
        if (CChannel* excitation = AddRingChannel(set, kExcitationChannel, "EXCITATION", rate, 3000))
            excitation->SetVoltsMode();
    }
    const int32_t rangeClass = sensor->GetRangeClass();
    CChannel* temperature = nullptr;
    // Only sensors of range class 3 or 6 get a bridge temperature channel; for others the pointer
    // stays null and is skipped below.
    if (rangeClass == 3 || rangeClass == 6)
        temperature = AddRingChannel(set, kBridgeTempChannel, "BRIDGETEMP", rate, 3000);
    CChannel* pressure = AddRingChannel(set, kPressureChannel, "PRESSURE", rate, 3000);
    for (CChannel* channel : {temperature, pressure}) {
        if (!channel)
            continue;
        if (measured)
            channel->SetMeasuredExcitation(kExcitationChannel);
        else
            channel->SetExcitation(GetExcitationVoltage());
    }
    // Linking is done after every channel has been added and told which excitation channel it
    // uses, so that both ends of the link exist.
    if (measured)
        set.LinkExcitationChannels();

    ProgramAcqInfo(&set);
    Wait(200);
    StartAcq();
    // Three seconds give about 750 samples at 250 a second or 90 at 30, so the ring of 3000 does
    // not wrap.
    Wait(3000);
    StopAcq();

    // The rate is passed as a number of samples, 250 or 30, which is one second of data.
    if (pressure)
        sensor->CalcZeroOffset(pressure, temperature, static_cast<int32_t>(rate), dPressure, dTemperature);
    // A transducer without a temperature bridge measures no temperature: its reading stays not
    // entered rather than the 0 the pressure average leaves.
    if (!temperature)
        dTemperature = kMissingValue;
    ForgetAcqSet(&set);
    return 1;
}

int CDA_Mgr::SetBatteryState(int nState)
{
    // The exchange stores the new state and fetches the old one in a single step, so a change made
    // by another thread cannot slip in between.
    return m_nBatteryState.exchange(nState);
}

// The low limit is tested first and the too-low limit only beneath it. With limits of 12.0 and
// 11.0, for example, 11.5 volts is low and 10.5 is too low; a reading equal to a limit falls in
// the better state. Without a driver the volts and the limits are all 0.0, which gives good.
int CDA_Mgr::CheckBattery()
{
    double volts = 0.0;
    GetBattVolts(volts);
    int state = kBatteryGood;
    if (volts < GetBattLowVolts())
        state = volts < GetBattTooLowVolts() ? kBatteryTooLow : kBatteryLow;
    SetBatteryState(state);
    return state;
}

// Time is taken from the first channel of the programmed set: 900 samples at 30 a second are 30
// seconds. A missing set or channel, or a rate that is not positive, gives 0 and avoids a division
// by zero.
double CDA_Mgr::GetAcqSeconds()
{
    if (!m_pDriver || !IsCapturing())
        return 0.0;
    CAcqSet* set = m_pDriver->m_pAcqSet;
    CChannel* first = set ? set->GetChannel(0) : nullptr;
    if (!first || first->GetSampleRate() <= 0.0)
        return 0.0;
    return first->GetSignalCount() / first->GetSampleRate();
}

// Background host.

void CDA_Mgr::SetBkgndProcess(std::unique_ptr<CBkgndAcqProcess> process)
{
    DeleteBkgndProcess();
    m_pBkgndProcess = std::move(process);
}

// This neither stops the acquisition nor calls End; StopBkgnd does both before coming here. The
// background mode is also left for the caller to reset.
void CDA_Mgr::DeleteBkgndProcess()
{
    m_pBkgndProcess.reset();
    m_bBkgndActive = 0;
}

int CDA_Mgr::StartBkgnd(int nMode)
{
    m_nBkgndMode = nMode;
    if (nMode == kBkgndPressureTransient || nMode == kBkgndLiquidLevelTracking || nMode == kBkgndPlungerLift) {
        // The caller drives the instrument itself and holds it until it stops.
        m_bBkgndActive = 1;
        return 1;
    }
    // Begin can refuse before the instrument or the scheduler has been touched, so a refusal needs
    // nothing undone there.
    if (!m_pBkgndProcess || !m_pBkgndProcess->Begin())
        return 0;
    m_pBkgndProcess->SetNotifyWindow(m_hNotifyWnd);
    ProgramAcqInfo(m_pBkgndProcess->GetAcqSet());
    // The callback is registered before the acquisition starts, so that the first new-data event
    // already finds it.
    if (CSCH_Mgr* scheduler = CSCH_Mgr::GetSCH_Mgr())
        scheduler->Register(&CDA_Mgr::BkgndTickCallback, this, CSCH_Mgr::kKeyNewData);
    m_bBkgndActive = StartAcq();
    return m_bBkgndActive;
}

// The scheduler calls a plain function with one argument, which must be the manager passed at
// registration.
void CDA_Mgr::BkgndTickCallback(void* argument)
{
    static_cast<CDA_Mgr*>(argument)->OnBkgndTick();
}

void CDA_Mgr::OnBkgndTick()
{
    if (!m_pBkgndProcess)
        return;
    m_pBkgndProcess->ProcessData();
    // The pointer is tested again because work done within ProcessData may have removed the
    // process. StopBkgnd destroys it, so nothing may use it after that call.
    if (m_pBkgndProcess && m_pBkgndProcess->IsComplete()) {
        StopBkgnd();
        StopQZ();
    }
}

// A held mode is only unmarked, with no command sent to the instrument. A process is taken down in
// order: acquisition, scheduler, End, deletion.
int CDA_Mgr::StopBkgnd()
{
    const int mode = m_nBkgndMode;
    if (mode == kBkgndPressureTransient || mode == kBkgndLiquidLevelTracking || mode == kBkgndPlungerLift) {
        // The instrument is left to its owner.
        m_nBkgndMode = kBkgndNone;
        m_bBkgndActive = 0;
        return 1;
    }
    if (!m_pBkgndProcess)
        return 0;
    StopAcq();
    // StopAll empties the scheduler, not just this manager's entry, so no tick can arrive for a
    // process that is about to be deleted.
    if (CSCH_Mgr* scheduler = CSCH_Mgr::GetSCH_Mgr())
        scheduler->StopAll();
    m_pBkgndProcess->End();
    DeleteBkgndProcess();
    m_nBkgndMode = kBkgndNone;
    return 1;
}

// This is more than a query: it can clear the active flag, ask the user and end the background
// activity together with the link. Use IsBkgndActive for a check without side effects.
bool CDA_Mgr::IsBkgndRunning()
{
    const int held = m_nBkgndMode.load();
    // A shot series holds the instrument between its shots too, while its link is down.
    const bool series = held == kBkgndPressureTransient || held == kBkgndLiquidLevelTracking;
    // For plunger lift and the process mode a lost link ends the hold, so a page can take the
    // instrument without a question being asked.
    if (!m_bBkgndActive || (!series && !IsConnected())) {
        m_bBkgndActive = 0;
        return false;
    }
    // An unset question counts as a no, so the instrument stays held.
    bool stop = false;
    switch (m_nBkgndMode.load()) {
    case kBkgndPressureTransient:
        stop = m_confirmTransientStop && m_confirmTransientStop();
        break;
    case kBkgndLiquidLevelTracking:
        stop = m_confirmTrackingStop && m_confirmTrackingStop();
        break;
    case kBkgndPlungerLift:
        stop = m_confirmPLiftStop && m_confirmPLiftStop();
        break;
    default:
        stop = m_pBkgndProcess && m_pBkgndProcess->AskStop();
        break;
    }
    if (!stop)
        return true;
    StopBkgnd();
    StopQZ();
    return false;
}

std::string CDA_Mgr::GetBkgndStatus() const
{
    const int mode = m_nBkgndMode;
    const bool series = mode == kBkgndPressureTransient || mode == kBkgndLiquidLevelTracking;
    if (!m_bBkgndActive || (!series && !m_pBkgndProcess))
        return "NO BKGND PROC ACTIVE";
    if (mode == kBkgndPressureTransient)
        return "DRAV Acquisition in progress!";
    if (mode == kBkgndLiquidLevelTracking)
        return "LLT Acquisition in progress!";
    // The two series modes have returned above and a missing process was caught by the first test,
    // so the pointer is valid here.
    return m_pBkgndProcess->GetBusyText();
}

// Modes other than these three are ignored; the pressure build-up process asks through its own
// AskStop. An empty function removes the question.
void CDA_Mgr::SetStopConfirm(int nMode, StopConfirm confirm)
{
    if (nMode == kBkgndPressureTransient)
        m_confirmTransientStop = std::move(confirm);
    else if (nMode == kBkgndLiquidLevelTracking)
        m_confirmTrackingStop = std::move(confirm);
    else if (nMode == kBkgndPlungerLift)
        m_confirmPLiftStop = std::move(confirm);
}

void CDA_Mgr::SetWaitFunction(WaitFunction wait)
{
    m_wait = std::move(wait);
}

void CDA_Mgr::ForgetAcqSet(const CAcqSet* set)
{
    // The driver keeps the programmed set's channels; a temporary set must not outlive them.
    if (!m_pDriver || m_pDriver->m_pAcqSet != set)
        return;
    m_pDriver->m_pAcqSet = nullptr;
    // The loop takes each entry by reference so that the driver's own array is cleared, not a copy
    // of the pointer.
    for (CChannel*& channel : m_pDriver->m_pChannels)
        channel = nullptr;
    m_pDriver->m_nChannels = 0;
}

// With no replacement set this sleeps on the calling thread, so an instrument job run from the
// user interface holds it up for the whole wait.
void CDA_Mgr::Wait(uint32_t ms) const
{
    if (m_wait)
        m_wait(ms);
    else
        CTimeScale::Sleep(ms);
}
