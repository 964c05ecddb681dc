// The Intel-hex reader against records written out by hand: layouts, segment building and
// the records it must refuse without touching memory outside the image.
#include "instrument/usb/CIntelHexImage.h"
#include "instrument/usb/CUSBDrvr.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using Error = CIntelHexImage::Error;

// The caller owns the image, so segments and error line can still be examined after the read.
Error ReadText(CIntelHexImage& image, const std::string& text)
{
    std::istringstream in(text);
    return image.Read(in);
}

TEST(IntelHexTest, AdjacentRecordsMakeOneSegmentAndTheEndRecordSortsByAddress)
{
    CIntelHexImage image;
    // The record for 0x2000 comes first in the text but must end up as the second segment. The
    // records at 0x0000 and 0x0010 touch, so they merge into one segment of 32 bytes.
    ASSERT_EQ(ReadText(image, ":1020000020202020202020202020202020202020D0\r\n"
                              ":10000000000102030405060708090A0B0C0D0E0F78\r\n"
                              ":10001000101112131415161718191A1B1C1D1E1F68\r\n"
                              ":00000001FF\r\n"),
              Error::None);
    ASSERT_EQ(image.GetSegmentCount(), 2);
    EXPECT_EQ(image.GetSegments()[0].nAddress, 0x0000u);
    EXPECT_EQ(image.GetSegments()[0].nLength, 32u);
    // A segment points into the image itself at its address, so the one at address zero starts
    // where the image starts.
    EXPECT_EQ(image.GetSegments()[0].pData, image.GetImage());
    EXPECT_EQ(image.GetSegments()[1].nAddress, 0x2000u);
    EXPECT_EQ(image.GetSegments()[1].nLength, 16u);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(image.GetImage()[i], i);
    EXPECT_EQ(image.GetImage()[0x2000], 0x20);
}

TEST(IntelHexTest, SpacedLayoutAndZeroExtendedAddressesAndStartRecords)
{
    CIntelHexImage image;
    // Spaces inside a record are skipped, extended addresses of zero change nothing, and the type
    // 05 start record adds no segment although it carries an address and data. The last line needs
    // no line end.
    ASSERT_EQ(ReadText(image, ":020000040000FA\n"
                              ": 04 0100 00 DEADBEEF C3\n"
                              ":020000020000FC\n"
                              ":03010005010203F1\n"
                              ":10010000214601360121470136007EFE09D2190140\n"
                              ":00000001FF"),
              Error::None);
    // The second 0x0100 record overwrites the first and starts its own segment.
    ASSERT_EQ(image.GetSegmentCount(), 2);
    EXPECT_EQ(image.GetSegments()[0].nLength, 4u);
    EXPECT_EQ(image.GetSegments()[1].nLength, 16u);
    // The later record wins: 0x21 has replaced the 0xDE written first, while the older segment
    // keeps its length of 4.
    EXPECT_EQ(image.GetImage()[0x100], 0x21);
    EXPECT_EQ(image.GetImage()[0x10F], 0x01);
}

TEST(IntelHexTest, SegmentsStopGrowingAt4096Bytes)
{
    std::string text;
    // 257 records of 16 bytes from 0x0000 on: 4096 bytes fill the first segment.
    for (unsigned a = 0; a < 257 * 16; a += 16) {
        // The checksum is the two's complement of the byte sum, and the type and data bytes are
        // all zero here. For address 0x0010 the sum is 16 + 0 + 16 = 0x20, so the record ends in
        // E0.
        unsigned sum = 16 + (a >> 8) + (a & 0xFF);
        char line[64];
        std::snprintf(line, sizeof line, ":10%04X00%s%02X\n", a, "00000000000000000000000000000000", (-sum) & 0xFF);
        text += line;
    }
    text += ":00000001FF\n";
    CIntelHexImage image;
    ASSERT_EQ(ReadText(image, text), Error::None);
    // The last record follows directly on the one before it, yet must open a new segment because
    // the first already holds 256 times 16 bytes.
    ASSERT_EQ(image.GetSegmentCount(), 2);
    EXPECT_EQ(image.GetSegments()[0].nLength, 4096u);
    EXPECT_EQ(image.GetSegments()[1].nAddress, 4096u);
}

