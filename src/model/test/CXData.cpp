/*
 * Stores samples as raw bytes in a block from one shared heap, with a write position, a read
 * position and a count of stored bytes, all in bytes. Appends go through UpdateBufferByteWise,
 * where the mode bits decide whether a full buffer wraps, stops or grows; the typed stream reads
 * go through GetDataByteWise, which consumes what it returns. The indexed setters write at a given
 * element and leave the write position alone. Appends, reads, cuts and saves hold the buffer's
 * mutex for a limited wait. A block must be allocated before ring mode can accept samples.
 */
#include "model/test/CXData.h"

#include "framework/CLogFile.h"
#include "platform/core/archive/CArchive.h"
#include "platform/sys/CHeap.h"
#include "platform/sys/sync/CMutex.h"
#include "platform/sys/sync/CSingleLock.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>
#include <unistd.h>

namespace {

CHeap* g_sampleHeap = nullptr;

// Longest waits for a buffer's mutex, in milliseconds. An append, read or cut that runs out of
// time logs a line and returns 0; Serialize retries with the append wait.
constexpr uint32_t kAppendWaitMs = 100;
constexpr uint32_t kReadWaitMs = 200;
constexpr uint32_t kSectionWaitMs = 150;
constexpr uint32_t kCutWaitMs = 100;

// memcpy that is a no-op for nothing to copy (also when there is no block yet).
void Copy(void* to, const void* from, int64_t bytes)
{
    if (bytes > 0)
        std::memcpy(to, from, static_cast<size_t>(bytes));
}

// Only writes the log line and returns; the caller still has to report the failure through its own
// result.
void Fatal(const char* line)
{
    CLogFile::GetLogFile().Print(LogLevel::Fatal, "%s", line);
}

} // namespace

void CreateSampleHeap(size_t maximumSize)
{
    // A second call keeps the existing heap, and its maximumSize has no effect.
    if (g_sampleHeap)
        return;
    const long page = sysconf(_SC_PAGESIZE);
    // The initial size is 100 pages, 409600 bytes with 4096-byte pages; 4096 also stands in when
    // sysconf gives no page size.
    g_sampleHeap = HeapCreate(0, static_cast<size_t>(page > 0 ? page : 4096) * 100, maximumSize);
}

// Buffers have to be freed first: one that still holds a block would later pass it to HeapFree
// with a null heap.
void DestroySampleHeap()
{
    HeapDestroy(g_sampleHeap);
    g_sampleHeap = nullptr;
}

CHeap* GetSampleHeap()
{
    return g_sampleHeap;
}

IMPLEMENT_SERIAL(CXData, CObject, 1)

CXData::CXData()
{
    Init();
}

CXData::CXData(int32_t count, uint32_t kind, uint32_t mode)
{
    Init();
    SetMode(mode);
    Allocate(count, kind);
}

CXData::~CXData()
{
    FreeBuffer();
}

void CXData::Init()
{
    // Has to be null before the first Allocate, because AllocateBuffer begins by freeing whatever
    // m_data points to.
    m_data = nullptr;
    m_tag = 0;
    m_marker = 0;
    m_kind = 0;
    m_capacity = 0;
    m_byteCount = 0;
    m_write = 0;
    m_read = 0;
    m_flags = 0;
    m_growthStep = kGrowthStep;
    m_mutex = std::make_unique<CMutex>();
}

// An unknown kind counts as single bytes, so the result is never zero and can be used as a divisor
// throughout.
int CXData::GetElementSize() const
{
    switch (m_kind) {
    case kShort: return 2;
    case kInt:
    case kLong:
    case kFloat: return 4;
    case kDouble: return 8;
    default: return 1;
    }
}

