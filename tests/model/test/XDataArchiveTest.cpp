// The sample buffer's record in the data-set file: the bytes it stores, the records of the
// three versions it loads, and damaged or unstorable records.
#include "model/test/CXData.h"

#include "platform/core/archive/CArchive.h"
#include "platform/sys/sync/CMutex.h"
#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

class XDataArchiveTest : public ::testing::Test {
protected:
    // Sample blocks come from the sample heap, so it is created before a test body runs. The
    // body's local buffers are gone before TearDown destroys it.
    void SetUp() override { CreateSampleHeap(); }
    void TearDown() override { DestroySampleHeap(); }
};

Bytes Store(CXData& data) { return testsupport::StoreBody(data); }

void Load(CXData& data, const Bytes& bytes) { testsupport::LoadBody(data, bytes); }

TEST_F(XDataArchiveTest, StoredRecordHasTheHandWrittenBytes)
{
    CXData data(0, CXData::kDouble, CXData::kGrowingMode);
    data.SetPersistent();
    data.SetTag(7);
    data.SetAttribute(1); // never stored
    const double in[2] = {1.0, -2.5};
    data.UpdateDoubles(in, 2);

    // Numbers are little-endian: 1.0 is 0x3FF0000000000000, so its F0 3F comes last. The five
    // words before the samples take 20 bytes. The count is in bytes, 2 doubles of 8 making 0x10,
    // which happens to equal the kind in front of it.
    const Bytes expected = {
        0x03, 0x00, 0x00, 0x00,                         // version 3
        0x05, 0x00, 0x00, 0x00,                         // persistent | growing
        0x10, 0x00, 0x00, 0x00,                         // kind: double
        0x10, 0x00, 0x00, 0x00,                         // 16 bytes
        0x07, 0x00, 0x00, 0x00,                         // tag
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F, // 1.0
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0xC0, // -2.5
    };
    EXPECT_EQ(Store(data), expected);
}

TEST_F(XDataArchiveTest, BufferLeftOutOfTheSaveStoresVersionAndFlagsOnly)
{
    // Without SetPersistent the record ends after the flags, here 0x08 for ring mode. Kind, count,
    // tag and samples are not written, so the two ints do not come back on loading.
    CXData data(4, CXData::kInt, CXData::kRingMode);
    const int32_t in[2] = {1, 2};
    data.UpdateInts(in, 2);
    const Bytes bytes = Store(data);
    EXPECT_EQ(bytes, (Bytes{0x03, 0, 0, 0, 0x08, 0, 0, 0}));

    CXData loaded;
    Load(loaded, bytes);
    EXPECT_EQ(loaded.GetFlags(), CXData::kRingMode);
    EXPECT_EQ(loaded.GetDataPointer(), nullptr);
    EXPECT_EQ(loaded.GetElementCount(), 0);
}

TEST_F(XDataArchiveTest, RecordsOfEveryVersionLoad)
{
    struct Case {
        const char* what;
        Bytes record;
        uint32_t kind;
        int32_t tag;
        int64_t bytes;
    };
    const Case cases[] = {
        // Version 1 counted elements: 2 doubles are 16 bytes.
        {"v1", {0x01, 0, 0, 0, 0x03, 0, 0, 0, 0x10, 0, 0, 0, 0x02, 0, 0, 0,
                0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0, 0, 0, 0, 0, 0, 0x04, 0xC0}, 16, 0, 16},
        // Version 2 counts bytes and has no tag.
        {"v2", {0x02, 0, 0, 0, 0x05, 0, 0, 0, 0x04, 0, 0, 0, 0x08, 0, 0, 0,
                0x01, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF}, 4, 0, 8},
        // Version 3 adds the tag.
        {"v3", {0x03, 0, 0, 0, 0x09, 0, 0, 0, 0x02, 0, 0, 0, 0x04, 0, 0, 0,
                0xFB, 0xFF, 0xFF, 0xFF, 0x34, 0x12, 0xCD, 0xAB}, 2, -5, 4},
    };
    for (const Case& c : cases) {
        CXData data;
        Load(data, c.record);
        EXPECT_EQ(data.GetKind(), c.kind) << c.what;
        EXPECT_EQ(data.GetTag(), c.tag) << c.what;
        EXPECT_EQ(data.GetByteCount(), c.bytes) << c.what;
        EXPECT_EQ(data.GetCapacityBytes(), c.bytes) << c.what;
        // The write position stands behind the loaded samples, while reading starts again at the
        // first one.
        EXPECT_EQ(data.GetWritePosition(), c.bytes) << c.what;
        EXPECT_EQ(data.GetReadPosition(), 0) << c.what;
        // Byte 4 is the low byte of the flags word. The upper three bytes are zero in these
        // records, so it stands for the whole word.
        EXPECT_EQ(data.GetFlags(), uint32_t(c.record[4])) << c.what;
        ASSERT_NE(data.GetDataPointer(), nullptr);
        // The samples are the tail of the record, so counting back from its end finds them behind
        // either header: 32 - 16 = 16 for version 1, and 24 - 4 = 20 for version 3, whose tag
        // takes four more bytes.
        EXPECT_EQ(std::memcmp(data.GetDataPointer(), c.record.data() + c.record.size() - c.bytes,
                              static_cast<size_t>(c.bytes)), 0) << c.what;
    }

    // Ten doubles of a version-1 record are 80 bytes.
    Bytes v1 = {0x01, 0, 0, 0, 0x01, 0, 0, 0, 0x10, 0, 0, 0, 0x0A, 0, 0, 0};
    // The stored count is 10. Taken as bytes it would cover one double and a remainder; times the
    // element size of 8 it covers the 80 bytes added here.
    v1.resize(v1.size() + 80, 0x11);
    CXData ten;
    Load(ten, v1);
    EXPECT_EQ(ten.GetByteCount(), 80);
    EXPECT_EQ(ten.GetElementCount(), 10);
}

