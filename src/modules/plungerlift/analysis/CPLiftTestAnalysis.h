#pragma once
// The analysis of one plunger-lift test ("PLUNGER_LIFT"/"PLIFT"): the three signals of the
// test's "PLIFT" set (tubing pressure, casing pressure, acoustic), the cycle markers [A] [1]
// [2] [B] [3] [4] [C], the operator's annotations, the collars passed by the falling plunger
// and the plunger echoes, the gas properties, the inflow settings and cycle results, the plot
// settings, the time unit of every plunger-lift screen, and the data-object group the screens
// bind to. Its state is in areas, one per analysis page; each step of the analysis protocol
// runs one reset routine per area in a fixed order.
//
// Samples are held as 32-bit floats (eight hours at 30 Hz are 864,000 a signal): a channel
// that holds doubles is turned into a float buffer when it is first loaded. While the
// plunger-lift manager records, the analysis works on private copies, so the screens never
// read a buffer the instrument is appending to.
#include "model/well/CGasComposition.h"
#include "model/well/CGasImpurities.h"
#include "model/analysis/CTestAnalysis.h"
#include "model/MissingValue.h"
#include "modules/plungerlift/analysis/CAnnotation.h"
#include "modules/plungerlift/analysis/CCollarMarker.h"
#include "modules/plungerlift/analysis/CEchoMarker.h"
#include "platform/core/datetime/CTime.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CAcqSet;
class CChannel;
class CDataSet;
class CDataObject;
class CGroupObject;

class CPLiftTestAnalysis : public CTestAnalysis {
    DECLARE_SERIAL(CPLiftTestAnalysis)

public:
    static constexpr uint32_t kVersion = 8;
    static constexpr const char* kModuleKey = "PLUNGER_LIFT";
    static constexpr const char* kSubType = "PLIFT";
    static constexpr const char* kAcqSetName = "PLIFT";
    static constexpr const char* kValveOpens = "Valve Opens (Unloading Begins)";
    static constexpr const char* kValveCloses = "Valve Closes (Shut In Begins)";
    static constexpr int kTubingChannel = 10;
    static constexpr int kCasingChannel = 12;
    static constexpr int kAcousticChannel = 15;
    static constexpr double kDefaultSampleRate = 30.0;
    // The instrument's slowest and fastest clock rates (samples per second).
    static constexpr double kLowestSampleRate = 15.0, kHighestSampleRate = 3840.0;
    // A finite rate the instrument can run at: what a stored rate must be before any count or
    // time is worked out from it.
    static bool IsInstrumentRate(double rate);

    enum TimeUnit : int { kHms = 0, kHours = 1, kMinutes = 2, kSeconds = 3, kPoints = 4, kClock = 5 };
    enum Hookup : int { kGunOnTubing = 0, kGunOnCasing = 1, kGunNotConnected = 2 };
    enum PrintMode : int { kPrintReport = 0, kPrintViewData = 1, kPrintPlots = 2 };

    CPLiftTestAnalysis();
    explicit CPLiftTestAnalysis(CTest* test);
    ~CPLiftTestAnalysis() override;

    // Class schema 1: the analysis base, the annotations, collars and echoes as object
    // arrays, the seven markers untagged, then the versioned fields (version 8 written).
    void Serialize(CArchive& ar) override;

    // ---- the protocol ----
    void Init() override;
    // Markers, collars, echoes, annotations, gas properties, volume caches and plot types.
    void ClearResults() override;
    void SetDefaults() override;
    void ClearCalculatedValues() override;
    // Loads the three signals (copies while the manager records); always 1.
    int ProcessChannelData(int force) override;
    // Gas data, then the signals once (again when forced); 1.
    int PrepareData(int force) override;
    // The well record's formation depth must be entered.
    int CheckInputs(std::string& message) override;
    int PreCalc(int force) override;
    int Calculate(int force) override;
    void InvalidateResults() override;
    void BuildResults() override;
    std::string GetResultText(const std::string&) override { return {}; }
    std::string GetTypeName() override { return "PLIFT"; }

    // The input check's message ("Need to enter the Formation Depth\r\n").
    const std::string& GetMessageText() const { return m_strText; }
    // The input check passes: the figures of the cycle can be worked out. Without it they stay
    // without a value (the traces and the markers' times still show).
    bool HasInputs() const;
    // The check's lines without their line ends, and the note the pages show while it fails
    // (the lines, one a line; empty when it passes).
    std::vector<std::string> GetMissingInputLines() const;
    std::string GetInputsNote() const;
    // Whether the manager records into this analysis' test (the loaded signals are copies
    // then). The manager installs the question.
    using AcquiringQuery = bool (*)(const CPLiftTestAnalysis*);
    static void SetAcquiringQuery(AcquiringQuery query) { s_acquiring = query; }

