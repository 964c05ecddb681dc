/*
 * Plays the USB instrument on the in-process bus: control requests load internal RAM and hold or
 * release the processor, and a release picks the firmware by its marker and brings the device back
 * onto the bus. Command bytes go through OnWrite, which frames them into packets, to OnPacket,
 * whose answers queue until OnRead collects them. 'P' sets up channels, 'A' starts the stream's
 * clock, and reads of the acquisition pipe then make the samples due. One lock guards the state
 * these calls share, and a generation number tells a read whether the stream changed while it
 * worked unlocked.
 */
#include "simulator/CSimK3Device.h"

#include "platform/sys/CTimeScale.h"
#include "platform/usb/CUsbSimulatedBus.h"
#include "platform/usb/UsbResult.h"
#include "simulator/CSignalSource.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>
#include <thread>

namespace {

constexpr uint8_t kPacketStart = 0x5C;
constexpr uint8_t kPacketEnd = 0x0A;
constexpr uint8_t kCmdOut = 0x02;
constexpr uint8_t kCmdIn = 0x82;
constexpr uint8_t kDataOut = 0x01;
constexpr uint8_t kDataIn = 0x83;
constexpr uint8_t kAcqIn = 0x84;
// Not a memory location here: a one-byte write of 1 to this address holds the processor, and
// another value lets it run.
constexpr uint16_t kCpuControl = 0x7F92;
constexpr uint8_t kFirmwareLoad = 0xA0;

bool Contains(const std::vector<uint8_t>& memory, const char* marker)
{
    const size_t n = std::strlen(marker);
    return std::search(memory.begin(), memory.end(), marker, marker + n) != memory.end();
}

// `field` counts the closing zero, so at most field - 1 characters are kept: a field of 9 holds
// "12/01/26" exactly.
void PutText(std::array<uint8_t, 101>& table, size_t offset, size_t field, const char* text)
{
    const size_t n = std::min(field - 1, std::strlen(text));
    std::memcpy(table.data() + offset, text, n);
    table[offset + n] = 0;
}

} // namespace

CSimK3Device::CSimK3Device(CUsbSimulatedBus& bus, CSignalSource* source) : m_bus(bus), m_source(source) {}

CSimK3Device::~CSimK3Device()
{
    m_closing = true;
    m_wake.notify_all();
    // A std::thread destroyed while still joinable ends the program; the closing flag set above
    // cuts its wait short.
    if (m_reenumerate.joinable())
        m_reenumerate.join();
}

void CSimK3Device::Plug()
{
    m_closing = false;
    m_bus.Attach(shared_from_this());
}

void CSimK3Device::Unplug()
{
    m_closing = true;
    // Joined before the detach, otherwise the waiting thread could attach the device again after
    // it was unplugged.
    if (m_reenumerate.joinable())
        m_reenumerate.join();
    m_bus.Detach(shared_from_this());
    m_wake.notify_all();
}

int CSimK3Device::CommandCount(uint8_t code) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_commandCounts[code];
}

void CSimK3Device::SetScriptedVolts(uint8_t logical, std::vector<double> volts)
{
    std::lock_guard<std::mutex> lock(m_lock);
    // An empty list is never stored, because 'A' takes the last value at size() - 1. A new list
    // starts again from its first value.
    if (volts.empty())
        m_scripts.erase(logical);
    else
        m_scripts[logical] = Script{std::move(volts), 0};
}

std::string CSimK3Device::GetCallRecord() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_callRecord;
}

void CSimK3Device::SetChannelReply(const ChannelReply& reply)
{
    std::lock_guard<std::mutex> lock(m_lock);
    // The reference, bits, flags and multiplier act on a running stream from its next read, since
    // the converter's step is worked out anew each time. Gain and rate were copied into the
    // channels by 'P' and stay as they are until the next programming.
    m_reply = reply;
}

double CSimK3Device::VoltsPerCount() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    // With the default reply, 2.5 V / 2^24 is doubled because flag 0x08 is clear, giving about
    // 2.98e-7 V per count; 2.5 V is then 8388608 counts, half the 24-bit range.
    double step = m_reply.refMillivolts / 1000.0 / std::ldexp(1.0, m_reply.bits);
    if (!(m_reply.flags & 0x08))
        step *= 2.0;
    return step * m_reply.multiplier;
}