void* CXData::AllocateBuffer(int64_t bytes)
{
    FreeBuffer();
    // A negative size skips the allocation and ends in the failure branch, since FreeBuffer has
    // just cleared m_data. The spare bytes lie beyond m_capacity and are never counted in it.
    if (bytes >= 0)
        m_data = static_cast<char*>(HeapAlloc(g_sampleHeap, HEAP_ZERO_MEMORY, static_cast<size_t>(bytes + kSpareBytes)));
    if (!m_data) {
        Fatal("FATAL: AllocateBuffer() HeapAlloc failed!\n");
        m_capacity = 0;
        m_byteCount = 0;
        return nullptr;
    }
    m_capacity = bytes;
    // A count left from an earlier block must not claim more than this one holds.
    if (m_byteCount > m_capacity)
        m_byteCount = m_capacity;
    return m_data;
}

void* CXData::Allocate(int32_t count, uint32_t kind)
{
    // The kind comes first because the element size depends on it: 1000 elements of kShort ask for
    // 2000 bytes.
    m_kind = kind;
    return AllocateBuffer(int64_t{count} * GetElementSize());
}

// Adds to the present capacity and keeps the contents. The block may move, but the positions are
// byte offsets and stay valid. On failure the old block and its capacity remain in use.
int CXData::GrowBufferBy(int32_t elements)
{
    const int64_t grown = m_capacity + int64_t{elements} * GetElementSize();
    void* block = nullptr;
    if (grown >= 0) {
        const size_t bytes = static_cast<size_t>(grown + kSpareBytes);
        block = m_data ? HeapReAlloc(g_sampleHeap, HEAP_ZERO_MEMORY, m_data, bytes)
                       : HeapAlloc(g_sampleHeap, HEAP_ZERO_MEMORY, bytes);
    }
    if (!block) {
        Fatal("FATAL: GrowBufferBy() HeapReAlloc failed!\n");
        return 0;
    }
    m_data = static_cast<char*>(block);
    m_capacity = grown;
    return 1;
}

// Leaves m_byteCount as it was; AllocateBuffer cuts it down to the new block afterwards.
void CXData::FreeBuffer()
{
    m_write = 0;
    m_read = 0;
    m_capacity = 0;
    if (m_data && !HeapFree(g_sampleHeap, 0, m_data))
        Fatal("FATAL: FreeBuffer() HeapFree failed!\n");
    m_data = nullptr;
}

void CXData::SetMode(uint32_t mode)
{
    // Replaces the mode and keeps every flag outside kModeMask.
    m_flags = (m_flags & ~kModeMask) | mode;
}

int CXData::SetBufferSize(int32_t elements)
{
    if (elements > 0) {
        SetMode(kFixedMode);
        // Grows a smaller block but never shrinks a larger one: going from 300 to 1000 elements
        // adds 700.
        if (GetCapacity() < elements)
            GrowBufferBy(elements - GetCapacity());
        m_fixedCount = elements;
        m_fixedBytes = int64_t{elements} * GetElementSize();
    } else {
        SetMode(kGrowingMode);
    }
    ResetPositions();
    return 1;
}

int CXData::SetRingMode()
{
    SetMode(kRingMode);
    // Equal positions mean an empty ring, so samples not yet read are given up here.
    ResetPositions();
    return 1;
}

// Changes only the stored count, not the positions. With 100 bytes of kShort, asking for 80
// elements gives 160 bytes, which is cut to 100, or 50 elements.
void CXData::SetCount(int32_t elements)
{
    // Never a count beyond the block: every reader and the store trust it.
    m_byteCount = std::clamp<int64_t>(int64_t{elements} * GetElementSize(), 0, m_capacity);
}

void CXData::ResetPositions()
{
    m_write = 0;
    m_read = 0;
}

int32_t CXData::GetCapacity() const
{
    return static_cast<int32_t>(m_capacity / GetElementSize());
}

int32_t CXData::GetElementCount() const
{
    return static_cast<int32_t>(m_byteCount / GetElementSize());
}

