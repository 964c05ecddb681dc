#pragma once
// Where tests put the files they write: a folder under the build tree, never the sources.
#include <string>

namespace testsupport {

// The folder for this test binary's output, created on first use; with a sub-folder name,
// a fresh (emptied) sub-folder of it.
std::string OutputDir();
std::string FreshDir(const std::string& name);
// A sub-folder that tests of several binaries write pictures into at the same time: created
// when missing, never emptied (emptying it would delete what a test running beside is writing).
std::string SharedDir(const std::string& name);
// A fresh sub-folder named after the prefix, the running test and this process, made the folder
// the user's settings are found in (XDG_CONFIG_HOME).
std::string FreshConfigDir(const std::string& prefix);
// The running test as "Suite-Name", fit for a folder name (no dot, no slash): tests of one binary
// run side by side in processes of their own, and two suites may name a test alike.
std::string TestName();

} // namespace testsupport
