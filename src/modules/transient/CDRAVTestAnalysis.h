#pragma once
// The analysis of a pressure-transient test ("DRAV"): the shot entries in acquisition order,
// the test and schedule settings, the acoustic settings handed to every shot, the velocity
// analysis and the recalculation of every shot's bottom-hole pressure; stored with its test.
// The Horner, MDH and log-log analyses keep only their stored fit windows here so far.
#include "model/CTestAnalysis.h"
#include "modules/transient/AcousticShotSettings.h"
#include "modules/transient/CShotFileSite.h"
#include "modules/transient/TransientSettings.h"
#include "platform/core/COleDateTime.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CGroupObject;
class CQFTestAnalysis;
class CShotEntry;

class CDRAVTestAnalysis : public CTestAnalysis {
    DECLARE_SERIAL(CDRAVTestAnalysis)

public:
    static constexpr uint32_t kVersion = 12;
    static constexpr int32_t kMissingInt = CDataInfo::kMissingInt;

    CDRAVTestAnalysis();
    explicit CDRAVTestAnalysis(CTest* test);
    ~CDRAVTestAnalysis() override;

    void Serialize(CArchive& ar) override;
    void Init() override;
    void ClearResults() override;
    int PrepareData(int force) override;
    int Calculate(int force) override;
    void SetDefaults() override;
    void ClearCalculatedValues() override {}
    void BuildResults() override;
    std::string GetTypeName() override { return "DRAV"; }

    // Where the shot files are: the session's, unless one was given.
    CShotFileSite GetShotFileSite() const;
    void SetShotFileSite(std::optional<CShotFileSite> site) { m_Site = std::move(site); }
    CWellData* GetWellData() const;

    // ---- shot list ----
    int GetShotCount() const { return static_cast<int>(m_Shots.size()); }
    CShotEntry* GetShotEntry(int i) const;
    int GetDisplayShotCount() const;
    CShotEntry* AddShotEntry(int kind, int keepTrace);
    CShotEntry* NewShotEntry(int kind, int keepTrace);
    CShotEntry* GetCurrentShot() const { return GetShotEntry(m_nCurrentShot); }
    void ClearCurrentShot() { m_nCurrentShot = -1; }
    int FinishCurrentShot(int select);
    int SelectShot(int i);
    CShotEntry* GetSelectedShot() const { return GetShotEntry(m_nSelectedShot); }
    int GetSelectedShotIndex() const { return m_nSelectedShot; }
    CTest* GetShotDataSet(int i);
    CTest* GetLoadedShotTest(int i) const;
    CQFTestAnalysis* GetShotTestAnalysis(int i);
    void ReleaseShotData(int i);
    CShotEntry* SetShotOmitted(int i, int flag);
    int IsShotOmitted(int i) const;
    void ClearShotEntries();
    CShotEntry* FindPrevUsableShot(int i) const;
    bool AnyShotKeepsTrace() const;
    void IncrementRunNumber() { ++m_nRunNumber; }
    bool IsBuildUp() const { return m_Settings.testType == 0; }
    bool IsFallOff() const { return m_Settings.testType == 1; }
    bool IsDryWellbore() const { return m_Settings.dryWellbore == 1; }
    bool UsesSetupShot() const;
    bool IsShotSkipped();
    double GetLinearInterval() { return m_Settings.GetLinearInterval(); }
    bool LoadShotSettings(int i);
    int LoadSelectedShotSettings();
    bool StoreShotSettings(int i);
    bool CopyPrevShotSettings(int i);
    std::string GetElapsedColumnTitle() const;
    std::string GetVelocityColumnTitle() const;

    // ---- recalculation and velocity fit ----
    int RecalculateAll();
    // bbl/D from a change of liquid volume (ft3) over hours; 0 for 1e-6 h or less.
    static double CalcLiquidAfterflow(double volumeChange, double hours);
    // ft/min, positive while the level rises; missing when no time passed.
    static double CalcLevelVelocity(double depth, double previousDepth, double minutes);
    void ComputeLiquidCorrection();
    // Rates (psi/min) for n points of depths d, pressures p and minutes t.
    static std::vector<double> CalcCorrectionFactors(const std::vector<double>& d, const std::vector<double>& p,
                                                     const std::vector<double>& t);
    bool InterpolateSoftShots();
    int ReprocessShotTraces();
    double GetShutInBHP() const;
    bool BuildVelocityPoints();
    bool BuildFitPoints();
    int ApplyVelocityFit();
    void ResetVelocityFit();
    void ClearShotFits();
    void ResetVelocityAnalysis();
    bool HasVelocityPoints() const { return m_Vel.count > 0; }
    // Editing the fit on the velocity page: the selected point's entry.
    void RefitVelocity();
    void ToggleFitPoint();
    void AdjustFitPointVelocity(int steps);
    int MoveVelSelection(int steps);
    void UpdateVelMarker();
    CShotEntry* GetVelSelectedShot() const;
    // Natural cubic spline; equal abscissas must have been merged first.
    static std::vector<double> SplineSecondDerivs(const std::vector<double>& x, const std::vector<double>& y);
    static void SplineEval(const std::vector<double>& x, const std::vector<double>& y,
                           const std::vector<double>& y2, double at, double& out);
    static int FitLogLine(const double* x, const double* y, int n, double& intercept, double& slope);

    // ---- members ----
    int m_nCurrentShot = -1;
    int m_nSelectedShot = -1;
    COleDateTime m_TestStartTime;
    TransientSettings m_Settings;
    int m_bFallOffLatch = 0;
    int m_bInterpolateSoftShots = 1;
    int m_nRunNumber = 1;
    int32_t m_nReservedA = kMissingInt;
    int32_t m_nReservedB = 0;
    AcousticShotSettings m_Template;
    int m_bVelocityValid = 0;
    int m_bBHPRecalculated = 0;
    int m_bUseIncremental = 1;
    int m_nElapsedUnit = 0;
    int m_nVelocityUnit = 0;
    int m_nTimePlotFirst = 2;
    int m_nTimePlotSecond = 0;
    int m_nTimePlotStep = 1;
    int m_nFitType = 0;
    int m_nFitParameter = 3;
    int m_bCollarCountsPresent = 1;
    int m_nPrintLayout = 0;
    int m_nPrintPageCounter = 0;

    struct VelocityPoints {
        std::vector<double> jts, minutes, collars;
        std::vector<int> shot;
        int count = 0;
        double step = 0.0;
        std::vector<double> fitJts, fitMinutes;
        int fitCount = 0;
        int selected = 0;
        double markerMinutes = kMissingValue, markerFtS = kMissingValue, markerJts = kMissingValue,
               markerCollars = kMissingValue;
        std::string markerLabel;
    } m_Vel;

    // The fit windows the pressure analyses keep with the test.
    struct FitWindow {
        double upper = kMissingValue, lower = kMissingValue, xStep = 0.025, left = 0.1, right = 0.1,
               pressureStep = kMissingValue;
    };
    double m_dHornerTime = 300.0;  // h
    FitWindow m_MDHWindow{kMissingValue, kMissingValue, 0.025, 0.1, 0.9, kMissingValue};
    FitWindow m_HornerWindow;
    std::array<double, 4> m_UnitSlopeLine{0.5, 0.5, 0.025, 0.025};

private:
    void CreateDataObjects();
    void CreateMarkerObjects();
    std::vector<std::unique_ptr<CShotEntry>> m_Shots;
    std::unique_ptr<CGroupObject> m_pGroup;
    std::optional<CShotFileSite> m_Site;
};
