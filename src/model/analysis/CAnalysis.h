#pragma once
// The analysis holder inside every test: makes the analysis of the test's kind when it is
// first needed (through CAnalysisRegistry), owns it, and stores it with the test together
// with the acoustic test's choices made before its analysis exists.
#include "platform/core/CObject.h"

#include <cstdint>
#include <memory>
#include <string>

class CTest;
class CTestAnalysis;

class CAnalysis : public CObject {
    DECLARE_SERIAL(CAnalysis)

public:
    CAnalysis();
    ~CAnalysis() override;
    CAnalysis(const CAnalysis&) = delete;
    CAnalysis& operator=(const CAnalysis&) = delete;

    void SetTest(CTest* test) { m_pTest = test; }
    CTest* GetTest() const { return m_pTest; }

    // The analysis, made first when the holder has a test and none yet; null when no module
    // knows the test's keys.
    CTestAnalysis* GetTestAnalysis();
    // The analysis made so far, or null; makes none.
    CTestAnalysis* GetCurrentAnalysis() const { return m_pTestAnalysis.get(); }
    int HasAnalysis() const { return m_bHasAnalysis; }

    const std::string& GetWellState() const { return m_strWellState; }
    void SetWellState(const std::string& state) { m_strWellState = state; }
    double GetShotDetectionLevel() const { return m_dShotDetectionLevel; }
    void SetShotDetectionLevel(double level) { m_dShotDetectionLevel = level; }
    int32_t GetShotDetectionMethod() const { return m_nShotDetectionMethod; }
    void SetShotDetectionMethod(int32_t method) { m_nShotDetectionMethod = method; }

    // Version 3. Loading reads the analysis body with an object made from the test's keys,
    // so the test's type and sub-type must be known first. A record that says it has an
    // analysis no module can make raises CArchiveException(badClass): its body cannot be
    // skipped, and reading on would misread the rest of the file.
    void Serialize(CArchive& ar) override;

private:
    std::unique_ptr<CTestAnalysis> m_pTestAnalysis;
    int m_bHasAnalysis = 0;
    CTest* m_pTest = nullptr;  // the test that embeds the holder
    std::string m_strWellState = "Producing";
    double m_dShotDetectionLevel = 100.0;
    int32_t m_nShotDetectionMethod = 1;
};
