/*
 * Hands a stdio stream a 64 KiB heap buffer, allocated at the first Attach and kept for later
 * ones.
 */
#include "platform/sys/files/CStreamBuffer.h"

#include <new>

bool CStreamBuffer::Attach(std::FILE* file)
{
    if (!file)
        return false;
    if (!m_bytes) {
        m_bytes.reset(new (std::nothrow) char[kSize]);
        if (!m_bytes)
            return false;
    }
    return std::setvbuf(file, m_bytes.get(), _IOFBF, kSize) == 0;
}
