/*
 * Keeps the state of one liquid-level shot from scheduling through acquisition to the values its
 * acoustic trace gives. Status and error are private and reached through accessors, with a mutex
 * for each; the other fields have no lock here, so threads that share an entry must coordinate
 * their use of them. The trace goes through the CShotFile member, while m_pAssociatedTest points
 * to the acoustic test now attached. A new entry has its measured values set to kMissingValue and
 * m_bNeedsRecalc set to 1, so it counts as not yet calculated.
 */
#pragma once
// One shot of a liquid-level-tracking test: the pressure-transient entry's twin without the
// pressure and temperature readings and without bottom-hole pressure. Its values come from its
// own acoustic analysis; the shot file is kept as for the pressure-transient entry.
#include "model/MissingValue.h"
#include "modules/transient/shots/CShotFile.h"
#include "platform/core/CObject.h"
#include "platform/core/datetime/COleDateTime.h"

#include <array>
#include <mutex>
#include <string>

class CLLTTestAnalysis;
class CShotFileSite;
class CTest;
class CWellData;

class CLLTShotEntry : public CObject {
    DECLARE_SERIAL(CLLTShotEntry)

public:
    // Independent of CShotEntry::kVersion, which stands at 11: the two classes have separate
    // records, so a change to one does not call for a new number in the other.
    static constexpr uint32_t kVersion = 1;
    // Passed to m_ShotFile when the entry is built. CShotEntry passes 'e', so the two classes give
    // their files different letters.
    static constexpr char kFileLetter = 'l';  // of its shot files' names
    // The numbers match CShotEntry::Kind. They are held in the plain int m_nKind, so the compiler
    // does not reject a value outside the list.
    enum Kind : int { kScheduled = 0, kManual = 1, kPreShot = 2 };

    CLLTShotEntry();
    ~CLLTShotEntry() override;
    // The mutex members cannot be copied, and a copied m_pAssociatedTest would make two entries
    // point to one test.
    CLLTShotEntry(const CLLTShotEntry&) = delete;
    CLLTShotEntry& operator=(const CLLTShotEntry&) = delete;

    void Serialize(CArchive& ar) override;

    void SetOwner(CLLTTestAnalysis* owner) { m_pOwner = owner; }
    CLLTTestAnalysis* GetOwner() const { return m_pOwner; }
    bool IsPreShot() const { return m_nKind == kPreShot; }
    bool IsOmitted() const { return m_bOmitted != 0; }

    int GetStatus() const;
    int SetStatus(int code);
    int GetError() const;
    int SetError(int code);
    bool HasNoError() const { return GetError() == 0; }
    std::string GetStatusText() const;
    std::string GetErrorText() const;

    void SetBatteryVoltage(double volts) { m_dBatteryVoltage = volts; }
    std::string FormatBatteryVoltage() const;
    std::string FormatShotLabel(int index) const;
    double GetElapsedMinutes() const;
    double GetElapsedHours() const;
    std::string FormatElapsedByUnit(int unit) const;

    CTest* GetTest();
    CTest* LoadTest();
    // Hands back the pointer as it stands and loads nothing, so the result is null while no test
    // is attached.
    CTest* GetAttachedTest() const { return m_pAssociatedTest; }
    void SetTest(CTest* test);
    // The result must be looked at, because a trace that was not stored would otherwise go
    // unnoticed.
    [[nodiscard]] int StoreTest(bool withTitle);
    void ReleaseTest();
    int StoreAndRelease(bool withTitle);
    std::string GetShotFilePath() const;
    bool ShotFileExists() const;
    std::string MakeShotFileName(int first) const;
    [[nodiscard]] int SaveShotData(bool withTitle);
    [[nodiscard]] int LoadShotData();
    const std::string& GetShotFileName() const { return m_ShotFile.GetFileName(); }
    void SetShotFileName(const std::string& name) { m_ShotFile.SetFileName(name); }
    // Returned by value although the type is only forward declared above; code that calls this
    // needs its full definition.
    CShotFileSite GetSite() const;
    int GetOwnFileFlag() const { return m_ShotFile.m_bOwnFile; }

    // Values from the acoustic analysis.
    int Recalculate() { return RefreshFromAcoustic(); }
    int RefreshFromAcoustic();
    void ResetAcousticValues();
    void ResetCollarValues();
    void ResetResults();
    void SetTimeToLiquid(double seconds, int source);
    void SetAcousticVelocity(double ftS);
    double GetAcousticVelocity() const { return m_dMeasuredVelocity; }
    double GetTimeToLiquid() const;
    double GetEffectiveVelocity() const;
    double GetJointsPerSec() const;
    double GetFittedJointsPerSec() const;
    double GetFittedVelocity() const;
    double GetDepthToLiquid(bool vertical) const;
    std::string FormatDepthToLiquid() const;
    CWellData* GetWellData() const;

    CLLTTestAnalysis* m_pOwner = nullptr;
    int m_nKind = kScheduled;
    int m_bHasTrace = 0;
    int m_nListIndex = 0;
    COleDateTime m_ReferenceTime;
    COleDateTime m_AcquisitionTime;
    COleDateTime m_CompletionTime;
    int m_bReserved = 0;  // never set
    int m_nRunNumber = 1;
    CTest* m_pAssociatedTest = nullptr;
    int m_bOmitted = 0;
    int m_bIncluded = 0;
    int m_bNeedsRecalc = 1;
    int m_bFitApplied = 0;
    int m_nFitType = 0;
    int m_bFitPoint = 0;
    double m_dFitPointVelocity = kMissingValue;
    double m_dFitSlope = 0.0;
    double m_dFitIntercept = 0.0;
    double m_dSplineVelocity = kMissingValue;
    double m_dBatteryVoltage = kMissingValue;
    int m_bLiquidLevelFound = 0;
    double m_dMeasuredTimeToLiquid = kMissingValue;
    int m_nMeasuredTimeSource = 0;
    double m_dMeasuredVelocity = kMissingValue;
    double m_dTimeToLiquid = kMissingValue;
    int m_nTimeSource = 0;
    double m_dReserved = kMissingValue;
    double m_dAcousticVelocity = kMissingValue;
    double m_dLiquidDepth = kMissingValue;
    double m_dCollarsCounted = kMissingValue;
    int m_bHasResults = 0;
    double m_dBHP = kMissingValue;
    std::array<double, 3> m_Split{kMissingValue, kMissingValue, kMissingValue};
    double m_dGasAfterflow = 0.0;
    double m_dLiquidAfterflow = 0.0;

private:
    CShotFile m_ShotFile{kFileLetter};
    int m_nStatus = 0;
    int m_nError = 0;
    // Mutable so that const readers such as GetStatus() can lock it.
    mutable std::mutex m_StatusLock;
    mutable std::mutex m_ErrorLock;
};