// `value` carries the target address of the request. Letting the processor run counts only after a
// hold, so a second release changes nothing and still returns Ok.
UsbStatus CSimK3Device::OnControl(uint8_t requestType, uint8_t request, uint16_t value, uint16_t, uint8_t* data,
                            uint16_t length)
{
    if (requestType != 0x40 || request != kFirmwareLoad || !data)
        return UsbStatus::Failed;
    bool run = false;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (value == kCpuControl && length == 1) {
            if (data[0] == 1) {
                m_held = true;
            } else if (m_held) {
                m_held = false;
                // Only noted here: RunProcessor takes m_lock itself, and the mutex is not
                // recursive.
                run = true;
            }
        } else if (!m_held || value + length > m_intRam.size()) {
            // Internal RAM is written only while the processor is held, as the controller wants.
            return UsbStatus::Failed;
        } else {
            std::memcpy(m_intRam.data() + value, data, length);
        }
    }
    if (run)
        RunProcessor();
    return UsbStatus::Ok;
}

// Restarts the controller on whatever internal RAM now holds. External memory and the programmed
// channels survive, while the stream, queued replies and half-received packets are dropped.
void CSimK3Device::RunProcessor()
{
    ++m_runCount;
    Firmware next = Firmware::Boot;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (Contains(m_intRam, kMemoryTestMarker))
            next = Firmware::MemoryTest;
        else if (Contains(m_intRam, kNeverReadyMarker))
            next = Firmware::NeverReady;
        else if (Contains(m_intRam, kApplicationMarker))
            next = Firmware::Application;
        m_streaming = false;
        // A read making words outside the lock sees the changed generation and discards them.
        ++m_streamGeneration;
        m_replies.clear();
        m_readData.clear();
        m_partial.clear();
    }
    // The restarted controller leaves the bus and enumerates again a moment later.
    if (m_reenumerate.joinable())
        m_reenumerate.join();
    auto self = shared_from_this();
    m_bus.Detach(self);
    m_firmware = next;
    // The captured `self` keeps the device alive while the thread waits to attach it.
    m_reenumerate = std::thread([this, self] {
        std::unique_lock<std::mutex> lock(m_lock);
        // The delay is in simulated milliseconds, turned into real ones. The predicate matters
        // because replies notify the same condition variable, and without it any of them would end
        // the wait early.
        m_wake.wait_for(lock, std::chrono::milliseconds(CTimeScale::Real(kReenumerateMs)),
                        [this] { return m_closing.load(); });
        // Released first, so that the bus is never called with the device's lock held here.
        lock.unlock();
        if (!m_closing)
            m_bus.Attach(self);
    });
}

