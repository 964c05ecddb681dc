#pragma once
// The well record: everything entered about a well and its equipment, with the values the
// analyses derive from it. Its stream is the whole of a base well file and sits inside every
// data set; no class tag precedes it, the stream starts with the record's own version.
//
// Stored fields are public members named by their keys in the well-data catalogue, which
// binds them by address (FindField gives the address of a keyed field). Values are in the
// catalogue's storage units (feet, inches, psi, degrees Fahrenheit, barrels and Mcf a day).
#include "library/CCWEntry.h"
#include "model/well/CBeamPump.h"
#include "model/well/CDeviatedWellbore.h"
#include "model/well/CGasComposition.h"
#include "model/well/CGasImpurities.h"
#include "model/well/CRodString.h"
#include "platform/core/CObject.h"
#include "platform/core/collections/CStringArray.h"
#include "platform/core/datetime/CTime.h"

#include <cstdint>
#include <span>
#include <string>

class CArchive;

class CWellData : public CObject {
    DECLARE_SERIAL(CWellData)

public:
    // The version this program writes.
    static constexpr uint32_t kVersion = 21;

    // One stored field of the stream between the version and the embedded records at its
    // end (stream positions 2 to 203), in stream order.
    enum class FieldKind : uint8_t {
        Double,
        Int,
        Text,
        Byte,
        GasComposition,  // new form from version 19, the old eleven doubles from 4 to 18
        GasImpurities,
        Placeholder,     // a 4-byte int written as 0, read and dropped
        GuideAnalyses,   // string array
    };
    struct Field {
        int number;            // position in the stream
        const char* key;       // catalogue key, or the field's name when it has none
        FieldKind kind;
        uint32_t fromVersion;  // first version that stores it (0: every version)
        double CWellData::*pDouble;
        int32_t CWellData::*pInt;
        std::string CWellData::*pText;
        uint8_t CWellData::*pByte;
        double resetNumber;    // Double, Int and Byte fields
        const char* resetText; // Text fields
    };
    static std::span<const Field> GetFields();
    // The field of that key (exact), or none.
    static const Field* FindField(const std::string& key);

    CWellData();
    ~CWellData() override;
    CWellData(const CWellData&) = delete;
    CWellData& operator=(const CWellData&) = delete;

    // A record loaded only to be looked at (the data-set file scan, on its own thread) leaves
    // the unit catalogue's gauge offset as it is; every other load sets it from the record.
    void SetLoadSetsGaugeOffset(bool on) { m_bLoadSetsGaugeOffset = on; }

    // Every stored field to its reset value; the worked-out values missing; the guide list
    // empty. Run by the constructor and before every load.
    void Init();
    void Serialize(CArchive& ar) override;

    // Set when a getter rewrites a stored value (a clamp, a looked-up ID, a default it
    // stores); cleared by Init. Whoever saves the record clears it after a good save.
    int IsModified() const { return m_bModified; }
    void SetModified(int flag) { m_bModified = flag ? 1 : 0; }

    // The embedded records, by reference.
    CBeamPump& GetBeamPump() { return m_BeamPump; }
    const CBeamPump& GetBeamPump() const { return m_BeamPump; }
    CCWEntry& GetCounterweights() { return m_Counterweights; }
    const CCWEntry& GetCounterweights() const { return m_Counterweights; }
    CRodString& GetRodString() { return m_RodString; }
    const CRodString& GetRodString() const { return m_RodString; }
    CDeviatedWellbore& GetDeviatedWellbore() { return m_DeviatedWellbore; }
    const CDeviatedWellbore& GetDeviatedWellbore() const { return m_DeviatedWellbore; }
    CGasComposition& GetGasComposition() { return m_GasComposition; }
    const CGasComposition& GetGasComposition() const { return m_GasComposition; }
    CGasImpurities& GetGasImpurities() { return m_GasImpurities; }
    const CGasImpurities& GetGasImpurities() const { return m_GasImpurities; }

    // Identity and production method.
    static void GetWellTypeNames(CStringArray& names);
    // The default rod damping factor for a pump at that depth (ft): 0.01 below 1000 ft, rising
    // to 0.05 at 5000 ft and 0.1 from 15000 ft on.
    static double DampingForPumpDepth(double depth);
    std::string GetWellName();  // trims the stored name and returns it
    const std::string& GetWellID() const { return m_strWellID; }
    int IsRodPump() const;
    int IsESP() const;
    int IsGasLift() const;
    int IsPlungerLift() const;
    int IsFlowingWell() const;
    // The prime mover is an electric motor (motor type 0, "Electric").
    bool IsElectricMotor() const { return m_pdoMotorType == 0; }

