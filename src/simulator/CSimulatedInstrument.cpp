/*
 * Starts a simulated instrument of the chosen model and points the matching driver at it, then
 * undoes both on Stop. Start builds the scenario first, because the USB or serial device is handed
 * a raw pointer to it and draws its signals from there. The profile's fault, port and switch
 * settings are applied once the device exists, through the same setters that callers use while it
 * runs. Stop also serves as the clean-up after a failed start, so it copes with a device or folder
 * that was never made.
 */
#include "simulator/CSimulatedInstrument.h"

#include "framework/CLogFile.h"
#include "instrument/serial/CBaseModelKLDrvr.h"
#include "instrument/usb/CUSBDrvr.h"
#include "platform/sys/CProgramClock.h"
#include "platform/sys/files/CProfileFile.h"
#include "platform/usb/CUsbSimulatedBus.h"
#include "simulator/CSimFirmwareImage.h"
#include "simulator/CSimK3Device.h"
#include "simulator/CSimScenarioBuilder.h"
#include "simulator/CSimScenario.h"
#include "simulator/CSimSerialDevice.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace {
constexpr const char* kK1 = "Model K1";
constexpr const char* kK2 = "Model K2";
constexpr const char* kK3 = "Model K3";
} // namespace

CSimulatedInstrument::CSimulatedInstrument(std::string model, CProfileFile& profile)
    : m_model(std::move(model)), m_profile(profile)
{
}

CSimulatedInstrument::~CSimulatedInstrument() { Stop(); }

// The value is put in upper case and loses a leading "MODEL ", so "model k2", "K2" and "k2" all
// give "Model K2". An unknown name gives an empty string, which is also how ModelFromProfile
// reports that the simulation is off.
std::string CSimulatedInstrument::ModelFromFlag(std::string_view value)
{
    std::string v(value);
    std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (v.rfind("MODEL ", 0) == 0)
        v.erase(0, 6);
    if (v.empty() || v == "K3")
        return kK3;
    if (v == "K1")
        return kK1;
    if (v == "K2")
        return kK2;
    return {};
}

std::string CSimulatedInstrument::ModelFromProfile(const CProfileFile& profile)
{
    if (profile.GetProfileInt(kSection, kEnabledKey, 0) == 0)
        return {};
    return ModelFromFlag(profile.GetProfileString(kSection, kModelKey, "K3"));
}

double CSimulatedInstrument::SpeedFromProfile(const CProfileFile& profile)
{
    const std::string text = profile.GetProfileString(kSection, kSpeedKey, "");
    char* end = nullptr;
    const double speed = text.empty() ? 0.0 : std::strtod(text.c_str(), &end);
    // An empty text leaves end null and gives 0. Values outside 1 to 1000 are refused rather than
    // clamped, so "0.5" and "5000" both give 0.
    return end && end != text.c_str() && std::isfinite(speed) && speed >= 1.0 && speed <= 1000.0 ? speed : 0.0;
}

void CSimulatedInstrument::OnSeriesStarted(double secondsAgo)
{
    // The start is placed in the past by the age of the series: 600 puts it ten minutes before
    // now. A negative age counts as 0.
    if (m_scenario)
        m_scenario->SetSeriesStart(CProgramClock::Monotonic() - std::max(0.0, secondsAgo));
}

double CSimulatedInstrument::GetLagSeconds() const
{
    // Only the USB model reports a lag; with a serial model this is 0.
    return m_k3 ? m_k3->GetLagSeconds() : 0.0;
}

bool CSimulatedInstrument::PlaysWell(CWellData* well) const
{
    // The pointer is compared first, so the signature is worked out only for the well that was
    // set. It is made afresh from the record, so an edit that alters it since Start makes this
    // false.
    return well == m_well && CSimScenarioBuilder::WellSignature(m_profile, well, m_kind) == m_wellSignature;
}

bool CSimulatedInstrument::IsScenarioFixed() const
{
    return !m_profile.GetProfileString(kSection, "Scenario", "").empty();
}

std::string CSimulatedInstrument::ScenarioForModule(const std::string& module)
{
    // The names are compared exactly, case and spelling included, and a module not listed here
    // falls through to "general".
    if (module == "ACCOUSTIC")
        return "acoustic";
    if (module == "DRAV" || module == "LIQLEVTRACK")
        return "buildup";
    if (module == "DYNAMOMETER" || module == "POWER")
        return "dynamometer";
    if (module == "PLUNGER_LIFT")
        return "plunger";
    if (module == "GEN_DATA_ACQ")
        return "gda";
    return "general";
}

std::string CSimulatedInstrument::ScenarioForTransducer(const std::string& sensorKind)
{
    return sensorKind == "DYNA" ? "dynasensor" : std::string();
}

std::string CSimulatedInstrument::GetPortName() const
{
    return m_serial ? m_serial->GetPortName() : std::string();
}