UsbStatus CSimK3Device::OnWrite(uint8_t endpoint, const uint8_t* data, uint32_t length, uint32_t& accepted, uint32_t)
{
    accepted = length;
    if (endpoint == kDataOut) {
        std::lock_guard<std::mutex> lock(m_lock);
        // Bytes beyond the count announced by 'm' are dropped, though the write still reports them
        // as accepted. The address wraps from 0xFFFF to 0.
        for (uint32_t i = 0; i < length && m_writeLeft > 0; ++i, --m_writeLeft)
            m_extMem[(m_writeAddress++) & 0xFFFF] = data[i];
        return UsbStatus::Ok;
    }
    if (endpoint != kCmdOut)
        return UsbStatus::Failed;
    std::vector<std::pair<uint8_t, std::vector<uint8_t>>> packets;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // A packet may be spread over several writes, so the bytes are gathered and framed here as
        // start, code, length, payload, end. For example 5C 41 00 0A is 'A' without a payload.
        m_partial.insert(m_partial.end(), data, data + length);
        size_t i = 0;
        while (i < m_partial.size()) {
            // Bytes ahead of a start byte are skipped, which brings the framing back in step after
            // garbage.
            if (m_partial[i] != kPacketStart) {
                ++i;
                continue;
            }
            // Waits for the rest of the packet. The test for 4 bytes comes first, so the length
            // byte is there before it is read.
            if (m_partial.size() - i < 4 || m_partial.size() - i < m_partial[i + 2] + 4u)
                break;
            const uint8_t n = m_partial[i + 2];
            // A packet with a wrong end byte is passed over at its full length and gets no answer.
            if (m_partial[i + 3 + n] == kPacketEnd)
                packets.emplace_back(m_partial[i + 1],
                                     std::vector<uint8_t>(m_partial.begin() + i + 3, m_partial.begin() + i + 3 + n));
            i += 4 + n;
        }
        // What is left is the start of an incomplete packet, kept for the next write.
        m_partial.erase(m_partial.begin(), m_partial.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Run after the lock is released, because OnPacket takes it for each packet.
    for (auto& [code, bytes] : packets)
        OnPacket(code, bytes.data(), static_cast<uint32_t>(bytes.size()));
    return UsbStatus::Ok;
}

// Frames an answer just like a command packet. A zero length is how the device refuses a request,
// as against the single byte 1 that Ack sends.
void CSimK3Device::Reply(uint8_t code, const uint8_t* data, uint32_t length)
{
    // Called with m_lock held.
    m_replies.push_back(kPacketStart);
    m_replies.push_back(code);
    m_replies.push_back(static_cast<uint8_t>(length));
    m_replies.insert(m_replies.end(), data, data + length);
    m_replies.push_back(kPacketEnd);
    m_wake.notify_all();
}

void CSimK3Device::BuildTable(std::array<uint8_t, 101>& table) const
{
    table.fill(0);
    const Firmware fw = m_firmware.load();
    // Firmware that never gets ready reports 'B', the same as boot code, so a host cannot tell the
    // two apart by this byte.
    table[0] = fw == Firmware::Application || fw == Firmware::MemoryTest ? 'R' : 'B';
    PutText(table, 1, 9, "12/01/26");
    PutText(table, 10, 10, "11/30/26");
    table[20] = static_cast<uint8_t>(std::clamp(m_autoOffMinutes.load(), 0, 255));
    PutText(table, 24, 7, "SIM001");
    PutText(table, 31, 3, "A1");
    PutText(table, 34, 16, fw == Firmware::MemoryTest ? "K3 SIM MEMTEST" : "K3 SIM 1.00");
    // The last field ends the table exactly: 50 + 51 = 101 bytes.
    PutText(table, 50, 51, "Simulated instrument");
}

// Carries out one command and queues its answer, all under one hold of m_lock, so a read of the
// acquisition pipe sees the stream either before or after a command and never halfway.
void CSimK3Device::OnPacket(uint8_t code, const uint8_t* data, uint32_t length)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        ++m_commandCounts[code];
        if (std::string_view("WwAasSrRZ").find(static_cast<char>(code)) != std::string_view::npos)
            m_callRecord.push_back(static_cast<char>(code));
        // A silenced command has already been counted and recorded, but it has no effect on the
        // device as well as no answer.
        if (m_silent.load() == code)
            return;
        const bool app = m_firmware.load() == Firmware::Application;
        switch (code) {
        case 'W':
            if (m_startFailures.load() > 0) {
                --m_startFailures;
                Reply(code, nullptr, 0);
            } else {
                Ack(code);
            }
            break;
        case 'w':
        case 'S':
        case 'r':
        case 'R':
        case 'Z':
            Ack(code);
            break;
        case 's':
            ++m_solenoid;
            // The firing time reaches the scenario before the lock goes: a sample made after
            // this instant without it would cut the front off the pulse.
            if (m_streaming && m_source)
                m_source->OnSolenoid(SimulatedSeconds());
            Ack(code);
            break;
        // The table goes out in two pages chosen by the payload, 60 bytes and then 41.
        case '@': {
            std::array<uint8_t, 101> table{};
            BuildTable(table);
            if (length == 1 && data[0] == 1)
                Reply(code, table.data(), 60);
            else if (length == 1 && data[0] == 2)
                Reply(code, table.data() + 60, 41);
            else
                Reply(code, nullptr, 0);
            break;
        }
        // Channels are set up in steps: a single 0 clears the set being built, each 15-byte record
        // adds a channel, and a single 1 makes the set the one 'A' streams. Until that 1 arrives
        // the former set stays in use.
        case 'P':
            if (!app) {
                Reply(code, nullptr, 0);
            } else if (length == 1 && data[0] == 0) {
                m_programming.clear();
                Ack(code);
            } else if (length == 1 && data[0] == 1) {
                m_channels = m_programming;
                ++m_streamGeneration;
                Ack(code);
            } else if (length == 15 && m_programming.size() < kMaxChannels) {
                uint8_t r[15];
                std::memcpy(r, data, 15);
                // The high byte comes first: 03 E8 is 1000 samples per second.
                const uint16_t rate = static_cast<uint16_t>(r[3] << 8 | r[4]);
                r[2] = 1;
                r[5] = m_reply.flags;
                r[8] = m_reply.multiplier;
                r[9] = m_reply.ampGain;
                const uint16_t actual = m_reply.zeroRate ? 0 : rate;
                r[10] = static_cast<uint8_t>(actual >> 8);
                r[11] = static_cast<uint8_t>(actual);
                r[12] = static_cast<uint8_t>(m_reply.refMillivolts >> 8);
                r[13] = static_cast<uint8_t>(m_reply.refMillivolts);
                r[14] = m_reply.bits;
                // Only the answer is changed; the channel itself keeps the logical number asked
                // for.
                if (m_echoFault)
                    r[0] ^= 0x01;
                Channel c;
                c.logical = data[0];
                c.gain = std::max<uint8_t>(1, m_reply.ampGain);
                // A zero rate is stored as it is, and MakeWords passes over such a channel, so it
                // never sends a sample.
                c.rate = actual;
                m_programming.push_back(c);
                Reply(code, r, 15);
            } else {
                Reply(code, nullptr, 0);
            }
            break;
        case 'A':
            if (!app || m_channels.empty()) {
                Reply(code, nullptr, 0);
                break;
            }
            for (auto& c : m_channels) {
                c.sent = 0;
                auto script = m_scripts.find(c.logical);
                c.scripted = script != m_scripts.end();
                if (c.scripted) {
                    Script& s = script->second;
                    // The index stops at the last value: a list of 1 V and 2 V gives 1, 2, 2 and
                    // so on over successive acquisitions.
                    c.scriptedVolts = s.volts[std::min(s.used, s.volts.size() - 1)];
                    ++s.used;
                }
            }
            // Taken and cleared in one step, so the fault applies to this acquisition alone.
            m_streamLimit = m_stopNextAt.exchange(-1);
            m_wordsSent = 0;
            // A new acquisition: the gun has not fired in it (an earlier shot's firing time
            // would put a pulse into this one before its own), before its first sample.
            if (m_source)
                m_source->OnSolenoid(-1.0);
            m_streamStart = CTimeScale::ScaledSeconds();
            ++m_streamGeneration;
            m_streamedTo = 0.0;
            m_streaming = true;
            Ack(code);
            break;
        case 'a':
            m_streaming = false;
            // Words being made for the stopped stream are dropped by the read that made them.
            ++m_streamGeneration;
            Ack(code);
            break;
        case 'B': {
            if (m_batteryUnreadable) {
                Reply(code, nullptr, 0);
                break;
            }
            const double seconds = CTimeScale::ScaledSeconds() - m_powerOn;
            const double fixed = m_batteryVolts.load();
            // NaN means that no voltage was set, so the signal source decides, or 12.6 V without
            // one.
            const double volts = !std::isnan(fixed) ? fixed : m_source ? m_source->BatteryVolts(seconds) : 12.6;
            const double kelvin = m_source ? m_source->TemperatureKelvin(seconds) : 300.0;
            const auto mv = static_cast<uint16_t>(std::clamp(std::lround(volts * 1000.0), 0L, 65535L));
            // Whole kelvin, which the driver reads as 0.001 per kelvin like the serial sensor.
            const auto mk = static_cast<uint16_t>(std::clamp(std::lround(kelvin), 0L, 65535L));
            // High bytes first: 12.6 V and 300 K go out as 31 38 01 2C.
            const uint8_t b[4] = {static_cast<uint8_t>(mv >> 8), static_cast<uint8_t>(mv),
                                  static_cast<uint8_t>(mk >> 8), static_cast<uint8_t>(mk)};
            Reply(code, b, 4);
            break;
        }
        case 'm':
        case 'M':
            if (length != 4) {
                Reply(code, nullptr, 0);
                break;
            }
            {
                // Address and count, high byte first. 'm' only notes where the bytes to come on
                // the data pipe go, while 'M' queues the bytes read at once.
                const uint32_t address = static_cast<uint32_t>(data[0] << 8 | data[1]);
                const uint32_t count = static_cast<uint32_t>(data[2] << 8 | data[3]);
                if (code == 'm') {
                    m_writeAddress = address;
                    m_writeLeft = count;
                } else {
                    for (uint32_t i = 0; i < count; ++i) {
                        const uint32_t at = (address + i) & 0xFFFF;
                        const bool bad = at >= 0x2000 && at < 0x2000u + static_cast<uint32_t>(m_badBytes.load());
                        // Flipped on the way out only; the stored byte stays as written.
                        m_readData.push_back(static_cast<uint8_t>(m_extMem[at] ^ (bad ? 1 : 0)));
                    }
                }
            }
            // For 'M' the data is queued already, and the notification sent with this answer wakes
            // a reader of the data pipe too.
            Ack(code);
            break;
        default:
            Reply(code, nullptr, 0);
            break;
        }
    }
}

