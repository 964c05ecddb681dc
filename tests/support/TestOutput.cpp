#include "TestOutput.h"

#include <cstdlib>
#include <filesystem>

namespace testsupport {

std::string OutputDir()
{
    const char* env = std::getenv("BRINDLEMARK_TEST_OUTPUT_DIR");
    std::filesystem::path dir = env && *env ? env : BRINDLEMARK_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(dir);
    return dir.string();
}

std::string FreshDir(const std::string& name)
{
    std::filesystem::path dir = std::filesystem::path(OutputDir()) / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

std::string SharedDir(const std::string& name)
{
    std::filesystem::path dir = std::filesystem::path(OutputDir()) / name;
    std::filesystem::create_directories(dir);
    return dir.string();
}

} // namespace testsupport