// The whole block is copied, not just the counted part. The read position is not carried over, so
// the copy reads from its start. If the allocation fails, its capacity is 0 and the limits below
// bring count and write position to 0 as well.
std::unique_ptr<CXData> CXData::Clone() const
{
    auto copy = std::make_unique<CXData>();
    copy->m_flags = m_flags;
    copy->m_kind = m_kind;
    if (m_data && copy->AllocateBuffer(m_capacity))
        std::memcpy(copy->m_data, m_data, static_cast<size_t>(m_capacity));
    copy->m_byteCount = std::min<int64_t>(m_byteCount, copy->m_capacity);
    copy->m_write = std::min<int64_t>(m_write, copy->m_capacity);
    copy->m_marker = m_marker;
    return copy;
}

// Writes raw values by index without converting them. The kind is used only when a new block is
// made; an existing block keeps its own. The write position does not advance, so stream reads do
// not see these values, but GetDataSection with toEnd does, as it goes by the count.
template <typename T>
int CXData::SetElements(const T* source, int32_t start, int32_t count, uint32_t kind)
{
    if (start < 0 || count < 0)
        return 0;
    const int32_t end = start + count;
    if (!m_data) {
        if (!Allocate(end, kind))
            return 0;
    } else if (GetCapacity() < end) {
        // The five extra elements save a reallocation when values are added one at a time: with
        // capacity 10 and end 12 the block grows by 7, to 17.
        if (!GrowBufferBy(end - GetCapacity() + 5))
            return 0;
    }
    const int size = GetElementSize();
    if (size == static_cast<int>(sizeof(T))) {
        std::memcpy(m_data + int64_t{start} * size, source, sizeof(T) * static_cast<size_t>(count));
    } else {
        // Another type on this block: each value at its element's place (the spare bytes
        // take what a wider value reaches past the last one).
        for (int32_t i = 0; i < count; ++i)
            std::memcpy(m_data + (int64_t{start} + i) * size, source + i, sizeof(T));
    }
    // The count only ever rises here; overwriting elements in the middle leaves it alone.
    if (GetElementCount() < end)
        m_byteCount = int64_t{end} * size;
    return 1;
}

int CXData::SetLongs(const int32_t* source, int32_t start, int32_t count) { return SetElements(source, start, count, kLong); }
int CXData::SetDoubles(const double* source, int32_t start, int32_t count) { return SetElements(source, start, count, kDouble); }
int CXData::SetFloats(const float* source, int32_t start, int32_t count) { return SetElements(source, start, count, kFloat); }
int CXData::SetChars(const char* source, int32_t start, int32_t count) { return SetElements(source, start, count, kByte); }
int CXData::SetShorts(const int16_t* source, int32_t start, int32_t count) { return SetElements(source, start, count, kShort); }
int CXData::SetInts(const int32_t* source, int32_t start, int32_t count) { return SetElements(source, start, count, kInt); }

// Counts lost elements, not bytes. An append that fits clears m_dropping, so the next shortage is
// logged again. Called with the mutex held.
void CXData::Drop(int64_t bytes, bool report)
{
    if (bytes <= 0) {
        m_dropping = false;
        return;
    }
    m_dropped += bytes / GetElementSize();
    // One line when dropping starts, not one per append while the reader stays behind.
    if (report && !m_dropping)
        Fatal("FATAL: UpdateBufferByteWise() buffer full, samples dropped!\n");
    m_dropping = true;
}

