#pragma once
// The sample buffer: a typed block of bytes on the sample heap, guarded by its own mutex,
// with a write and a read position and one of three append modes. Fixed buffers fill once
// and drop the rest, growing buffers grow in steps of 2000 elements, and ring buffers hand
// samples from a driver thread (the writer) to the interface (the reader).
//
// Appends, streaming reads, sections and cuts take the mutex with short time-outs and log a
// level-0 line when it cannot be had; the typed random-access writes, the accessors and
// Clone do not lock and are for buffers no acquisition thread writes to.
#include "platform/core/CObject.h"

#include <atomic>
#include <cstdint>
#include <memory>

class CHeap;
class CMutex;

class CXData : public CObject {
    DECLARE_SERIAL(CXData)

public:
    // Element kinds.
    static constexpr uint32_t kByte = 1;
    static constexpr uint32_t kShort = 2;
    static constexpr uint32_t kInt = 4;
    static constexpr uint32_t kLong = 8; // 32-bit raw converter counts
    static constexpr uint32_t kDouble = 16;
    static constexpr uint32_t kFloat = 32;

    // Flags: the persistent bit and the append modes (at most one mode at a time).
    static constexpr uint32_t kPersistent = 1;
    static constexpr uint32_t kFixedMode = 2;
    static constexpr uint32_t kGrowingMode = 4;
    static constexpr uint32_t kRingMode = 8;
    static constexpr uint32_t kModeMask = kFixedMode | kGrowingMode | kRingMode;

    static constexpr int64_t kSpareBytes = 100;
    static constexpr int32_t kGrowthStep = 2000;

    CXData();
    CXData(int32_t count, uint32_t kind, uint32_t mode);
    ~CXData() override;
    CXData(const CXData&) = delete;
    CXData& operator=(const CXData&) = delete;

    void Init();
    int GetElementSize() const;

    // Construction and sizing. The block always has kSpareBytes zero bytes beyond it.
    void* AllocateBuffer(int64_t bytes);
    void* Allocate(int32_t count, uint32_t kind);
    int GrowBufferBy(int32_t elements);
    void FreeBuffer();
    void SetMode(uint32_t mode);
    int SetBufferSize(int32_t elements);
    int SetRingMode();
    void SetCount(int32_t elements);
    void ResetPositions();
    void SetAttribute(int32_t marker) { m_marker = marker; }
    int32_t GetAttribute() const { return m_marker; }
    void SetPersistent() { m_flags |= kPersistent; }
    void ExcludeFromSave() { m_flags &= ~kPersistent; }
    void SetTag(int32_t tag) { m_tag = tag; }
    int32_t GetTag() const { return m_tag; }

    int32_t GetCapacity() const;
    int32_t GetElementCount() const;
    void* GetDataPointer() const { return m_data; }
    uint32_t GetFlags() const { return m_flags; }
    uint32_t GetKind() const { return m_kind; }
    int64_t GetByteCount() const { return m_byteCount; }
    int64_t GetCapacityBytes() const { return m_capacity; }
    int64_t GetWritePosition() const { return m_write; }
    int64_t GetReadPosition() const { return m_read; }
    // The buffer's mutex, for a caller that must hold the buffer across several calls (it
    // may be taken again on the same thread).
    CMutex& GetLock() const { return *m_mutex; }
    // Samples that appends could not store (a full ring or fixed buffer, a failed growth).
    int64_t GetDroppedCount() const { return m_dropped; }

    // A copy of the block, flags, kind, byte count, write position and marker.
    std::unique_ptr<CXData> Clone() const;

    // Typed random-access writes of elements [start, start + count); no lock.
    int SetLongs(const int32_t* source, int32_t start, int32_t count);
    int SetDoubles(const double* source, int32_t start, int32_t count);
    int SetFloats(const float* source, int32_t start, int32_t count);
    int SetChars(const char* source, int32_t start, int32_t count);
    int SetShorts(const int16_t* source, int32_t start, int32_t count);
    int SetInts(const int32_t* source, int32_t start, int32_t count);

