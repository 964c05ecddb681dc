/*
 * Turns a serial byte stream into signed counts per channel. Feed either passes bytes straight to
 * DecodeFrames or first lets Correct replace damaged scans, and DecodeFrame then files each frame
 * by its position in the scan. A set top bit in a frame's first byte marks the start of a scan.
 * Partial frames, position and counts persist between Feed calls, so the stream may be cut
 * anywhere but must be fed in order.
 */
#include "instrument/serial/CSerialScanDecoder.h"

#include <algorithm>
#include <cstring>
#include <utility>

CSerialScanDecoder::CSerialScanDecoder(int frameSize, int channels, TwoFrame kind, int twoFrameIndex,
                                       int32_t counterPeriod, bool frameCorrection)
    : m_frameSize(frameSize == 2 ? 2 : 4),
      m_channels(std::clamp(channels, 0, kMaxChannels)),
      m_kind(kind),
      m_twoFrameIndex(twoFrameIndex),
      m_counterPeriod(counterPeriod),
      m_frameCorrection(frameCorrection)
{
    // An index outside the channels would later index m_counts out of range, so the two-frame
    // channel is dropped instead.
    if (m_kind != TwoFrame::None && (m_twoFrameIndex < 0 || m_twoFrameIndex >= m_channels))
        m_kind = TwoFrame::None;
    // The two-frame channel adds one frame: 4 channels of 2-byte frames take (4 + 1) * 2 = 10
    // bytes.
    m_scanBytes = (m_channels + (m_kind != TwoFrame::None ? 1 : 0)) * m_frameSize;
    m_scan.resize(static_cast<size_t>(m_scanBytes));
}

int32_t CSerialScanDecoder::DecodeFrame2B(const uint8_t* f)
{
    static constexpr int32_t kRangeFactor[4] = {512, 64, 8, 1};
    // Seven bits of the first byte and five of the second form a 12-bit signed value; the second
    // byte's low two bits pick the factor. Bytes 0x7F 0x7C give 0xFFF, which is -1, times 512 =
    // -512.
    int32_t x = ((f[0] & 0x7F) << 5) | ((f[1] >> 2) & 0x1F);
    if (x & 0x800)
        x -= 0x1000;
    return x * kRangeFactor[f[1] & 0x03];
}

int32_t CSerialScanDecoder::DecodeFrame4B(const uint8_t* f)
{
    int32_t v = (f[0] & 0x7F) + ((f[1] & 0x7F) << 7) + ((f[2] & 0x7F) << 14);
    // The sign bit weighs -2^21, so three bytes of 0x7F with this bit set give 2097151 - 2097152 =
    // -1.
    if (f[3] & 0x01)
        v -= 1 << 21;
    return v;
}

int32_t CSerialScanDecoder::DecodeCounter2B(const uint8_t* first, const uint8_t* second, int32_t period)
{
    if (period <= 0)
        return 0;
    // Each byte carries 7 bits, with the second byte of each frame the more significant, making a
    // 28-bit signed number.
    int64_t n = (int64_t{first[1] & 0x7F} << 21) | (int64_t{first[0] & 0x7F} << 14) |
                (int64_t{second[1] & 0x7F} << 7) | int64_t{second[0] & 0x7F};
    if (n & (int64_t{1} << 27))
        n -= int64_t{1} << 28;
    // Both divisions truncate toward zero. For n = 1000 and period = 10 the steps are 16000, 1600
    // and 50.
    return static_cast<int32_t>(((n * 16) / period) / 32);
}

int32_t CSerialScanDecoder::Decode(const uint8_t* frame) const
{
    return m_frameSize == 2 ? DecodeFrame2B(frame) : DecodeFrame4B(frame);
}

void CSerialScanDecoder::Feed(const uint8_t* bytes, size_t count)
{
    if (m_channels == 0 || count == 0)
        return;
    if (!m_frameCorrection) {
        DecodeFrames(bytes, count);
        return;
    }
    m_corrected.clear();
    Correct(bytes, count, m_corrected);
    DecodeFrames(m_corrected.data(), m_corrected.size());
}

