#pragma once
// The analysis of one acoustic fluid-level test ("ACCOUSTIC" / "SINGLESHOT"): the recorded
// gas-gun shot of the set "SHOT" and the casing-pressure build-up of the set "PRESSURE" turn
// into the shot start and liquid kick, the depth to the liquid and the acoustic velocity, the
// bottom-hole pressures written back into the well record, and the inflow and
// de-liquification figures. The pages, graphs and reports read the groups of members below
// and the data objects of the group "CQFTestAnalysis"; exports read the numbered result items.
//
// Trace positions are sample indices, times seconds after the shot, depths feet, pressures
// psig at the surface and psia downhole, gas rates Mscf/D. Used on the user-interface thread.
#include "model/well/CGasComposition.h"
#include "model/well/CGasImpurities.h"
#include "model/analysis/CTestAnalysis.h"
#include "model/MissingValue.h"
#include "framework/datainfo/CDataInfo.h"
#include "platform/chart/QCStaticData.h"
#include "platform/core/collections/CStringArray.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CAcqSet;
class CDataObject;
class CGroupObject;

class CQFTestAnalysis : public CTestAnalysis {
    DECLARE_SERIAL(CQFTestAnalysis)

public:
    static constexpr uint32_t kVersion = 29;
    static constexpr int32_t kMissingInt = CDataInfo::kMissingInt;
    static constexpr int kResultItems = 25;
    static constexpr int kFirstResultCode = 25;
    static constexpr int kCandidateCapacity = 250;
    static constexpr int kCandidatesUsed = 220;
    static constexpr int kBuildUpCapacity = 65;
    static constexpr int kIprPoints = 12;
    static constexpr int kTubingSizes = 5;
    static constexpr const char* kMissingShotData =
        "Acquisition Data is missing from this test.\r\nUnable to process shot information.\r\n";

    // Depth methods ("Automatic", "Manual", "Down Hole Marker", "Acoustic Velocity").
    enum AcuDepthMethod : int { kAutomatic = 0, kManual = 1, kDownHoleMarker = 2, kAcousticVelocity = 3 };
    // Collar window filters: "Raw Data", "High Pass", "Band Pass" and two band-pass kernels
    // without a caption.
    enum AcuFilterType : int { kRawData = 0, kHighPass = 1, kBandPass = 2, kBandPass3 = 3, kBandPass4 = 4 };

    CQFTestAnalysis();
    explicit CQFTestAnalysis(CTest* test);
    ~CQFTestAnalysis() override;

    void Serialize(CArchive& ar) override;

    // The pipeline slots of the base.
    void Init() override;
    void ClearResults() override;  // frees the trace and working arrays
    int ProcessChannelData(int force) override;
    int PrepareData(int force) override;
    int CheckInputs(std::string& message) override;
    int PreCalc(int force) override;
    int Calculate(int force) override;
    void SetDefaults() override;
    void ClearCalculatedValues() override;
    void InvalidateResults() override;  // deletes the data-object group
    void BuildResults() override;       // (re)creates and binds the data objects
    double GetResultValue(int code) override;
    std::string GetResultText(const std::string& itemName) override;
    std::string GetTypeName() override { return "SINGLESHOT"; }

    // The printed report (CQFTestAnalysisReport.cpp): one landscape page of four quadrants,
    // and a second on the continuous removal of liquids for some flowing wells.
    int PreparePrinting(CPrintInfo* info) override;
    void PrintPage(CDC* dc, CPrintInfo* info) override;
    // One selected quadrant (print options 1 to 4) into the next free place of the batch
    // sheet; TRUE when none is left.
    int PrintBatchReport(CDC* dc, CPrintInfo* info) override;
    int GetReportPageCount() const;
    int m_bBatchPrinting = 0;
    std::string GetSubTypeName() const { return "SINGLESHOT"; }
    static const CRuntimeClass* GetThisClass() { return RUNTIME_CLASS(CQFTestAnalysis); }

    // The messages the pipeline appended.
    const std::string& GetMessages() const { return m_strText; }

    static std::string GetItemName(int index);  // "ITEM NOT FOUND" outside 0..24

