#pragma once
// One located pumping stroke of a dynamometer test and what is computed from it: the surface
// card (polished-rod position and load), the downhole card, fluid loads, torque and rod
// loading (filled by the card, torque and rod-loading steps), the motor current statistics,
// and, when the test recorded power, its own power analysis of the same stroke. The
// dynamometer analysis builds the strokes from the stroke processor and stores them with the
// test; only the user's choices are stored, the samples and results are rebuilt.
#include "model/analysis/CTestAnalysis.h"
#include "model/MissingValue.h"

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class CAnalysisInteraction;
class CPwrTestAnalysis;
class CStrokeInfo;
struct DownholeCardInput;
struct DownholeCardJob;
struct TaperTable;

class CStrokeAnalysis : public CTestAnalysis {
    DECLARE_SERIAL(CStrokeAnalysis)

public:
    static constexpr uint32_t kVersion = 4;
    static constexpr int kResultCount = 5;

    CStrokeAnalysis();
    ~CStrokeAnalysis() override;

    void Serialize(CArchive& ar) override;
    void Init() override;
    // Frees velocity, position and the sample index (the power analysis its samples' work).
    void ClearResults() override;
    void SetDefaults() override { m_nPowerDisplay = 0; }
    void ClearCalculatedValues() override;
    double GetResultValue(int id) override;
    std::string GetResultText(const std::string& itemName) override;
    std::string GetTypeName() override { return "CStrokeAnalysis"; }

    // Position from the processor's stroke; 1, 0 for a stroke of fewer than two samples.
    int SetPosition(const CStrokeInfo& info);
    // Position from the acceleration by the integration kind; 1, 0 without acceleration.
    virtual int IntegrateAcceleration();
    int CreatePowerAnalysis();
    int DeletePowerAnalysis();
    bool HasPowerData() const;
    bool HasCurrentData() const { return !m_Current.empty(); }
    static void RotateArray(double* values, int k, int n);
    int StartAtLowestPosition();
    // 1; 0 and nothing changed when the stroke has no length to scale.
    int ScaleToStrokeLength(double length);
    void CalcSurfaceExtremes();
    int CalcMotorCurrent();
    int CalcCurrentStats();
    void WriteSurfaceCard(std::FILE* file) const;
    void WriteStrokeData(std::FILE* file) const;
    // The texts the two writers produce.
    std::string FormatSurfaceCard() const;
    std::string FormatStrokeData() const;
    void GetResultItemNames(std::vector<std::string>& names) const;
    std::string GetResultItemName(int index) const;

    // The stroke's samples as the dynamometer analysis fills them.
    void SetPlace(int first, int last, int count);
    void SetSampleRate(double rate) { m_dSampleRate = rate; }
    void SetAcceleration(const double* values, int n) { Assign(m_Accel, values, n); }
    void SetLoad(const double* values, int n) { Assign(m_Load, values, n); }
    void SetCurrentSamples(const double* values, int n) { Assign(m_Current, values, n); }
    void SetIntegrationKind(int kind) { m_nIntegrationKind = kind; }
    // What the card and torque steps write.
    void SetDownholeCard(const double* position, const double* load, int n);
    void SetExistingTorque(const double* values, int n) { Assign(m_ExistingTorque, values, n); }
    void SetPumpLoads(double ppumpl, double mpumpl) { m_dPPUMPL = ppumpl; m_dMPUMPL = mpumpl; }
    void SetBeamLoading(double percent) { m_dBeamLoading = percent; }
    void SetUserFo(double up, double down) { m_dUserFoUp = up; m_dUserFoDown = down; }
    void SetPumpFillage(double fillage) { m_dPumpFillage = fillage; }
    void SetPowerDisplay(int flag) { m_nPowerDisplay = flag; }
    // How many base steps one move of the fillage line takes (1 to 10).
    int GetFillageStepMultiplier() const { return m_nFillageStepMult; }
    void SetFillageStepMultiplier(int m) { m_nFillageStepMult = m; }