    // The data-guide list: analysis names, compared exactly.
    int HasGuideAnalysis(const std::string& name) const;
    void AddGuideAnalysis(const std::string& name);
    void RemoveGuideAnalysis(const std::string& name);
    void ClearGuideAnalyses();
    void ClearWellTypes() { ClearGuideAnalyses(); }
    std::string GetGuideAnalysis(int i) const;
    int GetGuideAnalysisCount() const;

    // Values with a default for a missing entry; the stored value stays as it is.
    double GetTubingOD() const;
    double GetKellyBushing() const;
    double GetOilRate() const;
    double GetOilRateRaw() const { return m_pdoBOPD; }
    double GetWaterRate() const;
    double GetGasRate() const;
    double GetAtmosphericPressure() const;
    double GetAvgJointLength() const;
    double GetSurfaceTemp() const;
    double GetBottomholeTemp() const;
    double GetOilAPI() const;
    double GetWaterSG() const;
    double GetMotorVoltage() const;
    double GetRunTime() const;  // hours a day; 24 when not entered
    double GetPowerCost() const;
    double GetDemandCost() const;
    // Clamped to -14.7..14000 (the clamp is stored); 0 when missing.
    double GetCasingPressure();
    double GetTubingPressure();

    // Defaults that are stored into the record.
    double GetStandardTemperature();
    double GetStandardPressure();
    // The entered ID, else the nominal ID of the OD (stored); missing when neither.
    double GetTubingID();
    double GetCasingID();

    int GetMotorHz() const { return m_pdoHerz; }
    int IsUserEnteredSG() const { return m_pdoUserEnteredSG; }
    double GetEnteredGasGravity() const { return m_pdoSG_Gas; }
    void SetEnteredGasGravity(double sg) { m_pdoSG_Gas = sg; }
    int GetUseGasAnalysisForBHP() const { return m_bUseGasAnalysisForBHP; }
    void SetUseGasAnalysisForBHP(int flag) { m_bUseGasAnalysisForBHP = flag ? 1 : 0; }
    int GetTubingIdMode() const { return m_nTubingIdMode; }
    void SetTubingIdMode(int mode) { m_nTubingIdMode = mode; }
    int GetCasingIdMode() const { return m_nCasingIdMode; }
    void SetCasingIdMode(int mode) { m_nCasingIdMode = mode; }
    int GetIncludeDravInReport() const { return m_nIncludeDravInReport; }
    void SetIncludeDravInReport(int flag) { m_nIncludeDravInReport = flag; }
    const std::string& GetTubingGradientMethod() const { return m_strTbgGrdntMthd; }
    void SetTubingGradientMethod(const std::string& method) { m_strTbgGrdntMthd = method; }

    // Bottom-hole pressures: a value outside 0..1000000, or of an absurd magnitude, is
    // stored as missing and read as 0.
    double GetStaticBHP();
    double GetProducingBHP();
    void SetStaticBHP(double x);
    void SetProducingBHP(double x);
    static int IsValidBHP(double x);

    // Areas in square inches; missing when the diameter is.
    double GetTubingArea();
    double GetCasingArea();
    double GetAnnulusArea();
    int HasTubingOD() const;
    int HasCasingOD() const;
    // The number at the start of the roughness text (feet).
    double GetRoughness() const;
    double GetPlungerArea();
    double GetPolishedRodArea() const;
    double GetTubingPressureLoad();
    double GetOilSpecificGravity();
    double GetOilGradient() const;
    double CalcLiquidGradient();
    double GetLiquidGradient();
    double GetLiquidSpecificGravity();

    // Depths in feet, measured (vertical 0) or true vertical through the survey; 0 when not
    // entered. Each call refreshes the worked-out vertical depth of the record.
    double GetPumpDepth(int vertical);
    double GetFormationDepth(int vertical);  // a negative entry counts as 0
    double GetTVD(double md) const;
    // Degrees Fahrenheit per foot; 0.01 without a positive vertical formation depth.
    double GetTemperatureGradient();
    // The entered gas gravity, or the composition's when the gravity is not entered.
    double GetGasGravity();
    double GetCO2Percent() const;
    double GetH2SPercent() const;
    double GetN2Percent() const;

    void SetLoadOffset(double x);
    double GetLoadOffset() const { return m_dLoadOffset; }
    CTime GetLoadOffsetTime() const { return m_tLoadOffsetTime; }

