#pragma once
// The analysis of a liquid-level-tracking test ("LIQLEVTRACK"): the tracking shot entries,
// the test and schedule settings, the acoustic settings handed to every shot, how many recent
// shots the history shows, the shallow and deep alarm bounds and the alarm log. Every shot's
// liquid level comes from its own acoustic analysis; the analysis computes nothing itself.
#include "model/analysis/CTestAnalysis.h"
#include "modules/transient/shots/AcousticShotSettings.h"
#include "modules/transient/shots/CShotFileSite.h"
#include "modules/transient/analysis/TransientSettings.h"
#include "platform/core/datetime/COleDateTime.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CGroupObject;
class CLLTShotEntry;
class CQFTestAnalysis;

class CLLTTestAnalysis : public CTestAnalysis {
    DECLARE_SERIAL(CLLTTestAnalysis)

public:
    static constexpr uint32_t kVersion = 1;
    static constexpr int kDefaultShotDisplayCount = 25;

    CLLTTestAnalysis();
    explicit CLLTTestAnalysis(CTest* test);
    ~CLLTTestAnalysis() override;

    void Serialize(CArchive& ar) override;
    void Init() override;
    void ClearResults() override { m_Settings.scheduleType = 0; }
    int PrepareData(int) override { return 1; }
    int Calculate(int) override { return 1; }
    void ClearCalculatedValues() override { m_strAlarmLog.clear(); }
    // The report: one page, the header, then the shot history graph in its frame.
    int PreparePrinting(CPrintInfo* info) override;
    void PrintPage(CDC* dc, CPrintInfo* info) override;
    void PrintGraphPage(CDC* dc);
    // The body less 2160 at the left and right, 1440 below the print position and 2880 above
    // the bottom (print units, y growing upward).
    CRect GetGraphRect() const;
    // A batch sheet gets nothing from this analysis.
    int PrintBatchReport(CDC*, CPrintInfo*) override
    {
        m_bBatchDone = 0;
        return 0;
    }
    std::string GetTypeName() override { return "LLT"; }

    CShotFileSite GetShotFileSite() const;
    void SetShotFileSite(std::optional<CShotFileSite> site) { m_Site = std::move(site); }
    CWellData* GetWellData() const;
    // The group of the settings objects the pages bind to.
    CGroupObject* GetGroup() const { return m_pGroup.get(); }

    int GetShotCount() const { return static_cast<int>(m_Shots.size()); }
    CLLTShotEntry* GetShotEntry(int i) const;
    CLLTShotEntry* NewShotEntry(int kind, int keepTrace);
    CLLTShotEntry* GetCurrentShot() const { return GetShotEntry(m_nCurrentShot); }
    void ClearCurrentShot() { m_nCurrentShot = -1; }
    int FinishCurrentShot(int select);
    int SelectShot(int i);
    CLLTShotEntry* GetSelectedShot() const { return GetShotEntry(m_nSelectedShot); }
    int GetSelectedShotIndex() const { return m_nSelectedShot; }
    CTest* GetShotDataSet(int i);
    CQFTestAnalysis* GetShotTestAnalysis(int i);
    void ReleaseShotData(int i);
    void ClearShotEntries();
    void SetShotOwners();
    bool LoadShotSettings(int i);
    int LoadSelectedShotSettings();
    bool StoreShotSettings(int i);
    double GetLinearInterval() { return m_Settings.GetLinearInterval(); }
    bool UsesSetupShot() const { return true; }
    bool IsShotSkipped() const { return false; }
    void IncrementRunNumber() { ++m_nRunNumber; }
    std::string GetVelocityColumnTitle() const;

    int m_nCurrentShot = -1;
    int m_nSelectedShot = -1;
    COleDateTime m_TestStartTime;
    TransientSettings m_Settings;
    int m_nRunNumber = 1;
    int32_t m_nReserved = CDataInfo::kMissingInt;
    AcousticShotSettings m_Template;
    int m_nElapsedUnit = 0;
    int m_nVelocityUnit = 0;
    double m_dAcqTime = kMissingValue;  // s
    int m_nShotDisplayCount = kDefaultShotDisplayCount;
    int m_bDisplayWindow = 1;
    double m_dShallowBound = kMissingValue;  // ft
    double m_dDeepBound = kMissingValue;     // ft
    std::string m_strAlarmLog;

private:
    void CreateDataObjects();
    void BindDataObjects();
    std::vector<std::unique_ptr<CLLTShotEntry>> m_Shots;
    std::unique_ptr<CGroupObject> m_pGroup;
    std::optional<CShotFileSite> m_Site;
};
