#pragma once
// One shot of a pressure-transient test: its times and kind, its progress while the shot
// thread acquires it (status and error, each under its own lock), the instrument readings,
// the values its acoustic analysis gave, the velocity-fit state and the bottom-hole-pressure
// results. A kept ("hard") shot's acoustic test lives in a shot file beside the data-set file
// (CShotFile); a "soft" shot keeps only its values. The analysis owns its entries.
#include "model/MissingValue.h"
#include "modules/transient/shots/CShotFile.h"
#include "platform/core/CObject.h"
#include "platform/core/datetime/COleDateTime.h"

#include <array>
#include <mutex>
#include <string>

class CDRAVTestAnalysis;
class CShotFileSite;
class CTest;
class CWellData;

class CShotEntry : public CObject {
    DECLARE_SERIAL(CShotEntry)

public:
    static constexpr uint32_t kVersion = 11;
    static constexpr char kFileLetter = 'e';  // of its shot files' names
    enum Kind : int { kScheduled = 0, kManual = 1, kPreShot = 2 };

    CShotEntry();
    ~CShotEntry() override;  // deletes the shot data set; the shot file stays
    CShotEntry(const CShotEntry&) = delete;
    CShotEntry& operator=(const CShotEntry&) = delete;

    void Serialize(CArchive& ar) override;

    void SetOwner(CDRAVTestAnalysis* owner) { m_pOwner = owner; }
    CDRAVTestAnalysis* GetOwner() const { return m_pOwner; }
    bool IsPreShot() const { return m_nKind == kPreShot; }
    bool IsProducing() const { return m_strLabel == "Producing"; }
    // A new entry with every stored field copied (status and error without their locks).
    [[nodiscard]] std::unique_ptr<CShotEntry> Duplicate() const;

    int GetStatus() const;
    int SetStatus(int code);  // the previous code
    int GetError() const;
    int SetError(int code);
    bool HasNoError() const { return GetError() == 0; }
    std::string GetStatusText() const;  // the error text when there is an error
    std::string GetErrorText() const;

    void SetBatteryVoltage(double volts) { m_dBatteryVoltage = volts; }
    // The instrument's reading in kelvin / 1000, stored in deg F.
    void SetElectronicsTemp(double reading);
    void SetCasingPressure(double psig);  // measured and in use
    void SetTransducerTemp(double degF);  // measured and in use
    double GetCasingPressure() const { return m_dCasingPressure; }
    void SetCasingPressureInUse(double psig) { m_dCasingPressure = psig; }
    double GetMeasuredCasingPressure() const { return m_dMeasuredCasingPressure; }
    double GetCasingPressureOffset() const { return m_dCasingPressureOffset; }
    void SetCasingPressureOffset(double psi) { m_dCasingPressureOffset = psi; }
    double GetTransducerTemp() const;
    void SetKeepTrace(int flag) { m_bHasTrace = flag; }
    int KeepsTrace() const { return m_bHasTrace; }
    bool HasResults() const { return m_bHasResults != 0; }
    bool IsOmitted() const { return m_bOmitted != 0; }
    void SetOmitted(int flag) { m_bOmitted = flag; }
    double GetValue(int type) const;
    static std::string GetShotValueName(int type, bool withUnits);
    static std::string GetShotValueUnits(int type);

    std::string FormatShotLabel(int index) const;
    std::string FormatRunNumber() const;
    double GetElapsedMinutes() const;
    double GetElapsedHours() const;
    std::string FormatElapsed() const;
    std::string FormatElapsedByUnit(int unit) const;
    std::string FormatBatteryVoltage() const;
    std::string FormatElectronicsTemp() const;
    std::string FormatCasingPressure() const;
    std::string FormatTransducerTemp() const;

    // The acoustic trace (see CShotFile). GetTest loads a kept trace and refreshes the entry.
    CTest* GetTest();
    CTest* LoadTest();
    CTest* GetAttachedTest() const { return m_pAssociatedTest; }
    void SetTest(CTest* test);
    [[nodiscard]] int StoreTest(bool withTitle);
    void ReleaseTest();
    int StoreAndRelease(bool withTitle);
    void CreateShotDataSet();
    std::string GetShotFilePath() const;
    bool ShotFileExists() const;
    std::string MakeShotFileName(int first) const;
    [[nodiscard]] int SaveShotData(bool withTitle);
    [[nodiscard]] int LoadShotData();
    // The data set of a shot file bound to the open well record; null when it cannot be
    // opened; raises CArchiveException for a damaged file.
    std::unique_ptr<CDataSet> ReadShotFile(const std::string& path) const;
    void FreeShotData() { m_ShotFile.FreeDataSet(); }
    const std::string& GetShotFileName() const { return m_ShotFile.GetFileName(); }
    void SetShotFileName(const std::string& name) { m_ShotFile.SetFileName(name); }
    CDataSet* GetShotDataSet() const { return m_ShotFile.GetDataSet(); }
    CShotFileSite GetSite() const;
    int GetOwnFileFlag() const { return m_ShotFile.m_bOwnFile; }
    void SetOwnFileFlag(int flag) { m_ShotFile.m_bOwnFile = flag; }
    int GetTestIndex() const { return m_ShotFile.m_nTestIndex; }
    bool IsShotFileDamaged() const { return m_ShotFile.IsDamaged(); }

