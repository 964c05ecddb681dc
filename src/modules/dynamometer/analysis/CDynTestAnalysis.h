#pragma once
// The analysis of a dynamometer test ("DYNAMOMETER" / "DYNA"). It turns the recorded set
// "DYNA" (channels "LOAD", "ACCEL" and, when wired, "POWER" and "CURRENT") into one stroke
// analysis per pumping stroke: a dead power or current channel is dropped, a recording longer
// than 30 minutes is split into several tests, the strokes are located in the acceleration,
// each gets copies of its samples, the measured stroke length is checked against the unit's
// and a polished-rod transducer's loads are shifted. Then every stroke computes its surface
// and pump cards, Fo, torque, rod loading and power, with the Fo choices of the user and the
// Fo from the data set's fluid-level shot and valve check; the analysis keeps the extremes
// over all strokes and the well's stretch constants.
//
// The report items of the group "CDynTestAnalysis" show the current stroke. Loads klbf in
// the strokes, lbf in the well values; positions in. Everything runs on the user-interface
// thread; the questions of a calculation (an upside-down accelerometer, the stroke tolerance)
// go through the interaction.
#include "model/analysis/CTestAnalysis.h"
#include "model/MissingValue.h"
#include "modules/dynamometer/analysis/CAnalysisInteraction.h"
#include "modules/dynamometer/analysis/cards/CStrokeAnalysis.h"
#include "platform/core/collections/COwnedArray.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class CAcqSet;
class CBaseStrokeProc;
class CChannel;
class CDataObject;
class CGroupObject;
class CPwrTestAnalysis;
class CValveTestAnalysis;
struct CPrintInfo;

class CDynTestAnalysis : public CTestAnalysis {
    DECLARE_SERIAL(CDynTestAnalysis)

public:
    static constexpr uint32_t kVersion = 10;  // written; version 11 (below) is still read
    static constexpr int kMaxStrokes = 1000;
    static constexpr double kSplitMinutes = 30.0;
    static constexpr int kTapers = 6;
    static constexpr const char* kGroupName = "CDynTestAnalysis";
    static constexpr const char* kNoStrokesNotice =
        "\r\n*** NOTICE ***\r\n\r\nUnable to locate strokes in given data.\r\nAnalysis not possible without stroke data.";

    CDynTestAnalysis();
    explicit CDynTestAnalysis(CTest* test);
    ~CDynTestAnalysis() override;

    static std::string GetClassTypeName() { return "DYNA"; }

    // ---- the protocol ----
    void Serialize(CArchive& ar) override;
    void Init() override;
    void ClearResults() override;  // the location run's state (the stroke list stays)
    int ProcessChannelData(int force) override;
    int PrepareData(int force) override;  // stroke location
    // The missing-input lines go to the messages (emptied first) and to message; 0 only
    // without a well record.
    int CheckInputs(std::string& message) override;
    int PreCalc(int force) override;
    int Calculate(int force) override;
    void SetDefaults() override;
    void ClearCalculatedValues() override {}
    void InvalidateResults() override;  // deletes the report group
    void BuildResults() override;       // the report group, bound to the current stroke
    double GetResultValue(int id) override;
    std::string GetResultText(const std::string& itemName) override;
    std::string GetTypeName() override { return GetClassTypeName(); }

    // ---- the printed report (CDynTestAnalysisReport.cpp) ----
    // 1 page for the analysis plots alone or without strokes; 2, or 3 with the worksheet and
    // the current stroke's power analysis.
    int PreparePrinting(CPrintInfo* info) override;
    void PrintPage(CDC* dc, CPrintInfo* info) override;
    // One section into the next free quarter of the batch sheet; 1 when nothing of the test
    // remains. The batch's switches 1 to 7 (options 0 to 6) are the sections; the others are
    // not this analysis's.
    int PrintBatchReport(CDC* dc, CPrintInfo* info) override;
    // Each section draws into the current print rectangle.
    void PrintNoStrokesPage(CDC* dc, CPrintInfo* info);
    void PrintOverlaySection(CDC* dc, CPrintInfo* info);
    void PrintCardSection(CDC* dc, CPrintInfo* info);
    void PrintFoSection(CDC* dc, CPrintInfo* info);
    void PrintTorqueSection(CDC* dc, CPrintInfo* info);
    void PrintRodLoadingSection(CDC* dc, CPrintInfo* info);
    void PrintCurrentSection(CDC* dc, CPrintInfo* info);
    void PrintAnalysisPlotsPage(CDC* dc, CPrintInfo* info);
    // The analysis plots' rectangle on the page.
    static CRect GetPlotsPrintRect();
    // Whether the torque section prints (else it carries its note).
    bool IsTorquePrintable() const;
    // The row under a section of the current stroke: "Showing stroke %d of %d" with the
    // stroke's number (index + 1) and the stroke count.
    std::string FormatShowingStroke();

