/*
 * Registers an analysis for the kind "UNSAVABLE"/"TEST" whose store throws, so that a test can
 * break a save. AddUnsavableTest puts such a test into a data set. Two globals, g_savable and
 * g_failure, are read by Serialize at the moment of each store, so they can be changed between
 * saves; loading ignores both.
 */
#include "UnsavableAnalysis.h"

#include "model/analysis/CAnalysisRegistry.h"
#include "model/test/CDataSet.h"
#include "model/test/CTest.h"
#include "model/analysis/CTestAnalysis.h"
#include "platform/core/archive/CArchive.h"
#include "platform/core/archive/CArchiveException.h"

#include <memory>

namespace {

std::exception_ptr g_failure;
bool g_savable = false;

class CUnsavableAnalysis : public CTestAnalysis {
    DECLARE_SERIAL(CUnsavableAnalysis)

public:
    CUnsavableAnalysis() = default;
    explicit CUnsavableAnalysis(CTest* test) : CTestAnalysis(test) {}
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring() && !g_savable) {
            if (g_failure)
                std::rethrow_exception(g_failure);
            throw CArchiveException(CArchiveException::genericException, ar.GetFileName());
        }
        CTestAnalysis::Serialize(ar);
    }
};
IMPLEMENT_SERIAL(CUnsavableAnalysis, CTestAnalysis, 1)

const CAnalysisRegistrar s_unsavable("UNSAVABLE", "TEST",
                                     [](CTest* test, const CAnalysis&) -> std::unique_ptr<CTestAnalysis> {
                                         return std::make_unique<CUnsavableAnalysis>(test);
                                     });

} // namespace

namespace apptest {

CTest* AddUnsavableTest(CDataSet& dataSet)
{
    CTest* test = dataSet.AddNewTest("UNSAVABLE", "TEST");
    // The result is dropped: the call is there for the test to have its analysis before a save.
    test->GetTestAnalysis();
    return test;
}

void SetStoreFailure(std::exception_ptr failure) { g_failure = std::move(failure); }

// A flag, not a count: when two of these overlap, the first to go makes stores fail again.
SavableAgain::SavableAgain() { g_savable = true; }
SavableAgain::~SavableAgain() { g_savable = false; }

} // namespace apptest
