#pragma once
// What page 1 of the printed plunger-lift report shows besides its fixed captions, collected
// from one analysis: for each of the seven markers in time order ([A] [1] [2] [B] [3] [4] [C])
// its event, elapsed minutes and the tubing, casing and acoustic values at it; the shut-in,
// valve-open and unloading durations; the average fall velocities in gas and in liquid and the
// rise velocity; the two load factors; and the cycle graph drawn above the table. It also
// tells whether a report can be printed and which conditions are not met.
//
// A summary is made for one use and dropped: Calculate fills it once. The values pass through
// data objects of the group "PliftSummary" so they print in the operator's units.
#include "platform/core/datetime/CTime.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class CCycleLimitsGraph;
class CDataObject;
class CGroupObject;
class CPLiftTestAnalysis;

class CPLiftSummary {
public:
    static constexpr int kMarkers = 7;
    static constexpr const char* kMarkersText = "All markers ( [A], [1], [2], [B], [3], [4], and [C] ) must be set.";
    static constexpr const char* kCollarsText = "At least two collars must be selected.";

    CPLiftSummary();
    virtual ~CPLiftSummary();
    CPLiftSummary(const CPLiftSummary&) = delete;
    CPLiftSummary& operator=(const CPLiftSummary&) = delete;

    static bool AreAllMarkersSet(const CPLiftTestAnalysis& analysis);
    static bool HasTwoCollars(const CPLiftTestAnalysis& analysis);
    static bool CanReport(const CPLiftTestAnalysis& analysis);
    // One message per unmet condition, markers first; empty when a report can be printed.
    static std::vector<std::string> GetReportConditions(const CPLiftTestAnalysis& analysis);

    // Collects, makes the data objects and formats when a report can be printed; else clears.
    void Calculate(CPLiftTestAnalysis& analysis);
    void CollectMarkerValues(CPLiftTestAnalysis& analysis);
    void CreateDataObjects();
    void FormatTexts();
    void Clear();

    static std::string FormatMinutes(const CTimeSpan& span);
    static std::string FormatPhaseMinutes(const CTimeSpan& span);
    // "%.2f%%"; "- * -" for a value the analysis could not give.
    static std::string FormatPercent(double value);

    // ---- the texts, in marker order ----
    std::array<std::string, kMarkers> m_strEvent;
    std::string m_strTimeUnit;
    std::array<std::string, kMarkers> m_strTime;
    std::string m_strTubingUnit;
    std::array<std::string, kMarkers> m_strTubing;
    std::string m_strCasingUnit;
    std::array<std::string, kMarkers> m_strCasing;
    std::string m_strAcousticUnit;
    std::array<std::string, kMarkers> m_strAcoustic;
    std::string m_strShutIn, m_strValveOpen, m_strUnloading;
    std::string m_strVelocityUnit;
    std::string m_strFallGas, m_strFallLiquid, m_strRise;
    std::string m_strOpeningFactorCaption, m_strBottomFactorCaption;
    std::string m_strOpeningFactor, m_strBottomFactor;

    CCycleLimitsGraph* GetCycleGraph() const { return m_pGraph.get(); }
    CGroupObject* GetGroup() const { return m_pGroup; }

    // ---- the values ----
    std::array<CTimeSpan, kMarkers> m_MarkerTime{};
    std::array<double, kMarkers> m_dTubing{}, m_dCasing{}, m_dAcoustic{};
    CTimeSpan m_ShutIn, m_ValveOpen, m_Unloading;
    double m_dFallGas = 0.0, m_dFallLiquid = 0.0, m_dRise = 0.0;
    double m_dOpeningFactor = 0.0, m_dBottomFactor = 0.0;

private:
    void AddDataObject(CDataObject*& object, double* value, const char* category, const char* unit,
                       const std::string& name, const char* format);
    static std::string UnitName(const CDataObject* object);
    static std::string ValueText(const CDataObject* object);

    std::unique_ptr<CCycleLimitsGraph> m_pGraph;
    CGroupObject* m_pGroup = nullptr;  // owned
    std::array<CDataObject*, kMarkers> m_pTubing{}, m_pCasing{}, m_pAcoustic{};
    CDataObject* m_pFallGas = nullptr;
    CDataObject* m_pFallLiquid = nullptr;
    CDataObject* m_pRise = nullptr;
};