double CSimK3Device::GetLagSeconds() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    // Once all channels have sent their limit, m_streamedTo is infinite and the difference
    // negative, so the lag is 0. A held stream still counts, and its lag grows.
    return m_streaming ? std::max(0.0, SimulatedSeconds() - m_streamedTo) : 0.0;
}

// Time since the last 'A'. m_streamStart is guarded by m_lock, which the callers hold.
double CSimK3Device::SimulatedSeconds() const
{
    return CTimeScale::ScaledSeconds() - m_streamStart;
}

double CSimK3Device::ConverterStep() const
{
    // Called with m_lock held.
    double step = m_reply.refMillivolts / 1000.0 / std::ldexp(1.0, m_reply.bits);
    if (!(m_reply.flags & 0x08))
        step *= 2.0;
    // At least 1, since MakeWords divides by the step.
    return step * std::max<uint8_t>(1, m_reply.multiplier);
}

uint32_t CSimK3Device::MakeWords(Stream& stream, uint8_t* out, uint32_t capacity) const
{
    // Called without m_lock: the signals may take their time, and the link's other pipes go
    // on meanwhile. The words of every sample due by the stream's clock, in time order
    // (channels of one instant in set order), as many as fit in the capacity and the budget.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kMakeBudgetMs);
    // The largest signed 24-bit count, 8388607; the smallest is one further from zero.
    const double limit = std::ldexp(1.0, 23) - 1.0;
    uint32_t used = 0;
    while (used + 4 <= capacity) {
        Channel* next = nullptr;
        double nextTime = 0.0;
        for (auto& c : stream.channels) {
            // A channel at its limit or held back drops out of the choice, and the others go on
            // without it.
            if (c.rate <= 0 || (stream.limit >= 0 && c.sent >= stream.limit) || (stream.hold >= 0 && c.sent >= stream.hold))
                continue;
            const double t = static_cast<double>(c.sent) / c.rate;
            // The strict comparison leaves a tie to the channel earlier in the set. With channels
            // at 1000 and 500 samples per second the times run 0, 0, 1 ms, 2 ms, 2 ms.
            if (!next || t < nextTime) {
                next = &c;
                nextTime = t;
            }
        }
        // The earliest sample lies in the future, so no other channel has one due either.
        if (!next || nextTime > stream.seconds)
            break;
        // The clock is looked at every 64 bytes, or 16 words, and not before the first word, so
        // even a slow signal makes progress in each read.
        if ((used & 63u) == 0 && used > 0 && std::chrono::steady_clock::now() >= end)
            break;
        const double volts = next->scripted ? next->scriptedVolts
                             : m_source  ? m_source->Sample(next->logical, next->sent, next->rate)
                                         : 0.0;
        // With the default reply 1.5 V becomes 5033165 counts. Voltages beyond the range stay at
        // its end instead of wrapping round to the other sign.
        const double counts = std::clamp(std::round(volts * next->gain / stream.step), -limit - 1.0, limit);
        // Infinite values were clamped above, so this catches NaN, whose conversion to an integer
        // is undefined.
        const auto sample = static_cast<int32_t>(std::isfinite(counts) ? counts : 0.0);
        // The count fills the upper 24 bits and the channel number the lowest 8, sent low byte
        // first: a count of -1 on channel 2 is FFFFFF02, sent as 02 FF FF FF.
        const uint32_t word = (static_cast<uint32_t>(sample) << 8) | next->logical;
        out[used++] = static_cast<uint8_t>(word);
        out[used++] = static_cast<uint8_t>(word >> 8);
        out[used++] = static_cast<uint8_t>(word >> 16);
        out[used++] = static_cast<uint8_t>(word >> 24);
        ++next->sent;
    }
    return used;
}

