#pragma once
// The analysis of a counterbalance-effect test ("DYNAMOMETER" / "CBE" and the other
// sub-types without an analysis of their own): the polished-rod load recorded while the unit
// stands with the crank held, a cursor the operator moves to where the load is read, and the
// buoyant rod weight with and without the largest fluid load for comparison.
//
// Load klbf, weights lbf, time s, the cursor a sample index. Once the inputs are prepared
// the cursor lies inside the record; without a prepared record the measured load stays
// missing and Calculate fails.
#include "modules/dynamometer/analysis/CLoadRecordAnalysis.h"

#include <string>
#include <vector>

class CCBETestAnalysis : public CLoadRecordAnalysis {
    DECLARE_SERIAL(CCBETestAnalysis)

public:
    static constexpr uint32_t kVersion = 1;

    CCBETestAnalysis();
    explicit CCBETestAnalysis(CTest* test);
    ~CCBETestAnalysis() override;

    static std::string GetClassTypeName() { return "CBE"; }
    // "ITEM NOT FOUND" outside 0..2.
    static std::string GetResultItemName(int index);

    void Serialize(CArchive& ar) override;
    void Init() override;
    void ClearResults() override;  // the prepared flag and the arrays
    int ProcessChannelData(int force) override;
    int PrepareData(int force) override;
    // The rod string's lines and the buoyant-weight failure go to the analysis's messages
    // (emptied first) and to message; 1 when the weights could be worked out.
    int CheckInputs(std::string& message) override;
    // 1 when the record was prepared and the load at the cursor read.
    int Calculate(int force) override;
    void SetDefaults() override;
    void ClearCalculatedValues() override;
    double GetResultValue(int id) override;
    std::string GetResultText(const std::string& itemName) override;
    std::string GetTypeName() override { return GetClassTypeName(); }

    void PrintPage(CDC* dc, CPrintInfo* info) override;
    // The frame, the title line and the load graph in three quarters of the print rectangle.
    void PrintGraphPage(CDC* dc, CPrintInfo* info);
    void PrintReportSection(CDC* dc, CPrintInfo* info) override { PrintGraphPage(dc, info); }

    void UpdateCursorValues();
    // The time at the new cursor.
    double MoveCursor(int direction);
    double GetCursorTime() const;

    int GetCursor() const { return m_nCursor; }
    void SetCursor(int cursor) { m_nCursor = cursor; }
    int GetCursorStep() const { return m_nCursorStep; }
    void SetCursorStep(int step) { m_nCursorStep = step; }
    int GetCursorStepMultiplier() const { return m_nStepMult; }
    void SetCursorStepMultiplier(int m) { m_nStepMult = m; }
    double GetMeasuredLoad() const { return m_dMeasuredLoad; }

private:
    void RegisterDataObjects();
    // The cursor inside the record.
    void ClampCursor();

    double m_dMeasuredLoad = kMissingValue;
    int m_nCursor;
    double m_dCursorTime = kMissingValue;
    int32_t m_nConstant = 1;  // stored with the analysis, always 1
    int m_nStepMult = 4;
    int m_nCursorStep;
};