    // ---- signals ----
    // The smallest non-zero sample count of the three signals; 0 when all are 0.
    int GetNumPoints() const;
    // The sample, or the missing mark (pressures) or 0 (acoustic) outside the record.
    double GetTubingValue(int index) const;
    double GetCasingValue(int index) const;
    double GetAcousticValue(int index) const;
    const float* GetTubingData() const { return m_pTubingData; }
    const float* GetCasingData() const { return m_pCasingData; }
    const float* GetAcousticData() const { return m_pAcousticData; }
    int GetTubingCount() const { return m_nTubingCount; }
    int GetCasingCount() const { return m_nCasingCount; }
    int GetAcousticCount() const { return m_nAcousticCount; }
    bool HasTubingData() const { return m_pTubingData != nullptr; }
    bool HasCasingData() const { return m_pCasingData != nullptr; }
    bool HasAcousticData() const { return m_pAcousticData != nullptr; }
    bool IsTubingOn() const { return m_bTubingOn != 0; }
    bool IsCasingOn() const { return m_bCasingOn != 0; }
    bool IsAcousticOn() const { return m_bAcousticOn != 0; }
    int GetCasingChannel() const { return m_nCasingChannel; }
    // The recording's rate; the default 30 while the member holds no rate of the instrument,
    // so no count or time is ever worked out from an infinite, huge or vanishing rate.
    double GetSampleRate() const;
    bool OwnsData() const { return m_bOwnsData != 0; }
    // Frees private copies (the counts and the flag stay).
    void FreeChannelData();
    // The test's "PLIFT" set, or null.
    CAcqSet* GetPLiftAcqSet() const;

    // ---- time texts ----
    // 0-5; any other unit leaves it.
    void SetTimeUnit(int unit);
    int GetTimeUnit() const { return m_nTimeUnit; }
    // The index in the current unit; " " for -1, "ERR!" below it. timeOfDay matters only for
    // the clock unit (the test's start time added).
    std::string FormatTime(int index, bool timeOfDay = true) const;
    // The index of a text in the current unit; 0 when nothing can be read.
    int ParseTime(const std::string& text) const;
    bool IsValidTime(const std::string& text) const;
    std::string GetTimeUnitName() const;
    // Whole seconds of the index; zero for an index of 0 or less.
    CTimeSpan IndexToTimeSpan(int index) const;
    // Decimals of axis labels over |b - a| (1 for a span of 1 or more).
    static int GetAxisDecimals(double a, double b);
    // Samples per step for the step choices 0-4 (1 ... 10000); else 0.
    static int GetStepSize(int choice);
    CTime GetTestStartTime() const;

    // ---- markers and annotations ----
    void SetMarkerAIndex(int i) { m_MarkerA.SetIndex(i); }
    void SetMarkerBIndex(int i) { m_MarkerB.SetIndex(i); }
    void SetMarkerCIndex(int i) { m_MarkerC.SetIndex(i); }
    void SetMarker1Index(int i) { m_Marker1.SetIndex(i); }
    void SetMarker2Index(int i) { m_Marker2.SetIndex(i); }
    void SetMarker3Index(int i) { m_Marker3.SetIndex(i); }
    void SetMarker4Index(int i) { m_Marker4.SetIndex(i); }
    int GetMarkerAIndex() const { return m_MarkerA.GetIndex(); }
    int GetMarkerBIndex() const { return m_MarkerB.GetIndex(); }
    int GetMarkerCIndex() const { return m_MarkerC.GetIndex(); }
    int GetMarker1Index() const { return m_Marker1.GetIndex(); }
    int GetMarker2Index() const { return m_Marker2.GetIndex(); }
    int GetMarker3Index() const { return m_Marker3.GetIndex(); }
    int GetMarker4Index() const { return m_Marker4.GetIndex(); }
    bool IsMarkerASet() const { return m_MarkerA.IsSet(); }
    bool IsMarkerBSet() const { return m_MarkerB.IsSet(); }
    bool IsMarkerCSet() const { return m_MarkerC.IsSet(); }
    bool IsMarker1Set() const { return m_Marker1.IsSet(); }
    bool IsMarker2Set() const { return m_Marker2.IsSet(); }
    bool IsMarker3Set() const { return m_Marker3.IsSet(); }
    bool IsMarker4Set() const { return m_Marker4.IsSet(); }
    std::string GetMarkerALabel() const { return m_MarkerA.GetLabel(); }
    std::string GetMarkerBLabel() const { return m_MarkerB.GetLabel(); }
    std::string GetMarkerCLabel() const { return m_MarkerC.GetLabel(); }
    std::string GetMarker1Label() const { return m_Marker1.GetLabel(); }
    std::string GetMarker2Label() const { return m_Marker2.GetLabel(); }
    std::string GetMarker3Label() const { return m_Marker3.GetLabel(); }
    std::string GetMarker4Label() const { return m_Marker4.GetLabel(); }
    std::string GetMarkerADescription() const { return m_MarkerA.GetDescription(); }
    std::string GetMarkerBDescription() const { return m_MarkerB.GetDescription(); }
    std::string GetMarkerCDescription() const { return m_MarkerC.GetDescription(); }
    std::string GetMarker1Description() const { return m_Marker1.GetDescription(); }
    std::string GetMarker2Description() const { return m_Marker2.GetDescription(); }
    std::string GetMarker3Description() const { return m_Marker3.GetDescription(); }
    std::string GetMarker4Description() const { return m_Marker4.GetDescription(); }
    bool ArePrimaryMarkersSet() const { return IsMarkerASet() && IsMarkerBSet() && IsMarkerCSet(); }
    bool AreSecondaryMarkersSet() const
    {
        return IsMarker1Set() && IsMarker2Set() && IsMarker3Set() && IsMarker4Set();
    }
    // A collar and the four secondary markers.
    bool IsCycleDefined() const { return !m_Collars.empty() && AreSecondaryMarkersSet(); }
    bool IsCycleReady() const { return IsCycleDefined(); }
    bool IsCycleStartValveOpen() const { return m_strMarkerPattern == kValveOpens; }
    // The events of [A] [B] [C], and of [1] to [4], by the marker pattern.
    void NameMarkersByPattern();
    void NameSecondaryMarkers();