// Hands over what the queue holds, up to the capacity, without waiting for the buffer to fill; the
// remainder stays for the next read.
UsbStatus CSimK3Device::WaitForBytes(std::deque<uint8_t>& queue, uint8_t* dest, uint32_t capacity, uint32_t& received,
                               uint32_t timeoutMs, const std::function<bool()>& abortRequested)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::unique_lock<std::mutex> lock(m_lock);
    for (;;) {
        // Looked at before the closing, abort and time checks, so bytes already queued are still
        // delivered, even with a timeout of 0.
        if (!queue.empty()) {
            received = std::min<uint32_t>(capacity, static_cast<uint32_t>(queue.size()));
            std::copy(queue.begin(), queue.begin() + received, dest);
            queue.erase(queue.begin(), queue.begin() + received);
            return UsbStatus::Ok;
        }
        if (m_closing)
            return UsbStatus::Gone;
        if (abortRequested && abortRequested())
            return UsbStatus::Aborted;
        // 0xFFFFFFFF means no time limit.
        if (timeoutMs != 0xFFFFFFFFu && std::chrono::steady_clock::now() >= end)
            return UsbStatus::TimedOut;
        // The wait is short because nothing notifies when an abort is requested; it has to be
        // asked for again and again.
        m_wake.wait_for(lock, std::chrono::milliseconds(2));
    }
}

