/*
 * A single worker thread does the reading and writing on the pseudo-terminal: Run gathers
 * characters into command lines, OnLine acts on a line, and SendScansDue writes the scans whose
 * time has come. The commands set the channel list, the rate and the two-frame channels, which
 * SendScansDue reads on later passes once "/G" has started the stream. The number of scans due
 * comes from the scaled clock, so a late pass catches up. Other threads reach the worker through
 * atomics and, for the damage request, through m_lock.
 */
#include "simulator/CSimSerialDevice.h"

#include "platform/sys/CTimeScale.h"
#include "simulator/CSignalSource.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

CSimSerialDevice::CSimSerialDevice(Model model, CSignalSource* source) : m_model(model), m_source(source) {}

CSimSerialDevice::~CSimSerialDevice() { Stop(); }

double CSimSerialDevice::Gain(int logical)
{
    switch (logical) {
    case 1: return 1.0 / 3.0;
    case 4: case 10: case 12: return 27.667;
    case 9: return 2.0 / 3.0;
    case 11: return 0.5;
    case 15: return 21.0;
    default: return 1.0;
    }
}

int CSimSerialDevice::Logical(int physical) const
{
    // Model K1 wires the pressure input (logical 4) to its converter input 10.
    return m_model == Model::K1 && physical == 10 ? 4 : physical;
}

bool CSimSerialDevice::Start(std::string& error)
{
    // Assigning to a std::thread that is still joinable ends the program, so an earlier run is
    // joined first.
    Stop();
    if (!m_pty.Open()) {
        error = "no pseudo-terminal: " + m_pty.GetLastErrorText();
        return false;
    }
    m_stop = false;
    m_thread = std::thread([this] { Run(); });
    return true;
}

void CSimSerialDevice::Stop()
{
    m_stop = true;
    // The worker uses m_pty until it sees m_stop, so it is joined before the port closes. With no
    // thread to join this is skipped, and Stop can be called again.
    if (m_thread.joinable())
        m_thread.join();
    m_pty.Close();
    m_streaming = false;
}

void CSimSerialDevice::DamageScans(int count, bool shorten)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_damage = count;
    m_damageShort = shorten;
}

void CSimSerialDevice::Run()
{
    // A command may arrive split over several reads, so its characters are kept here until the
    // carriage return. Beyond 200 characters the rest is dropped up to that return.
    std::string line;
    while (!m_stop) {
        char buffer[256];
        const int n = m_pty.Read(buffer, sizeof buffer, 2);
        for (int i = 0; i < n; ++i) {
            if (buffer[i] == '\r') {
                OnLine(line);
                line.clear();
            } else if (line.size() < 200) {
                line += buffer[i];
            }
        }
        if (m_streaming && !m_off.load())
            SendScansDue();
    }
}

void CSimSerialDevice::OnLine(const std::string& line)
{
    // Lines that arrive while the instrument is off are read and dropped, so they get no late
    // answer when it is switched on again.
    if (m_off.load() || line.size() < 2 || line[0] != '/')
        return;
    const char code = line[1];
    const std::string rest = line.substr(2);
    std::string answer;
    switch (code) {
    case 'N': answer = "/*"; break;
    case '@': answer = m_model == Model::K1 ? "/@007" : "/@7"; break;
    case 'C': {
        std::lock_guard<std::mutex> lock(m_lock);
        m_physical.clear();
        const char* p = rest.c_str();
        while (*p) {
            char* end = nullptr;
            const long v = std::strtol(p, &end, 10);
            // Text that is no number ends the list and keeps what came before it: "1,,2" gives
            // channel 1 alone.
            if (end == p)
                break;
            m_physical.push_back(static_cast<int>(v));
            p = *end == ',' ? end + 1 : end;
        }
        answer = "/C";
        break;
    }
    case 'F': {
        const long period = std::strtol(rest.c_str(), nullptr, 10);
        std::lock_guard<std::mutex> lock(m_lock);
        // The rate is in scans per second: "/F20" gives 100. A period of zero or less keeps the
        // old rate but is still answered.
        if (period > 0)
            m_rate = 2000.0 / static_cast<double>(period);
        answer = "/F";
        break;
    }
    case 'M': m_differenceChannel = std::atoi(rest.c_str()); answer = "/M"; break;
    case 'A': m_counterChannel = std::atoi(rest.c_str()); answer = "/A"; break;
    case 'G': {
        // A new acquisition: the gun has not fired in it yet.
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_source)
            m_source->OnSolenoid(-1.0);
        // The scan index and the start time are reset together, because SendScansDue works out
        // what is due from both.
        m_scans = 0;
        m_streamStartSeconds = CTimeScale::ScaledSeconds();
        m_streaming = true;
        return;
    }
    case 'H':
    case 'O':
        m_streaming = false;
        return;
    case 'K':
        if (rest == "1") {
            ++m_solenoid;
            // Under the lock the scans are made in: none after this instant goes without it.
            std::lock_guard<std::mutex> lock(m_lock);
            if (m_source && m_streaming)
                m_source->OnSolenoid(CTimeScale::ScaledSeconds() - m_streamStartSeconds);
        }
        return;
    case 'L': return;
    case 'Q': answer = "/Q"; break;
    default: answer = "/?"; break;
    }
    answer += '\r';
    m_pty.Write(answer.data(), answer.size(), 100);
}

