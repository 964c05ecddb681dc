#pragma once
// The USB model as a device on the in-process bus. It starts in boot code (its table says it
// does not run the application), takes a firmware image into internal RAM through the
// controller's vendor request and into external memory over the link, and when its processor
// is let run it leaves the bus and comes back running what the image's marker names: the
// application, the memory-test firmware, or (an image made to fail) firmware that never
// reports ready. It answers command packets, keeps 64 KB of external memory, and in data
// mode streams one 32-bit word per sample, made by index from the signal source at the
// rates it programmed. Faults can be switched on for tests: a stalled acquisition pipe,
// a changed echo of a channel record, an unanswered command, refused link starts, a stream
// that stops, a battery of a given voltage or none; a channel can read scripted values, one
// per acquisition.
#include "platform/sys/CTimeScale.h"
#include "platform/usb/CUsbSimulatedDevice.h"

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CSignalSource;
class CUsbSimulatedBus;

class CSimK3Device : public CUsbSimulatedDevice, public std::enable_shared_from_this<CSimK3Device> {
public:
    enum class Firmware { Boot, Application, MemoryTest, NeverReady };

    // The markers our own images carry in internal RAM; an image without one leaves the
    // controller in boot code.
    static constexpr const char* kApplicationMarker = "BRINDLEMARK SIMULATED K3 FIRMWARE";
    static constexpr const char* kMemoryTestMarker = "BRINDLEMARK SIMULATED K3 MEMTEST";
    static constexpr const char* kNeverReadyMarker = "BRINDLEMARK SIMULATED K3 NOREADY";
    // Simulated milliseconds the controller is away from the bus after it was let run.
    static constexpr uint32_t kReenumerateMs = 300;
    static constexpr int kMaxChannels = 16;

    CSimK3Device(CUsbSimulatedBus& bus, CSignalSource* source);
    ~CSimK3Device() override;

    // Attaches the device to its bus (once it is owned by a shared_ptr).
    void Plug();
    void Unplug();

    Firmware GetFirmware() const { return m_firmware.load(); }
    // Times the processor was let run after a hold (one per firmware load or reset).
    int GetRunCount() const { return m_runCount.load(); }
    bool IsStreaming() const { return m_streaming.load(); }
    // Words streamed since the last 'A'.
    int64_t GetWordsSent() const { return m_wordsSent.load(); }
    // Simulated seconds between the clock and the samples streamed so far: how far the
    // stream has fallen behind (its signals too slow to make, or the host not reading);
    // 0 while nothing streams.
    double GetLagSeconds() const;
    // Real milliseconds one read of the acquisition pipe spends making samples at most, so a
    // slow signal never keeps the pipe's reader from its link for longer than a packet.
    static constexpr int kMakeBudgetMs = 20;
    int GetSolenoidCount() const { return m_solenoid.load(); }
    // Reads of the acquisition pipe and pipe resets the host made.
    int64_t GetAcqReadCount() const { return m_acqReads.load(); }
    int GetPipeResetCount() const { return m_pipeResets.load(); }
    // Commands received, by code, for tests.
    int CommandCount(uint8_t code) const;

    // Fault switches.
    void SetAcqPipeStalled(bool stalled) { m_stallAcq = stalled; }
    // Each command reply is held this many real milliseconds before it can be read, as on a
    // machine too busy to run the link's threads at once.
    void SetReplyDelay(uint32_t ms) { m_replyDelayMs = ms; }
    void SetEchoFault(bool changed) { m_echoFault = changed; }
    void SetSilentCommand(uint8_t code) { m_silent = code; }
    // The first `count` bytes of external memory from 0x2000 read back with their lowest
    // bit turned (a faulty memory chip).
    void SetBadMemoryBytes(int count) { m_badBytes = count; }
    // The auto power-off minutes the configuration table reports (30 at power-on).
    void SetAutoOffMinutes(int minutes) { m_autoOffMinutes = minutes; }
    // The battery reads `volts` from now on; NaN gives the signal source's battery back.
    void SetBatteryVolts(double volts) { m_batteryVolts = volts; }
    // The battery request goes unanswered while set.
    void SetBatteryUnreadable(bool unreadable) { m_batteryUnreadable = unreadable; }
    // The next `count` link starts are refused (no acknowledgement).
    void FailLinkStarts(int count) { m_startFailures = count; }
    // The next acquisition sends `samples` samples of each channel and then nothing more,
    // though it still counts as streaming (the instrument lost mid-shot); later ones stream
    // as usual. Negative: no such fault.
    void StopNextStreamAt(int64_t samples) { m_stopNextAt = samples; }
    // Keeps the stream from outrunning a reader that a clock far ahead of real time leaves
    // too little time: no channel makes its sample `samples` (counted from the stream's
    // start) or any later one until a later call lets it, so the stream waits, as its lag
    // tells, instead of overrunning the host's rings. Negative: the stream runs free (as
    // it does until a test holds it).
    void HoldStreamAt(int64_t samples) { m_holdAt = samples; }
    // Channel `logical` reads volts[n] throughout the n-th acquisition that programs it from
    // now on, the last value once the list is used up; an empty list gives the source back.
    void SetScriptedVolts(uint8_t logical, std::vector<double> volts);
    // The link, acquisition, solenoid, relay and zero commands in the order received, as
    // their command characters ("WZAsSaw...").
    std::string GetCallRecord() const;
    // The record fields the device answers with (tests vary them).
    struct ChannelReply {
        uint8_t flags = 0;
        uint8_t multiplier = 1;
        uint8_t ampGain = 1;
        uint16_t refMillivolts = 2500;
        uint8_t bits = 24;
        bool zeroRate = false;
    };
    void SetChannelReply(const ChannelReply& reply);
    // Volts per count of a programmed channel, as the driver will compute it from the reply.
    double VoltsPerCount() const;