// A result of 1 does not mean that everything was stored: a full ring or fixed buffer drops the
// excess and still returns 1. A failed growth, a lock that times out or a buffer with no mode
// returns 0.
int CXData::UpdateBufferByteWise(const void* source, int64_t n)
{
    if (n == 0)
        return 1;
    if (n < 0)
        return 0;
    CSingleLock held(*m_mutex, kAppendWaitMs);
    if (!held) {
        Fatal("FATAL: UpdateBufferByteWise() Lock failed!\n");
        return 0;
    }
    const char* from = static_cast<const char*>(source);
    const int64_t size = GetElementSize();
    int64_t w = m_write;
    int result = 1;

    if (m_flags & kRingMode) {
        // The writer stays one element short of the reader, so read = write always means
        // empty; what does not fit is dropped rather than written over unread samples.
        const int64_t r = m_read;
        // With capacity 100, 2-byte samples, r = 80 and w = 90, used is 10 and room is 88.
        // Appending 20 bytes puts 10 at the end and 10 at the start, leaving w = 10; used is then
        // 100 - 80 + 10 = 30.
        const int64_t used = w >= r ? w - r : m_capacity - r + w;
        int64_t room = std::max<int64_t>(m_capacity - used - size, 0);
        // Rounds down to whole elements, so a shortage never splits a sample.
        room -= room % size;
        const int64_t accept = m_data ? std::min(n, room) : 0;
        const int64_t tail = m_capacity - w;
        // An append that exactly fills the tail leaves w at m_capacity rather than 0. The next one
        // then finds a tail of 0 and starts at the front.
        if (accept <= tail) {
            Copy(m_data + w, from, accept);
            w += accept;
        } else {
            Copy(m_data + w, from, tail);
            Copy(m_data, from + tail, accept - tail);
            w = accept - tail;
        }
        Drop(n - accept, true);
    } else if (m_flags & kFixedMode) {
        // With capacity and fixed size both 1000 bytes and w = 900, appending 250 stores 100 and
        // drops 150.
        if (w + n < m_capacity) {
            Copy(m_data + w, from, n);
            w += n;
            Drop(0, false);
        } else {
            // Never past the block, even when its growth to the fixed size failed.
            const int64_t fit = std::max<int64_t>(std::min(m_fixedBytes, m_capacity) - w, 0);
            Copy(m_data + w, from, fit);
            // Parked at the end, so each later append comes back to this branch, finds no room and
            // is dropped whole.
            w = m_capacity;
            Drop(n - fit, false); // a fixed buffer is meant to stop when full
        }
    } else if (m_flags & kGrowingMode) {
        int64_t fit = n;
        if (w + n >= m_capacity) {
            // Always adds more than n bytes: with a growth step of 1000 shorts, 5000 bytes give
            // 5000 / 2000 + 1 = 3 steps, or 6000 bytes.
            const int64_t steps = n / (size * m_growthStep) + 1;
            if (!GrowBufferBy(static_cast<int32_t>(steps * m_growthStep))) {
                // Keep what the old block holds and report the append as failed.
                fit = std::clamp<int64_t>(m_capacity - w, 0, n);
                result = 0;
            }
        }
        Copy(m_data + w, from, fit);
        w += fit;
        Drop(n - fit, true);
    } else {
        result = 0;
    }
    // Moved only after the bytes are copied, because GetAvailableCount reads the positions without
    // taking the mutex.
    m_write = w;
    m_byteCount = w;
    return result;
}

// Returns the bytes copied, which may be fewer than n, and moves the read position past them. A
// lock that times out gives 0, the same result as an empty buffer.
int64_t CXData::GetDataByteWise(void* destination, int64_t n)
{
    CSingleLock held(*m_mutex, kReadWaitMs);
    if (!held) {
        Fatal("FATAL: GetDataByteWise() Lock failed!\n");
        return 0;
    }
    char* to = static_cast<char*>(destination);
    const int64_t w = m_write;
    const int64_t r = m_read;
    if (r == w || n <= 0 || !m_data)
        return 0;
    if (r < w) {
        const int64_t k = std::min(w - r, n);
        Copy(to, m_data + r, k);
        m_read = r + k;
        return k;
    }
    // The writer has wrapped: the end of the block first, then its start.
    const int64_t k = m_capacity - r;
    // With capacity 100, r = 80 and w = 10, a request for 25 bytes goes on to the code below: 20
    // from the end, 5 from the start, and the read position becomes 5. A request for exactly 20
    // sets it to 0.
    if (k > n) {
        Copy(to, m_data + r, n);
        m_read = r + n;
        return n;
    }
    Copy(to, m_data + r, k);
    const int64_t m = std::min(n - k, w);
    Copy(to + k, m_data, m);
    m_read = m;
    return k + m;
}