    // ---- marker placement (the pages' clicks and steps) ----
    // The open range each marker must lie in.
    void GetMarkerALimits(int& low, int& high) const;
    void GetMarkerBLimits(int& low, int& high) const;
    void GetMarkerCLimits(int& low, int& high) const;
    void GetMarker1Limits(int& low, int& high) const;
    void GetMarker2Limits(int& low, int& high) const;
    void GetMarker3Limits(int& low, int& high) const;
    void GetMarker4Limits(int& low, int& high) const;
    // The selected marker at the index when inside its range, else a box naming the range;
    // then the secondary markers are checked.
    void SetPrimaryMarker(int index);
    void SetSecondaryMarker(int index);
    // The selected secondary marker, when unset, in the middle of its range.
    void PlaceSecondaryMarker();
    // By the step choice's samples while the marker stays inside its range, else a box.
    bool StepMarkerAForward(int choice);
    bool StepMarkerABack(int choice);
    bool StepMarkerBForward(int choice);
    bool StepMarkerBBack(int choice);
    bool StepMarkerCForward(int choice);
    bool StepMarkerCBack(int choice);
    // After a page moved a secondary marker that had the range (low, high): 1 accepted, 0
    // refused with a box; crossing its partner asks whether to unset the partner.
    int CheckMarker1(int low, int high);
    int CheckMarker2(int low, int high);
    int CheckMarker3(int low, int high);
    int CheckMarker4(int low, int high);
    // [1] [2] unset unless strictly between [A] and [B], [3] [4] unless between [B] and [C].
    void ValidateSecondaryMarkers();
    // The seven descriptions by the current pattern (the indexes stay).
    void ResetSecondaryMarkers();
    int GetSecondaryMarkerSel() const { return m_nSecondaryMarkerSel; }

    // ---- collars of the plunger fall ----
    // The fall window from the markers by the pattern.
    void CalcFallWindow();
    int GetFallStart() const { return m_nFallStart; }
    int GetFallEnd() const { return m_nFallEnd; }
    void SetFallStart(int index) { m_nFallStart = index; }
    void SetFallEnd(int index) { m_nFallEnd = index; }
    // The one-minute view through the fall window and the collar cursor in it.
    void InitCollarView();
    void ResetCollarView();
    void ScrollCollarViewRight();
    void ScrollCollarViewLeft();
    // The view at the start or the end of the fall window, the collar cursor in its middle.
    void ShowCollarViewStart();
    void ShowCollarViewEnd();
    void CentreCollarCursor();
    void SelectCollar(int k);
    CCollarMarker* GetSelectedCollar() const;
    void GetCollarLimits(int& low, int& high) const;
    // By 1, 10 or 100 samples (choices 0-2) while inside the fall window or the neighbours;
    // 1 when moved.
    int StepCollarCursorForward(int choice);
    int StepCollarCursorBack(int choice);
    int StepCollarForward(int choice);
    int StepCollarBack(int choice);
    void SetSelectedCollarIndex(int index);
    // A collar at the cursor (inside the fall window, not on another collar), then the next
    // strike predicted; deleting puts the cursor where the collar was.
    void AddCollar();
    void DeleteCollar();
    void NumberCollars();
    void PredictNextCollar();
    // From the last two collars on, strike after strike to the end of the record; the passes.
    int AutoSelectCollars();
    // Velocity (ft/min, negative falling) and depth at every collar.
    void CalcCollarDepths();
    // The average fall velocities and joints a minute in gas and in liquid.
    void CalcCollarVelocities();
    void CalcGasAvgVelocity();
    void CalcLiquidAvgVelocity();
    int CalcCollarResults();
    int CountCollarsInView();
    int GetViewWidth() const;
    int GetViewScrollPos() const;
    int GetCollarCount() const { return static_cast<int>(m_Collars.size()); }
    int SamplesPerMinute() const;