TEST(IntelHexTest, DamagedFilesAreRefusedWithTheReasonAndLine)
{
    const struct {
        const char* text;
        Error error;
        int line;
    } cases[] = {
        {":10000000000102030405060708090A0B0C0D0E0F78\n", Error::MissingEnd, 0},
        {"", Error::MissingEnd, 0},
        {";10000000000102030405060708090A0B0C0D0E0F78\n:00000001FF\n", Error::NoColon, 1},
        {":00000001FF\n", Error::None, 0},
        {"\n:00000001FF\n", Error::NoColon, 1},
        {":10000000000102030405060708090A0B0C0D0E0F79\n:00000001FF\n", Error::BadChecksum, 1},
        {":020000040000FA\n:10000000000102030405060708090A0B0C0D0E0F\n", Error::ShortRecord, 2},  // truncated
        {":1000000000010203\n:00000001FF\n", Error::ShortRecord, 1},  // byte count beyond the line
        {":10000000000102030405060708090A0B0C0D0E0G78\n", Error::BadDigit, 1},
        {":04FFFE0001020304F5\n:00000001FF\n", Error::BeyondMemory, 1},
        {":020000021000EC\n:00000001FF\n", Error::BeyondMemory, 1},
        {":020000040001F9\n:00000001FF\n", Error::BeyondMemory, 1},
        {":0", Error::ShortRecord, 1},
    };
    for (const auto& c : cases) {
        // A new image for each case keeps the segments and error line of one from showing up in
        // the next.
        CIntelHexImage image;
        EXPECT_EQ(ReadText(image, c.text), c.error) << c.text;
        EXPECT_EQ(image.GetErrorLine(), c.line) << c.text;
        if (c.error != Error::None) {
            // A refused file must leave no segments behind, even when records before the bad one
            // were good.
            EXPECT_EQ(image.GetSegmentCount(), 0) << c.text;
        }
    }
}

TEST(IntelHexTest, OverlongLinesAndTooManySegmentsAreRefused)
{
    CIntelHexImage image;
    EXPECT_EQ(ReadText(image, ":" + std::string(300, '0') + "\n:00000001FF\n"), Error::LineTooLong);

    // 4097 one-byte records two addresses apart: one segment too many.
    std::string text;
    // The one-byte gap between records prevents merging, so each needs its own segment. The bound
    // is inclusive: 0 to 4096 makes 4097 records, the last at address 0x2000.
    for (unsigned i = 0; i <= 4096; ++i) {
        unsigned a = i * 2;
        unsigned sum = 1 + (a >> 8) + (a & 0xFF);
        char line[32];
        std::snprintf(line, sizeof line, ":01%04X0000%02X\n", a, (-sum) & 0xFF);
        text += line;
    }
    text += ":00000001FF\n";
    EXPECT_EQ(ReadText(image, text), Error::TooManySegments);
    // The error is reported at the record that passes the limit. The image was already used for
    // the failed read above, so this also requires line counting to start afresh with each read.
    EXPECT_EQ(image.GetErrorLine(), 4097);
}

TEST(IntelHexTest, IntelHexInRefusesAMissingFile)
{
    CIntelHexImage image;
    // A null stream counts as a file that could not be opened and gives 0, the same answer as the
    // damaged file below, whose end record should carry FF.
    EXPECT_EQ(CUSBDrvr::IntelHexIn(nullptr, image), 0);
    std::istringstream good(":00000001FF\n");
    EXPECT_EQ(CUSBDrvr::IntelHexIn(&good, image), 1);
    std::istringstream bad(":00000001FE\n");
    EXPECT_EQ(CUSBDrvr::IntelHexIn(&bad, image), 0);
}

} // namespace
