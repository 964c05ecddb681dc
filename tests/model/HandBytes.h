#pragma once
// Builds archive bytes by hand, little-endian, from the widths and bit patterns of the
// stored format, so loading is checked against the format rather than against our writer.
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace handbytes {

using Bytes = std::vector<uint8_t>;

inline constexpr uint64_t kMissingBits = 0xFFEFFFFFFFFFFFFBull;

class Builder {
public:
    Builder& U16(uint16_t v) { return Le(v, 2); }
    Builder& U32(uint32_t v) { return Le(v, 4); }
    Builder& I32(int32_t v) { return Le(static_cast<uint32_t>(v), 4); }
    // A double given by its IEEE bit pattern.
    Builder& D(uint64_t bits) { return Le(bits, 8); }
    Builder& Ds(std::initializer_list<uint64_t> bits)
    {
        for (uint64_t b : bits)
            D(b);
        return *this;
    }
    Builder& Repeat(uint64_t bits, int n)
    {
        for (int i = 0; i < n; ++i)
            D(bits);
        return *this;
    }
    // A short text: length byte then the characters.
    Builder& Text(std::string_view s)
    {
        m_bytes.push_back(static_cast<uint8_t>(s.size()));
        m_bytes.insert(m_bytes.end(), s.begin(), s.end());
        return *this;
    }
    const Bytes& Get() const { return m_bytes; }
    Bytes Truncated(size_t drop) const { return Bytes(m_bytes.begin(), m_bytes.end() - static_cast<long>(drop)); }

private:
    Builder& Le(uint64_t v, int n)
    {
        for (int i = 0; i < n; ++i)
            m_bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }
    Bytes m_bytes;
};

}  // namespace handbytes