    // The downhole card of this stroke (sample rate and well record of the stroke) from
    // surface positions (ft, shifted in place when negative) and loads (lbf); always 1.
    int CalcDownholeCard(int n, double* position, const double* load, double* downholePosition,
                         double* downholeLoad, const TaperTable& tapers, double tubingPressureLoad);
    // Nonzero when the card was computed; 0, nothing changed, without a well record or taper.
    // Takes the card solved ahead (SetSolvedCards) when its inputs are the stroke's.
    int CalcPumpCard();
    // The cards CalcPumpCard and GetTaperLoadRange would solve for the stroke as it stands,
    // read from the stroke and its well record (on the analysis's thread): the pump card and
    // the card at the top of each deeper taper.
    void MakeCardJobs(std::vector<DownholeCardJob>& jobs);
    // Cards solved ahead, which the stroke's card calculations take where their inputs are the
    // same, or null; the caller keeps them alive while they are set.
    void SetSolvedCards(const std::vector<DownholeCardJob>* cards) { m_pSolvedCards = cards; }
    void CalcDownholeExtremes();
    bool IsCardValid() const;
    // The load range (klbf) at the top of a taper over the stroke: the surface load for taper
    // 0 (result 0), the card of the tapers above for a deeper one (result 1). 0 and nothing
    // written for a taper at or past the count.
    int GetTaperLoadRange(int taper, double* lowest, double* highest);
    const std::vector<double>& GetDownholeLoad() const { return m_DownholeLoad; }
    const std::vector<double>& GetDownholePosition() const { return m_DownholePosition; }
    const std::vector<double>& GetDownholeVelocity() const { return m_DownholeVelocity; }
    double GetGrossPumpStroke() const { return m_dGrossPumpStroke; }
    int GetCardFlag() const { return m_nCardFlag; }
    double GetHighestDownholePosition() const { return m_dHighDownholePos; }
    double GetLowestDownholePosition() const { return m_dLowDownholePos; }
    double GetPeakPumpLoad() const { return m_dPPUMPL; }
    double GetMinPumpLoad() const { return m_dMPUMPL; }

    // Card results: Fo by the chosen methods, intake and discharge pressure, fillage,
    // production, displacement, horsepowers and efficiencies. Missing inputs leave results
    // missing. The Fo range note goes through the interaction (the default one when none).
    void SetInteraction(CAnalysisInteraction* interaction) { m_pInteraction = interaction; }
    int CalcCard(int reset);
    int CalcHorsepower();
    double CalcPolishedRodHP();
    double CalcPumpHP();
    double CalcPolishedRodEfficiency();
    double CalcPumpEfficiency();
    double GetPumpFillage();
    double StepPumpFillage(int direction);
    double GetFillagePosition();
    // The plunger position of the gas-free fillage line (in): where the fillage line would
    // stand were the gas in the pump free liquid, the effective plunger stroke the card
    // options show; missing while that is.
    double GetGasFreePosition() const { return m_dEffPlungerStroke; }
    double CalcPumpFillage();
    double GetLoadAtFillage();
    double CalcFoUp();
    double CalcFoDown();
    double CalcFluidLoadAndPip();
    double CalcDischargePressure();
    double CalcProduction();
    double CalcPumpDisplacement();
    double CalcFoFillLine();
    double CalcUpStrokeAverage();
    double CalcDownStrokeAverage();
    double GetMeanLoadBeforePeak() const;
    double GetMeanPositionBeforePeak() const;

    void SetFoMethods(const std::string& up, const std::string& down) { m_strFoUpMethod = up; m_strFoDownMethod = down; }
    const std::string& GetFoUpMethod() const { return m_strFoUpMethod; }
    const std::string& GetFoDownMethod() const { return m_strFoDownMethod; }
    void SetFoUpStep(double klbf) { m_dFoUpStep = klbf; m_nFoUpStepPending = 1; }
    void SetFoDownStep(double klbf) { m_dFoDownStep = klbf; m_nFoDownStepPending = 1; }
    int IsFoUpStepPending() const { return m_nFoUpStepPending; }
    int IsFoDownStepPending() const { return m_nFoDownStepPending; }
    // The worksheet's limits for the user's Fo levels (klbf); missing means no limit.
    void SetFoLimits(double upMax, double downMin) { m_dFoUpMax = upMax; m_dFoDownMin = downMin; }
    double GetFoUpLimit() const { return m_dFoUpMax; }
    double GetFoDownLimit() const { return m_dFoDownMin; }
    void SetUnaccountedFriction(double lbf) { m_dUnaccountedFriction = lbf; }
    double GetUnaccountedFriction() const { return m_dUnaccountedFriction; }
    void SetGasGravity(double sg) { m_dGasGravity = sg; }
    double GetFoUp() const { return m_dFoUp; }
    double GetFoDown() const { return m_dFoDown; }
    double GetFo() const { return m_dFo; }
    double GetPIP() const { return m_dPIP; }
    double GetDischargePressure() const { return m_dPDP; }
    double GetEffectivePlungerStroke() const { return m_dEffPlungerStroke; }
    double GetProduction() const { return m_dProduction; }
    double GetRunTimePercent() const { return m_dRunTime; }
    double GetPumpDisplacement() const { return m_dPumpDisplacement; }
    double GetPolishedRodHP() const { return m_dPolishedRodHP; }
    double GetPumpHP() const { return m_dPumpHP; }
    double GetPolishedRodEfficiency() const { return m_dPREfficiency; }
    double GetPumpEfficiency() const { return m_dPumpEfficiency; }
    double GetStoredLoadAtFillage() const { return m_dLoadAtFillage; }