    // ---- recalculation ------------------------------------------------------------
    int Recalculate();
    // Renews the values the trace gives; a typed time to liquid or velocity stays unless
    // keepTyped is false (reprocessing the traces replaces them).
    int RefreshFromAcoustic(bool keepTyped = true);
    void StoreCasingPressureChannel(CTest* test) const;
    int CalcProducingBHP();
    int CalcTransientBHP();
    CWellData* GetWellData() const;
    double GetEffectiveVelocity() const;
    double GetJointsPerSec() const;
    double GetFittedJointsPerSec() const;
    double GetFittedVelocity() const;
    double GetFitPointVelocity() const;
    double GetFitPointVelocityFtS() const;
    double GetDepthToLiquid(bool vertical) const;
    double GetTimeToLiquid() const;
    int GetFlowPathCase() const;
    double GetGasGravity(double fittedVelocity, double meanTempF, double casingPsig, double atmospheric) const;
    double GetLiquidVolume() const;
    void SetAcousticVelocity(double ftS);  // measured and in use
    void SetVelocityOverride(double ftS) { m_dAcousticVelocity = ftS; }
    void SetTimeToLiquid(double seconds, int source);  // both copies
    // A depth found elsewhere (ft), kept as the time it gives at the velocity in use.
    void SetDepthToLiquid(double feet, int method);
    void SetFitPointVelocity(double jtsS) { m_dFitPointVelocity = jtsS; }
    void ResetAcousticValues();
    void ResetCollarValues();
    void ResetResults();
    void ClearFit();
    std::string FormatTimeToLiquid() const;
    std::string FormatJointsPerSec() const;
    std::string FormatVelocityFtS() const;
    std::string FormatVelocity(int unit) const;
    std::string FormatDepthToLiquid() const;
    std::string FormatCorrectionFactor() const;
    std::string FormatBHP() const;

    // ---- fields (in the record's order) -------------------------------------------
    CDRAVTestAnalysis* m_pOwner = nullptr;
    int m_nKind = kScheduled;
    int m_bHasTrace = 0;
    COleDateTime m_ReferenceTime;
    COleDateTime m_AcquisitionTime;
    COleDateTime m_CompletionTime;
    int m_bSkipped = 0;
    int m_nRunNumber = 1;
    CTest* m_pAssociatedTest = nullptr;  // in the shot data set, or in the open data set
    int m_nListIndex = 0;
    int m_bOmitted = 0;
    int m_bIncluded = 0;
    int m_bNeedsRecalc = 1;
    int m_bFitApplied = 0;
    int m_nFitType = 0;
    int m_nFitParameter = CDataInfo::kMissingInt;
    int m_bFitPoint = 0;
    double m_dFitPointVelocity = kMissingValue;
    double m_dFitSlope = 0.0;
    double m_dFitIntercept = 0.0;
    std::array<double, 5> m_FitValues{};
    double m_dSplineVelocity = kMissingValue;
    std::string m_strLabel;
    double m_dEnteredGasGravity = kMissingValue;
    int m_bComputeGasGravity = 1;
    double m_dBuildUpRate = 0.0;
    double m_dReserved31 = kMissingValue;
    double m_dLiquidCorrection = 100.0;
    std::array<double, 3> m_PrevSplit{kMissingValue, 0.0, 0.0};  // gas-free top, oil, water
    double m_dLiquidLevelVelocity = kMissingValue;
    int m_nReserved35 = 0;
    double m_dBatteryVoltage = kMissingValue;
    double m_dElectronicsTemp = kMissingValue;
    double m_dMeasuredCasingPressure = kMissingValue;
    double m_dMeasuredTransducerTemp = kMissingValue;
    double m_dCasingPressureOffset = 0.0;
    double m_dCasingPressure = kMissingValue;
    double m_dTransducerTemp = kMissingValue;
    int m_bLiquidLevelFound = 0;
    double m_dMeasuredTimeToLiquid = kMissingValue;
    int m_nMeasuredTimeSource = 0;
    double m_dMeasuredVelocity = kMissingValue;
    double m_dTimeToLiquid = kMissingValue;
    int m_nTimeSource = 0;
    double m_dReserved49 = kMissingValue;
    double m_dAcousticVelocity = kMissingValue;
    int m_nReserved51 = 0;
    double m_dReserved52 = kMissingValue;
    double m_dCollarsCounted = kMissingValue;
    int m_bHasResults = 0;
    double m_dBHP = kMissingValue;
    std::array<double, 3> m_Split{kMissingValue, kMissingValue, kMissingValue};  // top, oil, water
    double m_dGasAfterflow = 0.0;
    double m_dLiquidAfterflow = 0.0;

private:
    void RefreshMeasured();
    CShotFile m_ShotFile{kFileLetter};
    int m_nStatus = 0;
    int m_nError = 0;
    mutable std::mutex m_StatusLock;
    mutable std::mutex m_ErrorLock;
};
