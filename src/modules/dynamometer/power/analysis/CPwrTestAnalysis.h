#pragma once
// The analysis of the power and current drawn by a pumping unit's motor, standalone as the
// analysis of a "POWER" test (it reads the test's "POWER" acquisition set) or per stroke
// inside a dynamometer test (the stroke hands it its samples). From the power of one stroke
// it builds the gearbox torque curve, finds the counterbalance that balances the upstroke and
// downstroke torque peaks, and works out the monthly costs and motor figures.
//
// Units: power kW, current A, time s, torque thousands of inch-pounds unless said. A value
// not worked out holds the missing mark. A stroke of fewer than two samples, or an average
// power that is not positive where it divides, leaves the results it would give unset.
//
// The results are data objects in the group "CPwrTestAnalysis", shared by every instance:
// whoever shows or fills them binds them to an instance first (BindDataObjects). When the
// instance they are bound to goes, they are bound to another live one.
#include "model/analysis/CTestAnalysis.h"

#include <functional>
#include <string>
#include <vector>

class CAcqSet;
class CBeamPump;
class CDataObject;
class CGroupObject;

class CPwrTestAnalysis : public CTestAnalysis {
    DECLARE_SERIAL(CPwrTestAnalysis)

public:
    static constexpr uint32_t kVersion = 2;
    static constexpr int kResultCount = 5;
    static constexpr const char* kGroupName = "CPwrTestAnalysis";

    CPwrTestAnalysis();
    explicit CPwrTestAnalysis(CTest* test);
    ~CPwrTestAnalysis() override;

    static std::string GetClassTypeName() { return "POWER"; }
    static void ListResultNames(std::vector<std::string>& names);
    // "ITEM NOT FOUND" outside 0..4.
    static std::string GetResultName(int index);

    // The analysis protocol.
    void Serialize(CArchive& ar) override;
    void Init() override;
    void ClearResults() override;  // frees the samples and curves
    int ProcessChannelData(int force) override;
    int PrepareData(int force) override;
    // The motor and cost inputs of the well record; the lines go to the analysis's messages
    // (emptied first) and to message. The inputs-complete flag.
    int CheckInputs(std::string& message) override;
    int Calculate(int force) override;
    void SetDefaults() override;
    void ClearCalculatedValues() override;
    double GetResultValue(int id) override;
    int PreparePrinting(CPrintInfo* info) override;
    // The report: the power section in the upper left quarter and, unless the power is
    // constant, the torque and economics sections beside and below it.
    void PrintPage(CDC* dc, CPrintInfo* info) override;
    // One section per call into the next free quarter of the batch sheet (options 1 power,
    // 2 torque, 3 economics); 1 when nothing of this test remains, 0 while more remains or
    // the sheet was full.
    int PrintBatchReport(CDC* dc, CPrintInfo* info) override;
    void PrintPowerPage(CDC* dc, CPrintInfo* info);
    // Balances anew first (a manual step does not print).
    void PrintTorqueSection(CDC* dc, CPrintInfo* info);
    void PrintEconomicsSection(CDC* dc, CPrintInfo* info);
    std::string GetResultText(const std::string& itemName) override;
    std::string GetTypeName() override { return GetClassTypeName(); }

    // The samples.
    bool IsPowerVarying() const;
    double GetMeanPower() const;
    int LocatePowerStroke(int force);
    void FindStrokeByPeaks();
    int HasCurrentData() const { return !m_Current.empty(); }
    int HasPowerSamples() const { return !m_Power.empty(); }
    // Per stroke: the owner's samples (current may be null) and their number N.
    void SetStrokeSamples(const double* power, const double* current, int count);
    void SetMode(int mode) { m_nMode = mode; }
    int GetMode() const { return m_nMode; }
    void SetSampleRate(double rate) { m_dSampleRate = rate; }
    double GetSampleRate() const { return m_dSampleRate; }
    double* GetPowerSamples() { return m_Power.empty() ? nullptr : m_Power.data(); }
    double* GetCurrentSamples() { return m_Current.empty() ? nullptr : m_Current.data(); }
    int GetSampleCount() const { return m_nSampleCount; }
    int GetStrokeSampleCount() const { return m_nStrokeCount; }
    int IsConstantPower() const { return m_bConstantPower; }
    int IsCalculated() const { return m_bCalculated; }
    int IsInputsComplete() const { return m_bInputsComplete; }
    int IsPrepared() const { return m_bPrepared; }
    const std::string& GetMessages() const { return m_strText; }
    double GetPumpIntakePressure() const { return m_dPumpIntakePressure; }
    void SetPumpIntakePressure(double psi) { m_dPumpIntakePressure = psi; }

