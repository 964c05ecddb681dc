/*
 * Builds small firmware images as Intel-hex text and writes them to disk. Text lays out the
 * image's blocks, AppendBlock cuts a block into records of at most 16 bytes, and AppendRecord
 * formats one record with its checksum; Write then puts the finished text in a file.
 */
#include "simulator/CSimFirmwareImage.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

namespace {

void AppendRecord(std::string& out, uint16_t address, uint8_t type, const uint8_t* data, size_t length)
{
    char text[16];
    uint8_t sum = static_cast<uint8_t>(length + (address >> 8) + (address & 0xFF) + type);
    std::snprintf(text, sizeof text, ":%02X%04X%02X", static_cast<unsigned>(length), address, type);
    out += text;
    for (size_t i = 0; i < length; ++i) {
        std::snprintf(text, sizeof text, "%02X", data[i]);
        out += text;
        sum = static_cast<uint8_t>(sum + data[i]);
    }
    // The checksum makes the record's bytes add up to zero modulo 256. The end record has only its
    // type 1 to add, so it closes with FF: ":00000001FF".
    std::snprintf(text, sizeof text, "%02X\n", static_cast<uint8_t>(0x100 - sum) & 0xFF);
    out += text;
}

void AppendBlock(std::string& out, uint16_t address, const std::vector<uint8_t>& bytes)
{
    for (size_t i = 0; i < bytes.size(); i += 16) {
        const size_t n = std::min<size_t>(16, bytes.size() - i);
        AppendRecord(out, static_cast<uint16_t>(address + i), 0, bytes.data() + i, n);
    }
}

} // namespace

std::string CSimFirmwareImage::Text(const char* marker)
{
    std::string out;
    // Internal RAM: a jump over the marker, then the marker itself.
    std::vector<uint8_t> internal = {0x02, 0x00, 0x40};
    // The marker starts at offset 3, and its closing zero ends before the jump's target 0x0040 as
    // long as it has at most 60 characters.
    internal.insert(internal.end(), marker, marker + std::strlen(marker));
    internal.push_back(0);
    AppendBlock(out, 0x0000, internal);
    // External memory: two adjoining segments (one run) and one apart.
    std::vector<uint8_t> table(32);
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = static_cast<uint8_t>(i * 7 + 1);
    AppendBlock(out, 0x2000, table);
    AppendBlock(out, 0x4000, std::vector<uint8_t>(marker, marker + std::strlen(marker)));
    AppendRecord(out, 0, 1, nullptr, 0);
    return out;
}

bool CSimFirmwareImage::Write(const std::string& folder, const std::string& fileName, const char* marker,
                              std::string& error)
{
    const std::string path = folder + "/" + fileName;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << Text(marker);
    file.close();
    // Tested after the close, so that a failed flush is reported as well as a failed open.
    if (!file) {
        error = "could not write " + path;
        return false;
    }
    return true;
}
