#pragma once
// A recording instrument driver for the shot series: link starts that fail, battery readings,
// auto-off minutes, every call in order, and the acoustic samples the caller pushes into the
// programmed channel. Shared by the series tests and the series benchmark.
#include "instrument/CBaseDrvr.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CXData.h"

#include <string>
#include <vector>

namespace transienttest {

// Records the calls the shot workers make; the test pushes the acoustic samples.
class ScriptedDriver : public CBaseDrvr {
public:
    explicit ScriptedDriver(const WindowHandle& window) : CBaseDrvr(window)
    {
        m_strDescription = "Scripted - TestDrvr";
        m_bExcitationKnown = 1;
        m_dBattLowVolts = 10.5;
        m_dBattTooLowVolts = 9.0;
    }
    int ProgramAcqInfo(CAcqSet* set) override
    {
        m_pAcqSet = set;
        return Note("ProgramAcqInfo");
    }
    int StartQZ() override
    {
        if (startFailures > 0) {
            --startFailures;
            Note("StartQZ failed");
            return 0;
        }
        m_bConnectionActive = 1;
        return Note("StartQZ");
    }
    int StopQZ() override
    {
        m_bConnectionActive = 0;
        return Note("StopQZ");
    }
    int ResetQZ() override { return Note("ResetQZ"); }
    int StartAcq() override { return Note("StartAcq"); }
    int StopAcq() override { return Note("StopAcq"); }
    int OpenSolenoid() override { return Note("OpenSolenoid"); }
    int CloseSolenoid() override { return Note("CloseSolenoid"); }
    int OpenRelay() override { return Note("OpenRelay"); }
    int CloseRelay() override { return Note("CloseRelay"); }
    int ZeroHardware() override { return Note("ZeroHardware"); }
    int GetAutoOffMinutes() override { return autoOffMinutes; }
    int GetBattVAndTemp(double& volts, double& temperature, int, int) override
    {
        volts = battery;
        temperature = 0.3;
        Note("GetBattVAndTemp");
        return batteryReadable ? 1 : 0;
    }

    // Appends a block of samples to the programmed acoustic channel.
    bool Push(const std::vector<double>& block)
    {
        CChannel* channel = m_pAcqSet ? m_pAcqSet->FindChannelById(15) : nullptr;
        return channel && channel->GetSignalData() &&
               channel->GetSignalData()->UpdateDoubles(block.data(), static_cast<int32_t>(block.size()));
    }
    int Count(const std::string& call) const
    {
        int n = 0;
        for (const std::string& c : calls)
            n += c == call;
        return n;
    }
    // The position of the first such call from `from`, or -1.
    int Find(const std::string& call, size_t from = 0) const
    {
        for (size_t i = from; i < calls.size(); ++i)
            if (calls[i] == call)
                return static_cast<int>(i);
        return -1;
    }

    std::vector<std::string> calls;
    int startFailures = 0;
    double battery = 12.6;
    bool batteryReadable = true;
    int autoOffMinutes = 0;

private:
    int Note(const std::string& call)
    {
        calls.push_back(call);
        return 1;
    }
};

} // namespace transienttest