    // The time cursor of the power and current page.
    double MoveCursor(int direction);
    int UpdateMarkerValues();
    double GetCursorPosition() const { return m_nCursor; }
    void SetCursorStep(int step) { m_nCursorStep = step; }
    // Cursor steps a button press moves by (0: one sample).
    int GetCursorStepMultiplier() const { return m_nCursorStepMult; }
    void SetCursorStepMultiplier(int multiplier) { m_nCursorStepMult = multiplier; }
    void SetCursor(int index) { m_nCursor = index; }

    // The constant torque of a record without strokes (in-lb).
    void CalcConstantTorque();

    // Torque from power and balancing.
    int CalcTorqueFromPower(int force);
    double TorqueFromPower(double power) const;
    void CalcMeanAndPeakPower();
    void CalcSpeedVariation();
    void CalcMeasuredTorque();
    int FindPeaks(int n, const double* values, int margin, int& up, int& down) const;
    int FindAbsPeaks(int n, const double* values, int margin, int& up, int& down) const;
    // The balanced curve: measured + C on the first half and - C on the second (RotaFlex), or
    // measured + C sin (beam units).
    void ApplyCounterbalance();
    void ApplyCounterbalanceRotaFlex();
    void ApplyCounterbalanceSine();
    int BalanceCounterbalance();
    void StepCounterbalance(int increase);
    void UpdateTorqueResults();
    double MoveMarker(int direction);
    double GetMarkerPosition() const;
    // Marker steps a button press moves by (0: one sample).
    int GetMarkerStepMultiplier() const { return m_nMarkerStepMult; }
    void SetMarkerStepMultiplier(int multiplier) { m_nMarkerStepMult = multiplier; }
    std::string FormatTorqueFormula() const;
    void ResetTorqueSettings();
    int IsRotaFlex() const;

    // Economics.
    int CalcEconomics();
    void ClearEconomics();

    // The shared data objects.
    void BindDataObjects();
    static CGroupObject* GetGroup();
    // The shared item of that key; null when none.
    static CDataObject* FindItem(const std::string& key);

    // Inputs and results, for the pages, the report and the tests.
    double GetEff() const { return m_dEff; }
    void SetEff(double eff) { m_dEff = eff; }
    double GetSpeedVariation() const { return m_dSV; }
    void SetSpeedVariation(double sv) { m_dSV = sv; }
    int GetKeepSV() const { return m_bKeepSV; }
    void SetKeepSV(int keep) { m_bKeepSV = keep; }
    double GetChainRatio() const { return m_dCR; }
    void SetChainRatio(double cr) { m_dCR = cr; }
    double GetCounterweightDistance() const { return m_dCWDistance; }
    void SetCounterweightDistance(double d) { m_dCWDistance = d; }
    double GetRpm() const { return m_dRpm; }
    void SetRpm(double rpm) { m_dRpm = rpm; }
    double GetDriveEfficiency() const { return m_dDriveEff; }
    void SetDriveEfficiency(double e) { m_dDriveEff = e; }
    double GetConstantTorque() const { return m_dConstTorque; }
    double GetSpm() const { return m_dSpm; }
    double GetPeakPower() const { return m_dPeakPower; }
    double GetMeaUpPeak() const { return m_dMeaUpPeak; }
    double GetMeaDownPeak() const { return m_dMeaDownPeak; }
    double GetBalUpPeak() const { return m_dBalUpPeak; }
    double GetBalDownPeak() const { return m_dBalDownPeak; }
    double GetDistanceToMove() const { return m_dDistanceToMove; }
    double GetCBChangeForBalance() const { return m_dCBChangeForBalance; }
    double GetRotaFlexWeight() const { return m_dRotaFlexWeight; }
    double GetCBChange() const { return m_dCBChange; }
    double GetCBStep() const { return m_dCBStep; }
    int GetMargin() const { return m_nMargin; }
    int GetMarker() const { return m_nMarker; }
    double GetMarkerTorque() const { return m_dMarkerTorque; }
    const std::string& GetMovementWord() const { return m_strMovement; }
    const std::string& GetChangeWord() const { return m_strChange; }
    const double* GetMeasuredTorque() const { return m_Measured.empty() ? nullptr : m_Measured.data(); }
    int GetMeasuredTorqueCount() const { return static_cast<int>(m_Measured.size()); }
    const double* GetBalancedTorque() const { return m_Balanced.empty() ? nullptr : m_Balanced.data(); }
    const double* GetTimeAxis() const { return m_Time.empty() ? nullptr : m_Time.data(); }
    double GetCursorPower() const { return m_dCursorPower; }
    double GetCursorCurrent() const { return m_dCursorCurrent; }
    double GetCursorTorque() const { return m_dCursorTorque; }
    double GetCursorTime() const { return m_dCursorTime; }

