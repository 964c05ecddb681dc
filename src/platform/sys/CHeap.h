#pragma once
// A private heap: the sample buffers keep their blocks on one of their own. It knows its
// blocks, so freeing or growing a pointer that is not one of them fails instead of
// corrupting memory, and destroying the heap frees whatever is left. Every failure is
// reported in the result (null or false); nothing throws.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <unordered_map>

constexpr uint32_t HEAP_ZERO_MEMORY = 0x00000008;

class CHeap {
public:
    // maximumSize 0: the heap grows as needed; otherwise the blocks together never pass it.
    explicit CHeap(size_t maximumSize = 0);
    ~CHeap();
    CHeap(const CHeap&) = delete;
    CHeap& operator=(const CHeap&) = delete;

    void* Alloc(size_t bytes, uint32_t flags);
    // On failure the old block stays as it was and null is returned. With HEAP_ZERO_MEMORY
    // the bytes beyond the old size are zero.
    void* ReAlloc(void* block, size_t bytes, uint32_t flags);
    bool Free(void* block);
    // Bytes of a block of this heap; (size_t)-1 for a pointer that is not one.
    size_t Size(const void* block) const;
    size_t GetUsed() const;

private:
    bool Fits(size_t oldBytes, size_t newBytes) const;

    mutable std::mutex m_lock;
    std::unordered_map<const void*, size_t> m_blocks;
    size_t m_maximum;
    size_t m_used = 0;
};

// The system-style calls on a heap; a null heap fails.
CHeap* HeapCreate(uint32_t options, size_t initialSize, size_t maximumSize);
bool HeapDestroy(CHeap* heap);
void* HeapAlloc(CHeap* heap, uint32_t flags, size_t bytes);
void* HeapReAlloc(CHeap* heap, uint32_t flags, void* block, size_t bytes);
bool HeapFree(CHeap* heap, uint32_t flags, void* block);
