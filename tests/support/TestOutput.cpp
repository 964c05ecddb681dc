/*
 * Names and creates the folders that tests write to. OutputDir gives the root, the other folder
 * functions build on it, and the settings folder takes its name from TestName and the process id.
 */
#include "TestOutput.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace testsupport {

std::string OutputDir()
{
    const char* env = std::getenv("BRINDLEMARK_TEST_OUTPUT_DIR");
    // A variable set to nothing counts as unset.
    std::filesystem::path dir = env && *env ? env : BRINDLEMARK_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(dir);
    return dir.string();
}

std::string FreshDir(const std::string& name)
{
    std::filesystem::path dir = std::filesystem::path(OutputDir()) / name;
    // Removing a folder that does not exist is no error, so a first run passes too.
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

std::string FreshConfigDir(const std::string& prefix)
{
    const std::string dir = FreshDir(prefix + TestName() + "-" + std::to_string(::getpid()));
    ::setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    return dir;
}

std::string TestName()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!info)
        return "outside-a-test";
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    // Parameterized tests carry slashes in their names, which would otherwise nest folders.
    for (char& c : name)
        if (c == '/' || c == '.')
            c = '_';
    return name;
}

} // namespace testsupport
