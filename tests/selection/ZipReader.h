#pragma once
// Reads an archive back through minizip's reader, for the tests of what the program zips.
#include <gtest/gtest.h>
#include <minizip/unzip.h>

#include <string>
#include <vector>

namespace ziptest {

struct Entry {
    std::string name;
    std::string bytes;
    tm_unz time{};
};

// Every entry of the archive, in order, through minizip's reader.
inline std::vector<Entry> ReadBack(const std::string& archive)
{
    std::vector<Entry> out;
    unzFile zip = unzOpen64(archive.c_str());
    EXPECT_NE(zip, nullptr) << archive;
    if (!zip)
        return out;
    for (int at = unzGoToFirstFile(zip); at == UNZ_OK; at = unzGoToNextFile(zip)) {
        unz_file_info64 info{};
        char name[512] = {};
        EXPECT_EQ(unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0), UNZ_OK);
        EXPECT_EQ(info.compression_method, static_cast<uLong>(Z_DEFLATED));
        Entry e{name, {}, info.tmu_date};
        EXPECT_EQ(unzOpenCurrentFile(zip), UNZ_OK);
        char block[4096];
        for (int got; (got = unzReadCurrentFile(zip, block, sizeof block)) > 0;)
            e.bytes.append(block, static_cast<size_t>(got));
        EXPECT_EQ(unzCloseCurrentFile(zip), UNZ_OK) << "CRC of " << name;
        out.push_back(std::move(e));
    }
    unzClose(zip);
    return out;
}

} // namespace ziptest