    // ---- echoes and the gas gravity ----
    // An echo at the echo cursor, tied to the collar before it (one echo a collar).
    void AddEcho();
    void DeleteEcho();
    void SelectEcho(int k) { m_nSelectedEcho = k; }
    CEchoMarker* GetEcho(int k) const;
    CEchoMarker* GetSelectedEcho() const { return GetEcho(m_nSelectedEcho); }
    // The view the echo editing shares with the collars, and the echo cursor in it.
    void InitEchoView();
    void ScrollEchoViewRight();
    void ScrollEchoViewLeft();
    void ShowEchoViewStart();
    void ShowEchoViewEnd();
    void CentreEchoCursor();
    int CountEchoesInView();
    void GetEchoLimits(int& low, int& high) const;
    // The cursor inside the view, an echo between its neighbours; a box when refused.
    bool StepEchoCursorForward(int choice);
    bool StepEchoCursorBack(int choice);
    bool StepEchoForward(int choice);
    bool StepEchoBack(int choice);
    int GetEchoCount() const { return static_cast<int>(m_Echoes.size()); }
    void NumberEchoes();
    int FindCollarBefore(int index) const;
    int CollarHasEcho(int collar) const;
    // The velocity of every echo from its collar's depth and velocity, their mean and the
    // gravity it implies (echoes on a collar without depth, or on its own sample, left out).
    void CalcAVFromEchoes();
    void CalcAcousticVelocity();
    // Method 0: by m_strAVGasMethod ("User", "GasGravity", "GasComposition"); 1 when done.
    int CalcAVFromGasMethod();
    // The speed of sound (ft/s) of a composition at a temperature (deg R) and absolute
    // pressure, with its gravity; no value when the composition cannot be evaluated.
    static double CompositionSoundSpeed(CGasComposition& composition, double tempR, double pressurePsia,
                                        double& gravity);
    int GetSGMethod() const { return m_nSGMethod; }
    static constexpr const char* kNoAcousticTestText = "Could not find an Acoustic Test, in the Data Set.";
    static constexpr const char* kNoAcousticValuesText =
        "The Acoustic Test in the Data Set gave no acoustic velocity and gas gravity.";
    // A stored data set (folder, group, file), owned by the caller; null when it cannot be
    // read (an empty or damaged file is offered for deletion).
    static std::unique_ptr<CDataSet> OpenDataSetFile(const std::string& folder, const std::string& group,
                                                     const std::string& file);
    // The velocity and gravity of the single-shot acoustic test of a stored data set become
    // the previous-acoustic-test values with the file named; 0 when the file cannot be read.
    int RetrieveAcousticVelocity(const std::string& folder, const std::string& group, const std::string& file);
    // The casing average at the valve-closing marker; without casing data no value and the
    // reason in the message text.
    double GetCasingPressureAtShutIn();
    // The means of one step length of samples around an index (0 without samples).
    double GetAvgTubingPressure(int i) const;
    double GetAvgCasingPressure(int i) const;

