#pragma once
// The common ground of the analyses that read one polished-rod load record taken while the
// unit stands (the valve check, the counterbalance effect): the record's time and load
// arrays read from its "LOAD" channel, a sample index kept inside the record, the buoyant rod
// weight with and without the largest fluid load, and the analysis's group of items.
//
// Load klbf in the array, weights lbf (klbf through the *Klbs getters), time s.
#include "model/analysis/CTestAnalysis.h"
#include "model/MissingValue.h"

#include <string>
#include <vector>

class CChannel;
class CDataObject;
class CGroupObject;
class CWellData;

class CLoadRecordAnalysis : public CTestAnalysis {
    DECLARE_DYNAMIC(CLoadRecordAnalysis)

public:
    ~CLoadRecordAnalysis() override = default;

    double GetBuoyantWeightKlbs() const;
    double GetBuoyantWeightFluidLoadKlbs() const;

    int IsPrepared() const { return m_bPrepared; }
    int GetSampleCount() const { return m_nCount; }
    double GetSampleRate() const { return m_dSampleRate; }
    const std::vector<double>& GetTime() const { return m_Time; }
    const std::vector<double>& GetLoad() const { return m_Load; }
    double GetBuoyantWeight() const { return m_dBuoyantWeight; }
    double GetBuoyantWeightFluidLoad() const { return m_dBuoyantWeightFluid; }
    const std::string& GetMessages() const { return m_strText; }
    // The item of the name in the analysis's group; null without it.
    CDataObject* FindDataObject(const std::string& name) const;

    // The printout is one page holding the test's section; a batch prints the section in the
    // next free quarter of the sheet while the batch's switch 1 (option 0) is set
    // (CLoadRecordReport.cpp).
    int PreparePrinting(CPrintInfo* info) override;
    int PrintBatchReport(CDC* dc, CPrintInfo* info) override;
    // The test's section in the current print rectangle.
    virtual void PrintReportSection(CDC* dc, CPrintInfo* info) = 0;

protected:
    // groupName names the analysis's group of items in the data tree.
    explicit CLoadRecordAnalysis(const char* groupName) : m_pszGroupName(groupName) {}

    // The sample rate (1 Hz when the channel has none) and the first count samples of the
    // channel's engineering values with their times.
    void ReadLoadRecord(CChannel& load, int count);
    // The time at a sample; missing for an unset index or one outside the record.
    double TimeAt(int index) const;
    // The index inside the record: unset stays unset.
    int ClampIndex(int index) const;
    // Empties the messages and marks the inputs valid; the well data, or null (inputs not
    // valid) without one.
    CWellData* BeginCheckInputs();
    // Works out the buoyant weights; false, with the failure added to the messages, when
    // they could not be.
    bool CheckBuoyantWeights(CWellData& well);
    void ReleaseDataObjects();
    static std::vector<double> EngineeringSamples(CChannel& channel, int count);
    static std::string FormatResult(double value);

    int m_bInputsValid = 0;
    int m_bCalculated = 0;
    int m_bProcessed = 0;
    int m_bPrepared = 0;
    int m_nCount = 0;
    std::vector<double> m_Time, m_Load;
    double m_dSampleRate = 1.0;
    double m_dBuoyantWeight = kMissingValue, m_dBuoyantWeightFluid = kMissingValue;
    CGroupObject* m_pGroup = nullptr;

private:
    const char* m_pszGroupName;
};
