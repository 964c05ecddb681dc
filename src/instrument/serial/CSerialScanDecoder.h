#pragma once
// Turns the byte stream of a serial instrument in data mode into counts per channel. A scan
// holds one frame per channel in channel-list order (two frames for a two-frame channel, the
// last of its set); bit 7 of a scan's first byte marks it. With frame correction a scan of
// the wrong length is replaced by copies of the last good scan, so the channels stay in step.
// Bytes of a frame or scan cut off at the end of a batch wait for the next batch; frames
// before the first scan mark, and frames beyond the set's channels, are dropped.
#include <cstddef>
#include <cstdint>
#include <vector>

class CSerialScanDecoder {
public:
    enum class TwoFrame { None, Difference, Counter };

    static constexpr int kMaxChannels = 8;

    // frameSize 2 or 4; twoFrameIndex is the two-frame channel's index (ignored with None);
    // counterPeriod is the counter divisor P (ms per sample of the first channel).
    CSerialScanDecoder(int frameSize, int channels, TwoFrame kind, int twoFrameIndex, int32_t counterPeriod,
                       bool frameCorrection);

    // Two-byte frame: a 12-bit two's-complement sample scaled by its range.
    static int32_t DecodeFrame2B(const uint8_t* frame);
    // Four-byte frame: a 22-bit two's-complement sample, the sign in bit 0 of the last byte.
    static int32_t DecodeFrame4B(const uint8_t* frame);
    // The 28-bit count carried by two 2-byte frames, scaled by the period; 0 for a period
    // of 0 or less (a rate above 1000 Hz), which would otherwise divide by zero.
    static int32_t DecodeCounter2B(const uint8_t* first, const uint8_t* second, int32_t period);

    int GetScanBytes() const { return m_scanBytes; }

    // Decodes the bytes; the counts add to each channel's list.
    void Feed(const uint8_t* bytes, size_t count);
    const std::vector<int32_t>& GetCounts(int index) const { return m_counts[static_cast<size_t>(index)]; }
    void ClearCounts();
    // Scans started, short and long scans repaired, since the last call of each.
    int64_t TakeScans();
    int32_t TakeShortScans();
    int32_t TakeLongScans();

private:
    void Correct(const uint8_t* bytes, size_t count, std::vector<uint8_t>& out);
    void DecodeFrames(const uint8_t* bytes, size_t count);
    void DecodeFrame(const uint8_t* frame);
    int32_t Decode(const uint8_t* frame) const;

    int m_frameSize;
    int m_channels;
    TwoFrame m_kind;
    int m_twoFrameIndex;
    int32_t m_counterPeriod;
    bool m_frameCorrection;
    int m_scanBytes;

    // Frame correction.
    std::vector<uint8_t> m_scan;
    std::vector<uint8_t> m_lastGood;
    int64_t m_collected = 0;
    bool m_seenByte = false;
    std::vector<uint8_t> m_corrected;

    // Frame decoding.
    uint8_t m_partial[4] = {};
    int m_partialBytes = 0;
    uint8_t m_held[4] = {};
    bool m_started = false;
    int m_position = 0;
    std::vector<int32_t> m_counts[kMaxChannels];
    int64_t m_scans = 0;
    int32_t m_shortScans = 0;
    int32_t m_longScans = 0;
};
