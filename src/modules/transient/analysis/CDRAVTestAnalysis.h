#pragma once
// The analysis of a pressure-transient test ("DRAV"): the shot entries in acquisition order,
// the test and schedule settings, the acoustic settings handed to every shot, the velocity
// analysis and the recalculation of every shot's bottom-hole pressure; stored with its test.
// The Horner, MDH and log-log build-up analyses, the merge of a later data set's shots and
// the text export are members too; their computation lives in CSemiLogAnalysis and
// CLogLogAnalysis.
#include "model/analysis/CTestAnalysis.h"
#include "modules/transient/shots/AcousticShotSettings.h"
#include "modules/transient/analysis/BuildUpInputs.h"
#include "modules/transient/analysis/CLogLogAnalysis.h"
#include "modules/transient/analysis/CSemiLogAnalysis.h"
#include "modules/transient/shots/CShotFileSite.h"
#include "modules/transient/analysis/TransientSettings.h"
#include "platform/core/datetime/COleDateTime.h"

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CBaseGraph;
class CGroupObject;
class CProgressCtrl;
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
    // The group of the settings objects the pages bind to.
    CGroupObject* GetGroup() const { return m_pGroup.get(); }
    // The errors and warnings of the last preparation and calculation (lines end in CR LF).
    const std::string& GetMessages() const { return m_strText; }
    void SetMessages(std::string text) { m_strText = std::move(text); }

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
    // The bar, when given, steps once per entry from the selected one to the last.
    int ReprocessShotTraces(CProgressCtrl* progress = nullptr);
    // Reprocessing the operator can call off, with the results cleared first: step runs after
    // every entry from the selected one and answers whether to go on. Called off, the series
    // (entries, settings, selection) and every shot file it rewrote are put back as they were;
    // NotRestored tells that a shot file could not be (its earlier contents stay beside it).
    enum class ReprocessOutcome { Done, Cancelled, NotRestored };
    [[nodiscard]] ReprocessOutcome ReprocessShotTracesOrPutBack(const std::function<bool()>& step);
    double GetShutInBHP() const;
    bool BuildVelocityPoints();
    bool BuildFitPoints();
    int ApplyVelocityFit();
    void ResetVelocityFit();
    void ClearShotFits();
    void ResetVelocityAnalysis();
    // More than one velocity point: a fit needs two.
    bool HasVelocityPoints() const { return m_Vel.count > 1; }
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

    // ---- build-up analyses (CDRAVTestAnalysisBuildUp.cpp) ----
    CLogLogAnalysis m_LogLog;
    CSemiLogAnalysis m_MDH{CSemiLogAnalysis::Kind::MDH};
    CSemiLogAnalysis m_Horner{CSemiLogAnalysis::Kind::Horner};

    // The usable shots' hours and BHP: results computed, neither a pre shot nor omitted nor
    // labelled "Producing"; none with fewer than two shots.
    std::vector<CSemiLogAnalysis::Sample> CollectBuildUpSamples() const;
    BuildUpInputs GetBuildUpInputs() const { return BuildUpInputs::FromWell(GetWellData()); }
    void PrepareAnalyses();
    void ClearAnalysisResults();
    bool HasAnalysisPoints() const;
    void InitLogLog() { m_LogLog.Init(); }
    void InitMDH() { m_MDH.Init(); }
    void InitHorner() { m_Horner.Init(); }
    void CreateLogLogDataObjects() { m_LogLog.CreateDataObjects(m_pGroup.get()); }
    void CreateMDHDataObjects() { m_MDH.CreateDataObjects(m_pGroup.get()); }
    void CreateHornerDataObjects() { m_Horner.CreateDataObjects(m_pGroup.get()); }
    void BindLogLogDataObjects() { m_LogLog.BindDataObjects(); }
    void BindMDHDataObjects() { m_MDH.BindDataObjects(); }
    void BindHornerDataObjects() { m_Horner.BindDataObjects(); }

    int PrepareHorner();
    int BuildHornerPoints() { return m_Horner.BuildPoints(CollectBuildUpSamples()) ? 1 : 0; }
    void FreeHornerPoints() { m_Horner.FreePoints(); }
    void ComputeHornerDecades() { m_Horner.ComputeDecades(); }
    void FitHornerLine() { m_Horner.Fit(); }
    void DefaultHornerWindow() { m_Horner.DefaultWindow(); }
    int ListHornerErrors() { return m_Horner.ListErrors(GetBuildUpInputs(), GetShutInBHP()) ? 1 : 0; }
    int ComputeHornerResults() { return m_Horner.ComputeResults(GetBuildUpInputs(), GetShutInBHP()) ? 1 : 0; }
    void ClearHornerResults() { m_Horner.ClearResults(); }
    void ClearHornerFit() { m_Horner.ClearFit(); }
    void ResetHornerFit() { m_Horner.ResetFit(); }
    double GetHornerWindowLeft() const { return m_Horner.GetWindowLeft(); }
    double GetHornerWindowRight() const { return m_Horner.GetWindowRight(); }
    double GetHornerWindowTop() const { return m_Horner.GetWindowTop(); }
    double GetHornerWindowBottom() const { return m_Horner.GetWindowBottom(); }
    int MoveHornerWindow(int flag) { return m_Horner.MoveWindowLeft(flag) ? 1 : 0; }
    int MoveHornerWindowRight(int flag) { return m_Horner.MoveWindowRight(flag) ? 1 : 0; }
    int MoveHornerWindowTop(int flag) { return m_Horner.MoveWindowTop(flag) ? 1 : 0; }
    int MoveHornerWindowBottom(int flag) { return m_Horner.MoveWindowBottom(flag) ? 1 : 0; }
    void SetHornerWindowLeft(double ratio) { m_Horner.SetWindowLeft(ratio); }
    void SetHornerWindowRight(double ratio) { m_Horner.SetWindowRight(ratio); }
    void SetHornerWindowTop(double psia) { m_Horner.SetWindowTop(psia); }
    void SetHornerWindowBottom(double psia) { m_Horner.SetWindowBottom(psia); }

    int PrepareMDH();
    int BuildMDHPoints() { return m_MDH.BuildPoints(CollectBuildUpSamples()) ? 1 : 0; }
    void FreeMDHPoints() { m_MDH.FreePoints(); }
    void ComputeMDHDecades() { m_MDH.ComputeDecades(); }
    void FitMDHLine() { m_MDH.Fit(); }
    void DefaultMDHWindow() { m_MDH.DefaultWindow(); }
    int ListMDHErrors() { return m_MDH.ListErrors(GetBuildUpInputs(), GetShutInBHP()) ? 1 : 0; }
    int ComputeMDHResults() { return m_MDH.ComputeResults(GetBuildUpInputs(), GetShutInBHP()) ? 1 : 0; }
    void ClearMDHResults() { m_MDH.ClearResults(); }
    void ClearMDHFit() { m_MDH.ClearFit(); }
    void ResetMDHFit() { m_MDH.ResetFit(); }
    double GetMDHWindowLeft() const { return m_MDH.GetWindowLeft(); }
    double GetMDHWindowRight() const { return m_MDH.GetWindowRight(); }
    double GetMDHWindowTop() const { return m_MDH.GetWindowTop(); }
    double GetMDHWindowBottom() const { return m_MDH.GetWindowBottom(); }
    int MoveMDHWindowLeft(int flag) { return m_MDH.MoveWindowLeft(flag) ? 1 : 0; }
    int MoveMDHWindowRight(int flag) { return m_MDH.MoveWindowRight(flag) ? 1 : 0; }
    int MoveMDHWindowTop(int flag) { return m_MDH.MoveWindowTop(flag) ? 1 : 0; }
    int MoveMDHWindowBottom(int flag) { return m_MDH.MoveWindowBottom(flag) ? 1 : 0; }
    void SetMDHWindowLeft(double hours) { m_MDH.SetWindowLeft(hours); }
    void SetMDHWindowRight(double hours) { m_MDH.SetWindowRight(hours); }
    void SetMDHWindowTop(double psia) { m_MDH.SetWindowTop(psia); }
    void SetMDHWindowBottom(double psia) { m_MDH.SetWindowBottom(psia); }

    int PrepareLogLog();
    int BuildLogLogPoints() { return m_LogLog.BuildPoints(CollectBuildUpSamples(), GetShutInBHP()) ? 1 : 0; }
    void FreeLogLogPoints() { m_LogLog.FreePoints(); }
    void FreeLogLogDerivative() { m_LogLog.FreeDerivative(); }
    int ComputeLogLogDerivative() { return m_LogLog.ComputeDerivative(); }
    void ComputeLogLogDecades() { m_LogLog.ComputeDecades(); }
    int ListLogLogErrors() { return m_LogLog.ListErrors(GetBuildUpInputs(), GetShutInBHP()) ? 1 : 0; }
    int ComputeLogLogResults() { return m_LogLog.ComputeResults(GetBuildUpInputs(), GetShutInBHP()) ? 1 : 0; }
    void ClearLogLogResults() { m_LogLog.ClearResults(); }
    void ClearLogLogLines() { m_LogLog.ClearLines(); }
    void ResetSlopeLinePositions() { m_LogLog.ResetSlopeLinePositions(); }
    double GetUnitSlopeAnchorX() const { return m_LogLog.GetUnitSlopeAnchorX(); }
    double GetUnitSlopeAnchorY() const { return m_LogLog.GetUnitSlopeAnchorY(); }
    void BuildUnitSlopeLine() { m_LogLog.BuildUnitSlopeLine(); }
    int MoveUnitSlopeLineX(int flag) { return m_LogLog.MoveUnitSlopeLineX(flag) ? 1 : 0; }
    int MoveUnitSlopeLineY(int flag) { return m_LogLog.MoveUnitSlopeLineY(flag) ? 1 : 0; }
    double GetHalfSlopeAnchorX() const { return m_LogLog.GetHalfSlopeAnchorX(); }
    double GetHalfSlopeAnchorY() const { return m_LogLog.GetHalfSlopeAnchorY(); }
    void BuildHalfSlopeLine() { m_LogLog.BuildHalfSlopeLine(); }
    int MoveHalfSlopeLineX(int flag) { return m_LogLog.MoveHalfSlopeLineX(flag) ? 1 : 0; }
    int MoveHalfSlopeLineY(int flag) { return m_LogLog.MoveHalfSlopeLineY(flag) ? 1 : 0; }

    // ---- the printed page (CDRAVTestAnalysisReport.cpp) ----
    // The layout of the page in front: 0 "QUAD 0", 1 the shot table (45 entries a page), 2 the
    // time plots, 3 the velocity analysis, 5 MDH, 6 log-log, 7 Horner; no batch page.
    int PreparePrinting(CPrintInfo* info) override;
    void PrintPage(CDC* dc, CPrintInfo* info) override;
    int PrintBatchReport(CDC*, CPrintInfo*) override
    {
        m_bBatchDone = 0;
        return 0;
    }
    // The page less 2160 at the left and right, 1440 at the top and 2880 at the bottom.
    static CRect GetGraphRect();
    void PrintShotTable(CDC* dc, int page);
    // The selected shot's depth-determination page; nothing without its loaded trace.
    void PrintSelectedShotDepthPage(CDC* dc);

    // ---- merge and export (CDRAVTestAnalysisMerge.cpp, CDRAVTestAnalysisExport.cpp) ----
    // Appends the shots of the pressure-transient test of a later data-set file; message
    // always set. 1 when entries were merged.
    int MergeFromFile(const std::string& path, std::string& message);
    // Layout 0 BHP table, 1 hours and BHP, 2 minutes and BHP, 3 shot entry table; 1 when
    // written. A file that cannot be opened is reported in a message box.
    int Export(const std::string& path, int layout);
    // The text of a layout; empty for a layout outside 0 to 3.
    std::string FormatExport(int layout) const;

private:
    // The title, then the graph in its frame; the line under it.
    int PrintGraph(CDC* dc, CBaseGraph& graph);
    void PrintResults(CDC* dc, int y, const CSemiLogAnalysis& method, std::initializer_list<const char*> fields);
    void CreateDataObjects();
    void CreateMarkerObjects();
    std::vector<std::unique_ptr<CShotEntry>> m_Shots;
    std::unique_ptr<CGroupObject> m_pGroup;
    std::optional<CShotFileSite> m_Site;
private:
    // The reprocessing loop: false when step called it off (the rest of the series is left
    // as it stands). keep, when given, is told of each shot file before it is rewritten.
    bool RunReprocess(const std::function<bool()>& step, const std::function<bool(const std::string&)>& keep);
};