void CSerialScanDecoder::Correct(const uint8_t* bytes, size_t count, std::vector<uint8_t>& out)
{
    const int64_t d = m_scanBytes;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t b = bytes[i];
        // A scan is judged only when the next start byte arrives, so the newest one stays in
        // m_scan until then.
        if ((b & 0x80) && m_collected > 0 && m_seenByte) {
            if (m_collected == d) {
                out.insert(out.end(), m_scan.begin(), m_scan.end());
                m_lastGood = m_scan;
            } else if (!m_lastGood.empty()) {
                // A damaged scan stands for about as many scans as it has bytes for.
                const int64_t copies = m_collected / d + 1;
                for (int64_t c = 0; c < copies; ++c)
                    out.insert(out.end(), m_lastGood.begin(), m_lastGood.end());
                if (m_collected < d)
                    ++m_shortScans;
                else
                    ++m_longScans;
            }
            m_collected = 0;
        }
        // Bytes past the scan size are counted but not stored, which keeps the write inside m_scan
        // while still measuring the overrun.
        if (m_collected < d)
            m_scan[static_cast<size_t>(m_collected)] = b;
        ++m_collected;
        m_seenByte = true;
    }
}

void CSerialScanDecoder::DecodeFrames(const uint8_t* bytes, size_t count)
{
    size_t i = 0;
    // Completes the frame cut off by the previous call before any new one, or every later frame
    // would be misaligned.
    if (m_partialBytes > 0) {
        const size_t take = std::min<size_t>(count, static_cast<size_t>(m_frameSize - m_partialBytes));
        std::memcpy(m_partial + m_partialBytes, bytes, take);
        m_partialBytes += static_cast<int>(take);
        i = take;
        if (m_partialBytes < m_frameSize)
            return;
        DecodeFrame(m_partial);
        m_partialBytes = 0;
    }
    const size_t frame = static_cast<size_t>(m_frameSize);
    for (; i + frame <= count; i += frame)
        DecodeFrame(bytes + i);
    if (i < count) {
        m_partialBytes = static_cast<int>(count - i);
        std::memcpy(m_partial, bytes + i, count - i);
    }
}

void CSerialScanDecoder::DecodeFrame(const uint8_t* frame)
{
    if (frame[0] & 0x80) {
        m_started = true;
        m_position = 0;
        ++m_scans;
    }
    // Frames ahead of the first start mark have no known channel and are dropped.
    if (!m_started)
        return;
    const int p = m_position;
    // The position stops at m_channels + 1, so surplus frames match no channel until the next
    // start mark.
    if (p <= m_channels)
        ++m_position;
    if (m_kind != TwoFrame::None && p == m_twoFrameIndex) {
        std::memcpy(m_held, frame, static_cast<size_t>(m_frameSize));
        return;
    }
    if (m_kind != TwoFrame::None && p == m_twoFrameIndex + 1) {
        const int32_t value = m_kind == TwoFrame::Counter ? DecodeCounter2B(m_held, frame, m_counterPeriod)
                                                          : Decode(frame) - Decode(m_held);
        m_counts[m_twoFrameIndex].push_back(value);
        return;
    }
    if (p < m_channels)
        m_counts[p].push_back(Decode(frame));
}

void CSerialScanDecoder::ClearCounts()
{
    for (auto& c : m_counts)
        c.clear();
}

int64_t CSerialScanDecoder::TakeScans()
{
    // Reading also resets the count, so each scan is reported once.
    return std::exchange(m_scans, 0);
}

int32_t CSerialScanDecoder::TakeShortScans()
{
    return std::exchange(m_shortScans, 0);
}

int32_t CSerialScanDecoder::TakeLongScans()
{
    return std::exchange(m_longScans, 0);
}