    // ---- the cycle (positions p count samples from [A]) ----
    int GetLiquidArrivesIndex() const;
    int GetPlungerArrivesIndex() const;
    int GetValveClosesIndex() const;
    int GetHitsLiquidIndex() const;
    int GetOnBottomIndex() const;
    int GetValveOpensIndex() const;
    // "Unloading", "After-Flow" or "Shut-In"; empty while the markers it needs are unset.
    std::string GetPhaseText(int p) const;
    // "%02d:%02d" of total minutes and seconds.
    std::string GetPhase1DurationText() const;
    std::string GetPhase2DurationText() const;
    std::string GetPhase3DurationText() const;
    std::string GetUnloadingDurationText() const;
    std::string GetAfterFlowDurationText() const;
    std::string GetShutInDurationText() const;
    int GetPhase1StartSeconds() const;
    int GetPhase2StartSeconds() const;
    int GetPhase3StartSeconds() const;
    int GetCycleEndSeconds() const;
    std::string GetPhase1StartText() const;
    std::string GetPhase2StartText() const;
    std::string GetPhase3StartText() const;
    std::string GetCycleEndText() const;
    int GetCycleSteps() const;
    CTimeSpan GetUnloadingSpan() const;
    CTimeSpan GetShutInSpan() const;
    CTimeSpan GetValveOpenSpan() const;
    std::string GetUnloadingStartLabel() const;
    std::string GetOnBottomLabel() const;
    int GetSamplesPerMinute() const { return SamplesPerMinute(); }
    // Plunger depth (ft) and velocity (ft/min, rising positive) through the cycle; from the
    // collars during the fall.
    double GetPlungerDepth(int p) const;
    double GetPlungerVelocity(int p) const;
    double GetFallDepth(int i) const;
    double GetFallVelocity(int i) const;
    double GetDepthAtLiquid() const;
    // Tubing build-up rate (psi/min) during the shut-in; no value outside it.
    double GetDpDt(int p) const;
    double GetAvgRiseVelocity() const;
    double GetLoadFactorAtOpening() const;
    double GetLoadFactorAtArrival() const;
    int CalcProductionEfficiency();
    // Producing bottom-hole pressure (psig) at p through the well's traverse; the
    // tubing-intake pressure (psig) is left in m_dTubingIntake.
    double CalcPBHP(int p);
    // The average PBHP and casing pressure of the cycle while they have no value.
    void CalcCycleAverages();
    // Every current value at m_nCurrentStep; with flowTexts the four gas flows as well.
    void CalcCurrentValues(int flowTexts);
    void CalcAvgPressures();
    void CalcProductionPotentials();

    // ---- the liquid of the cycle ----
    // Percent liquid of the gaseous column during the shut-in; no value elsewhere.
    double GetPercentLiquid(int p) const;
    // Gaseous liquid level (ft) during the shut-in, from the gas-free height.
    double GetGasLiquidLevel(int p) const;
    // Height of liquid (ft) at the bottom of the tubing.
    double GetLiquidInTubing(int p) const;
    double GetGasFreeLiquidLevel(int p) const;
    // The average liquid height while the plunger is not falling; 0 outside that time.
    double GetLiquidAtBottom(int p) const;

    // ---- gas volumes (scf) and rates (Mscf/D) of the cycle ----
    double GetCasingGasVolume(int p);
    double GetTubingGasVolume(int p);
    // withClose adds the volume delivered up to the valve closing.
    double GetFormationGasVolume(int p, int withClose);
    double GetSlipGasVolume(int p);
    double GetFlowLineGasVolume(int p);
    double GetCasingGasRate(int p);
    double GetTubingGasRate(int p);
    double GetFlowLineGasRate(int p);
    double GetFormationGasRate(int p);
    // The formation rate (scf/min) and volume (scf) from the dynamic inflow fit.
    double GetFittedFormationRate(int p);
    double GetFittedFormationVolume(int p);
    // The inflow fit over the shut-in, then the current values with the flow texts.
    void CalcDynamicIPR();
    bool IsFitComplete() const;

    // ---- plot series (types 0-23) ----
    // Every position from `from` up to `to` in steps of the step increment.
    void BuildTimeSeries(std::vector<double>& out, int from, int to) const;
    // The values of a type at those positions, in display units with convert; empty for a
    // type without values.
    void BuildSeries(int type, std::vector<double>& out, bool convert, int from, int to);
    void BuildLeftSeries(std::vector<double>& out, bool convert, int from, int to);
    void BuildRightSeries(std::vector<double>& out, bool convert, int from, int to);
    double GetSeriesValue(int type, int position, bool convert);
    std::string GetSeriesName(int type, bool withUnit) const;
    // The two plot types are different members of one axis group.
    bool IsSameAxisPair() const;
    // The tubing, casing and acoustic traces: series of what was recorded, drawn without the
    // well's depths too.
    static bool IsRecordedSeries(int type);
    void CalcPlotWindow();

    // A collar or an echo into its list (collars kept in index order).
    void InsertCollar(std::unique_ptr<CCollarMarker> collar);
    void InsertEcho(std::unique_ptr<CEchoMarker> echo);

    // Inserted after every annotation at the same index or before; the record's rate.
    void AddAnnotation(const std::string& description, const std::string& label, int index);
    void ClearAnnotations() { m_Annotations.clear(); }
    int GetAnnotationCount() const { return static_cast<int>(m_Annotations.size()); }
    const CAnnotation* GetAnnotation(int i) const;
    const std::vector<std::unique_ptr<CAnnotation>>& GetAnnotations() const { return m_Annotations; }
    const std::vector<std::unique_ptr<CCollarMarker>>& GetCollars() const { return m_Collars; }
    const std::vector<std::unique_ptr<CEchoMarker>>& GetEchoes() const { return m_Echoes; }
    void ClearCollarList() { m_Collars.clear(); }
    void ClearEchoes() { m_Echoes.clear(); }