void CSimSerialDevice::AppendFrame(std::string& out, int64_t counts, bool first) const
{
    if (m_model == Model::K2) {
        const int64_t limit = (int64_t{1} << 21) - 1;
        // The value is cut to 22 bits in two's complement and sent low bits first. Bit 7 is set
        // only on the first byte of a scan, which marks its start: -1 goes out as 7F 7F 7F 01, or
        // as FF 7F 7F 01 when it opens the scan.
        const auto v = static_cast<uint32_t>(std::clamp<int64_t>(counts, -limit - 1, limit)) & 0x3FFFFF;
        out += static_cast<char>((first ? 0x80 : 0) | (v & 0x7F));
        out += static_cast<char>((v >> 7) & 0x7F);
        out += static_cast<char>((v >> 14) & 0x7F);
        out += static_cast<char>((v >> 21) & 0x01);
        return;
    }
    // The smallest range step that keeps the sample within 12 bits.
    static constexpr int kStep[4] = {512, 64, 8, 1};
    int range = 3;
    while (range > 0 && std::llabs(counts) / kStep[range] > 2047)
        --range;
    // For 104806 counts, steps 1 and 8 give too much and step 64 gives 1637, so the range is 1 and
    // the bytes are 33 15, or B3 15 at the start of a scan. The clamp matters only at step 512,
    // where no larger step is left.
    const int64_t s = std::clamp<int64_t>(counts / kStep[range], -2048, 2047);
    const auto v = static_cast<uint32_t>(s) & 0xFFF;
    out += static_cast<char>((first ? 0x80 : 0) | ((v >> 5) & 0x7F));
    out += static_cast<char>(((v & 0x1F) << 2) | static_cast<uint32_t>(range));
}

void CSimSerialDevice::SendScansDue()
{
    std::string out;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_physical.empty() || m_rate <= 0.0)
            return;
        const double seconds = CTimeScale::ScaledSeconds() - m_streamStartSeconds;
        const auto due = static_cast<int64_t>(seconds * m_rate);
        int64_t scan = m_scans.load();
        // At 30 scans a second, 2 seconds make 60 due; with 45 already made, this adds 45 to 59.
        // The size test ends a long backlog soon after 2048 bytes, and the next pass goes on from
        // m_scans.
        for (; scan < due && out.size() < 2048; ++scan) {
            for (size_t i = 0; i < m_physical.size(); ++i) {
                const int logical = Logical(m_physical[i]);
                const double volts = m_source ? m_source->Sample(logical, scan, m_rate) : 0.0;
                const auto counts = static_cast<int64_t>(std::llround(volts * Gain(logical) / kVoltsPerCount));
                // A two-frame channel sends a zero reference, then the value.
                const bool twoFrames = logical == m_differenceChannel || logical == m_counterChannel;
                AppendFrame(out, twoFrames ? 0 : counts, i == 0);
                if (twoFrames)
                    AppendFrame(out, counts, false);
            }
            // A damaged scan still uses up its index, so the scans after it keep their place in
            // time.
            if (m_damage > 0) {
                --m_damage;
                const size_t frame = m_model == Model::K1 ? 2 : 4;
                if (m_damageShort)
                    out.resize(out.size() - 1);
                else
                    out += out.substr(out.size() - frame);
            }
        }
        m_scans = scan;
    }
    if (!out.empty())
        m_pty.Write(out.data(), out.size(), 200);
}
