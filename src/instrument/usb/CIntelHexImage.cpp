/*
 * Parses Intel-hex text into a 64 KB memory image plus a table of the stretches it filled. Read
 * takes the input line by line and hands each line to ReadRecord, which checks digits, length,
 * checksum and address before AddData copies anything into the image. The segments hold pointers
 * into the image rather than bytes of their own. An error, or input that stops without an end
 * record, clears the table, so a caller sees segments only after a complete read.
 */
#include "instrument/usb/CIntelHexImage.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// One byte as two hex digits at `pos`; false when the line ends or a digit is not hex.
bool HexByte(const char* line, size_t length, size_t pos, uint8_t& value, bool& shortLine)
{
    // shortLine is set for this case alone, which lets the caller tell a cut-off line from a bad
    // digit.
    if (pos + 2 > length) {
        shortLine = true;
        return false;
    }
    int hi = HexDigit(line[pos]), lo = HexDigit(line[pos + 1]);
    if (hi < 0 || lo < 0)
        return false;
    value = static_cast<uint8_t>(hi << 4 | lo);
    return true;
}

} // namespace

CIntelHexImage::CIntelHexImage() = default;

const char* CIntelHexImage::Message(Error error)
{
    switch (error) {
    case Error::None: return "";
    case Error::MissingEnd: return "IntelHexIn(): Missing End Record.\n";
    case Error::NoColon: return "IntelHexIn(): ERROR: Invalid record, no colon at 1st column.\n";
    case Error::LineTooLong: return "IntelHexIn(): ERROR: Record line too long.\n";
    case Error::BadDigit: return "IntelHexIn(): ERROR: Invalid hex digit in record.\n";
    case Error::ShortRecord: return "IntelHexIn(): ERROR: Record shorter than its byte count.\n";
    case Error::BadChecksum: return "IntelHexIn(): ERROR: Record checksum mismatch.\n";
    case Error::BeyondMemory: return "IntelHexIn(): ERROR: Record address beyond 64 KB.\n";
    case Error::TooManySegments: return "IntelHexIn(): ERROR: Too many segments.\n";
    }
    return "";
}

CIntelHexImage::Error CIntelHexImage::Read(std::istream& in)
{
    m_segments.clear();
    m_errorLine = 0;
    std::string line;
    int lineNumber = 0;
    for (;;) {
        // Our own line reader: a line is never held beyond kMaxLine + 1 characters, whatever
        // the file holds.
        line.clear();
        bool tooLong = false, any = false;
        // Kept as int so that a 0xFF byte is not taken for the end of the input.
        int c;
        while ((c = in.get()) != std::char_traits<char>::eof()) {
            any = true;
            if (c == '\n')
                break;
            // Storing up to 256 characters leaves room for a carriage return behind a full line of
            // 255; a line still 256 long once the return is removed is refused.
            if (line.size() <= kMaxLine)
                line.push_back(static_cast<char>(c));
            else
                tooLong = true;
        }
        if (!any) {
            m_segments.clear();
            return Error::MissingEnd;
        }
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        bool end = false;
        Error e = tooLong || line.size() > kMaxLine ? Error::LineTooLong : ReadRecord(line.data(), line.size(), end);
        if (e == Error::None && !end)
            continue;
        if (e == Error::None) {
            // Records may come in any address order, while the table promises ascending starts;
            // segments with equal starts keep their file order.
            std::stable_sort(m_segments.begin(), m_segments.end(),
                             [](const Segment& a, const Segment& b) { return a.nAddress < b.nAddress; });
            return Error::None;
        }
        m_segments.clear();
        m_errorLine = lineNumber;
        return e;
    }
}