    // ---- gas data ----
    void LoadGasProperties();
    void ApplySGMethod();
    const CGasImpurities& GetWorkImpurities() const { return m_WorkImpurities; }

    // ---- area resets ----
    void InitPrimaryMarkers();
    void InitSecondaryMarkers();
    void InitCollars();
    void InitGasProperties();
    void InitCycleResults();
    void InitPlotTypes();
    void ResetPrimaryMarkers();
    void ClearSecondaryMarkers();
    void ClearCollars();
    void ResetGasProperties();
    void ClearVolumeCaches();
    void ResetPlotTypes() { InitPlotTypes(); }
    void SetMarkerPatternDefault();
    void SetIPRDefaults();
    void ClearCycleResults();
    // Every figure of the cycle without a value (the step, the current step and the flow unit
    // stay).
    void ClearFigures();
    // After the well record, the gas, the markers or the step changed since the figures were
    // last worked out: the volume caches, the inflow fit and the cycle averages are dropped so
    // that every figure is worked out again from what they are now.
    void KeepFiguresCurrent();

    // Tab 0 the value column (right-aligned), 1 the unit column of the printed rows, from a
    // row's x; any other tab is left.
    static void SetPrintTab(int n, int position);

    // ---- printing (CPLiftTestAnalysisPrint.cpp) ----
    // What a print prints, set by the page on screen: the report, the View Data graph, the
    // Plots graph.
    void SetPrintMode(int mode) { m_nPrintMode = mode; }
    int GetPrintMode() const { return m_nPrintMode; }
    // One page for a graph; two for the report when it can be printed (the current values
    // recalculated first); otherwise the conditions in a box and no print.
    int PreparePrinting(CPrintInfo* info) override;
    void PrintPage(CDC* dc, CPrintInfo* info) override;
    bool CanPrintReport() const;
    void PrintReportPage1(CDC* dc, CPrintInfo* info);
    void PrintReportPage2(CDC* dc, CPrintInfo* info);
    void PrintConditionsPage(CDC* dc, CPrintInfo* info);
    int PrintViewDataGraph(CDC* dc, CPrintInfo* info);
    int PrintPlotsGraph(CDC* dc, CPrintInfo* info);
    static void GetGraphPrintRect(CRect& rect);
    static void SkipLines(int& y, int count);
    // The x of the current-point caret under page 2's cycle bar that starts at x0.
    int GetCaretX(int x0) const;
    // Page 2's wellbore rectangle: at x3 from line 1 - 45 down to the first column's bottom,
    // 15 % as wide as tall.
    static CRect GetWellboreRect(int x3, int line1, int bottom);
    // The Plots indicator, when unset, in the middle of the plot window inside the cycle (the
    // window worked out first when it has none).
    void PlacePlotIndicator();

    // The data-object group ("CPLiftTestAnalysis"), null until BuildResults.
    CGroupObject* GetGroup() const { return m_pGroup; }
    CDataObject* FindDataObject(const std::string& name) const;

