#pragma once
// Where tests put the files they write: a folder under the build tree, never the sources.
#include <string>

namespace testsupport {

// The folder for this test binary's output, created on first use; with a sub-folder name,
// a fresh (emptied) sub-folder of it.
std::string OutputDir();
std::string FreshDir(const std::string& name);

} // namespace testsupport
