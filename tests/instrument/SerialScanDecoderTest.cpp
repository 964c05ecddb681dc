// Scan decoding of the serial models against frames written out by hand from the frame
// layouts: sample bits, ranges, sign, two-frame values, frame correction and cut-off frames.
#include "instrument/serial/CSerialScanDecoder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using Kind = CSerialScanDecoder::TwoFrame;

TEST(SerialScanDecoderTest, FramesDecodeByTheirBitLayout)
{
    struct Case {
        Bytes frame;
        int32_t value;
    };
    const Case twoByte[] = {
        {{0x81, 0x03}, 32},        // upper bits 1, lower 0, range 3
        {{0x7F, 0x7C}, -512},      // -1 at range 0
        {{0x00, 0x05}, 1 * 64},    // lower bits 1, range 1
        {{0x40, 0x02}, -2048 * 8}, // the most negative sample at range 2
    };
    for (const Case& c : twoByte)
        EXPECT_EQ(CSerialScanDecoder::DecodeFrame2B(c.frame.data()), c.value);
    const Case fourByte[] = {
        {{0x85, 0x00, 0x00, 0x01}, 5 - (1 << 21)},
        {{0x01, 0x02, 0x03, 0x00}, 1 + 2 * 128 + 3 * 16384},
        {{0x7F, 0x7F, 0x7F, 0x01}, -1},
    };
    for (const Case& c : fourByte)
        EXPECT_EQ(CSerialScanDecoder::DecodeFrame4B(c.frame.data()), c.value);
}

TEST(SerialScanDecoderTest, CounterIsTwentyEightBitsScaledByThePeriod)
{
    // N = 1000 = 0b0000111_1101000: f2's second byte 7, f2's first byte 0x68.
    const uint8_t f1[] = {0x00, 0x00};
    const uint8_t f2[] = {0x68, 0x07};
    EXPECT_EQ(CSerialScanDecoder::DecodeCounter2B(f1, f2, 33), ((1000 * 16) / 33) / 32);
    // The top bit of f1's second byte is the sign of the 28-bit count.
    const uint8_t m1[] = {0x7F, 0x7F};
    const uint8_t m2[] = {0x18, 0x78};
    const int64_t n = (int64_t{0x7F} << 21 | int64_t{0x7F} << 14 | int64_t{0x78} << 7 | 0x18) - (int64_t{1} << 28);
    EXPECT_EQ(CSerialScanDecoder::DecodeCounter2B(m1, m2, 4), static_cast<int32_t>(((n * 16) / 4) / 32));
    EXPECT_LT(n, 0);
    // A rate above 1000 Hz gives period 0: no division by zero.
    EXPECT_EQ(CSerialScanDecoder::DecodeCounter2B(f1, f2, 0), 0);
}

TEST(SerialScanDecoderTest, ScansFillChannelsInOrderAndDifferenceChannelTakesTwoFrames)
{
    // Model K2, two channels, the second a difference channel: scan = 3 frames of 4 bytes.
    CSerialScanDecoder d(4, 2, Kind::Difference, 1, 0, false);
    const Bytes stream = {
        0x00, 0x01, 0x00, 0x00,             // before the first scan mark: dropped
        0x87, 0x00, 0x00, 0x00,             // ch0 = 7
        0x64, 0x00, 0x00, 0x00,             // first frame 100
        0x02, 0x01, 0x00, 0x00,             // second frame 130
        0x80, 0x00, 0x00, 0x01,             // ch0 = -2^21
        0x0A, 0x00, 0x00, 0x00, 0x05, 0x00, // 10, then half of a frame (5 ...)
    };
    d.Feed(stream.data(), stream.size());
    const Bytes rest = {0x00, 0x00};
    d.Feed(rest.data(), rest.size());
    EXPECT_EQ(d.GetCounts(0), (std::vector<int32_t>{7, -(1 << 21)}));
    EXPECT_EQ(d.GetCounts(1), (std::vector<int32_t>{30, 5 - 10}));
    EXPECT_EQ(d.TakeScans(), 2);
}

TEST(SerialScanDecoderTest, FramesBeyondTheSetAreDropped)
{
    CSerialScanDecoder d(2, 1, Kind::None, -1, 0, false);
    const Bytes stream = {0x81, 0x03, 0x01, 0x03, 0x01, 0x03, 0x80, 0x07};
    d.Feed(stream.data(), stream.size());
    EXPECT_EQ(d.GetCounts(0), (std::vector<int32_t>{32, 1}));
}

TEST(SerialScanDecoderTest, FrameCorrectionReplacesShortAndLongScansWithTheLastGoodOne)
{
    // Three channels of 2 bytes: D = 6.
    CSerialScanDecoder d(2, 3, Kind::None, -1, 0, true);
    ASSERT_EQ(d.GetScanBytes(), 6);
    Bytes stream = {0x81, 0x03, 0x00, 0x07, 0x00, 0x0B};   // good: 32, 1, 2
    stream.insert(stream.end(), {0x80, 0x07, 0x00, 0x03}); // short (4 bytes)
    Bytes longScan = {0x80, 0x0B};                         // long (13 bytes)
    longScan.resize(13, 0x00);
    stream.insert(stream.end(), longScan.begin(), longScan.end());
    stream.insert(stream.end(), {0x80, 0x0F, 0x00, 0x0F, 0x00, 0x0F}); // good: 3, 3, 3
    stream.push_back(0x80); // closes the last scan
    d.Feed(stream.data(), stream.size());
    // 1 good + 1 copy for the short + 3 copies for the long + 1 good.
    EXPECT_EQ(d.GetCounts(0), (std::vector<int32_t>{32, 32, 32, 32, 32, 3}));
    EXPECT_EQ(d.GetCounts(2), (std::vector<int32_t>{2, 2, 2, 2, 2, 3}));
    EXPECT_EQ(d.TakeShortScans(), 1);
    EXPECT_EQ(d.TakeLongScans(), 1);
    EXPECT_EQ(d.TakeScans(), 6);
}

TEST(SerialScanDecoderTest, DamagedScanBeforeAnyGoodScanIsDropped)
{
    CSerialScanDecoder d(2, 2, Kind::None, -1, 0, true);
    const Bytes stream = {0x00, 0x81, 0x03, 0x80, 0x03, 0x00, 0x07, 0x80};
    d.Feed(stream.data(), stream.size());
    EXPECT_EQ(d.GetCounts(0), (std::vector<int32_t>{0}));
    EXPECT_EQ(d.GetCounts(1), (std::vector<int32_t>{1}));
}

} // namespace
