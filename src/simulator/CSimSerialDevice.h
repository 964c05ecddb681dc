#pragma once
// A serial model ("Model K1": 2-byte frames, "Model K2": 4-byte frames) on the master side of
// a pseudo-terminal: it answers the driver's command lines and in data mode sends one scan
// per sample period, one frame per programmed channel, made by index from the signal source.
// Damaged scans (a frame left out or doubled) can be asked for, to exercise the repair.
#include "platform/serial/CPseudoTerminal.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CSignalSource;

class CSimSerialDevice {
public:
    enum class Model { K1, K2 };

    CSimSerialDevice(Model model, CSignalSource* source);
    ~CSimSerialDevice();
    CSimSerialDevice(const CSimSerialDevice&) = delete;
    CSimSerialDevice& operator=(const CSimSerialDevice&) = delete;

    // Opens the pseudo-terminal and starts answering; false with the reason.
    [[nodiscard]] bool Start(std::string& error);
    void Stop();
    const std::string& GetPortName() const { return m_pty.GetSlaveName(); }

    // Scans sent since the last "/G".
    int64_t GetScansSent() const { return m_scans.load(); }
    bool IsStreaming() const { return m_streaming.load(); }
    int GetSolenoidCount() const { return m_solenoid.load(); }
    // A switched-off instrument: it answers nothing and sends no scans.
    void SetPoweredOff(bool off) { m_off.store(off); }
    bool IsPoweredOff() const { return m_off.load(); }
    // The next `count` scans lose their last byte (short) or repeat their last frame (long).
    void DamageScans(int count, bool shorten);

    // The gain and volts per count the drivers of both models use, by logical channel.
    static double Gain(int logical);
    static constexpr double kVoltsPerCount = 4.770701e-6;

private:
    void Run();
    void OnLine(const std::string& line);
    void SendScansDue();
    void AppendFrame(std::string& out, int64_t counts, bool first) const;
    int Logical(int physical) const;

    Model m_model;
    CSignalSource* m_source;
    CPseudoTerminal m_pty;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::mutex m_lock;
    std::vector<int> m_physical;  // "/C" list
    double m_rate = 30.0;
    int m_differenceChannel = -1;
    int m_counterChannel = -1;
    std::atomic<bool> m_streaming{false};
    std::atomic<bool> m_off{false};
    std::atomic<int64_t> m_scans{0};
    std::atomic<int> m_solenoid{0};
    int m_damage = 0;
    bool m_damageShort = true;
    double m_streamStartSeconds = 0.0;
};