    // Gearbox torque with the existing and with the balanced counterbalance, permissible
    // loads and the counterbalance change. 0 when the existing torque cannot be formed.
    int CalcTorque();
    int CalcBalancedTorque();
    int CalcExistingTorque();
    void CalcCounterbalanceChange();
    void ClearTorque();
    void FreeTorque();
    // Positions (in) and loads (klbf) of n samples; permissible load and torque in lbf and in-lb.
    int CalcGearboxTorque(int n, const double* position, const double* load, double* permissible, double* torque,
                          bool balanced, double halfStroke, double cbe);
    const std::vector<double>& GetBalancedTorque() const { return m_BalancedTorque; }
    const std::vector<double>& GetExistingTorque() const { return m_ExistingTorque; }
    const std::vector<double>& GetBalancedPermissibleLoad() const { return m_BalancedPermLoad; }
    const std::vector<double>& GetExistingPermissibleLoad() const { return m_ExistingPermLoad; }
    const std::vector<double>& GetCrankAngle() const { return m_CrankAngle; }
    const std::vector<double>& GetTorqueFactor() const { return m_TorqueFactor; }
    const std::vector<double>& GetRodLoadTorque() const { return m_RodLoadTorque; }
    const std::vector<double>& GetCounterbalanceTorque() const { return m_CBTorque; }
    double GetBalancedMoment() const { return m_dBalancedM; }
    double GetExistingMoment() const { return m_dExistingM; }
    double GetCounterbalanceChange() const { return m_dCBChange; }
    double GetCounterweightDistance() const { return m_dCWDistance; }
    double GetPeakExistingTorque() const { return m_dPeakExistingTorque; }
    double GetPeakBalancedTorque() const { return m_dPeakBalancedTorque; }
    const std::string& GetCounterbalanceDirection() const { return m_strCBDirection; }
    const std::string& GetCounterbalanceChangeText() const { return m_strCBChange; }
    int GetTorqueIterations() const { return m_nTorqueIterations; }

    // Rod loading: the top rod rated as each of four grades and every taper as its own, at
    // service factors 1.0, 0.85 and 0.6, the stresses at the top of each taper, beam loading.
    struct RodLoadingRow {
        char name[40];
        double values[10];
    };
    static constexpr int kRodRows = 10;
    int CalcRodLoading();
    void ClearRodLoading();
    int CalcTopRodGoodman();
    int CalcTaperGoodman();
    int CalcBeamLoading();
    const RodLoadingRow& GetTopRodRow(int i) const { return m_TopRod[static_cast<size_t>(i)]; }
    const RodLoadingRow& GetTaperRow(int i) const { return m_TaperRod[static_cast<size_t>(i)]; }
    double GetTaperLowStress(int i) const { return m_TaperLowStress[static_cast<size_t>(i)]; }
    double GetTaperHighStress(int i) const { return m_TaperHighStress[static_cast<size_t>(i)]; }
    double GetBeamLoading() const { return m_dBeamLoading; }

    int GetCount() const { return m_nCount; }
    int GetFirst() const { return m_nFirst; }
    int GetLast() const { return m_nLast; }
    double GetSpm() const { return m_dSpm; }
    double GetStrokeLength() const { return m_dStrokeLength; }
    double GetSampleRate() const { return m_dSampleRate; }
    int IsPositionReady() const { return m_bPositionReady; }
    const std::vector<double>& GetPosition() const { return m_Position; }
    const std::vector<double>& GetVelocity() const { return m_Velocity; }
    const std::vector<double>& GetAcceleration() const { return m_Accel; }
    const std::vector<double>& GetLoad() const { return m_Load; }
    const std::vector<double>& GetCurrentSamples() const { return m_Current; }
    const std::vector<double>& GetSampleIndex() const { return m_Index; }
    double GetPPRL() const { return m_dPPRL; }
    double GetMPRL() const { return m_dMPRL; }
    double GetHighestPosition() const { return m_dHighPos; }
    double GetLowestPosition() const { return m_dLowPos; }
    double GetRmsCurrent() const { return m_dRmsCurrent; }
    double GetRmsPercent() const { return m_dRmsPercent; }
    double GetMeanAboveMinPercent() const { return m_dMeanMinPercent; }
    double GetStoredPumpFillage() const { return m_dPumpFillage; }
    int GetPowerDisplay() const { return m_nPowerDisplay; }
    double GetUserFoUp() const { return m_dUserFoUp; }
    double GetUserFoDown() const { return m_dUserFoDown; }
    int GetHasPower() const { return m_bHasPower; }
    CPwrTestAnalysis* GetPowerAnalysis() const { return m_pPower.get(); }

private:
    // The dynamometer analysis binds its report items to the fields of the current stroke.
    friend class CDynTestAnalysis;