TEST_F(XDataArchiveTest, CountBeyondTheStreamRaisesTheArchiveException)
{
    // The first count claims 1000 bytes where 4 follow. The second, 0xFFFFFFFF, is -1 when read as
    // signed. The third is the same number as a version-1 element count, whose product with 8 no
    // longer fits in 32 bits.
    const Bytes records[] = {
        {0x03, 0, 0, 0, 0x01, 0, 0, 0, 0x04, 0, 0, 0, 0xE8, 0x03, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4},
        {0x03, 0, 0, 0, 0x01, 0, 0, 0, 0x04, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0},
        {0x01, 0, 0, 0, 0x01, 0, 0, 0, 0x10, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF},
        {0x03, 0, 0, 0, 0x01, 0, 0, 0, 0x04, 0, 0}, // cut inside the kind
    };
    for (const Bytes& record : records) {
        CXData data;
        EXPECT_THROW(Load(data, record), CArchiveException);
    }
}

TEST_F(XDataArchiveTest, LargeBufferStoresEveryByteBehindItsCount)
{
    CXData data(0, CXData::kByte, CXData::kGrowingMode);
    data.SetPersistent();
    std::vector<char> in(2'500'000);
    // Since 7 is odd, the pattern runs through all 256 byte values before it repeats, so a lost
    // run of bytes shows unless its length is a multiple of 256.
    for (size_t i = 0; i < in.size(); ++i)
        in[i] = static_cast<char>(i * 7);
    data.UpdateBuffer(in.data(), static_cast<int64_t>(in.size()));
    const Bytes bytes = Store(data);
    ASSERT_EQ(bytes.size(), 20 + in.size());
    // The count sits at offset 12, behind version, flags and kind. 2,500,000 is 0x002625A0, stored
    // as A0 25 26 00.
    EXPECT_EQ(bytes[12] | bytes[13] << 8 | bytes[14] << 16 | bytes[15] << 24, 2'500'000);

    CXData loaded;
    Load(loaded, bytes);
    ASSERT_EQ(loaded.GetByteCount(), 2'500'000);
    EXPECT_EQ(std::memcmp(loaded.GetDataPointer(), in.data(), in.size()), 0);
}

TEST_F(XDataArchiveTest, BufferHeldByAnotherThreadFailsTheSaveInsteadOfLying)
{
    CXData data(0, CXData::kInt, CXData::kGrowingMode);
    data.SetPersistent();
    const int32_t in[3] = {1, 2, 3};
    data.UpdateInts(in, 3);

    // The other thread must own the lock before the save starts and keep it until the save has
    // failed. As release is set only after Serialize is back, a save that waited for the lock
    // without limit would hang here.
    std::atomic<bool> held{false}, release{false};
    std::thread holder([&] {
        data.GetLock().Lock();
        held = true;
        while (!release)
            std::this_thread::yield();
        data.GetLock().Unlock();
    });
    while (!held)
        std::this_thread::yield();

    Bytes out;
    {
        CArchive ar(out);
        EXPECT_THROW(data.Serialize(ar), CArchiveException);
        ar.Close();
    }
    // Reached even if the expectation above fails, because EXPECT_THROW does not leave the test.
    // Destroying a thread that is still joinable would end the program.
    release = true;
    holder.join();
    // Never a count without its bytes, nor flags the samples may no longer have: nothing went
    // out.
    EXPECT_EQ(out.size(), 0u);
}

} // namespace