bool CSimulatedInstrument::Start()
{
    Stop();
    // An empty result means that no key was refused, and it also clears the error of an earlier
    // attempt.
    m_error = CSimScenarioBuilder::RefusedKeys(m_profile);
    if (!m_error.empty()) {
        CLogFile::GetLogFile().Print(LogLevel::Error, "Simulator: %s not started: %s", m_model.c_str(), m_error.c_str());
        return false;
    }
    m_scenario = CSimScenarioBuilder::FromProfile(m_profile, m_model, m_well, m_kind);
    // Taken right after the scenario is built and from the same well and kind, so PlaysWell has
    // the matching state to compare with.
    m_wellSignature = CSimScenarioBuilder::WellSignature(m_profile, m_well, m_kind);
    bool ok = false;
    if (m_model == kK3)
        ok = StartUsb();
    else if (m_model == kK1 || m_model == kK2)
        ok = StartSerial();
    else
        m_error = "no simulated instrument of model \"" + m_model + "\"";
    m_running = ok;
    if (ok) {
        // The setters act on the device that exists and pass over the other kind, so they can be
        // called here for any model. The switch comes last: the USB device has been plugged in by
        // now, and InstrumentOff=1 takes it off the bus again.
        SetMemoryFault(m_profile.GetProfileInt(kSection, kMemoryFaultKey, 0) != 0);
        if (m_k3)
            m_k3->SetAutoOffMinutes(m_profile.GetProfileInt(kSection, kAutoOffKey, 30));
        SetAnsweringPort(m_profile.GetProfileInt(kSection, kAnsweringPortKey, 0));
        SetInstrumentOff(m_profile.GetProfileInt(kSection, kOffKey, 0) != 0);
    }
    CLogFile::GetLogFile().Print(ok ? LogLevel::Info : LogLevel::Error, "Simulator: %s %s%s%s\n", m_model.c_str(), ok ? "started" : "failed: ",
                                 ok ? "" : m_error.c_str(), "");
    // Removes whatever a half-finished start left behind. Stop does not touch m_error, so
    // GetLastError still gives the reason.
    if (!ok)
        Stop();
    return ok;
}

bool CSimulatedInstrument::StartUsb()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "brindlemark-sim-XXXXXX").string();
    // mkdtemp replaces the X characters in place, which is why the pattern is a writable string.
    if (!::mkdtemp(pattern.data())) {
        m_error = "no folder for the simulated firmware images";
        return false;
    }
    // Stored before the images are written, so that Stop removes the folder even when a write
    // fails.
    m_imageFolder = pattern;
    if (!CSimFirmwareImage::Write(m_imageFolder, "OstrQZ.hex", CSimK3Device::kApplicationMarker, m_error) ||
        !CSimFirmwareImage::Write(m_imageFolder, "OstrEEP.hex", CSimK3Device::kMemoryTestMarker, m_error))
        return false;
    m_bus = std::make_shared<CUsbSimulatedBus>();
    m_k3 = std::make_shared<CSimK3Device>(*m_bus, m_scenario.get());
    m_k3->Plug();
    CUSBDrvr::SetDeviceSource(m_bus);
    CUSBDrvr::SetImageFolderOverride(m_imageFolder);
    return true;
}

bool CSimulatedInstrument::StartSerial()
{
    m_serial = std::make_unique<CSimSerialDevice>(m_model == kK1 ? CSimSerialDevice::Model::K1
                                                                 : CSimSerialDevice::Model::K2,
                                                  m_scenario.get());
    if (!m_serial->Start(m_error))
        return false;
    // The port name is passed on only after Start has opened the pseudo-terminal.
    CBaseModelKLDrvr::SetPortOverride(m_serial->GetPortName());
    return true;
}

void CSimulatedInstrument::Stop()
{
    if (m_k3) {
        // The driver loses its device source and image folder before the device leaves the bus and
        // both are released.
        CUSBDrvr::SetDeviceSource(nullptr);
        CUSBDrvr::SetImageFolderOverride({});
        m_k3->Unplug();
        m_k3.reset();
        m_bus.reset();
    }
    if (m_serial) {
        CBaseModelKLDrvr::SetPortOverride({});
        CBaseModelKLDrvr::ClearPortDevices();
        m_serial->Stop();
        m_serial.reset();
    }
    if (!m_imageFolder.empty()) {
        // With an error code, a folder that cannot be removed raises no exception, which matters
        // because the destructor runs this too.
        std::error_code ignored;
        std::filesystem::remove_all(m_imageFolder, ignored);
        m_imageFolder.clear();
    }
    m_running = false;
    // The next Start plugs in a new device, and SetInstrumentOff compares with this flag to decide
    // whether to plug or unplug.
    m_off = false;
}

void CSimulatedInstrument::SetInstrumentOff(bool off)
{
    // Acts only on a change, so the USB device is not plugged in or unplugged twice in a row.
    if (m_k3 && off != m_off) {
        if (off)
            m_k3->Unplug();
        else
            m_k3->Plug();
    }
    if (m_serial)
        m_serial->SetPoweredOff(off);
    m_off = off;
}

void CSimulatedInstrument::SetMemoryFault(bool faulty)
{
    if (m_k3)
        m_k3->SetBadMemoryBytes(faulty ? 16 : 0);
}

void CSimulatedInstrument::SetAnsweringPort(int port)
{
    if (!m_serial)
        return;
    // Names from an earlier call are cleared first, so either the single override or the four port
    // names are set, not both. For port 2, COM2 gets the pseudo-terminal and COM1, COM3 and COM4
    // get names with a suffix such as "-no-device-on-COM1".
    CBaseModelKLDrvr::ClearPortDevices();
    if (port < 1 || port > 4) {
        CBaseModelKLDrvr::SetPortOverride(m_serial->GetPortName());
        return;
    }
    // The other ports name a device that is not there, so opening them fails at once.
    CBaseModelKLDrvr::SetPortOverride({});
    for (int n = 1; n <= 4; ++n)
        CBaseModelKLDrvr::SetPortDevice(n, n == port ? m_serial->GetPortName()
                                                     : m_serial->GetPortName() + "-no-device-on-COM" + std::to_string(n));
}