// This and the other typed reads divide by the size of their own type, not that of the stored
// kind, and convert nothing, so the caller has to pick the one that matches the buffer.
int32_t CXData::GetShorts(int16_t* destination, int32_t count)
{
    return static_cast<int32_t>(GetDataByteWise(destination, int64_t{count} * 2) / 2);
}

int32_t CXData::GetWords(uint16_t* destination, int32_t count)
{
    return static_cast<int32_t>(GetDataByteWise(destination, int64_t{count} * 2) / 2);
}

int32_t CXData::GetInts(int32_t* destination, int32_t count)
{
    return static_cast<int32_t>(GetDataByteWise(destination, int64_t{count} * 4) / 4);
}

int32_t CXData::GetFloats(float* destination, int32_t count)
{
    return static_cast<int32_t>(GetDataByteWise(destination, int64_t{count} * 4) / 4);
}

int32_t CXData::GetDoubles(double* destination, int32_t count)
{
    return static_cast<int32_t>(GetDataByteWise(destination, int64_t{count} * 8) / 8);
}

// Works on one snapshot of each position. With capacity 100, r = 80 and w = 10 there are 30 unread
// bytes, or 15 shorts.
int32_t CXData::GetAvailableCount() const
{
    const int64_t w = m_write;
    const int64_t r = m_read;
    int64_t bytes = 0;
    if (r < w)
        bytes = w - r;
    else if (r > w)
        bytes = m_capacity - r + w;
    return static_cast<int32_t>(bytes / GetElementSize());
}

int32_t CXData::PeekDoubles(double* destination, int32_t count)
{
    // Held around the read so that putting the read position back is one step with it.
    CSingleLock held(*m_mutex, kReadWaitMs);
    if (!held) {
        Fatal("FATAL: GetDataByteWise() Lock failed!\n");
        return 0;
    }
    const int64_t r = m_read;
    // GetDataByteWise locks the same mutex again, so this relies on CMutex letting the thread that
    // holds it back in.
    const int32_t got = GetDoubles(destination, count);
    m_read = r;
    return got;
}

// Reads by index by lending GetDataByteWise temporary positions. start and count are in units of
// T, whatever the stored kind. The section ends at the stored count with toEnd, otherwise at the
// write position.
template <typename T>
int32_t CXData::GetSection(T* destination, int32_t start, int32_t count, bool toEnd)
{
    CSingleLock held(*m_mutex, kSectionWaitMs);
    if (!held) {
        Fatal("FATAL: GetDataSection() Lock failed!\n");
        return 0;
    }
    const int64_t size = sizeof(T);
    const int64_t from = int64_t{start} * size;
    const int64_t end = toEnd ? std::min<int64_t>(m_byteCount, m_capacity) : int64_t{m_write};
    // Only a ring reads on past the end and around; any other buffer ends at its data.
    const int64_t limit = (m_flags & kRingMode) ? m_capacity : end;
    // Outside a ring, a start beyond the end would look like a wrapped buffer to GetDataByteWise,
    // which would then return bytes past the data.
    if (start < 0 || count < 0 || from > limit) {
        Fatal("FATAL: GetDataSection() start beyond the data!\n");
        return 0;
    }
    const int64_t savedRead = m_read;
    const int64_t savedWrite = m_write;
    m_read = from;
    m_write = end;
    const int64_t got = GetDataByteWise(destination, int64_t{count} * size);
    // Put back before the mutex is released, so an append never starts from the borrowed
    // positions.
    m_read = savedRead;
    m_write = savedWrite;
    return static_cast<int32_t>(got / size);
}

int32_t CXData::GetDataSection(double* destination, int32_t start, int32_t count, bool toEnd)
{
    return GetSection(destination, start, count, toEnd);
}

int32_t CXData::GetDataSectionFloat(float* destination, int32_t start, int32_t count, bool toEnd)
{
    return GetSection(destination, start, count, toEnd);
}