    // ---- what the analysis pages ask for, by the names they use ----
    int Analyze(int force) { return Calculate(force); }
    double SelectKickCandidate(int direction) { return SelectAdjacentKick(direction); }
    // Later (+1) or earlier (-1) by the chosen step; true when the kick left its close-up window.
    bool MoveKick(int direction) { return StepKick(direction); }
    void CenterMuteWindow() { RecentreKickWindow(); }
    // The widest mute-window half width: a fifth of the time recorded after the shot, 0.5 s
    // without a trace.
    double GetMaxMuteWindowTolerance() const;
    void SetShotDownCasing() { m_bTubingShot = 0; }
    void SetShotDownTubing() { m_bTubingShot = 1; }
    void AdjustDividerSpacing(int direction) { StepCollarPeriod(direction); }
    void ShiftDivider(int direction) { StepCollarReference(direction); }
    void MoveCollarWindow(int direction) { StepCollarWindow(direction); }
    bool MoveDepthReference(int direction) { return StepDepthCursor(direction); }
    void ApplyCollarFilter() { RequestCollarRefilter(); }
    void CenterDepthReferenceWindow() { UpdateDepthCursorWindow(); }
    // A later Analyze keeps the operator's depth method even for a kick too early to count.
    void SetMethodUserChosen() { m_Depth.methodChosen = 1; }
    bool IsOilShown() const { return HasOilProduction(); }
    bool HasLiquidBelowPump() const { return HasIntervalBelowPump(); }

    // ---- shot trace (kick search, windows) ----
    int LoadShotTrace();
    void ConditionTrace();
    bool IsTraceInverted() const;
    int FindShotStart();
    int ApplyLowPassFilter();
    int FindKicks();
    void RefineKickOnset();
    // The next (+1) or previous (-1) kick candidate, wrapping round; 0 takes the current one again.
    double SelectAdjacentKick(int direction);
    bool StepKick(int direction);
    void UpdateKickWindow();
    void RecentreKickWindow();
    bool IsKickTooEarly() const;
    double CalcTimeToLiquid();
    bool IsShallowWell() const;
    void ResetKickResults();
    int GetPreShotStartIndex() const;
    double GetTraceEndTime();
    double GetPostShotFifthTime() const;
    void GetScaledTraceRange(int direction, double& max, double& min, double& span);
    void GetScaledCollarRange(int direction, double& max, double& min, double& span);
    double GetSelectedKickTime() const;

    // ---- depth and velocity ----
    int CalcResults(int force);
    int CalcDepthAutomatic();
    int CalcDepthManual();
    int CalcDepthFromMarker();
    int CalcDepthFromVelocity();
    bool PlaceCollarWindow();
    void StepCollarWindow(int direction);
    void FormatCollarWindowText();
    double GetCollarWindowStartTime() const;
    double GetCollarWindowEndTime() const;
    void RequestCollarRefilter();
    void CopyRawCollarWindow();
    void FilterCollarWindow();
    void FilterCollarWindowAlt();
    void FilterCollarWindowByType();
    void UpdateCollarWindowRange();
    double EstimateCollarFrequency();
    double GetCollarReferenceTime() const;
    double GetCollarPeriodTime() const;
    void StepCollarReference(int direction);
    void StepCollarPeriod(int direction);
    void CalcDepthFromCollarPeriod();
    int CountCollars();
    // Fourth-order Butterworth band-pass (low..high Hz, sample period T s) of x[start + 5 ..
    // start + count - 1] into y; earlier outputs keep their value.
    static void FilterBandPassIIR(double low, double high, double period, int start, const double* x,
                                  int count, double* y);
    // The rising gain of the collar count over y[a .. b) (decimated by factor).
    void ApplyGainRamp(int a, int b, double* y, int factor) const;
    void GetCollarSegmentRange(int segment, int& start, int& end) const;
    int GetDecimatedKickIndex() const;
    void UpdateDepthCursorWindow();
    bool StepDepthCursor(int direction);
    void UpdateDepthCursorDepth();
    void UpdateMarkerWindow();
    bool StepMarker(int direction);
    void UpdateCollarWindowForKick();
    void ApplyVelocityInputMethod();
    int CalcGasGravityForVelocity();
    int CalcVelocityFromGasGravity();
    int CalcVelocityFromComposition();
    double IndexToDepth(int index) const;
    int DepthToIndex(double depth) const;
    void BuildDepthScale();
    void ClearDepthResults();
    void ClearAutomaticDepthResults();
    void ClearManualDepthResults();
    void ClearCollarCountResults();

