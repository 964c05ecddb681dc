#pragma once
// The buffer of a stdio stream that an archive reads or writes. The archive fills and empties
// its own 4096-byte block, whose bytes stay as they are; with this 64 KiB buffer under it the
// stream reaches the system once per sixteen blocks instead of once per block.
//
//   std::FILE* file = std::fopen(path, "rb");
//   CStreamBuffer buffer;
//   buffer.Attach(file);  // before anything is read or written
//   ...
//   std::fclose(file);    // before the buffer goes
#include <cstddef>
#include <cstdio>
#include <memory>

class CStreamBuffer {
public:
    static constexpr size_t kSize = 64 * 1024;

    CStreamBuffer() = default;
    CStreamBuffer(const CStreamBuffer&) = delete;
    CStreamBuffer& operator=(const CStreamBuffer&) = delete;

    // Gives the stream, on which nothing was read or written yet, this buffer; false (and the
    // stream keeps its own) when it could not. The stream must be closed before the buffer goes.
    bool Attach(std::FILE* file);

private:
    std::unique_ptr<char[]> m_bytes;
};
