#pragma once
// The analysis of a valve check ("DYNAMOMETER" / "VALVE"): the unit is stopped near the top
// of the up-stroke, with the travelling valve (TV) holding the fluid load, and near the
// bottom, with the standing valve (SV) holding it, while the polished-rod load is recorded.
// A marker with an interval on the TV stop gives the TV load and its leakage, a marker on
// the SV stop the SV load and the intake pressure the difference implies. The stationary
// stretches are found in the smoothed acceleration, when one was recorded, and the markers
// placed on them; otherwise they start at 30 % and 60 % of the record.
//
// Loads klbf in the arrays and the measured loads, lbf for the weights and the fluid load,
// time s, markers and the interval in samples. Markers always lie inside the record once
// the inputs are prepared; an unset marker (or no prepared record) leaves its results missing.
#include "modules/dynamometer/analysis/CLoadRecordAnalysis.h"

#include <array>
#include <string>
#include <vector>

class CDataObject;

class CValveTestAnalysis : public CLoadRecordAnalysis {
    DECLARE_SERIAL(CValveTestAnalysis)

public:
    static constexpr uint32_t kVersion = 2;
    static constexpr int kMaxFlatIntervals = 100;
    static constexpr int kResultCount = 7;
    static constexpr double kFlatTolerance = 5.0;  // acceleration units over a one-second window
    static constexpr double kMinFlatSeconds = 5.0;

    CValveTestAnalysis();
    explicit CValveTestAnalysis(CTest* test);
    ~CValveTestAnalysis() override;

    static std::string GetClassTypeName() { return "VALVE"; }
    // "ITEM NOT FOUND" outside 0..6.
    static std::string GetResultItemName(int index);

    void Serialize(CArchive& ar) override;
    void Init() override;
    void ClearResults() override;  // the flags, the flat intervals and the arrays
    int ProcessChannelData(int force) override;
    int PrepareData(int force) override;
    // The lines go to the analysis's messages (emptied first) and to message; 1 when valid.
    int CheckInputs(std::string& message) override;
    int Calculate(int force) override;
    void SetDefaults() override;
    void ClearCalculatedValues() override;
    double GetResultValue(int id) override;
    std::string GetResultText(const std::string& itemName) override;
    std::string GetTypeName() override { return GetClassTypeName(); }

    void PrintPage(CDC* dc, CPrintInfo* info) override;
    // Calculates anew; the graph and the travelling and standing valve blocks below it.
    void PrintValveSection(CDC* dc, CPrintInfo* info);
    void PrintReportSection(CDC* dc, CPrintInfo* info) override { PrintValveSection(dc, info); }

    int FindFlatIntervals();
    void AutoLocateValves();
    int CalibrateToStandingValve();
    int RestoreLoads();
    void CalcTravellingValve();
    void CalcStandingValve();
    // BBL/D for a load drop (lbf) over a duration (s); missing without a pump diameter, a
    // complete taper or a positive duration.
    double CalcValveLeakage(double loadDrop, double seconds);

    // The page's steps; each returns the time at the marker or the interval in samples.
    double MoveTravellingValveMarker(int direction);
    double MoveStandingValveMarker(int direction);
    int ResizeTravellingValveInterval(int direction);

    double GetTravellingValveTime() const { return TimeAt(m_nTVMarker); }
    double GetTravellingValveEndTime() const;
    double GetStandingValveTime() const { return TimeAt(m_nSVMarker); }

    int IsInputsValid() const { return m_bInputsValid; }
    const std::vector<double>& GetSmoothedAcceleration() const { return m_Accel; }
    int GetFlatIntervalCount() const { return m_nFlatCount; }
    int GetFlatIntervalStart(int i) const { return m_FlatStart[static_cast<size_t>(i)]; }
    int GetFlatIntervalLength(int i) const { return m_FlatLength[static_cast<size_t>(i)]; }

    int GetTravellingValveMarker() const { return m_nTVMarker; }
    void SetTravellingValveMarker(int marker) { m_nTVMarker = marker; }
    int GetStandingValveMarker() const { return m_nSVMarker; }
    void SetStandingValveMarker(int marker) { m_nSVMarker = marker; }
    int GetTravellingValveInterval() const { return m_nTVInterval; }
    void SetTravellingValveInterval(int samples) { m_nTVInterval = samples; }
    int GetMarkerStep() const { return m_nMarkerStep; }
    void SetMarkerStep(int samples) { m_nMarkerStep = samples; }
    int GetTravellingValveMultiplier() const { return m_nTVStepMult; }
    void SetTravellingValveMultiplier(int m) { m_nTVStepMult = m; }
    int GetStandingValveMultiplier() const { return m_nSVStepMult; }
    void SetStandingValveMultiplier(int m) { m_nSVStepMult = m; }
    int GetCalibrateToSV() const { return m_bCalibrateToSV; }
    void SetCalibrateToSV(int flag) { m_bCalibrateToSV = flag; }
    int GetShowAcceleration() const { return m_bShowAccel; }
    void SetShowAcceleration(int flag) { m_bShowAccel = flag; }

    double GetTVMeasuredLoad() const { return m_dTVLoad; }
    double GetSVMeasuredLoad() const { return m_dSVLoad; }
    double GetLeakage() const { return m_dLeakage; }
    double GetLeakageInterval() const { return m_dLeakageInterval; }
    double GetIntakePressure() const { return m_dIntakePressure; }
    double GetFluidLoad() const { return m_dFluidLoad; }

private:
    void RegisterDataObjects();
    bool IsPrtSensor() const;
    // The load offset the record's loads are measured from: the well's for a polished-rod
    // transducer of a test of kind 2, else 0.
    double LoadOffset() const;
    int ClampMarker(int marker) const { return ClampIndex(marker); }
    // The index the travelling valve's interval ends at from the marker: the marker plus the
    // interval, or the record's last sample when that lies beyond it.
    int TravellingValveEnd(int marker) const;
    // The mean load of the flat interval past its first half second; false when it has none.
    bool FlatMeanLoad(int k, int skip, double& mean) const;

    std::vector<double> m_Accel;
    int m_nMarkerStep;
    double m_dFluidLoad = kMissingValue;
    int m_bCalibrateToSV = 0;
    int m_nFlatCount = 0;
    std::array<int, kMaxFlatIntervals> m_FlatStart{}, m_FlatLength{};
    int m_bShowAccel = 0;

    double m_dTVLoad = kMissingValue, m_dLeakage = kMissingValue, m_dTVTime = kMissingValue;
    double m_dLeakageInterval = kMissingValue;
    int m_nTVMarker, m_nTVStepMult = 4, m_nTVInterval, m_nMinInterval = 0, m_nMaxInterval = 0;

    double m_dIntakePressure = kMissingValue, m_dSVLoad = kMissingValue, m_dSVTime = kMissingValue;
    int m_nSVMarker, m_nSVStepMult = 4;
};
