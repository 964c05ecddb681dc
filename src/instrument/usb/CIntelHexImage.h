#pragma once
// A firmware image read from an Intel-hex file: the controller's 64 KB address space and the
// table of contiguous segments the file filled, sorted by start address. The file is outside
// input: a record whose checksum, length, digits or address do not hold is refused with the
// reason and the line, and nothing is ever written outside the image.
#include <array>
#include <cstdint>
#include <istream>
#include <vector>

class CIntelHexImage {
public:
    static constexpr uint32_t kMemorySize = 0x10000;
    static constexpr uint32_t kMaxSegments = 4096;
    static constexpr uint32_t kMaxSegmentLength = 4096;
    // Longest line taken, line end excluded.
    static constexpr uint32_t kMaxLine = 255;

    struct Segment {
        uint32_t nAddress;
        uint32_t nLength;
        uint8_t* pData;  // the segment's first byte inside the image
    };

    enum class Error {
        None,
        MissingEnd,       // the file ended before an end record
        NoColon,          // a line does not begin with ':'
        LineTooLong,      // a line longer than kMaxLine characters
        BadDigit,         // a field that is not hexadecimal
        ShortRecord,      // the line ends before its byte count of data and the checksum
        BadChecksum,
        BeyondMemory,     // data past 0xFFFF, or an extended address other than 0
        TooManySegments,
    };

    CIntelHexImage();
    // Segments point into the image: not copied.
    CIntelHexImage(const CIntelHexImage&) = delete;
    CIntelHexImage& operator=(const CIntelHexImage&) = delete;

    // Reads records up to the end record. The image keeps what was read before an error, the
    // segment table is then left empty.
    Error Read(std::istream& in);

    // The 1-based number of the line an error was found on (0 at the end of the file).
    int GetErrorLine() const { return m_errorLine; }
    // The log line for an error, as the firmware loader writes it.
    static const char* Message(Error error);

    const std::vector<Segment>& GetSegments() const { return m_segments; }
    int GetSegmentCount() const { return static_cast<int>(m_segments.size()); }
    const uint8_t* GetImage() const { return m_image.data(); }

private:
    Error ReadRecord(const char* line, size_t length, bool& end);
    void AddData(uint16_t address, const uint8_t* data, uint32_t count);

    std::array<uint8_t, kMemorySize> m_image{};
    std::vector<Segment> m_segments;
    int m_errorLine = 0;
};