// None for a record taken (`end` set for the end record), or the error.
CIntelHexImage::Error CIntelHexImage::ReadRecord(const char* line, size_t length, bool& end)
{
    if (length == 0 || line[0] != ':')
        return Error::NoColon;
    // Two layouts: packed ":10010000...", or spaced ": 10 0100 00 ..." with the fields one
    // blank apart; the data bytes are packed in both.
    const bool spaced = length > 1 && line[1] == ' ';
    const size_t posCount = spaced ? 2 : 1, posAddress = spaced ? 5 : 3, posType = spaced ? 10 : 7,
                 posData = spaced ? 13 : 9;
    bool shortLine = false;
    uint8_t count = 0, addrHi = 0, addrLo = 0, type = 0;
    if (!HexByte(line, length, posCount, count, shortLine) || !HexByte(line, length, posAddress, addrHi, shortLine) ||
        !HexByte(line, length, posAddress + 2, addrLo, shortLine) || !HexByte(line, length, posType, type, shortLine))
        return shortLine ? Error::ShortRecord : Error::BadDigit;
    // The type field was read, so the line has at least 12 characters and indexes 4 and 9 exist;
    // index 12 may not.
    if (spaced && (line[4] != ' ' || line[9] != ' ' || (length > 12 && line[12] != ' ')))
        return Error::BadDigit;

    // Room for the largest value of the one-byte count, though a packed line of 255 characters
    // holds 122 data bytes at most.
    uint8_t data[255];
    unsigned sum = count + addrHi + addrLo + type;
    for (unsigned i = 0; i < count; ++i) {
        if (!HexByte(line, length, posData + 2 * i, data[i], shortLine))
            return shortLine ? Error::ShortRecord : Error::BadDigit;
        sum += data[i];
    }
    size_t posSum = posData + 2u * count;
    if (spaced && posSum < length && line[posSum] == ' ')
        ++posSum;
    uint8_t checksum = 0;
    if (!HexByte(line, length, posSum, checksum, shortLine))
        return shortLine ? Error::ShortRecord : Error::BadDigit;
    // The low byte of the whole sum must be zero: for the record :010010000FE0 it is 01 + 00 + 10
    // + 00 + 0F + E0 = 0x100, which passes.
    if (((sum + checksum) & 0xFF) != 0)
        return Error::BadChecksum;

    const uint16_t address = static_cast<uint16_t>(addrHi << 8 | addrLo);
    switch (type) {
    case 0x00:
        // Summed in 32 bits: 16 bytes at 0xFFF0 reach exactly 0x10000 and pass, 17 are refused.
        if (uint32_t(address) + count > kMemorySize)
            return Error::BeyondMemory;
        if (count > 0) {
            // The same test as in AddData, made first so that a full table is refused before the
            // image changes. The two must stay alike.
            const bool extends = !m_segments.empty() &&
                                 m_segments.back().nAddress + m_segments.back().nLength == address &&
                                 m_segments.back().nLength + count <= kMaxSegmentLength;
            if (!extends && m_segments.size() >= kMaxSegments)
                return Error::TooManySegments;
            AddData(address, data, count);
        }
        return Error::None;
    case 0x01:
        end = true;
        return Error::None;
    case 0x02:  // extended segment address
    case 0x04:  // extended linear address
        // The image is the controller's 64 KB: only the base 0 keeps addresses inside it.
        for (unsigned i = 0; i < count; ++i)
            if (data[i] != 0)
                return Error::BeyondMemory;
        return Error::None;
    default:  // start addresses and anything else carry nothing for the image
        return Error::None;
    }
}

void CIntelHexImage::AddData(uint16_t address, const uint8_t* data, uint32_t count)
{
    // Only the last segment can grow, up to 4096 bytes: after 256 consecutive records of 16 bytes
    // the next one starts a new segment.
    if (!m_segments.empty() && m_segments.back().nAddress + m_segments.back().nLength == address &&
        m_segments.back().nLength + count <= kMaxSegmentLength)
        m_segments.back().nLength += count;
    else
        m_segments.push_back(Segment{address, count, m_image.data() + address});
    std::memcpy(m_image.data() + address, data, count);
}
