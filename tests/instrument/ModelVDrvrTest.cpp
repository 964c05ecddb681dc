// The USB driver's decoding of the instrument's words and channel records, from bytes
// written out by hand.
#include "instrument/usb/CModelVDrvr.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Copies the bytes as they lie in memory, as a received word would. On a little-endian host b0
// becomes the low byte: 0B 2C 01 00 reads as 0x00012C0B, channel 0x0B = 11 and counts 0x00012C =
// 300.
uint32_t Word(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3)
{
    const uint8_t bytes[4] = {b0, b1, b2, b3};
    uint32_t w = 0;
    std::memcpy(&w, bytes, 4);
    return w;
}

TEST(ModelVDrvrTest, StreamWordsGiveChannelAndCounts)
{
    const struct {
        uint32_t word;
        int channel;
        int32_t counts;
    } cases[] = {
        {Word(0x0B, 0x2C, 0x01, 0x00), 11, 300},
        // Upper 24 bits -1 on channel 5: the division toward zero gives 0, not -1.
        {Word(0x05, 0xFF, 0xFF, 0xFF), 5, 0},
        {Word(0x00, 0xFF, 0xFF, 0xFF), 0, -1},
        {Word(0x12, 0x00, 0x00, 0x00), 0x12, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CModelVDrvr::WordChannel(c.word), c.channel);
        EXPECT_EQ(CModelVDrvr::WordCounts(c.word), c.counts);
    }
}

TEST(ModelVDrvrTest, ACompletedRecordGivesTheChannelFactorsOrIsRefused)
{
    // The reply need not repeat the request in full: byte 2 goes out as 0 and comes back as 1, and
    // the record is still accepted.
    CModelVDrvr::ChannelRecord sent;
    const uint8_t request[15] = {4, 4, 0, 0x03, 0xE8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::memcpy(sent.bytes, request, 15);
    // Multiplier 1, gain 2, 1000 Hz, 2500 mV, 24 bits, flag 0x08 clear.
    const uint8_t answer[15] = {4, 4, 1, 0x03, 0xE8, 0x00, 0, 0, 1, 2, 0x03, 0xE8, 0x09, 0xC4, 24};
    CModelVDrvr::ChannelRecord reply;
    std::memcpy(reply.bytes, answer, 15);
    CModelVDrvr::ChannelFactors f;
    std::string why;
    ASSERT_TRUE(CModelVDrvr::DecodeRecord(sent, reply, f, why)) << why;
    // 2500 mV over 24 bits is 2.5 / 2^24 = 1.49012e-7, doubled here because the flag is clear. The
    // gain of 2 is reported separately and does not enter the step.
    EXPECT_NEAR(f.voltsPerCount, 2.98023e-7, 1e-12);
    EXPECT_DOUBLE_EQ(f.gain, 2.0);
    EXPECT_DOUBLE_EQ(f.actualRate, 1000.0);
    reply.bytes[5] = 0x08;  // flag set: the step is not doubled
    ASSERT_TRUE(CModelVDrvr::DecodeRecord(sent, reply, f, why));
    EXPECT_NEAR(f.voltsPerCount, 1.49012e-7, 1e-12);

    const struct {
        int byte;
        uint8_t value;
        const char* what;
    } refused[] = {{0, 5, "echo"}, {10, 0, "rate"}, {11, 0, "rate"}, {14, 0, "bits 0"}, {14, 32, "bits 32"},
                   {8, 0, "multiplier"}, {12, 0, "reference"}};
    for (const auto& r : refused) {
        // A fresh copy each round, so that one damaged field alone causes the refusal.
        CModelVDrvr::ChannelRecord bad = reply;
        bad.bytes[r.byte] = r.value;
        // Rate and reference are two-byte values, high byte first. Clearing one byte would leave a
        // usable number, such as 0x00E8 = 232, so its partner is cleared too.
        if (r.byte == 10)
            bad.bytes[11] = 0;
        if (r.byte == 11)
            bad.bytes[10] = 0;
        if (r.byte == 12)
            bad.bytes[13] = 0;
        EXPECT_FALSE(CModelVDrvr::DecodeRecord(sent, bad, f, why)) << r.what;
    }
}

TEST(ModelVDrvrTest, WithoutAConnectionEveryOperationRefusesAndSendsNothing)
{
    CModelVDrvr drv;
    EXPECT_EQ(drv.GetVersionQZ(), "    ERROR");
    EXPECT_EQ(drv.StopQZ(), 0);
    EXPECT_EQ(drv.StopAcq(), 0);
    EXPECT_EQ(drv.StartAcq(), 0);
    EXPECT_EQ(drv.OpenSolenoid(), 0);
    EXPECT_EQ(drv.ZeroHardware(), 0);
    // Starts at 1 so that the zero checked below shows the refused call cleared it.
    double v = 1, t = 1;
    EXPECT_EQ(drv.GetBattVAndTemp(v, t, 0, 0), 0);
    EXPECT_EQ(v, 0.0);
    EXPECT_EQ(drv.StartDiagnostic(1), 0);
    EXPECT_EQ(drv.ProgramAcqInfo(nullptr), 0);
}

} // namespace