    struct Economics {
        double powerAvg, posPowerAvg, demandKW, costGenCredit, cost, demandCost, grossInputHP, inputHP,
            thermalAmps, avgKVA, costBBLOil, costBBLLiquid, avgPowerFactor, systemEfficiency, nemaDMotor;
    };
    const Economics& GetEconomics() const { return m_Econ; }
    // The average power the constant torque and the economics start from (kW).
    void SetAveragePower(double kw) { m_Econ.powerAvg = kw; }
    double GetAverageCurrent() const { return m_dAvgCurrent; }

private:
    // The dynamometer analysis binds its report items to the fields of the current stroke.
    friend class CDynTestAnalysis;

    // One shared item: its key, caption, unit and category (none: no unit), print format
    // (none: the data object's default), range (refused outside when min < max) and the field
    // of an instance it binds to.
    struct ItemSpec {
        const char* key;
        const char* caption;
        const char* unit;
        const char* format;
        double minimum, maximum;
        double* (*field)(CPwrTestAnalysis&);
    };
    static const std::vector<ItemSpec>& MarkerItems();
    static const std::vector<ItemSpec>& TorqueItems();
    static const std::vector<ItemSpec>& EconomicsItems();
    static const std::vector<ItemSpec>& ConstTorqueItems();
    static void RegisterItems(const std::vector<ItemSpec>& items);
    void BindItems(const std::vector<ItemSpec>& items);

    void RegisterDataObjects();
    void RegisterMarkerObjects();
    void RegisterTorqueObjects();
    void RegisterEconomicsObjects();
    void RegisterConstTorqueObjects();
    void BindMarkerObjects();
    void BindTorqueObjects();
    void BindEconomicsObjects();
    void BindConstTorqueObjects();
    void ReleaseDataObjects();
    void ResetTorqueState();
    void SetInputDefaults();
    void ResetCursorSettings();
    void ClearTorqueResults();
    void FreeTimeAxis();
    void FreeTorqueArrays();
    // The well's pumping unit; null without a well record.
    CBeamPump* GetPump() const;
    double CounterweightFactor() const;
    // The stroke can be worked on: two samples or more, and the curves of that size.
    bool HasCurve() const;

    int m_bCalculated = 0;
    int m_bInputsComplete = 0;
    int m_bChannelsLoaded = 0;
    int m_bPrepared = 0;
    double m_dSampleRate = 30.0;
    int m_nSampleCount = 0;
    std::vector<double> m_Power;
    std::vector<double> m_Current;
    int m_nMode = 0;
    int m_bConstantPower = 0;
    int m_nCursor;
    int m_nCursorStepMult = 4;
    int m_nCursorStep;
    double m_dCursorCurrent, m_dCursorPower, m_dCursorTorque, m_dCursorTime;
    std::vector<double> m_Time;
    double m_dConstTorque, m_dDriveEff = 0.8, m_dRpm = 100.0;
    double m_dPeakPower;
    double m_dMeaUpPeak, m_dMeaDownPeak, m_dBalUpPeak, m_dBalDownPeak;
    double m_dDistanceToMove, m_dCBChangeForBalance, m_dRotaFlexWeight;
    std::string m_strMovement, m_strChange;
    double m_dEff = 0.8, m_dSV;
    int m_bKeepSV = 0;
    double m_dCR = 5.9, m_dCWDistance = 16.8;
    int m_nStrokeCount = 0;
    int m_nMarker, m_nMarkerStepMult = 2, m_nMarkerStep;
    double m_dMarkerTorque;
    std::vector<double> m_Abscissa;
    int m_nUp = 0, m_nDown = 0, m_nAbsUp = 0, m_nAbsDown = 0, m_nLarger = 0;
    double m_dStepFactor = 2.0, m_dCBStep, m_dCBChange;
    double m_dSpm;
    int m_nMargin = 0;
    std::vector<double> m_Measured, m_Balanced, m_Sine;
    Economics m_Econ;
    double m_dAvgCurrent;
    double m_dPumpIntakePressure;
    CAcqSet* m_pAcqSet = nullptr;  // the test's "POWER" set, not owned
    int m_bRegistered = 0;
};