UsbStatus CSimK3Device::OnRead(uint8_t endpoint, uint8_t* dest, uint32_t capacity, uint32_t& received, uint32_t timeoutMs,
                         const std::function<bool()>& abortRequested)
{
    received = 0;
    if (endpoint == kCmdIn) {
        // Slept before m_lock is taken, so commands and the other pipes go on during the delay.
        if (const uint32_t delay = m_replyDelayMs.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        return WaitForBytes(m_replies, dest, capacity, received, timeoutMs, abortRequested);
    }
    if (endpoint == kDataIn)
        return WaitForBytes(m_readData, dest, capacity, received, timeoutMs, abortRequested);
    if (endpoint != kAcqIn) {
        // The debug pipe: the simulated firmware has nothing to say.
        std::unique_lock<std::mutex> lock(m_lock);
        m_wake.wait_for(lock, std::chrono::milliseconds(std::min<uint32_t>(timeoutMs, 50)));
        return abortRequested && abortRequested() ? UsbStatus::Aborted : UsbStatus::TimedOut;
    }
    ++m_acqReads;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // Rounded down to whole words, so a sample is never split between two reads: 4095 bytes give
    // room for 4092.
    const uint32_t room = capacity & ~3u;
    for (;;) {
        // Tested on each turn, so a stall switched on during a wait ends that read too.
        if (m_stallAcq) {
            usb::SetLastError(-1);
            return UsbStatus::Failed;
        }
        if (room > 0) {
            // The stream is taken under the lock, its words made outside it (a command or a
            // stop never waits for the signals), and the counts put back only when the
            // stream is still the one they were made for.
            std::lock_guard<std::mutex> making(m_makeLock);
            Stream stream;
            bool streaming = false;
            {
                std::lock_guard<std::mutex> lock(m_lock);
                streaming = m_streaming;
                if (streaming) {
                    stream.generation = m_streamGeneration;
                    stream.channels = m_channels;
                    stream.seconds = SimulatedSeconds();
                    stream.limit = m_streamLimit;
                    stream.hold = m_holdAt.load();
                    stream.step = ConverterStep();
                }
            }
            if (streaming) {
                received = MakeWords(stream, dest, room);
                // Where the stream's samples reach: a stream whose every channel has sent its
                // scripted last sample has ended rather than fallen behind.
                double reached = std::numeric_limits<double>::infinity();
                // The slowest channel decides: with one at 2.0 s and another at 1.5 s the stream
                // reaches 1.5 s.
                for (const Channel& c : stream.channels)
                    if (c.rate > 0 && (stream.limit < 0 || c.sent < stream.limit))
                        reached = std::min(reached, static_cast<double>(c.sent) / c.rate);
                std::lock_guard<std::mutex> lock(m_lock);
                // If 'a' and 'A' came in meanwhile, the counts were set back to 0, and storing the
                // old ones would skip the start of the new stream.
                if (!m_streaming || m_streamGeneration != stream.generation) {
                    received = 0;
                } else {
                    for (size_t i = 0; i < m_channels.size() && i < stream.channels.size(); ++i)
                        m_channels[i].sent = stream.channels[i].sent;
                    m_streamedTo = reached;
                    // With no word due the read goes on waiting instead of returning an empty
                    // transfer.
                    if (received > 0) {
                        m_wordsSent += received / 4;
                        return UsbStatus::Ok;
                    }
                }
            }
        }
        if (abortRequested && abortRequested())
            return UsbStatus::Aborted;
        if (timeoutMs != 0xFFFFFFFFu && std::chrono::steady_clock::now() >= end)
            return UsbStatus::TimedOut;
        // About a millisecond of samples per transfer, as a full-speed pipe would give.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}
