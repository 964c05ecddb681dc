#pragma once
// One measurement on a well, identified by its type and sub-type keys ("DYNAMOMETER"/"DYNA",
// "ACCOUSTIC"/"SINGLESHOT" ...): its time stamps and texts, its acquisition sets and the
// holder of its analysis. The test owns its sets; its data set owns the test.
#include "model/analysis/CAnalysis.h"
#include "platform/core/collections/CObArray.h"
#include "platform/core/collections/COwnedArray.h"
#include "platform/core/CObject.h"
#include "platform/core/datetime/CTime.h"

#include <cstdint>
#include <memory>
#include <string>

class CAcqSet;
class CChannel;
class CDataSet;
class CTestAnalysis;
class CWellData;

class CTest : public CObject {
    DECLARE_SERIAL(CTest)

public:
    static constexpr int32_t kDefaultKind = 2;

    CTest();
    CTest(const std::string& type, const std::string& subType);
    ~CTest() override;  // deletes every set; the holder deletes the analysis
    CTest(const CTest&) = delete;
    CTest& operator=(const CTest&) = delete;

    void Reset();
    // Time stamps, keys, test word, description, kind and copies of the sets; not the
    // instrument text, the analysis or the links.
    std::unique_ptr<CTest> Clone() const;

    void SetType(const std::string& type) { m_strType = type; }
    void SetSubType(const std::string& subType) { m_strSubType = subType; }
    const std::string& GetType() const { return m_strType; }
    const std::string& GetSubType() const { return m_strSubType; }
    const std::string& GetDescription() const { return m_strDescription; }
    void SetDescription(const std::string& text) { m_strDescription = text; }
    const std::string& GetInstrument() const { return m_strInstrument; }
    void SetInstrument(const std::string& text) { m_strInstrument = text; }
    int32_t GetKind() const { return m_nKind; }
    void SetKind(int32_t kind) { m_nKind = kind; }
    uint32_t GetTestWord() const { return m_dwTestWord; }
    void SetTestWord(uint32_t word) { m_dwTestWord = word; }
    // Nonzero while a background acquisition (the casing-pressure build-up) still writes into
    // the test; never stored.
    void SetBkgndAcqFlag(int32_t flag) { m_bBkgndAcq = flag; }
    int32_t GetBkgndAcqFlag() const { return m_bBkgndAcq; }
    // The acoustic threshold (mV) a shot was acquired with; never stored.
    void SetThresholdValue(double mV) { m_dThreshold = mV; }
    double GetThresholdValue() const { return m_dThreshold; }
    CTime GetTestTime() const { return m_TestTime; }
    void SetTestTime(CTime t) { m_TestTime = t; }
    // Stamps the test as acquired now.
    // The program clock's now (at the simulator's speed, as every time the operator sees).
    void SetAcqTime();
    CTime GetSecondTime() const { return m_SecondTime; }
    void SetSecondTime(CTime t) { m_SecondTime = t; }
    // The test time by a strftime pattern; "%m/%d/%y" for null.
    std::string FormatTime(const char* format = nullptr) const;

    // The analysis, made on first use; null when no module knows the keys.
    CTestAnalysis* GetTestAnalysis() { return m_Analysis.GetTestAnalysis(); }
    // The analysis made so far, or null.
    CTestAnalysis* GetCurrentAnalysis() const { return m_Analysis.GetCurrentAnalysis(); }
    CAnalysis& GetAnalysisHolder() { return m_Analysis; }
    // The current flag of an analysis already made; without one the test is not current.
    void SetCurrent(int flag);
    int IsCurrent() const;

    // The data set's well record once the test belongs to one, else its own (not owned).
    void SetDataSet(CDataSet* dataSet);
    CDataSet* GetDataSet() const { return m_pDataSet; }
    void SetWellData(CWellData* wellData) { m_pWellData = wellData; }
    CWellData* GetWellData() const;

    int AddAcqSet(CAcqSet* set);  // the test owns it; returns its index
    CAcqSet* AddNewAcqSet(const char* name);
    void DeleteAcqSet(CAcqSet* set);  // only a set of this test
    void DeleteAcqSetByName(const std::string& name);
    void DeleteAllAcqSets();
    CAcqSet* FindAcqSet(const std::string& name) const;  // the first of that name
    CAcqSet* GetAcqSet(int index) const;                  // null outside the array
    int GetAcqSetCount() const { return m_AcqSets.GetSize(); }
    CChannel* FindChannel(const std::string& setName, const std::string& channelName) const;
    CChannel* FindChannelById(const std::string& setName, int32_t number) const;
    // Drops null entries.
    void PurgeAcqSets();

    // Version 4; the sets and the analysis holder follow the versioned fields.
    void Serialize(CArchive& ar) override;

private:
    CAnalysis m_Analysis;
    CTime m_TestTime;
    CTime m_SecondTime;
    std::string m_strType;
    std::string m_strSubType;
    int32_t m_nKind = kDefaultKind;
    uint32_t m_dwTestWord = 0;
    int32_t m_bBkgndAcq = 0;
    double m_dThreshold = 0.0;
    std::string m_strDescription;
    std::string m_strInstrument;
    COwnedArray<CAcqSet> m_AcqSets;
    CWellData* m_pWellData = nullptr;  // not owned
    CDataSet* m_pDataSet = nullptr;    // the owner
};
