#pragma once
// The bytes of every file in a folder, by file name: a test takes them before a piece of work and
// compares them after, to see that nothing was written, left behind or lost.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace testsupport {

inline std::map<std::string, std::string> FolderBytes(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> bytes;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        bytes[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return bytes;
}

} // namespace testsupport