    // ---- build-up and pressures ----
    int LoadCasingPressure();
    double CalcBuildUpRate();
    void StepBuildUpPoint(int direction);
    bool HasBuildUpData() const { return m_BuildUp.count > 1; }
    double GetCasingPressureForShot();
    double GetTubingPressureForShot();
    double GetSurfacePressure();
    int GetFlowPathCase();
    double CalcGasGravityForBHP(double surfacePressure, double tempF, double atmospheric);
    double GetMeasuredAcousticVelocity() const;
    // The velocity of the current depth method: the collar count's (0 automatic, 1 manual),
    // the marker's (2) or the velocity method's (3); the general velocity when that is missing.
    double GetAcousticVelocity() const;
    int CalcProducingBHP();
    int CalcStaticBHP();
    int CalcBHPAndStore();
    double GetOilCutBelowPump() const;
    bool IsProducing() const { return m_strWellState == "Producing"; }
    bool IsStatic() const { return m_strWellState == "Static"; }
    bool IsTubingShot() const { return m_bTubingShot == 1; }
    void ClearBuildUpRate();
    void ClearPressureResults();

    // ---- inflow and de-liquification ----
    int CalcIPR();
    void CalcProductionPotentials();
    int CalcIPRCurve();
    void CalcLiquidLoading();
    int FindCritIntersection(double& rate) const;
    static int SolveCurveIntersection(const double* rates, const double* required, const double* ipr,
                                      double& rate);
    int CalcDeLiquification();
    void ClearDeLiqResults();
    // The pump depth is above 0.1 ft with the formation below it, and advanced analysis is on.
    bool HasIntervalBelowPump() const;
    // An entered oil rate of at least 0.001 bbl/D; without an entry, a pumped well.
    bool HasOilProduction() const;

    // ---- pictures: what the graphs and the printed report read (CQFTestAnalysisDisplay.cpp) ----
    // The shared charting set of the whole trace (x sample indices, y volts), made at the first
    // acquisition from a copy of the trace and deleted when its last user releases it.
    QCStaticData* AcquireTraceDataSet();
    void ReleaseTraceDataSet();
    int GetTraceDataSetUsers() const { return m_nTraceSetUsers; }
    bool IsImplosionGun() const;  // the pulse of the first sensor of the set "SHOT"
    int GetKickWindowStart() const { return m_Kick.windowStart; }
    int GetKickWindowEnd() const { return m_Kick.windowEnd; }
    // The filtered collar window's display range: step != 0 first adds a scale step.
    void GetDividerScaleRange(int step, double& max, double& min, double& range);
    // The x range the depth-reference zoom graph shows (the depth graph's zoom band).
    void SetDepthReferenceZoomRange(double x1, double x2);
    void GetDepthReferenceZoomRange(double& x1, double& x2) const;
    // The collar marks of the whole-trace graph: the first counted collar and every tenth
    // after it, at their trace x values, with the number of joints counted up to each.
    struct CollarMarks {
        std::vector<double> x;
        std::vector<double> joints;
        std::string firstText;
    };
    int ComputeCollarMarks();
    const CollarMarks& GetCollarMarks() const { return m_CollarMarks; }
    // The manual collar reference on the whole trace, and whether there is one.
    bool IsCollarLineSet() const;
    int GetCollarLineIndex() const;
    // Divider marks of the collar window, in the window's x units (samples from its start).
    double GetDividerStart() const;
    double GetDividerSpacing() const { return m_Depth.collarPeriod; }

    // ---- other ----
    void GetGasImpurities(CGasImpurities& impurities);
    void CopyTestDescriptionToComment();
    CGasComposition& GetGasComposition() { return m_GasComposition; }
    CGasImpurities& GetOwnGasImpurities() { return m_GasImpurities; }
    CGroupObject* GetDataGroup() const { return m_pGroup; }
    CDataObject* FindDataObject(const std::string& name) const;

    // ---- members, by group ----
    int m_bShotProcessed = 0;
    int m_bAnalysisDone = 0;
    int m_bInputsPrepared = 0;
    int m_nAnalysisMode = 0;
    std::string m_strWellState = "Producing";
    std::string m_strTestDateTime;
    std::string m_strComment;
    int m_bTubingShot = 0;
    double m_dMuteStart = -0.1;
    double m_dMuteEnd = 0.1;

    struct Trace {
        double rate = 1000.0;
        int n = 0;
        std::vector<double> x;          // working trace
        std::vector<double> unfiltered; // before the low-pass filter
        std::vector<double> time;       // 0, 1, 2, ...
        int lastIndex = 0;
        double displayMax = 0.005;
        double displayMin = -0.005;
        int zoomSteps = 0;
    } m_Trace;