    // Questions go here (a message box when none is set).
    // How the analysis and its strokes ask their questions (null: message boxes).
    void SetInteraction(CAnalysisInteraction* interaction);
    CAnalysisInteraction* GetInteraction() const;

    // ---- the stroke list ----
    int GetStrokeCount() const;
    CStrokeAnalysis* GetStroke(int index) const;
    // The stored index when it lies in the list; otherwise it becomes 0.
    int GetCurrentStrokeIndex();
    void SetCurrentStrokeIndex(int index) { m_nCurrentStroke = index; }
    CStrokeAnalysis* GetCurrentStroke() const;
    int AddStroke(std::unique_ptr<CStrokeAnalysis> stroke);
    void DeleteStrokes();
    void LinkStrokesToTest();

    // ---- stroke preparation ----
    int SplitLongTest(double minutes);
    int BuildStrokeAnalyses();
    void CheckStrokeLength();
    int AdjustPrtLoads();

    // ---- Fo and the well values ----
    void ApplyFoMethodsToStrokes();
    void GetFluidLevelPip();
    void GetValveCheckFo();
    void GetValveLoads();
    void UpdateFoMax();
    void CalcCardExtremes();
    void CalcPumpCardExtremes();
    bool RefreshCardExtremes();
    void CalcTubingStretchConstant();
    void CalcCombinedStretchConstant();
    double CalcFoFromFluidLevel();
    double GetFoFromValve();
    // The two Fo values (lbf) as last worked out, without working them out; missing before.
    double GetStoredFoFromFluidLevel() const { return m_dFoFromFluidLevel; }
    double GetStoredFoFromValve() const { return m_dFoFromValve; }
    CValveTestAnalysis* FindValveTestAnalysis() const;

    // ---- the report items and the pages' operations ----
    void RegisterDataObjects();
    void ReleaseDataObjects();
    void UpdateReportValues();
    CDataObject* FindDataObject(const std::string& name) const;
    void InitOverlayComment();
    CChannel* GetAccelChannel() const { return m_pAccel.get(); }
    std::string GetUpStrokeMethodText() const;
    std::string GetDownStrokeMethodText() const;
    static std::string DescribeUpStrokeMethod(const std::string& key);
    static std::string DescribeDownStrokeMethod(const std::string& key);
    void SetFoUpLimit();
    void SetFoDownLimit();
    double GetBuoyantRodWeight() const;
    double GetBuoyantRodWeightPlusFoMax() const;
    double GetCounterbalanceEffect() const;
    CPwrTestAnalysis* GetCurrentPowerAnalysis() const;
    double MoveCursor(int direction);

    // ---- state for the pages, the graphs and the report ----
    const std::string& GetMessages() const { return m_strText; }
    int IsCalculated() const { return m_bCalculated; }
    int IsPreCalculated() const { return m_bPreCalculated; }
    int IsStrokesLocated() const { return m_bStrokesLocated; }
    int IsStrokesBuilt() const { return m_bStrokesBuilt; }
    int IsPrtAdjustPending() const { return m_bPrtAdjustPending; }
    int GetBoundaryCount() const { return m_nBoundaryCount; }
    int GetBoundary(int i) const { return m_Boundaries[static_cast<size_t>(i)]; }
    int GetAnalysedSampleCount() const { return m_nAnalysedCount; }
    const std::vector<double>& GetFilteredAcceleration() const { return m_Filtered; }
    double GetAverageSpm() const { return m_dAverageSpm; }
    int CanAnalyseCard() const { return m_bCardPossible; }
    int CanAnalyseTorque() const { return m_bTorquePossible; }
    int CanAnalyseRods() const { return m_bRodPossible; }
    int CanAnalysePower() const { return m_bPowerPossible; }
    // The analysis sheet's two page gates; CheckInputs opens both.
    int GetPageGate(int i) const { return i == 0 ? m_bPageGate1 : m_bPageGate2; }