    uint16_t GetVendorId() const override { return 0x0547; }
    uint16_t GetProductId() const override { return 0x410A; }
    uint16_t GetDeviceRelease() const override { return 0x0100; }
    UsbStatus OnControl(uint8_t requestType, uint8_t request, uint16_t value, uint16_t index, uint8_t* data,
                  uint16_t length) override;
    UsbStatus OnWrite(uint8_t endpoint, const uint8_t* data, uint32_t length, uint32_t& accepted,
                uint32_t timeoutMs) override;
    UsbStatus OnRead(uint8_t endpoint, uint8_t* dest, uint32_t capacity, uint32_t& received, uint32_t timeoutMs,
               const std::function<bool()>& abortRequested) override;
    void OnResetPipe(uint8_t) override { ++m_pipeResets; }

private:
    struct Channel {
        uint8_t logical = 0;
        uint8_t gain = 1;
        double rate = 0;
        int64_t sent = 0;
        bool scripted = false;
        double scriptedVolts = 0.0;
    };
    struct Script {
        std::vector<double> volts;
        size_t used = 0;
    };

    void OnPacket(uint8_t code, const uint8_t* data, uint32_t length);
    void Reply(uint8_t code, const uint8_t* data, uint32_t length);
    void Ack(uint8_t code) { const uint8_t one = 1; Reply(code, &one, 1); }
    void BuildTable(std::array<uint8_t, 101>& table) const;
    void RunProcessor();
    // What one read of the acquisition pipe makes its words from, taken under the lock and
    // made outside it: the channels as they stand, the clock, the converter's step.
    struct Stream {
        uint64_t generation = 0;
        std::vector<Channel> channels;
        double seconds = 0.0;
        int64_t limit = -1;
        int64_t hold = -1;  // no sample at or beyond this index yet (-1: none)
        double step = 0.0;
    };
    // Words due by the stream's clock, in time order, appended to `out` up to `capacity`
    // bytes or until the budget is spent; the channels' counts move on in the stream.
    uint32_t MakeWords(Stream& stream, uint8_t* out, uint32_t capacity) const;
    double ConverterStep() const;
    double SimulatedSeconds() const;
    UsbStatus WaitForBytes(std::deque<uint8_t>& queue, uint8_t* dest, uint32_t capacity, uint32_t& received,
                     uint32_t timeoutMs, const std::function<bool()>& abortRequested);

    CUsbSimulatedBus& m_bus;
    CSignalSource* m_source;
    mutable std::mutex m_lock;
    std::condition_variable m_wake;
    std::atomic<Firmware> m_firmware{Firmware::Boot};
    std::atomic<int> m_runCount{0};
    bool m_held = false;
    std::vector<uint8_t> m_intRam = std::vector<uint8_t>(0x2000, 0);
    std::vector<uint8_t> m_extMem = std::vector<uint8_t>(0x10000, 0);
    std::vector<uint8_t> m_partial;       // command bytes of a packet not yet complete
    std::deque<uint8_t> m_replies;        // pipe 0x82
    std::deque<uint8_t> m_readData;       // pipe 0x83
    uint32_t m_writeAddress = 0;          // 'm': where pipe 0x01 bytes go
    uint32_t m_writeLeft = 0;
    std::vector<Channel> m_channels;
    std::vector<Channel> m_programming;
    ChannelReply m_reply;
    std::atomic<bool> m_streaming{false};
    // On the time scale's clock (CTimeScale::ScaledSeconds), which a change of speed does not
    // make jump: a test may speed the clock up or slow it down while the device runs.
    double m_streamStart = 0.0;
    double m_powerOn = CTimeScale::ScaledSeconds();
    std::atomic<int64_t> m_wordsSent{0};
    std::atomic<int> m_solenoid{0};
    std::atomic<int64_t> m_acqReads{0};
    std::atomic<int> m_pipeResets{0};
    std::atomic<bool> m_stallAcq{false};
    std::atomic<uint32_t> m_replyDelayMs{0};
    std::atomic<bool> m_echoFault{false};
    std::atomic<uint8_t> m_silent{0};
    std::atomic<int> m_badBytes{0};
    std::array<int, 256> m_commandCounts{};
    std::string m_callRecord;
    std::atomic<int> m_autoOffMinutes{30};
    std::atomic<double> m_batteryVolts{std::numeric_limits<double>::quiet_NaN()};
    std::atomic<bool> m_batteryUnreadable{false};
    std::atomic<int> m_startFailures{0};
    std::atomic<int64_t> m_stopNextAt{-1};
    std::atomic<int64_t> m_holdAt{-1};
    int64_t m_streamLimit = -1;             // samples per channel the running stream sends
    // Changes whenever the stream starts, stops or is programmed again, so words made outside
    // the lock for a stream that is gone are dropped.
    uint64_t m_streamGeneration = 0;
    std::mutex m_makeLock;                  // one reader of the acquisition pipe makes words at a time
    double m_streamedTo = 0.0;              // simulated seconds the stream's samples reach (lock)
    std::map<uint8_t, Script> m_scripts;
    std::thread m_reenumerate;
    std::atomic<bool> m_closing{false};
};
