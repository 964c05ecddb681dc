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
// The running test as "Suite.Name": unique in the whole suite, where a test's name alone is not
// (ctest runs every case as a process of its own, so two suites' cases of one name run side by
// side and must not share a folder).
std::string QualifiedTestName();

} // namespace testsupport