    // Streaming appends (locked); 1 on success, 0 on failure.
    int UpdateBufferByteWise(const void* source, int64_t bytes);
    int UpdateBuffer(const void* source, int64_t bytes) { return UpdateBufferByteWise(source, bytes); }
    int UpdateShorts(const int16_t* source, int32_t count) { return UpdateBufferByteWise(source, int64_t{count} * 2); }
    int UpdateInts(const int32_t* source, int32_t count) { return UpdateBufferByteWise(source, int64_t{count} * 4); }
    int UpdateFloats(const float* source, int32_t count) { return UpdateBufferByteWise(source, int64_t{count} * 4); }
    int UpdateDoubles(const double* source, int32_t count) { return UpdateBufferByteWise(source, int64_t{count} * 8); }

    // Streaming reads (locked) from the read position; bytes or elements read.
    int64_t GetDataByteWise(void* destination, int64_t bytes);
    int64_t GetData(void* destination, int64_t bytes) { return GetDataByteWise(destination, bytes); }
    int32_t GetShorts(int16_t* destination, int32_t count);
    int32_t GetWords(uint16_t* destination, int32_t count);
    int32_t GetInts(int32_t* destination, int32_t count);
    int32_t GetFloats(float* destination, int32_t count);
    int32_t GetDoubles(double* destination, int32_t count);

    // Unread elements; no lock.
    int32_t GetAvailableCount() const;
    // Reads like GetDoubles and leaves the read position where it was.
    int32_t PeekDoubles(double* destination, int32_t count);
    // Copies 8-byte (or 4-byte) elements [start, start + count) without moving the positions;
    // with toEnd the section may reach the byte count rather than the write position.
    int32_t GetDataSection(double* destination, int32_t start, int32_t count, bool toEnd);
    int32_t GetDataSectionFloat(float* destination, int32_t start, int32_t count, bool toEnd);
    // Removes elements [start, start + count), count -1 to the end; the element count left.
    int32_t CutBuffer(int32_t start, int32_t count);

    // The buffer's record in the data-set file (version 3; versions 1 and 2 load). Only a
    // persistent buffer carries its samples. Storing raises CArchiveException when the
    // buffer cannot be had; loading raises it for a damaged or truncated record.
    void Serialize(CArchive& ar) override;

private:
    template <typename T>
    int SetElements(const T* source, int32_t start, int32_t count, uint32_t kind);
    template <typename T>
    int32_t GetSection(T* destination, int32_t start, int32_t count, bool toEnd);
    // Counts the samples of an append that did not fit; report logs the start of a loss.
    void Drop(int64_t bytes, bool report);

    std::unique_ptr<CMutex> m_mutex;
    char* m_data = nullptr;
    uint32_t m_flags = 0;
    int32_t m_tag = 0;
    int32_t m_marker = 0;
    uint32_t m_kind = 0;
    int64_t m_capacity = 0;
    // The counts and positions are read without the lock (GetAvailableCount, the accessors)
    // while a driver thread appends, so they are atomic.
    std::atomic<int64_t> m_byteCount{0};
    int32_t m_fixedCount = 0;
    int64_t m_fixedBytes = 0;
    int32_t m_growthStep = kGrowthStep;
    std::atomic<int64_t> m_write{0};
    std::atomic<int64_t> m_read{0};
    std::atomic<int64_t> m_dropped{0};
    bool m_dropping = false;
};

// The sample heap every buffer keeps its block on: created when the application object is
// made and destroyed with it; no buffer may outlive it. A maximum size (0: none) lets a
// caller see how the buffers behave when the heap is exhausted.
void CreateSampleHeap(size_t maximumSize = 0);
void DestroySampleHeap();
CHeap* GetSampleHeap();
