#pragma once
// Base of every module's analysis of a test: the protocol the program drives an analysis
// through (load the channels, check the inputs, calculate, build the results, print) and the
// one stored flag all analyses share, whether the test is the current one of its kind.
// Each module's analysis class derives from it; the holder in the test creates and stores it.
#include "platform/core/CObject.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CDataObject;
class CDC;
class CTest;
class CWellData;
struct CPrintInfo;

class CTestAnalysis : public CObject {
    DECLARE_SERIAL(CTestAnalysis)

public:
    static constexpr int kPrintOptions = 10;

    CTestAnalysis();
    explicit CTestAnalysis(CTest* test);
    // The data objects belong to their group; only the list goes.
    ~CTestAnalysis() override;
    CTestAnalysis(const CTestAnalysis&) = delete;
    CTestAnalysis& operator=(const CTestAnalysis&) = delete;

    // The first part of every analysis body (version 2: the current flag).
    void Serialize(CArchive& ar) override;

    virtual void Init() {}
    virtual void ClearResults() {}
    virtual int ProcessChannelData(int /*force*/) { return 1; }
    virtual int PrepareData(int /*force*/) { return 1; }
    // Appends one line per missing input to message (see AddMissing); 0 stops the calculation.
    virtual int CheckInputs(std::string& /*message*/) { return 1; }
    virtual int PreCalc(int /*force*/) { return 1; }
    virtual int Calculate(int /*force*/) { return 1; }
    virtual void SetDefaults() {}
    virtual void ClearCalculatedValues() {}
    virtual void InvalidateResults() { m_bResultsBuilt = 0; }
    virtual void BuildResults() { m_bResultsBuilt = 1; }
    // The missing double when the analysis has no such result.
    virtual double GetResultValue(int id);
    virtual void PreparePrintPage(CDC* /*dc*/, CPrintInfo* /*info*/) {}
    virtual void PrintPage(CDC* /*dc*/, CPrintInfo* /*info*/) {}
    virtual int PreparePrinting(CPrintInfo* /*info*/) { return 1; }
    virtual int PrintBatchReport(CDC* /*dc*/, CPrintInfo* /*info*/) { return SetBatchDone(); }
    virtual int SetBatchDone()
    {
        m_bBatchDone = 1;
        return 1;
    }
    virtual std::string GetResultText(const std::string& /*itemName*/) { return {}; }
    virtual std::string GetTypeName() { return {}; }
    virtual void BuildReportLayout() {}
    virtual void PrepareLayoutPage(const std::string& /*pageName*/) {}
    virtual void DrawReportPage(const std::string& /*pageName*/) {}

    CTest* GetTest() const { return m_pTest; }
    void SetTest(CTest* test) { m_pTest = test; }
    // The test's well record; null without a test.
    CWellData* GetWellData() const;

    int IsCurrent() const { return m_bCurrent; }
    void SetCurrent(int flag) { m_bCurrent = flag; }
    int IsBatchDone() const { return m_bBatchDone; }
    int IsResultsBuilt() const { return m_bResultsBuilt; }

    // Appends a data object (not owned); 0 for none.
    int AddDataObject(CDataObject* object);
    const std::vector<CDataObject*>& GetDataObjects() const { return m_DataObjects; }

    // When the object holds no value at (cell, 0) appends "Missing: ", its caption, the
    // suffix and "\r\n" to message and returns 1; otherwise returns 0 and leaves message.
    int AddMissing(std::string& message, const CDataObject* object, int cell,
                   std::string_view suffix = {});

    // Options 0..8 from elements 1..9 (element 0 and option 9 are left alone).
    void SetPrintOptions(const std::array<int, kPrintOptions>& options);
    void SetAllPrintOptions(int value);
    int GetPrintOption(int index) const;  // 0 outside 0..9

protected:
    std::string m_strText;         // for the subclasses
    CTest* m_pTest = nullptr;      // not owned
    void* m_pUserData = nullptr;   // for the subclasses
    int m_bCurrent = 0;
    std::array<int, kPrintOptions> m_PrintOptions{};
    int m_bBatchDone = 0;
    int m_bResultsBuilt = 0;
    std::vector<CDataObject*> m_DataObjects;  // not owned
};
