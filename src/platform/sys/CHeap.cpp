#include "platform/sys/CHeap.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace {
// Far beyond any real block; refusing larger sizes up front keeps a corrupt size from
// reaching the allocator.
constexpr size_t kLargestBlock = std::numeric_limits<size_t>::max() / 4;
} // namespace

CHeap::CHeap(size_t maximumSize) : m_maximum(maximumSize) {}

CHeap::~CHeap()
{
    for (auto& [block, bytes] : m_blocks)
        std::free(const_cast<void*>(block));
}

bool CHeap::Fits(size_t oldBytes, size_t newBytes) const
{
    if (newBytes > kLargestBlock)
        return false;
    return m_maximum == 0 || m_used - oldBytes + newBytes <= m_maximum;
}

void* CHeap::Alloc(size_t bytes, uint32_t flags)
{
    std::lock_guard guard(m_lock);
    if (!Fits(0, bytes))
        return nullptr;
    const size_t real = bytes ? bytes : 1;
    void* block = (flags & HEAP_ZERO_MEMORY) ? std::calloc(1, real) : std::malloc(real);
    if (!block)
        return nullptr;
    m_blocks[block] = bytes;
    m_used += bytes;
    return block;
}

void* CHeap::ReAlloc(void* block, size_t bytes, uint32_t flags)
{
    std::lock_guard guard(m_lock);
    auto it = m_blocks.find(block);
    if (it == m_blocks.end())
        return nullptr;
    const size_t old = it->second;
    if (!Fits(old, bytes))
        return nullptr;
    void* grown = std::realloc(block, bytes ? bytes : 1);
    if (!grown)
        return nullptr;
    if ((flags & HEAP_ZERO_MEMORY) && bytes > old)
        std::memset(static_cast<char*>(grown) + old, 0, bytes - old);
    m_blocks.erase(it);
    m_blocks[grown] = bytes;
    m_used = m_used - old + bytes;
    return grown;
}

bool CHeap::Free(void* block)
{
    if (!block)
        return true;
    std::lock_guard guard(m_lock);
    auto it = m_blocks.find(block);
    if (it == m_blocks.end())
        return false;
    m_used -= it->second;
    m_blocks.erase(it);
    std::free(block);
    return true;
}

size_t CHeap::Size(const void* block) const
{
    std::lock_guard guard(m_lock);
    auto it = m_blocks.find(block);
    return it == m_blocks.end() ? static_cast<size_t>(-1) : it->second;
}

size_t CHeap::GetUsed() const
{
    std::lock_guard guard(m_lock);
    return m_used;
}

CHeap* HeapCreate(uint32_t, size_t, size_t maximumSize)
{
    return new CHeap(maximumSize);
}

bool HeapDestroy(CHeap* heap)
{
    if (!heap)
        return false;
    delete heap;
    return true;
}

void* HeapAlloc(CHeap* heap, uint32_t flags, size_t bytes)
{
    return heap ? heap->Alloc(bytes, flags) : nullptr;
}

void* HeapReAlloc(CHeap* heap, uint32_t flags, void* block, size_t bytes)
{
    return heap ? heap->ReAlloc(block, bytes, flags) : nullptr;
}

bool HeapFree(CHeap* heap, uint32_t, void* block)
{
    return heap && heap->Free(block);
}