    struct Kick {
        // stored settings
        int detectMethod = 1;
        double threshold = 100.0;  // mV
        int lowPass = 0;
        int shotStart = kMissingInt;
        int kick = kMissingInt;
        int stepIndex = 4;
        double windowHalfWidth = 0.5;
        int windowPlaced = 0;
        int windowStart = 0;
        int windowEnd = 0;
        int keepWindow = 0;
        // search results
        std::vector<int> candIndex;
        std::vector<double> candArea;
        int selected = -1;
        int current = -1;
        int detected = 0;
        int newlyChosen = 0;
        double preShotNoise = 0.0;  // mV peak to peak
        int displayStart = 0;
        int displayLength = 0;
        double timeToLiquid = kMissingValue;
    } m_Kick;

    struct Depth {
        // main results
        double joints = kMissingValue;
        double percentCounted = kMissingValue;
        double jointsPerSecond = kMissingValue;
        double md = kMissingValue;
        double tvd = kMissingValue;
        double velocity = kMissingValue;
        // settings
        int method = kAutomatic;
        int methodChosen = 0;
        int filterType = 0;
        int reestimate = 1;
        int firstAutomatic = 1;
        int windowStart = kMissingInt;
        int collarZoomSteps = 0;
        double collarPeriod = 50.0;
        double collarReference = kMissingValue;
        int coarseFine = 0;
        int cursor = kMissingInt;
        int cursorStepIndex = 1;
        int showReference = 0;
        int marker = kMissingInt;
        int markerZoom = 0;
        int markerStepIndex = 1;
        int markerEntryMode = 1;
        double jointsToMarker = kMissingValue;
        double depthToMarker = kMissingValue;
        std::string markerDescription;
        std::string velocityInput = "User";
        std::string gravitySubMethod = "Calc";
        double inputVelocity = 1150.0;
        double inputGravity = kMissingValue;
        double inputPressure = kMissingValue;
        int applyCollarCount = 1;
        // working values
        int windowLength = 1000;
        int windowStep = 500;
        std::string windowText;
        int windowFits = 1;
        double windowRate = 1000.0;
        std::vector<double> window;
        std::vector<double> windowTime;
        double windowMax = 0.0;
        double windowMin = 0.0;
        double frequency = kMissingValue;
        double periodJointsPerSecond = kMissingValue;
        double periodJointsPerSecond2 = kMissingValue;
        double periodVelocity = kMissingValue;
        double rangeMin = kMissingValue;
        double rangeMax = kMissingValue;
        int cursorWindowStart = 0;
        int cursorWindowLength = 0;
        double cursorDepth = kMissingValue;
        int markerWindowStart = 0;
        int markerWindowLength = 0;
        double markerTime = kMissingValue;
        double markerVelocity = kMissingValue;
        double velocityUsed = 1150.0;
        double gravityUsed = kMissingValue;
        int tickCount = 0;
        std::vector<double> tickDepths;
        std::vector<double> tickIndices;
        std::string tickUnitText;
    } m_Depth;

    struct Collars {
        int count = kMissingInt;
        int lastIndex = kMissingInt;
        double firstTime = kMissingValue;
        double lastTime = kMissingValue;
        double jointsPerSecond = kMissingValue;
        double joints = kMissingValue;
        double depth = kMissingValue;
        double velocity = kMissingValue;
        std::array<double, 2> band{kMissingValue, kMissingValue};
        std::vector<double> segmentRates;  // joints per second of each 2 s segment
        int segmentCount = 0;
        int segmentLength = 0;
        std::vector<double> filtered;      // decimated, band-passed trace
        std::vector<double> filteredTime;
        std::vector<double> markerPos;     // decimated index of each counted collar
        std::vector<double> markerValue;   // 100 at every tenth
    } m_Collars;

    struct BuildUp {
        int count = 0;
        std::array<double, kBuildUpCapacity> pressure{};
        std::array<double, kBuildUpCapacity> change{};
        std::array<double, kBuildUpCapacity> time{};
        double axisMax = 0.0;
        double axisMin = 0.0;
        double timeSpan = 1.0;
        double step = 1.0;
        int lastPoint = 0;
        double lineTime = 0.0;
        double lineChange = 0.0;
        int useLastPoint = 1;
        int chosenPoint = 1;
        int useMeasured = 1;
        double rate = 0.0;    // psi/min
        double deltaP = 0.0;
        double deltaT = 0.0;
        double surfacePressure = kMissingValue;
    } m_BuildUp;

