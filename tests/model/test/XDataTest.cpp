// The sample buffer in memory: sizing, the typed writes, the three append modes with their
// limits, streaming reads, sections, cuts, and what happens when the heap refuses a block.
#include "model/test/CXData.h"

#include "platform/sys/CHeap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <string>
#include <vector>

namespace {

class XDataTest : public ::testing::Test {
protected:
    void SetUp() override { CreateSampleHeap(); }
    void TearDown() override { DestroySampleHeap(); }
};

// A byte ring of the given capacity whose write and read positions were moved by appends
// and reads, as a driver and the interface would.
std::unique_ptr<CXData> ByteRing(int capacity, int write, int read)
{
    auto ring = std::make_unique<CXData>(capacity, CXData::kByte, CXData::kRingMode);
    std::vector<char> fill(static_cast<size_t>(capacity), 'f');
    std::vector<char> sink(static_cast<size_t>(capacity));
    // Go round once so that the write position may sit below the read position.
    if (write < read) {
        ring->UpdateBuffer(fill.data(), read);
        ring->GetData(sink.data(), read);
        ring->UpdateBuffer(fill.data(), capacity - read);
        ring->UpdateBuffer(fill.data(), write);
        EXPECT_EQ(ring->GetWritePosition(), write);
        return ring;
    }
    ring->UpdateBuffer(fill.data(), write);
    ring->GetData(sink.data(), read);
    EXPECT_EQ(ring->GetWritePosition(), write);
    EXPECT_EQ(ring->GetReadPosition(), read);
    return ring;
}

TEST_F(XDataTest, KindsAndSizing)
{
    struct Row {
        uint32_t kind;
        int size;
    };
    for (const Row& row : {Row{1, 1}, Row{2, 2}, Row{4, 4}, Row{8, 4}, Row{16, 8}, Row{32, 4}, Row{0, 1}, Row{3, 1}}) {
        CXData data(10, row.kind, CXData::kGrowingMode);
        EXPECT_EQ(data.GetElementSize(), row.size) << row.kind;
        EXPECT_EQ(data.GetCapacity(), 10);
        EXPECT_EQ(data.GetCapacityBytes(), 10 * row.size);
        // The block carries the spare bytes and is zero-filled.
        ASSERT_EQ(GetSampleHeap()->Size(data.GetDataPointer()), static_cast<size_t>(10 * row.size + 100));
        const auto* bytes = static_cast<const unsigned char*>(data.GetDataPointer());
        EXPECT_EQ(std::count(bytes, bytes + 10 * row.size + 100, 0), 10 * row.size + 100);
    }

    CXData empty;
    EXPECT_EQ(empty.GetDataPointer(), nullptr);
    EXPECT_EQ(empty.GetKind(), 0u);
    EXPECT_EQ(empty.GetFlags(), 0u);
}

TEST_F(XDataTest, IsCreatedByItsClassName)
{
    const CRuntimeClass* cls = CRuntimeClass::FromName("CXData");
    ASSERT_EQ(cls, RUNTIME_CLASS(CXData));
    EXPECT_EQ(cls->m_wSchema, 1u);
    std::unique_ptr<CObject> made(cls->CreateObject());
    ASSERT_NE(dynamic_cast<CXData*>(made.get()), nullptr);
}

TEST_F(XDataTest, TypedWritesGrowAndCount)
{
    CXData data;
    const int32_t a[3] = {1, 2, 3};
    ASSERT_EQ(data.SetLongs(a, 2, 3), 1);
    EXPECT_EQ(data.GetKind(), CXData::kLong);
    EXPECT_EQ(data.GetCapacity(), 5);
    EXPECT_EQ(data.GetElementCount(), 5);

    // Past the capacity: grown by what is missing plus 5.
    const int32_t b[4] = {7, 8, 9, 10};
    ASSERT_EQ(data.SetLongs(b, 4, 4), 1);
    EXPECT_EQ(data.GetCapacity(), 8 - 5 + 5 + 5);
    EXPECT_EQ(data.GetElementCount(), 8);
    const auto* p = static_cast<const int32_t*>(data.GetDataPointer());
    EXPECT_EQ(std::vector<int32_t>(p, p + 8), (std::vector<int32_t>{0, 0, 1, 2, 7, 8, 9, 10}));

    // A write inside the data does not shrink the count.
    ASSERT_EQ(data.SetLongs(a, 0, 1), 1);
    EXPECT_EQ(data.GetElementCount(), 8);
}

TEST_F(XDataTest, ZeroByteAppendTouchesNothing)
{
    CXData none; // no mode, no block
    EXPECT_EQ(none.UpdateBuffer(nullptr, 0), 1);
    EXPECT_EQ(none.GetByteCount(), 0);
    int x = 1;
    EXPECT_EQ(none.UpdateInts(&x, 1), 0); // no mode: nothing stored
}

TEST_F(XDataTest, RingAppendWrapsAroundTheEnd)
{
    auto ring = ByteRing(10, 8, 4);
    const char five[5] = {'a', 'b', 'c', 'd', 'e'};
    ASSERT_EQ(ring->UpdateBuffer(five, 5), 1);
    EXPECT_EQ(ring->GetWritePosition(), 3);
    const char* block = static_cast<const char*>(ring->GetDataPointer());
    EXPECT_EQ(std::string(block + 8, 2), "ab");
    EXPECT_EQ(std::string(block, 3), "cde");
    EXPECT_EQ(ring->GetDroppedCount(), 0);
    EXPECT_EQ(ring->GetAvailableCount(), 9);

    char out[16] = {};
    EXPECT_EQ(ring->GetData(out, 16), 9);
    EXPECT_EQ(std::string(out, 9), "ffffabcde");
    EXPECT_EQ(ring->GetReadPosition(), 3);
}

TEST_F(XDataTest, RingAppendNeverWritesOverUnreadSamples)
{
    struct Case {
        int write, read, given, accepted;
    };
    // Caught-up reader: everything but one element fits. Writer behind the reader (it has
    // wrapped): only the gap to the reader, even where the append would not wrap.
    for (const Case& c : {Case{8, 8, 9, 9}, Case{8, 8, 12, 9}, Case{2, 5, 5, 2}, Case{8, 4, 7, 5}}) {
        auto ring = ByteRing(10, c.write, c.read);
        const int before = ring->GetAvailableCount();
        std::vector<char> in(static_cast<size_t>(c.given));
        std::iota(in.begin(), in.end(), 'A');
        EXPECT_EQ(ring->UpdateBuffer(in.data(), c.given), 1);
        EXPECT_EQ(ring->GetAvailableCount(), before + c.accepted) << c.write << "/" << c.read;
        EXPECT_EQ(ring->GetDroppedCount(), c.given - c.accepted);
        EXPECT_LE(ring->GetWritePosition(), 10);

        // The reader gets the old samples, then the accepted ones in order.
        std::vector<char> out(32);
        ASSERT_EQ(ring->GetData(out.data(), 32), before + c.accepted);
        EXPECT_EQ(std::string(out.data() + before, static_cast<size_t>(c.accepted)),
                  std::string(in.data(), static_cast<size_t>(c.accepted)));
    }
}

TEST_F(XDataTest, RingOfIntsDropsWholeSamplesOnly)
{
    CXData ring(8, CXData::kInt, CXData::kRingMode);
    const int32_t in[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_EQ(ring.UpdateInts(in, 10), 1);
    EXPECT_EQ(ring.GetAvailableCount(), 7);
    EXPECT_EQ(ring.GetDroppedCount(), 3);
    int32_t out[10] = {};
    EXPECT_EQ(ring.GetInts(out, 10), 7);
    EXPECT_EQ(std::vector<int32_t>(out, out + 7), std::vector<int32_t>(in, in + 7));
}

TEST_F(XDataTest, GrowingAppendGrowsInStepsOf2000Elements)
{
    CXData data(2000, CXData::kDouble, CXData::kGrowingMode);
    std::vector<char> bytes(15996, 1);
    ASSERT_EQ(data.UpdateBuffer(bytes.data(), 15996), 1);
    EXPECT_EQ(data.GetCapacity(), 2000);
    const double d = 2.5;
    ASSERT_EQ(data.UpdateDoubles(&d, 1), 1);
    EXPECT_EQ(data.GetCapacity(), 4000);
    EXPECT_EQ(data.GetByteCount(), 16004);

    // A large append grows by as many steps as it needs at once.
    std::vector<double> many(5000, 1.0);
    ASSERT_EQ(data.UpdateDoubles(many.data(), 5000), 1);
    EXPECT_EQ(data.GetCapacity(), 4000 + 3 * 2000);
}

TEST_F(XDataTest, FixedAppendStopsAtTheFixedSize)
{
    CXData data(4, CXData::kInt, 0);
    ASSERT_EQ(data.SetBufferSize(10), 1);
    EXPECT_EQ(data.GetFlags() & CXData::kModeMask, CXData::kFixedMode);
    EXPECT_EQ(data.GetCapacity(), 10);
    std::vector<int32_t> in(15);
    std::iota(in.begin(), in.end(), 100);
    EXPECT_EQ(data.UpdateInts(in.data(), 15), 1);
    EXPECT_EQ(data.GetElementCount(), 10);
    EXPECT_EQ(data.GetWritePosition(), 40);
    const auto* p = static_cast<const int32_t*>(data.GetDataPointer());
    EXPECT_EQ(p[9], 109);
    EXPECT_EQ(p[10], 0); // the spare bytes stay untouched
}

TEST_F(XDataTest, StreamingReadsAndPeek)
{
    CXData data(0, CXData::kDouble, CXData::kGrowingMode);
    const double in[5] = {1, 2, 3, 4, 5};
    data.UpdateDoubles(in, 5);
    double out[5] = {};
    EXPECT_EQ(data.PeekDoubles(out, 2), 2);
    EXPECT_EQ(data.GetReadPosition(), 0);
    EXPECT_EQ(data.GetDoubles(out, 2), 2);
    EXPECT_EQ(out[1], 2);
    EXPECT_EQ(data.GetAvailableCount(), 3);
    EXPECT_EQ(data.GetDoubles(out, 5), 3);
    EXPECT_EQ(out[2], 5);
    EXPECT_EQ(data.GetDoubles(out, 5), 0);
}

TEST_F(XDataTest, SectionsLeaveThePositionsAndStopAtTheData)
{
    CXData data;
    std::vector<double> in(10);
    std::iota(in.begin(), in.end(), 0.0);
    data.SetDoubles(in.data(), 0, 10);
    double out[10] = {};
    EXPECT_EQ(data.GetDataSection(out, 3, 4, true), 4);
    EXPECT_EQ(out[0], 3);
    EXPECT_EQ(out[3], 6);
    EXPECT_EQ(data.GetDataSection(out, 8, 5, true), 2);
    EXPECT_EQ(data.GetDataSection(out, 10, 5, true), 0);
    // Beyond the data: nothing copied (it would read before and past the block).
    EXPECT_EQ(data.GetDataSection(out, 20, 5, true), 0);
    EXPECT_EQ(data.GetDataSection(out, -3, 5, true), 0);
    EXPECT_EQ(data.GetReadPosition(), 0);
    EXPECT_EQ(data.GetWritePosition(), 0);

    CXData floats;
    const float f[3] = {1.5f, 2.5f, 3.5f};
    floats.SetFloats(f, 0, 3);
    float fout[3] = {};
    EXPECT_EQ(floats.GetDataSectionFloat(fout, 1, 3, true), 2);
    EXPECT_EQ(fout[1], 3.5f);
}

TEST_F(XDataTest, CutRemovesElementsAndKeepsThePositionsInside)
{
    CXData data(0, CXData::kInt, CXData::kGrowingMode);
    std::vector<int32_t> in(100);
    std::iota(in.begin(), in.end(), 0);
    data.UpdateInts(in.data(), 100);
    EXPECT_EQ(data.CutBuffer(10, 20), 80);
    EXPECT_EQ(data.GetCapacity(), 80);
    const auto* p = static_cast<const int32_t*>(data.GetDataPointer());
    EXPECT_EQ(p[9], 9);
    EXPECT_EQ(p[10], 30);
    EXPECT_LE(data.GetWritePosition(), data.GetCapacityBytes());
    EXPECT_LE(data.GetReadPosition(), data.GetCapacityBytes());

    // Appending after the cut continues at the new end.
    const int32_t next = 1000;
    ASSERT_EQ(data.UpdateInts(&next, 1), 1);
    EXPECT_EQ(data.GetElementCount(), 81);
    p = static_cast<const int32_t*>(data.GetDataPointer());
    EXPECT_EQ(p[80], 1000);

    EXPECT_EQ(data.CutBuffer(0, -1), 0);
    EXPECT_EQ(data.GetElementCount(), 0);
    EXPECT_EQ(data.GetCapacity(), 0);
    ASSERT_NE(data.GetDataPointer(), nullptr);
    EXPECT_EQ(GetSampleHeap()->Size(data.GetDataPointer()), 100u);
    EXPECT_EQ(data.GetWritePosition(), 0);
    EXPECT_EQ(data.CutBuffer(0, -1), 0); // nothing left to cut
}

TEST_F(XDataTest, CloneCopiesTheBlockButNotTheReadPositionOrTag)
{
    CXData data(0, CXData::kShort, CXData::kGrowingMode);
    data.SetPersistent();
    data.SetTag(7);
    data.SetAttribute(1);
    const int16_t in[4] = {1, 2, 3, 4};
    data.UpdateShorts(in, 4);
    int16_t out[2];
    data.GetShorts(out, 2);

    auto copy = data.Clone();
    EXPECT_EQ(copy->GetFlags(), data.GetFlags());
    EXPECT_EQ(copy->GetKind(), CXData::kShort);
    EXPECT_EQ(copy->GetCapacity(), data.GetCapacity());
    EXPECT_EQ(copy->GetElementCount(), 4);
    EXPECT_EQ(copy->GetWritePosition(), 8);
    EXPECT_EQ(copy->GetReadPosition(), 0);
    EXPECT_EQ(copy->GetAttribute(), 1);
    EXPECT_EQ(copy->GetTag(), 0);
    EXPECT_EQ(std::memcmp(copy->GetDataPointer(), data.GetDataPointer(), static_cast<size_t>(data.GetCapacityBytes())), 0);
    EXPECT_NE(copy->GetDataPointer(), data.GetDataPointer());
}

// A heap that refuses blocks beyond a small size.
class XDataFullHeapTest : public ::testing::Test {
protected:
    void SetUp() override { CreateSampleHeap(20000); }
    void TearDown() override { DestroySampleHeap(); }
};

TEST_F(XDataFullHeapTest, FailedAllocationLeavesNoCountOverTheMissingBlock)
{
    CXData data;
    const int32_t a[10] = {};
    ASSERT_EQ(data.SetInts(a, 0, 10), 1);
    EXPECT_EQ(data.Allocate(100000, CXData::kDouble), nullptr);
    EXPECT_EQ(data.GetDataPointer(), nullptr);
    EXPECT_EQ(data.GetCapacity(), 0);
    EXPECT_EQ(data.GetElementCount(), 0);
    EXPECT_EQ(data.CutBuffer(0, -1), 0);
    double out[4];
    EXPECT_EQ(data.GetDataSection(out, 0, 4, true), 0);
}

TEST_F(XDataFullHeapTest, FailedGrowthKeepsTheOldBlockAndReportsTheAppend)
{
    CXData data(2000, CXData::kDouble, CXData::kGrowingMode);
    std::vector<double> in(2100, 3.0);
    EXPECT_EQ(data.UpdateDoubles(in.data(), 2100), 0);
    EXPECT_EQ(data.GetCapacity(), 2000);
    EXPECT_EQ(data.GetElementCount(), 2000); // what the old block holds is kept
    EXPECT_EQ(data.GetDroppedCount(), 100);
    EXPECT_EQ(static_cast<const double*>(data.GetDataPointer())[1999], 3.0);

    // A typed write that needs growth fails too, and leaves the data alone.
    EXPECT_EQ(data.SetDoubles(in.data(), 1990, 1000), 0);
    EXPECT_EQ(data.GetElementCount(), 2000);
}

} // namespace