    struct Extremes {
        double peakLoad = 0.0, minLoad = 0.0, highPosition = 0.0, lowPosition = 0.0;
    };
    const Extremes& GetSurfaceExtremes() const { return m_Surface; }
    const Extremes& GetPumpExtremes() const { return m_Pump; }

    double GetFoMax() const { return m_dFoMax; }
    double GetValveTVLoad() const { return m_dValveTVLoad; }
    double GetValveSVLoad() const { return m_dValveSVLoad; }
    double GetValveFo() const { return m_dValveCheckFo; }
    double GetFluidLevelIntakePressure() const { return m_dFluidLevelPip; }
    double GetFluidLevelGasGravity() const { return m_dFluidLevelGasGravity; }
    double GetKt() const { return m_dKt; }
    double GetKr() const { return m_dKr; }
    int IsTubingUnanchored() const { return m_bTubingUnanchored; }
    // The user's choice: the tubing stretch counts (unanchored) or not, whatever the anchor depth.
    void SetTubingUnanchored(int flag) { m_bTubingUnanchored = flag; m_bAnchorUndecided = 0; }
    int IsAnchorUndecided() const { return m_bAnchorUndecided; }

    const std::string& GetUpStrokeMethod() const { return m_strUpMethod; }
    void SetUpStrokeMethod(const std::string& key) { m_strUpMethod = key; }
    const std::string& GetDownStrokeMethod() const { return m_strDownMethod; }
    void SetDownStrokeMethod(const std::string& key) { m_strDownMethod = key; }
    const std::string& GetPipSource() const { return m_strPipSource; }
    void SetPipSource(const std::string& key) { m_strPipSource = key; }
    double GetUserFoUp() const { return m_dUserFoUp; }
    void SetUserFoUp(double lbf) { m_dUserFoUp = lbf; }
    double GetUserFoDown() const { return m_dUserFoDown; }
    void SetUserFoDown(double lbf) { m_dUserFoDown = lbf; }
    double GetUnaccountedFriction() const { return m_dUnaccountedFriction; }
    void SetUnaccountedFriction(double lbf) { m_dUnaccountedFriction = lbf; }

    int GetOverlayStrokeIndex() const { return m_nOverlayStroke; }
    void SetOverlayStrokeIndex(int index) { m_nOverlayStroke = index; }
    const std::string& GetOverlayComment() const { return m_strOverlayComment; }
    void SetOverlayComment(const std::string& text) { m_strOverlayComment = text; }
    const std::string& GetDateText() const { return m_strDate; }
    int GetOverlayPower() const { return m_bOverlayPower; }
    void SetOverlayPower(int flag) { m_bOverlayPower = flag; }
    int GetWorksheetOption(int i) const { return m_WorksheetOptions[static_cast<size_t>(i)]; }
    void SetWorksheetOption(int i, int value) { m_WorksheetOptions[static_cast<size_t>(i)] = value; }
    int GetStretchOnSurfaceCard() const { return m_bStretchOnCard; }
    void SetStretchOnSurfaceCard(int flag) { m_bStretchOnCard = flag; }
    // The operator's answer to the stroke-length question and the pumping unit's stroke length
    // it was given against: while the unit's length stays that one, the answer holds and the
    // question is not asked again. Kept with the analysis and in the interaction's answers for
    // the session, never written; files of version 11 carry one, which is read.
    using StrokeLengthChoice = CAnalysisInteraction::StrokeLengthChoice;
    StrokeLengthChoice GetStrokeLengthChoice() const { return m_strokeChoice; }
    double GetStrokeChoiceUnitLength() const { return m_dStrokeChoiceUnitLength; }
    void SetStrokeLengthChoice(StrokeLengthChoice choice, double unitStroke)
    {
        m_strokeChoice = choice;
        m_dStrokeChoiceUnitLength = unitStroke;
    }
    struct PlotAxes {
        int horizontal = 3, firstVertical = 5, secondVertical = 20;
    };
    const PlotAxes& GetPlotAxes() const { return m_Axes; }
    void SetPlotAxes(const PlotAxes& axes) { m_Axes = axes; }
    int GetPrintPlots() const { return m_bPrintPlots; }
    void SetPrintPlots(int flag) { m_bPrintPlots = flag; }
    int GetIndicatorOnLastPoint() const { return m_bIndicatorOnLast; }
    void SetIndicatorOnLastPoint(int flag) { m_bIndicatorOnLast = flag; }
    int GetRightAxisOffLeft() const { return m_bRightAxisOffLeft; }
    void SetRightAxisOffLeft(int flag) { m_bRightAxisOffLeft = flag; }
    int GetPlotCursor() const { return m_nPlotCursor; }
    void SetPlotCursor(int index) { m_nPlotCursor = index; }
    int GetPlotCursorStep() const { return m_nPlotCursorStep; }
    void SetPlotCursorStep(int step) { m_nPlotCursorStep = step; }

protected:
    // The stroke processor a location run uses for the method the preferences name.
    virtual std::unique_ptr<CBaseStrokeProc> CreateStrokeProcessor(const std::string& method) const;

private:
    // One report item: name, caption, type, unit, format, printed or not, and what it is
    // bound to (CDynTestAnalysisItems.cpp).
    struct ReportItem;
    static const std::vector<ReportItem>& ReportItems();