    struct Pressures {
        double pbhp = kMissingValue;
        double pip = kMissingValue;
        double sbhp = kMissingValue;
        double gaseousHeight = kMissingValue;
        double gasFreeHeight = kMissingValue;
        double gasFreeLevelDepth = kMissingValue;
        double interfacePressure = kMissingValue;
        double gasFlow = kMissingValue;
        double percentLiquid = 100.0;
        double gasGravity = kMissingValue;
        double formationTVD = kMissingValue;
        double pumpBelowKB = kMissingValue;
        double waterDepthProducing = kMissingValue;
        double waterDepthStatic = kMissingValue;
        double calcOilFraction = 0.0;
        double calcWaterFraction = 100.0;
        double calcLiquidFraction = kMissingValue;
        double oilColumnMD = kMissingValue;
        double oilColumnTVD = kMissingValue;
        double waterColumnMD = kMissingValue;
        double waterColumnTVD = kMissingValue;
        double oilHeight = kMissingValue;
        double waterHeight = kMissingValue;
        double staticGasFreeLevelDepth = kMissingValue;
        double staticWaterDepthBelowKB = kMissingValue;
        double prodGasFreeLevelDepth = kMissingValue;
        double prodOilHeight = kMissingValue;
        double prodWaterHeight = kMissingValue;
        // settings of the liquid below the pump
        double enteredOil = 0.0;
        double enteredWater = 100.0;
        double enteredLiquid = kMissingValue;
        int useEnteredSplit = 0;
        int useEnteredLiquid = 0;
        int applyProducingCase = 1;
        double producingDepth = kMissingValue;
        double liquidCorrection = 100.0;
    } m_Pressures;

    struct Inflow {
        std::string iprMethod = "Vogel";
        double ratio = kMissingValue;
        double efficiency = 0.0;
        double oilPotential = kMissingValue;
        double gasPotential = kMissingValue;
        double waterPotential = kMissingValue;
        int points = kIprPoints;
        std::array<double, 20> rate{};
        std::array<double, 20> pressure{};
        // de-liquification
        double tubingID = 2.441;
        std::string critMethod = "Turner";
        int showSBHP = 0;
        double rateWater = kMissingValue;
        double rateCond = kMissingValue;
        double liquidLoading = kMissingValue;
        double gasColumnPressure = kMissingValue;
        std::array<double, 20> required{};
        std::array<double, kTubingSizes> tableID{2.441, 1.995, 1.5, 1.25, 1.0};
        std::array<double, kTubingSizes> tableRate{};
        CStringArray tableStatus;  // 8 texts, 5 used: "Flowing", "Loaded" or empty
    } m_Inflow;

    // The depth-determination quadrant alone in the area, unframed (a series prints its
    // selected shot's this way).
    void PrintDepthPage(CDC* dc, const CRect& area);

private:
    void InitDepthSettings();
    void InitCollarCount();
    void InitBuildUp();
    void InitDeLiqSettings();
    void FreeDepthArrays();
    void FreeCollarCount();
    void ResetBuildUpCount() { m_BuildUp.count = 0; }
    // The display range +-0.005 V widened by 10^0.5 per zoom step; a nonzero direction adds one.
    static void ZoomRange(int& steps, int direction, double& max, double& min, double& span);
    void SetShotDefaults();
    void SetDepthDefaults();
    void SetBuildUpDefaults();
    void SetResultDefaults();
    void SetDeLiqDefaults();
    void ResetPipelineFlags();
    double JointLength() const;
    double MDtoTVD(double md) const;
    void CommonDepthFinish();
    void FilterWindowWith(const double* kernel, int taps);
    void CreateAndBindDataObjects();
    // In the print rectangle, framed; or in the area given, unframed.
    void PrintDepthQuadrant(CDC* dc, const CRect* area = nullptr);
    void PrintCasingPressureQuadrant(CDC* dc);
    void PrintProductionQuadrant(CDC* dc);
    void PrintCollarsQuadrant(CDC* dc);
    void PrintDeLiqPage(CDC* dc);

    CGasComposition m_GasComposition;
    CGasImpurities m_GasImpurities;
    // the shared trace set and its copy of the trace
    std::unique_ptr<QCStaticData> m_pTraceSet;
    std::vector<double> m_TraceSetX, m_TraceSetY;
    int m_nTraceSetUsers = 0;
    double m_dRefZoomX1 = 0.0, m_dRefZoomX2 = 0.0;
    CollarMarks m_CollarMarks;
    CGroupObject* m_pGroup = nullptr;  // owned: deleted by InvalidateResults
};