    static void Assign(std::vector<double>& to, const double* values, int n);
    // The card's inputs besides the surface card: rate, damping, buoyant weight of the tapers.
    DownholeCardInput DownholeInput(const TaperTable& tapers, double tubingPressureLoad);
    // The card through the first taperCount tapers (all below 0); false without a well record,
    // samples or the tapers' material values.
    bool MakeCardJob(int taperCount, DownholeCardJob& job);
    bool MakePumpCardJob(DownholeCardJob& job);
    // The card solved ahead for the job's inputs, else the job solved here.
    const DownholeCardJob& Solved(DownholeCardJob& job) const;
    // SPM and the sample index from n and the rate; position-ready.
    void FinishPosition();

    // Samples (rebuilt from the channels, never stored).
    int m_nIntegrationKind = 0;
    double m_dSpm;
    double m_dStrokeLength;
    int m_nFirst = 0, m_nLast = 0, m_nCount = 0;
    std::vector<double> m_Accel, m_Position, m_Velocity, m_Load, m_Current;
    double m_dSampleRate = 0.0;
    int m_bPositionReady = 0;  // 1 once position and velocity exist

    // Downhole card and card results.
    double m_dGrossPumpStroke;
    std::vector<double> m_DownholeLoad, m_DownholePosition, m_DownholeVelocity;
    const std::vector<DownholeCardJob>* m_pSolvedCards = nullptr;  // not owned; set only around one calculation
    double m_dPolishedRodHP, m_dPumpHP, m_dPIP, m_dPDP, m_dPumpDisplacement, m_dPREfficiency, m_dPumpEfficiency;
    double m_dGasGravity, m_dEffPlungerStroke, m_dProduction, m_dRunTime;
    double m_dPumpFillage, m_dFillagePosition, m_dFillageStep = 0.005;
    int m_nFillageStepMult = 5;
    double m_dPPRL, m_dMPRL, m_dHighPos, m_dLowPos;
    int m_nCardFlag = 0;
    double m_dPPUMPL, m_dMPUMPL, m_dLoadAtFillage, m_dHighDownholePos, m_dLowDownholePos;
    std::string m_strFoUpMethod, m_strFoDownMethod;
    double m_dFoUp, m_dFoDown, m_dFo, m_dUnaccountedFriction, m_dFoUpStep, m_dFoDownStep;
    double m_dUserFoUp, m_dUserFoDown, m_dFoUpMax, m_dFoDownMin;
    int m_nFoUpStepPending = 0, m_nFoDownStepPending = 0;

    // Torque and rod loading.
    std::string m_strCBDirection, m_strCBChange;
    double m_dCBChange = kMissingValue, m_dCWDistance = kMissingValue;
    double m_dPeakExistingTorque = kMissingValue, m_dPeakBalancedTorque = kMissingValue;
    std::vector<double> m_BalancedTorque, m_ExistingTorque, m_BalancedPermLoad, m_ExistingPermLoad, m_CrankAngle,
        m_TorqueFactor, m_RodLoadTorque, m_CBTorque;
    double m_dBalancedM = kMissingValue, m_dExistingM = kMissingValue;
    int m_nTorqueIterations = 0;
    double m_dBeamLoading;
    std::array<RodLoadingRow, kRodRows> m_TopRod{}, m_TaperRod{};
    std::array<double, kRodRows> m_TaperLowStress{}, m_TaperHighStress{};

    // Current statistics.
    double m_dRmsPercent, m_dMeanMinPercent, m_dRmsCurrent;

    std::vector<double> m_Index;
    int m_nPowerDisplay = 0;
    std::unique_ptr<CPwrTestAnalysis> m_pPower;
    int m_bHasPower = 0;
    CAnalysisInteraction* m_pInteraction = nullptr;
};