    // ---- members (the order of the stored record and the screens' bindings) ----
    // Channels and time.
    int m_bAcousticOn = 1, m_bTubingOn = 1, m_bCasingOn = 1;
    int m_nAcousticChannel = kAcousticChannel, m_nTubingChannel = kTubingChannel, m_nCasingChannel = kCasingChannel;
    int m_nHookup = kGunOnTubing;
    int m_nTimeUnit = kMinutes;
    double m_dSampleRate = kDefaultSampleRate;
    CTime m_StartTime;
    // Display.
    int m_bShowTubing = 1, m_bShowCasing = 1, m_bShowAcoustic = 1;
    // Primary markers.
    std::string m_strMarkerPattern = kValveOpens;
    CAnnotation m_MarkerA, m_MarkerB, m_MarkerC;
    int m_nPrimaryMarkerSel = 0;
    int m_nForeground = 0;  // 0 pressure, 1 acoustic
    int m_bShowAnnotations = 0;
    // Secondary markers.
    CAnnotation m_Marker1, m_Marker2, m_Marker3, m_Marker4;
    int m_nSecondaryMarkerSel = 0;
    // Collars.
    int m_bCollarViewChanged = 1;
    int m_nSelectedCollar = -1;
    int m_nFallStart = 0, m_nFallEnd = 0;
    int m_nViewStart = CDataInfo::kMissingInt, m_nViewEnd = CDataInfo::kMissingInt;
    int m_nFirstCollarInView = 0;
    int m_nCollarSpacing = CDataInfo::kMissingInt;
    int m_nCollarMode = -1;
    double m_dGasAvgPlungerVel = kMissingValue, m_dGasAvgJtsPerMin = kMissingValue;
    double m_dLiqAvgPlungerVel = kMissingValue, m_dLiqAvgJtsPerMin = kMissingValue;
    int m_nCollarStepChoice = 0;
    CCollarMarker m_CollarCursor;
    // Gas properties.
    int m_nSGMethod = 2;  // 0 user input, 1 a referenced acoustic test, 2 plunger echoes
    std::string m_strReserved;
    int m_bEchoesChanged = 1;
    double m_dGasGravity = 0.88;
    double m_dReserved = kMissingValue;
    double m_dPrevAcuGasGravity = kMissingValue, m_dPrevAcuAcousticVel = kMissingValue;
    std::string m_strFileRef;
    double m_dEchoGasGravity = kMissingValue, m_dEchoAcousticVel = kMissingValue;
    int m_nEchoPlotStart = 0, m_nEchoPlotEnd = 0;
    std::string m_strAVGasMethod = "User";
    std::string m_strAVGravitySource = "Calc";
    double m_dAVPressure = kMissingValue;
    double m_dInputAVGasGravity = 0.88, m_dMethAVGasGravity = 0.88;
    double m_dInputAVAcousticVel = kMissingValue, m_dMethAVAcousticVel = kMissingValue;
    // Echoes.
    CEchoMarker m_EchoCursor;
    int m_nSelectedEcho = -1, m_nEchoMin = 0, m_nEchoMax = 0, m_nFirstEchoInView = 0;
    // Cycle results.
    double m_dAvgPBHP = kMissingValue, m_dAvgCasingPressure = kMissingValue;
    double m_dOilProdPotential = kMissingValue, m_dWaterProdPotential = kMissingValue, m_dGasProdPotential = kMissingValue;
    double m_dProdEfficiency = 0.0;
    std::string m_strIPRMethod = "Vogel";
    int m_nStepIncrement = 60;  // s
    int m_nCurrentStep = 0;
    double m_dTubingPressure = kMissingValue, m_dCasingPressure = kMissingValue, m_dPlungerDepth = kMissingValue;
    double m_dPlungerVelocity = kMissingValue, m_dDpDt = kMissingValue, m_dGasLiquidLevel = kMissingValue;
    double m_dPercentLiquid = kMissingValue, m_dGasFreeLiqLevel = kMissingValue, m_dGasFreeColumn = kMissingValue;
    double m_dLiquidInTubing = kMissingValue, m_dGaseousBarrel = kMissingValue, m_dLiquidAtBottom = kMissingValue;
    std::string m_strTimeAnalysis, m_strElapsedTime;
    double m_dPBHP = kMissingValue, m_dTubingIntake = kMissingValue;
    std::string m_strOperationCycle;
    double m_dPBHP_SBHP = kMissingValue;
    std::string m_strCasingFlowRate, m_strTubingFlowRate, m_strFormationFlowRate, m_strFlowLineFlowRate;
    double m_dDepthAtLiquid = kMissingValue, m_dGasFreeHeight = kMissingValue;
    double m_dSTBPerCycle = kMissingValue, m_dRateSTBPerDay = kMissingValue;
    std::string m_strComment;
    double m_dPercentLiquidAtHit = kMissingValue, m_dTubingIntakeDepth = kMissingValue, m_dFormationDepth = kMissingValue;
    double m_dAvgLiquidInTubing = kMissingValue;
    double m_dIPRRate1 = kMissingValue, m_dIPRPress1 = kMissingValue, m_dIPRRate2 = kMissingValue;
    double m_dIPRPress2 = kMissingValue, m_dIPRRate3 = kMissingValue, m_dIPRPress3 = kMissingValue;
    double m_dAvgFormationRate = kMissingValue;
    int m_nFlowUnit = 0;  // 0 Mscf/D, 1 scf per cycle, 2 scf per day
    // Gas volumes by cycle position (scf), filled on demand.
    std::vector<std::optional<double>> m_FormationVolumes, m_TubingVolumes, m_CasingVolumes;
    // Whether each cached formation volume includes the volume at the valve closing.
    std::vector<signed char> m_FormationWithClose;
    // Plots.
    int m_nLeftPlotType = 20, m_nRightPlotType = 21, m_bBaseRightOffLeft = 0, m_bDrawGridLines = 0;
    double m_dPlotStart = kMissingValue, m_dPlotEnd = kMissingValue, m_dPlotHalfSpan = kMissingValue;
    double m_dPlotSpan = kMissingValue;
    double m_dPlotIndicator = kMissingValue;  // a sample index; no value until placed
    int m_bInvertVelocity = 0;                // the plunger velocity axis upside down
    // Printing and gas data.
    int m_nPrintMode = kPrintReport;
    CGasComposition m_GasComposition;
    CGasImpurities m_GasImpurities;
    CGasImpurities m_WorkImpurities;

private:
    void CreateDataObjects();
    void BindDataObjects();
    // The input check's lines, each ending in "\r\n"; empty when it passes.
    std::string MissingInputs() const;
    // Loads one channel into a float array: the channel's own buffer (turned into floats in
    // place when it held doubles) or, with copy, a private copy.
    static void LoadChannelSamples(CChannel* channel, float*& data, int& count, bool copy);
    double SampleAt(const float* data, int count, int index, double outside) const;
    std::vector<CAnnotation*> AllMarkers();
    std::string RangeMessage(const std::string& label, int low, int high) const;
    bool PlaceWithin(CAnnotation& marker, int index, int low, int high);
    CAnnotation* SelectedSecondary(int& low, int& high);
    bool StepPrimary(CAnnotation& marker, int low, int high, int choice, bool forward, const char* refused);
    static int CheckFirstOfPair(const CAnnotation& marker, int low, int high, const CAnnotation& start,
                                const CAnnotation& end, CAnnotation& partner, const char* lessText,
                                const char* greaterText, const char* question);
    static int CheckSecondOfPair(const CAnnotation& marker, int low, int high, const CAnnotation& start,
                                 const CAnnotation& end, CAnnotation& partner, const char* lessText,
                                 const char* greaterText, const char* question);
    // The collar view follows the fall again and echoes outside the fall are dropped.
    void AfterSecondaryChange();
    double AverageJointLength() const;
    std::string DurationText(int samples) const;
    int SpanSamples(const CAnnotation& from, const CAnnotation& to) const;
    bool AllMarkersSet() const;
    double TubingIntakeDepth() const;
    double LoadFactorAt(int index) const;
    CTimeSpan SpanOf(const CAnnotation& from, const CAnnotation& to) const;
    void AfterEchoViewMove();
    bool StepEcho(int choice, bool forward);
    void ScrollCollarView(bool right);
    void ShowCollarViewEdge(bool end);
    int StepCollarCursor(int choice, bool forward);
    int StepCollar(int choice, bool forward);
    // Liquid.
    bool IsShutIn(int i) const;
    double TubingBarrels(double height) const;
    double CalcGasFreeHeight();
    double CalcGaseousBarrels() const;
    double CalcBarrelsPerCycle();
    double CalcBarrelsPerDay() const;
    void CalcLiquidValues(int p);
    // Gas.
    bool HasGasGravity() const;
    double Atmosphere() const;
    int StepSamples() const;
    int WholeRateStep() const;
    double PerStepToMcfd(double change) const;
    double TubingVolumeOver(double pressure, double length);
    double TubingVolumeDirect(int p);
    double AvgFormationRatePerMinute() const;
    bool IsFormationFromBalance(int p) const;
    double FormationFromBalance(int p, int withClose);
    void StoreFormation(int p, double volume, int withClose);
    double FlowLineDirect(int p);
    void FillFlowTexts(int p);
    // Page 2's wellbore at the current point, in the rectangle (drawn directly, printer pens
    // on a printing context).
    void DrawWellbore(CDC* dc, const CRect& rect);
    // Plots.
    int PlotStep() const;
    double SeriesValueAt(int type, int p);
    double ConvertSeriesValue(int type, double value) const;
    // The sample in [e, g) that stands out most from the window's mean (from when none does;
    // one second before the end when the window reaches the last point).
    int FindStrike(int from, int e, int g) const;

    std::vector<std::unique_ptr<CAnnotation>> m_Annotations;  // ascending index
    std::vector<std::unique_ptr<CCollarMarker>> m_Collars;    // ascending index
    std::vector<std::unique_ptr<CEchoMarker>> m_Echoes;
    CGroupObject* m_pGroup = nullptr;  // owned
    CAcqSet* m_pAcqSet = nullptr;      // the test's "PLIFT" set found by the last load
    float* m_pTubingData = nullptr;
    float* m_pCasingData = nullptr;
    float* m_pAcousticData = nullptr;
    int m_nTubingCount = 0, m_nCasingCount = 0, m_nAcousticCount = 0;
    int m_bOwnsData = 0;
    int m_bPrepared = 0;
    // What the cached figures were worked out from (KeepFiguresCurrent).
    std::vector<uint8_t> m_FigureInputs;

    static AcquiringQuery s_acquiring;
};