// Removes count elements from start, or everything from there on for -1, and returns how many
// remain. Cutting 3 from index 2 of 10 shorts moves the last 10 bytes from offset 10 to 4, keeps
// 14 bytes and returns 7. A refused cut returns 0, as does one that leaves nothing.
int32_t CXData::CutBuffer(int32_t start, int32_t count)
{
    const int32_t n = GetElementCount();
    if (start < 0 || start >= n || m_byteCount == 0 || !m_data || count < -1)
        return 0;
    CSingleLock held(*m_mutex, kCutWaitMs);
    if (!held) {
        Fatal("FATAL: CutBuffer() Lock failed!\n");
        return 0;
    }
    if (count == -1)
        count = n - start;
    const int64_t size = GetElementSize();
    const int64_t from = int64_t{start} * size;
    const int64_t to = (int64_t{start} + count) * size;
    const int64_t bytes = m_byteCount;
    int64_t tail = 0;
    if (to < bytes) {
        tail = bytes - to;
        std::memmove(m_data + from, m_data + to, static_cast<size_t>(tail));
    }
    const int64_t kept = from + tail;
    // The block shrinks to the kept data. If that fails, the old block and capacity stay in use
    // and only the count drops.
    if (void* block = HeapReAlloc(g_sampleHeap, 0, m_data, static_cast<size_t>(kept + kSpareBytes))) {
        m_data = static_cast<char*>(block);
        m_capacity = kept;
    }
    m_byteCount = kept;
    // The positions must stay inside what is left.
    m_write = std::min<int64_t>(m_write, kept);
    m_read = std::min<int64_t>(m_read, kept);
    return static_cast<int32_t>(kept / size);
}

void CXData::Serialize(CArchive& ar)
{
    constexpr uint32_t kVersion = 3;
    constexpr int kLockTries = 5;
    if (ar.IsStoring()) {
        // The record is written under one hold of the mutex, straight from the buffer: the
        // flags are those of the samples (a driver thread may switch the mode as a capture
        // starts), the count always has its bytes behind it, and no copy of the block is made
        // (a driver thread that appends meanwhile waits, and counts a drop when the wait runs
        // out).
        std::optional<CSingleLock> hold;
        // Five waits of 100 ms, about half a second in all, before the save is given up with an
        // exception and nothing of this record written.
        for (int attempt = 0; attempt < kLockTries; ++attempt) {
            hold.emplace(m_mutex.get(), kAppendWaitMs);
            if (hold->IsLocked())
                break;
            Fatal("FATAL: CXData::Serialize()-(a) Lock failed!\n");
        }
        if (!hold->IsLocked())
            throw CArchiveException(CArchiveException::genericException, ar.GetFileName());
        ar << kVersion << m_flags;
        // Without the persistent flag the record is just version and flags, and loading it leaves
        // the present block untouched.
        if (!(m_flags & kPersistent))
            return;
        const int64_t bytes = m_data ? std::min<int64_t>(m_byteCount, m_capacity) : 0;
        ar << m_kind << static_cast<uint32_t>(bytes) << m_tag;
        if (bytes > 0)
            ar.Write(m_data, static_cast<size_t>(bytes));
        return;
    }

    uint32_t version = 0;
    uint32_t flags = 0;
    ar >> version >> flags;
    m_flags = flags;
    if (!(flags & kPersistent))
        return;
    uint32_t kind = 0;
    uint32_t count = 0;
    int32_t tag = 0;
    ar >> kind >> count;
    if (version > 2)
        ar >> tag;
    // Set before the byte count is worked out, since a version 1 count needs the element size: 500
    // elements of kShort become 1000 bytes.
    m_kind = kind;
    m_tag = tag;
    // Early records counted elements.
    const int64_t bytes = version < 2 ? int64_t{count} * GetElementSize() : int64_t{count};
    ar.CheckCount(static_cast<uint64_t>(bytes), 1);
    if (!AllocateBuffer(bytes))
        throw CArchiveException(CArchiveException::genericException, ar.GetFileName());
    ar.Read(m_data, static_cast<size_t>(bytes));
    // AllocateBuffer has set the read position to 0, so all the loaded samples count as unread.
    m_write = bytes;
    m_byteCount = bytes;
}
