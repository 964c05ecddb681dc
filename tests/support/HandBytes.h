#pragma once
// Builds expected archive bytes by hand, field by field, as a stored format describes them:
// little-endian integers and doubles, short texts as a length byte and the characters, class
// tags as words. Independent of CArchive on purpose, so golden bytes check it.
#include <bit>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace testsupport {

// The bits of the double that marks "no value" in stored records.
inline constexpr uint64_t kMissingBits = 0xFFEFFFFFFFFFFFFBull;

class HandBytes {
public:
    HandBytes& U8(uint8_t v) { m_bytes.push_back(v); return *this; }
    HandBytes& U16(uint16_t v) { return Raw(v); }
    HandBytes& U32(uint32_t v) { return Raw(v); }
    HandBytes& I32(int32_t v) { return Raw(v); }
    HandBytes& F64(double v) { return Raw(v); }
    // A double given by its IEEE bit pattern; several; one pattern n times.
    HandBytes& D(uint64_t bits) { return Raw(bits); }
    HandBytes& Ds(std::initializer_list<uint64_t> bits)
    {
        for (uint64_t b : bits)
            D(b);
        return *this;
    }
    HandBytes& Repeat(uint64_t bits, int n)
    {
        for (int i = 0; i < n; ++i)
            D(bits);
        return *this;
    }
    // A text below 255 characters: the length byte, then the characters.
    HandBytes& Str(std::string_view s)
    {
        U8(static_cast<uint8_t>(s.size()));
        m_bytes.insert(m_bytes.end(), s.begin(), s.end());
        return *this;
    }
    // The first object of a class: 0xFFFF, schema, name length, name.
    HandBytes& NewClass(uint16_t schema, std::string_view name)
    {
        U16(0xFFFF).U16(schema).U16(static_cast<uint16_t>(name.size()));
        m_bytes.insert(m_bytes.end(), name.begin(), name.end());
        return *this;
    }
    // A later object of the class written at index.
    HandBytes& ClassRef(uint16_t index) { return U16(static_cast<uint16_t>(0x8000 | index)); }

    const std::vector<uint8_t>& Bytes() const { return m_bytes; }
    size_t Size() const { return m_bytes.size(); }
    // The bytes without their last `drop` bytes.
    std::vector<uint8_t> Truncated(size_t drop) const
    {
        return std::vector<uint8_t>(m_bytes.begin(), m_bytes.end() - static_cast<long>(drop));
    }

private:
    template <typename T>
    HandBytes& Raw(T v)
    {
        static_assert(std::endian::native == std::endian::little);
        uint8_t b[sizeof(T)];
        std::memcpy(b, &v, sizeof(T));
        m_bytes.insert(m_bytes.end(), b, b + sizeof(T));
        return *this;
    }
    std::vector<uint8_t> m_bytes;
};

}  // namespace testsupport