    bool IsPrtSensor() const;
    bool IsElectricMotor() const;
    // The location run's processor output into the boundary table and the filtered copy.
    void TakeLocation(int n);
    void FreeStrokeProcessor();

    // Run state.
    int m_bCalculated = 0;
    int m_bPreCalculated = 0;
    int m_bStrokesLocated = 0;
    int m_bPrtAdjustPending = 0;
    int m_nIntegrationKind = 0;
    std::unique_ptr<CBaseStrokeProc> m_pStrokeProc;
    int m_bStrokesBuilt = 0;
    int m_nCurrentStroke = 0;
    COwnedArray<CStrokeAnalysis> m_Strokes;
    std::array<int, kMaxStrokes + 1> m_Boundaries{};
    int m_nBoundaryCount = 0;
    std::unique_ptr<CChannel> m_pAccel;
    int m_nAnalysedCount = 0;
    std::vector<double> m_Filtered;
    double m_dAverageSpm = kMissingValue;
    CAcqSet* m_pAcqSet = nullptr;  // the test's "DYNA" set, not owned
    CAnalysisInteraction* m_pInteraction = nullptr;

    Extremes m_Surface, m_Pump;

    int m_bCardPossible = 0, m_bTorquePossible = 0, m_bRodPossible = 0, m_bPowerPossible = 0;
    int m_bPageGate1 = 0, m_bPageGate2 = 0;

    double m_dFoMax = kMissingValue;
    double m_dBuoyantRodWeight = kMissingValue, m_dBuoyantRodWeightPlusFoMax = kMissingValue;
    double m_dValveTVLoad = kMissingValue, m_dValveSVLoad = kMissingValue;
    double m_dValveCheckFo = kMissingValue, m_dFoFromValve = kMissingValue;
    double m_dFluidLevelPip = kMissingValue, m_dFluidLevelGasGravity = kMissingValue;
    double m_dFoFromFluidLevel = kMissingValue;
    double m_dKt = kMissingValue, m_dKr = kMissingValue;
    int m_bTubingUnanchored = 0, m_bAnchorUndecided = 1;

    std::string m_strUpMethod, m_strDownMethod, m_strPipSource;
    double m_dUserFoUp = kMissingValue, m_dUserFoDown = kMissingValue;
    double m_dUnaccountedFriction = kMissingValue;

    int m_nOverlayStroke = 0;
    std::string m_strOverlayComment;
    std::string m_strDate;
    int m_bOverlayPower = 1;
    std::array<int, 3> m_WorksheetOptions{};
    int m_bStretchOnCard = 0;
    StrokeLengthChoice m_strokeChoice = StrokeLengthChoice::NotAnswered;
    double m_dStrokeChoiceUnitLength = kMissingValue;
    PlotAxes m_Axes;
    int m_bPrintPlots = 0, m_bIndicatorOnLast = 0, m_bRightAxisOffLeft = 1;
    int m_nPlotCursor = 0, m_nPlotCursorStep = 0;

    // The report group and its items (row 29 keeps its own value).
    CGroupObject* m_pGroup = nullptr;
    std::vector<CDataObject*> m_Items;  // in the order of creation
    double m_dCounterbalanceWeight = kMissingValue;
};