    // ---- stored fields, in stream order ----
    double m_dLoadOffset;
    std::string m_strStatus;
    double m_pdoStaticBHP;
    double m_pdoProducingBHP;
    double m_pdoDatumDepth;
    double m_pdoProducingIntervalTop;
    double m_pdoProducingIntervalBottom;
    std::string m_pdoStaticBHPDate;
    std::string m_pdoStaticBHPMethod;
    std::string m_pdoProducingBHPDate;
    std::string m_pdoProducingBHPMethod;
    double m_pdoPlungerDia;
    double m_pdoPolishRodDia;
    double m_pdoPumpDepth;
    int32_t m_pdoMotorType;
    double m_pdoMotorRating;
    double m_pdoRunTime;
    std::string m_pdoMotorComment;
    double m_pdoFullLoadAmps;
    double m_pdoVoltage;
    double m_pdoPowerCostConsumption;
    double m_pdoPowerCostDemand;
    double m_pdoRatedRPM;
    double m_pdoSynchronousRPM;
    int32_t m_pdoHerz;
    int32_t m_pdoPhase;
    double m_pdoBOPD;
    double m_pdoBWPD;
    double m_pdoMCF;
    std::string m_pdoProductionDate;
    double m_pdoOilAPI;
    double m_pdoSG_Water;
    double m_pdoSG_Gas;
    int32_t m_pdoUserEnteredSG;
    uint8_t m_bUseGasAnalysisForBHP;
    CGasComposition m_GasComposition;
    CGasImpurities m_GasImpurities;
    std::string m_strTbgGrdntMthd;  // "Calc" works the gradient out; else it is entered
    double m_pdoUserTbgGrdntMthd;
    std::string m_strWellID;
    std::string m_strWellName;
    std::string m_strCompany;
    std::string m_strEngineer;
    std::string m_strLease;
    std::string m_strComment;
    std::string m_strArtLiftType;
    double m_dElevation;
    double m_pdoSurfaceTemp;
    double m_pdoBHTemp;
    double m_dAtmosphericPressure;
    double m_pdoTbgOD;
    double m_pdTbgWeight;
    std::string m_strTbgText1;
    std::string m_strTbgText2;
    double m_pdoTbgID;
    int32_t m_nTubingIdMode;
    double m_pdoCsgOD;
    double m_pdoCsgWeight;
    std::string m_strCsgText1;
    std::string m_strCsgText2;
    double m_pdoCsgID;
    int32_t m_nCasingIdMode;
    double m_pdoAnchorDepth;
    double m_pdoKellyBushing;
    double m_pdoTbgPressure;
    double m_pdoCsgPressure;
    double m_pdoDeltaPressure;
    double m_pdoDeltaTime;
    double m_pdoAvgJointLength;
    double m_pdoOilBo;
    double m_pdoWaterBw;
    double m_pdoGasBg;
    double m_pdoOilVisc;
    double m_pdoWaterVisc;
    double m_pdoGasVisc;
    double m_pdoNetPay;
    double m_pdoWellBoreRadius;
    double m_pdoDrainageArea;
    double m_pdoReservoirPorosity;
    double m_pdoTotalCompressibilty;
    double m_pdoSlidingSleeve;
    double m_pdoLinerOD;
    double m_pdoTopofLiner;
    double m_pdoPBTD;
    std::string m_pdoPumpInstallDate;
    double m_pdoPIPGage;
    int32_t m_pdoGasSeparatorUsed;
    std::string m_pdoGasSeparatorType;
    double m_pdoGasSeparatorLength;
    double m_pdoGasSeparatorDepth;
    double m_pdoTubingDischargeTemp;
    std::string m_pdoPumpDesc1;
    std::string m_pdoPumpDesc2;
    std::string m_pdoPumpDesc3;
    std::string m_pdoPumpDesc4;
    std::string m_pdoPumpDesc5;
    std::string m_pdoPumpSerial1;
    std::string m_pdoPumpSerial2;
    std::string m_pdoPumpSerial3;
    std::string m_pdoPumpSerial4;
    std::string m_pdoPumpSerial5;
    int32_t m_pdoPumpStageCt1;
    int32_t m_pdoPumpStageCt2;
    int32_t m_pdoPumpStageCt3;
    int32_t m_pdoPumpStageCt4;
    int32_t m_pdoPumpStageCt5;
    std::string m_pdoPumpHousing1;
    std::string m_pdoPumpHousing2;
    std::string m_pdoPumpHousing3;
    std::string m_pdoPumpHousing4;
    std::string m_pdoPumpHousing5;
    std::string m_pdoPumpManf1;
    std::string m_pdoPumpManf2;
    std::string m_pdoPumpManf3;
    std::string m_pdoPumpManf4;
    std::string m_pdoPumpManf5;
    double m_pdoPumpTotalLength;
    int32_t m_pdoShroudUsed;
    std::string m_pdoControlPanel;
    int32_t m_pdoVariableFreq;
    double m_pdoFrequency;
    double m_pdoOverLdSetPoint;
    double m_pdoUnderLdSetPoint;
    double m_pdoOverVltgSetPoint;
    double m_pdoUnderVltgSetPoint;
    std::string m_pdoPumpUpTime;
    std::string m_pdoMotorManf1;
    std::string m_pdoMotorManf2;
    std::string m_pdoMotorManf3;
    std::string m_pdoMotorManf4;
    std::string m_pdoMotorSeries1;
    std::string m_pdoMotorSeries2;
    std::string m_pdoMotorSeries3;
    std::string m_pdoMotorSeries4;
    std::string m_pdoMotorType1;
    std::string m_pdoMotorType2;
    std::string m_pdoMotorType3;
    std::string m_pdoMotorType4;
    double m_pdoMotorHP1;
    double m_pdoMotorHP2;
    double m_pdoMotorHP3;
    double m_pdoMotorHP4;
    std::string m_pdoMotorV_A1;
    std::string m_pdoMotorV_A2;
    std::string m_pdoMotorV_A3;
    std::string m_pdoMotorV_A4;
    double m_pdoMotorLength;
    std::string m_pdoMotorInstallDate;
    double m_pdoAInput;
    double m_pdoBInput;
    double m_pdoCInput;
    double m_pdoBAInput;
    double m_pdoCBInput;
    double m_pdoACInput;
    double m_pdoAGnd;
    double m_pdoBGnd;
    double m_pdoCGnd;
    std::string m_pdoMeasurementTime;
    double m_pdoMotorKiolwatt;
    double m_pdoMotorPowerFactor;
    std::string m_pdoRoundCableType;
    double m_pdoRoundCableLength;
    std::string m_pdoFlatCableType;
    double m_pdoFlatCableLength;
    double m_pdoCostPerKWHour;
    double m_pdoCostPerKW;
    double m_pdoPackerDepth;
    double m_pdoSNDepth;
    std::string m_pdoTubingRoughness;
    double m_pdoStandardTemp;
    double m_pdoStandardPress;
    std::string m_pdoPlungerMFR;
    std::string m_pdoPlungerType;
    double m_pdoPlungerOD;
    double m_pdoPlungerWeight;
    int32_t m_pdoPlungerSV;
    std::string m_pdoPlungerStandingValeDesc;
    std::string m_pdoPlungerInstallDate;
    double m_pdoPowerRating;
    double m_pdoDischargePressure;
    std::string m_pdoCompressorMfg;
    double m_pdoSalesLinePressure;
    double m_pdoCapacity;
    double m_pdoSuctionPressure;
    double m_pdoFlowLineOD;
    double m_pdoFlowLineID;
    double m_pdoFlowLineLength;
    std::string m_pdoFlowLineMaterial;
    double m_pdoFlowLineElevationChange;
    double m_pdoFlowLineInletPressure;
    std::string m_pdoPLCtrlMfg;
    std::string m_pdoPLCtrlType;
    double m_pdoUnloading;
    double m_pdoAfterflow;
    double m_pdoShut_In;
    double m_pdoPLVelUnloading;
    double m_pdoTubMinPressure;
    double m_pdoTubMaxPressure;
    double m_pdoCasMinPressure;
    double m_pdoCasMaxPressure;
    CStringArray m_GuideAnalyses;
    CRodString m_RodString;
    CBeamPump m_BeamPump;
    CCWEntry m_Counterweights;
    CDeviatedWellbore m_DeviatedWellbore;

    // ---- worked out or used in memory, never stored ----
    double m_pdoPumpDepthTVD;
    double m_pdoDatumDepthTVD;
    double m_dPlungerArea;
    double m_dOilSpecificGravity;
    CTime m_tLoadOffsetTime;
    int32_t m_nIncludeDravInReport;
    double m_dAvgJointValue;
    // The liner table of the submersible-pump page.
    double m_dLinerWeight;
    double m_dLinerID;
    int32_t m_nLinerIdMode;

private:
    void SerializeFields(CArchive& ar, uint32_t version);
    void RefreshDerived();
    int m_bModified = 0;
    bool m_bLoadSetsGaugeOffset = true;
};

// Nominal inside diameter of a tubing or casing OD (inches); 0 for a missing or zero OD.
double LookupPipeID(double od);
// Standard sizes (inches): copy up to n into the array and return how many were copied;
// with no array, the number of standard sizes.
int GetPolishedRodSizes(double* sizes, int n);
int GetPlungerSizes(double* sizes, int n);
// The polished-rod diameter relative to 1.25 in; 1 when missing.
double PolishedRodRatio(double diameter);
// The default rod-string damping for a pump depth in feet.
double DepthStepForDepth(double depth);
