/*
 * Assembles in memory the bytes of dynamometer, valve and acoustic test files, with numbers stored
 * least significant byte first. Each appender of Bytes adds to the end of one vector and returns
 * the object, so a chain of calls reads in file order and moving one call shifts every later
 * field. Dynamometer and Valve continue from the shared Header, while Acoustic lays out its own
 * start. The first two take the stored count apart from the number of records written, so a test
 * can make the two disagree.
 */
#pragma once
// DOS test files built byte by byte from their layouts, for the reader and the importer.
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace dosfixture {

// Little-endian bytes, appended field by field.
struct Bytes {
    std::vector<uint8_t> b;

    Bytes& Raw(std::initializer_list<int> values)
    {
        for (int v : values)
            b.push_back(static_cast<uint8_t>(v));
        return *this;
    }
    Bytes& Fill(size_t n, uint8_t v)
    {
        b.insert(b.end(), n, v);
        return *this;
    }
    Bytes& Text(const std::string& s, size_t width)
    {
        for (size_t i = 0; i < width; ++i)
            b.push_back(i < s.size() ? static_cast<uint8_t>(s[i]) : 0x20);
        return *this;
    }
    // As the DOS writer stored a text: the text, a NUL, blanks; 20 characters or more: no NUL.
    Bytes& Text20(const std::string& s)
    {
        // A text of 19 characters still gets its NUL and no blanks, so 19 - s.size() cannot wrap
        // below zero. "PR1234" gives 6 characters, the NUL and 13 blanks.
        if (s.size() >= 20)
            return Text(s.substr(0, 20), 20);
        Text(s, s.size());
        b.push_back(0);
        return Fill(19 - s.size(), 0x20);
    }
    Bytes& U32(uint32_t v) { return Raw({int(v & 0xFF), int(v >> 8 & 0xFF), int(v >> 16 & 0xFF), int(v >> 24)}); }
    Bytes& I32(int32_t v) { return U32(static_cast<uint32_t>(v)); }
    Bytes& F32(float v) { return U32(std::bit_cast<uint32_t>(v)); }
    Bytes& I16(int16_t v)
    {
        const auto u = static_cast<uint16_t>(v);
        return Raw({u & 0xFF, u >> 8});
    }
    Bytes& Str(const std::string& s)
    {
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
};

// The 134-byte common header of the dynamometer, valve and counterbalance files.
inline Bytes Header(const std::string& well, int16_t marker, bool nulTag = false)
{
    Bytes h;
    // 8 + 1 + 11 bytes make a first field of 20. With the fields below the sum is 20 + 20 + 4 + 20
    // + 24 + 2 + 20 + 20 + 4 = 134.
    h.Str("0100 KOV").Raw({nulTag ? 0 : 0x20}).Fill(11, 0x20);
    h.Text20(well);
    h.Raw({0x00, 0x00, 0x80, 0xFF});              // stroke length never entered: -inf
    h.Text20("PR1234");
    for (float c : {0.0f, 1.0f, 5.0f, 0.0f, 0.0f, 0.0f})
        h.F32(c);
    h.I16(marker);
    h.Text20("03-15-2004");
    h.Text20("13:45");
    h.Raw({0xC8, 0x0F, 0x38, 0x47});              // count scale 47119.78125
    return h;
}

inline Bytes Dynamometer(int16_t count, int records, float powerMax, int powerValues)
{
    Bytes f = Header("WELL NAME OF TWENTY!", 0);
    for (float v : {-1.5f, 2.5f, -0.25f, 0.25f, 0.0f, 40.0f, 0.125f, 0.0f, powerMax})
        f.F32(v);
    // The count ends at byte 134 + 36 + 188 + 2 = 360, where the 12-byte records begin.
    f.Fill(188, 0x20).I16(count);
    for (int i = 0; i < records; ++i)
        f.I32(1000 + i).I32(-2000 - i).F32(30.5f + i);
    for (int i = 0; i < powerValues; ++i)
        f.F32(12.5f + i);
    return f;
}

inline Bytes Valve(int16_t count, int loads)
{
    Bytes f = Header("VALVE WELL", 37);
    f.F32(-1.0f).F32(3.0f).F32(0.5f).Fill(196, 0x20).I16(count);
    for (int i = 0; i < loads; ++i)
        f.I32(i * 7 - 3);
    return f;
}

inline Bytes Acoustic(float version, const std::string& delta, int polarityLow, int polarityHigh,
               std::vector<float> pressures, int samples, int extraBytes)
{
    Bytes f;
    f.Text("03/15/2004", 10).Text("13:45:10", 8).F32(version);
    // An empty delta leaves the 12-byte field out altogether, so everything after it moves up by
    // 12 bytes.
    if (!delta.empty())
        f.Text(delta, 12);
    f.Raw({polarityLow, polarityHigh}).Fill(40, 0x11);
    // Exactly 61 pressures are written: a shorter list is filled with zeros, a longer one cut.
    pressures.resize(61, 0.0f);
    for (float p : pressures)
        f.F32(p);
    for (int i = 0; i < samples; ++i)
        f.I32(i - 5);
    return f.Fill(static_cast<size_t>(extraBytes), 0x7F);
}

} // namespace dosfixture
