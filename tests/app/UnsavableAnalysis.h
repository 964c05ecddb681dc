#pragma once
// A test whose analysis cannot be written: a save that fails half-way, with the failure the
// test chooses (a damaged archive by default, or running out of memory, a full disk, ...).
#include <exception>

class CDataSet;
class CTest;

namespace apptest {

// Adds a test of kind "UNSAVABLE"/"TEST" with its analysis to the data set.
CTest* AddUnsavableTest(CDataSet& dataSet);
// What the next stores of such a test raise; null goes back to the damaged archive.
void SetStoreFailure(std::exception_ptr failure);
// While it lives, stores of such a test succeed.
class SavableAgain {
public:
    SavableAgain();
    ~SavableAgain();
};

} // namespace apptest
