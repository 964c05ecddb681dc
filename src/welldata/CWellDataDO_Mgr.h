#pragma once
// The well-data catalogue: every base-well-file field that a user can see, edit, print or
// export is a named data object of this one manager, kept in the group "BWF" under the tree's
// root and bound to one well record at a time. The manager also owns the well unit system:
// the twelve well unit categories, the US, SI and user-defined presets (the last kept in the
// workspace file "UserUnit.def") and the choice of preset in the profile.
//
// The program keeps one manager (CreateWellDataDO_Mgr), made after the data-object framework
// has started and deleted before it stops. User-interface thread only.
#include "platform/core/collections/CObArray.h"

#include <cstdint>
#include <string>

class CDC;
class CDataObject;
class CGroupObject;
struct CPrintInfo;
class CProfileFile;
class CWellData;

class CWellDataDO_Mgr {
public:
    static constexpr const char* kSection = "WellDataMGR";
    static constexpr const char* kUnitTypeKey = "UnitType";
    static constexpr const char* kUnitsUS = "UNITS_US";
    static constexpr const char* kUnitsSI = "UNITS_SI";
    static constexpr const char* kUnitsUser = "UNITS_USER";
    static constexpr const char* kUserUnitsFileName = "UserUnit.def";
    static constexpr const char* kGroupName = "BWF";
    static constexpr const char* kGroupCaption = "Base Well File Data";

    // What reading the user units file came to.
    enum UserUnitsResult : int {
        kUserUnitsApplied = 0,
        kUserUnitsNotRead = 1,   // the file could not be opened: nothing applied
        kUserUnitsDamaged = 2,   // the file is not a units file (cut short, garbage): nothing applied
    };

    // Registers the well unit categories, builds the catalogue and binds it to no record.
    // Needs the data-object tree and the unit catalogue.
    CWellDataDO_Mgr();
    // Deletes the catalogue group and with it every catalogue object.
    virtual ~CWellDataDO_Mgr();

    // The header of a well-data printout page (print fonts, the two header lines, the banner).
    virtual int PrintPageHeader(CDC* dc, CPrintInfo* info);

    // The printed base well file, one page per call after CreatePrintFonts: page 2 holds the
    // pressure-transient data; any other page the general box and the three boxes of the
    // record's production method. Values are shown in the units current at print time.
    virtual int PrintBaseWellFile(CDC* dc, CPrintInfo* info);
    // The same page with the variant chosen by the caller whatever the page number (a batch
    // job's well pages are always the general one).
    int PrintBaseWellFilePage(CDC* dc, CPrintInfo* info, bool pressureTransientPage);

    // The parts of a printed data-object row.
    enum RowParts : int { kRowCaption = 1, kRowValue = 2, kRowUnit = 4, kRowAll = 7 };
    // What a row shows for a value that is not there.
    static constexpr const char* kMissingText = "- * -";

    // Row layout of the printout, in twips with y upwards: each row moves y down one line.
    // Value and unit columns are offsets from a row's x (value right-aligned, unit left).
    void ResetColumns();
    void AdvanceLines(int& y, int n) const;
    void PrintRow(CDC* dc, int x, int& y, const std::string& caption, const std::string& value,
                  const std::string& unit);
    // In the bold font, left-aligned (0) or centred (6) at x; y moves down one bold line.
    void PrintHeading(CDC* dc, int x, int& y, const std::string& text, int alignment);
    void PrintDataObjectRow(CDC* dc, int x, int& y, CDataObject* object, int cell, int parts);

    // The boxes of the page; each frames the current box and returns 1.
    int PrintGeneral(CDC* dc, CPrintInfo* info);
    int PrintSurfaceUnit(CDC* dc, CPrintInfo* info);
    int PrintRodPumpWellbore(CDC* dc, CPrintInfo* info);
    int PrintConditions(CDC* dc, CPrintInfo* info);
    int PrintEspSubsurface(CDC* dc, CPrintInfo* info);
    int PrintEspElectric(CDC* dc, CPrintInfo* info);
    int PrintPlungerSurface(CDC* dc, CPrintInfo* info);
    int PrintPlungerWellbore(CDC* dc, CPrintInfo* info);
    int PrintPlungerConditions(CDC* dc, CPrintInfo* info);
    int PrintPressureTransientData(CDC* dc, CPrintInfo* info);
    CWellDataDO_Mgr(const CWellDataDO_Mgr&) = delete;
    CWellDataDO_Mgr& operator=(const CWellDataDO_Mgr&) = delete;

    // The program's manager; GetWellDataDO_Mgr() is none before creation and after deletion.
    static CWellDataDO_Mgr* CreateWellDataDO_Mgr();
    static void DeleteWellDataDO_Mgr();
    static CWellDataDO_Mgr* GetWellDataDO_Mgr();

    void RegisterUnitCategories();
    void CreateDataObjects();
    // Binds every entry to the record's field (own storage with none) and rebuilds the
    // bound-object list. Bind to none, or to the next record, before a bound record goes.
    void BindWellData(CWellData* wellData);
    // Appends to the bound-object list: true; false and nothing changed for none.
    bool AddBoundObject(CDataObject* object);

    // The profile value "WellDataMGR"/"UnitType": the program's profile or the given one.
    void LoadSettings();
    void LoadSettings(const CProfileFile& profile);
    [[nodiscard]] bool SaveSettings();
    [[nodiscard]] bool SaveSettings(CProfileFile& profile);

    // "PSI" of "PRESSURE" prints with three decimals when the record's change in pressure is
    // below 0.1 psi (or missing), else one; nothing without a record.
    void SetPressureFormat(CWellData* wellData);

    void SetUnitsUS();
    void SetUnitsSI();
    UserUnitsResult SetUnitsUser();
    // Writes the user units file from the current unit of every category, atomically; false
    // when it could not be written (the old file is then as it was).
    [[nodiscard]] bool SaveUserUnits();

    // The folder "UserUnit.def" lives in (the work area); the session keeps it in line with
    // the workspace manager. Ends with the separator.
    void SetWorkspaceFolder(const std::string& folder);
    const std::string& GetWorkspaceFolder() const { return m_strWorkspaceFolder; }
    std::string GetUserUnitsPath() const;

    const std::string& GetUnitType() const { return m_strUnitType; }
    CGroupObject* GetGroup() const { return m_pGroup; }
    CGroupObject* GetRoot() const { return m_pRoot; }
    const CObArray& GetBoundObjects() const { return m_arrBoundObjects; }

    // The unit-system name: "UNITS_US", "UNITS_SI" or "UNITS_USER".
    std::string m_strUnitType = kUnitsUS;

    // One object per catalogue entry, named by the entry's key; owned by the group.
    // General
    CDataObject* WELLID = nullptr;
    CDataObject* WELLNAME = nullptr;
    CDataObject* CONAME = nullptr;
    CDataObject* ENGINEER = nullptr;
    CDataObject* LEASE = nullptr;
    CDataObject* ELEVATION = nullptr;
    CDataObject* ARTLIFTTYPE = nullptr;
    CDataObject* GENCMNT = nullptr;
    // Tubulars, pump, rods and plunger
    CDataObject* m_pdoTbgOD = nullptr;
    CDataObject* m_pdTbgWeight = nullptr;
    CDataObject* m_pdoTbgID = nullptr;
    CDataObject* m_pdoCsgOD = nullptr;
    CDataObject* m_pdoCsgWeight = nullptr;
    CDataObject* m_pdoCsgID = nullptr;
    CDataObject* m_pdoAvgJointLength = nullptr;
    CDataObject* m_pdoKellyBushing = nullptr;
    CDataObject* m_pdoAnchorDepth = nullptr;
    CDataObject* m_pdoPlungerDia = nullptr;
    CDataObject* m_pdoPumpDepth = nullptr;
    CDataObject* m_pdoPumpDepthTVD = nullptr;
    CDataObject* m_pdoPolishRodDia = nullptr;
    CDataObject* m_pdoRodLength = nullptr;
    CDataObject* m_pdoRodDia = nullptr;
    CDataObject* m_pdoRodType = nullptr;
    CDataObject* m_pdoRodWeight = nullptr;
    CDataObject* m_pdoDampUp = nullptr;
    CDataObject* m_pdoDampDown = nullptr;
    CDataObject* m_pdoPackerDepth = nullptr;
    CDataObject* m_pdoSNDepth = nullptr;
    CDataObject* m_pdoTubingRoughness = nullptr;
    CDataObject* m_pdoPlungerMFR = nullptr;
    CDataObject* m_pdoPlungerType = nullptr;
    CDataObject* m_pdoPlungerOD = nullptr;
    CDataObject* m_pdoPlungerWeight = nullptr;
    CDataObject* m_pdoPlungerInstallDate = nullptr;
    CDataObject* m_pdoPlungerSV = nullptr;
    CDataObject* m_pdoPlungerStandingValeDesc = nullptr;
    // Conditions
    CDataObject* m_pdoStaticBHP = nullptr;
    CDataObject* m_pdoStaticBHPMethod = nullptr;
    CDataObject* m_pdoStaticBHPDate = nullptr;
    CDataObject* m_pdoProducingBHP = nullptr;
    CDataObject* m_pdoProducingBHPMethod = nullptr;
    CDataObject* m_pdoProducingBHPDate = nullptr;
    CDataObject* m_pdoDatumDepth = nullptr;
    CDataObject* m_pdoDatumDepthTVD = nullptr;
    CDataObject* m_pdoProducingIntervalTop = nullptr;
    CDataObject* m_pdoProducingIntervalBottom = nullptr;
    CDataObject* m_pdoBOPD = nullptr;
    CDataObject* m_pdoBWPD = nullptr;
    CDataObject* m_pdoMCF = nullptr;
    CDataObject* m_pdoProductionDate = nullptr;
    CDataObject* m_pdoSurfaceTemp = nullptr;
    CDataObject* m_pdoBHTemp = nullptr;
    CDataObject* m_pdoTbgPressure = nullptr;
    CDataObject* m_pdoCsgPressure = nullptr;
    CDataObject* m_pdoDeltaPressure = nullptr;
    CDataObject* m_pdoDeltaTime = nullptr;
    CDataObject* m_pdoOilAPI = nullptr;
    CDataObject* m_pdoSG_Water = nullptr;
    CDataObject* m_pdoSG_Gas = nullptr;
    CDataObject* m_pdoUserEnteredSG = nullptr;
    CDataObject* m_pdoUserTbgGrdntMthd = nullptr;
    CDataObject* m_pdoStandardPress = nullptr;
    CDataObject* m_pdoStandardTemp = nullptr;
    // Surface unit, prime mover, compressor, flow line and plunger controller
    CDataObject* m_pdoWeightOfCounterBalance = nullptr;
    CDataObject* m_pdoGearboxRating = nullptr;
    CDataObject* m_pdoMFG = nullptr;
    CDataObject* m_pdoClass = nullptr;
    CDataObject* m_pdoAPI = nullptr;
    CDataObject* m_pdoMeasuredStrokeLength = nullptr;
    CDataObject* m_pdoRotation = nullptr;
    CDataObject* m_pdoCounterBalAt90 = nullptr;
    CDataObject* m_pdoCBEMethod = nullptr;
    CDataObject* m_pdoNetTorqueCalcOpt = nullptr;
    CDataObject* CBM = nullptr;
    CDataObject* m_pdoMotorType = nullptr;
    CDataObject* m_pdoMotorRating = nullptr;
    CDataObject* m_pdoRunTime = nullptr;
    CDataObject* m_pdoMotorComment = nullptr;
    CDataObject* m_pdoFullLoadAmps = nullptr;
    CDataObject* m_pdoRatedRPM = nullptr;
    CDataObject* m_pdoSynchronousRPM = nullptr;
    CDataObject* m_pdoVoltage = nullptr;
    CDataObject* m_pdoPowerCostConsumption = nullptr;
    CDataObject* m_pdoPowerCostDemand = nullptr;
    CDataObject* m_pdoHerz = nullptr;
    CDataObject* m_pdoPhase = nullptr;
    CDataObject* m_pdoCrankNo1 = nullptr;
    CDataObject* m_pdoPowerRating = nullptr;
    CDataObject* m_pdoDischargePressure = nullptr;
    CDataObject* m_pdoSalesLinePressure = nullptr;
    CDataObject* m_pdoCapacity = nullptr;
    CDataObject* m_pdoSuctionPressure = nullptr;
    CDataObject* m_pdoCompressorMfg = nullptr;
    CDataObject* m_pdoFlowLineOD = nullptr;
    CDataObject* m_pdoFlowLineID = nullptr;
    CDataObject* m_pdoFlowLineLength = nullptr;
    CDataObject* m_pdoFlowLineElevationChange = nullptr;
    CDataObject* m_pdoFlowLineInletPressure = nullptr;
    CDataObject* m_pdoFlowLineMaterial = nullptr;
    CDataObject* m_pdoPLCtrlMfg = nullptr;
    CDataObject* m_pdoPLCtrlType = nullptr;
    CDataObject* m_pdoUnloading = nullptr;
    CDataObject* m_pdoAfterflow = nullptr;
    CDataObject* m_pdoShut_In = nullptr;
    CDataObject* m_pdoPLVelUnloading = nullptr;
    CDataObject* m_pdoTubMinPressure = nullptr;
    CDataObject* m_pdoTubMaxPressure = nullptr;
    CDataObject* m_pdoCasMinPressure = nullptr;
    CDataObject* m_pdoCasMaxPressure = nullptr;
    // Reservoir (pressure transient data)
    CDataObject* m_pdoOilBo = nullptr;
    CDataObject* m_pdoWaterBw = nullptr;
    CDataObject* m_pdoGasBg = nullptr;
    CDataObject* m_pdoOilVisc = nullptr;
    CDataObject* m_pdoWaterVisc = nullptr;
    CDataObject* m_pdoGasVisc = nullptr;
    CDataObject* m_pdoNetPay = nullptr;
    CDataObject* m_pdoWellBoreRadius = nullptr;
    CDataObject* m_pdoDrainageArea = nullptr;
    CDataObject* m_pdoReservoirPorosity = nullptr;
    CDataObject* m_pdoTotalCompressibilty = nullptr;
    // ESP subsurface
    CDataObject* m_pdoSlidingSleeve = nullptr;
    CDataObject* m_pdoLinerOD = nullptr;
    CDataObject* m_pdoTopofLiner = nullptr;
    CDataObject* m_pdoPBTD = nullptr;
    CDataObject* m_pdoPumpInstallDate = nullptr;
    CDataObject* m_pdoPIPGage = nullptr;
    CDataObject* m_pdoTubingDischargeTemp = nullptr;
    CDataObject* m_pdoGasSeparatorUsed = nullptr;
    CDataObject* m_pdoGasSeparatorType = nullptr;
    CDataObject* m_pdoGasSeparatorLength = nullptr;
    CDataObject* m_pdoGasSeparatorDepth = nullptr;
    CDataObject* m_pdoPumpDesc1 = nullptr;
    CDataObject* m_pdoPumpDesc2 = nullptr;
    CDataObject* m_pdoPumpDesc3 = nullptr;
    CDataObject* m_pdoPumpDesc4 = nullptr;
    CDataObject* m_pdoPumpDesc5 = nullptr;
    CDataObject* m_pdoPumpSerial1 = nullptr;
    CDataObject* m_pdoPumpSerial2 = nullptr;
    CDataObject* m_pdoPumpSerial3 = nullptr;
    CDataObject* m_pdoPumpSerial4 = nullptr;
    CDataObject* m_pdoPumpSerial5 = nullptr;
    CDataObject* m_pdoPumpStageCt1 = nullptr;
    CDataObject* m_pdoPumpStageCt2 = nullptr;
    CDataObject* m_pdoPumpStageCt3 = nullptr;
    CDataObject* m_pdoPumpStageCt4 = nullptr;
    CDataObject* m_pdoPumpStageCt5 = nullptr;
    CDataObject* m_pdoPumpHousing1 = nullptr;
    CDataObject* m_pdoPumpHousing2 = nullptr;
    CDataObject* m_pdoPumpHousing3 = nullptr;
    CDataObject* m_pdoPumpHousing4 = nullptr;
    CDataObject* m_pdoPumpHousing5 = nullptr;
    CDataObject* m_pdoPumpManf1 = nullptr;
    CDataObject* m_pdoPumpManf2 = nullptr;
    CDataObject* m_pdoPumpManf3 = nullptr;
    CDataObject* m_pdoPumpManf4 = nullptr;
    CDataObject* m_pdoPumpManf5 = nullptr;
    CDataObject* m_pdoPumpTotalLength = nullptr;
    CDataObject* m_pdoShroudUsed = nullptr;
    // ESP electric
    CDataObject* m_pdoControlPanel = nullptr;
    CDataObject* m_pdoVariableFreq = nullptr;
    CDataObject* m_pdoFrequency = nullptr;
    CDataObject* m_pdoOverLdSetPoint = nullptr;
    CDataObject* m_pdoUnderLdSetPoint = nullptr;
    CDataObject* m_pdoOverVltgSetPoint = nullptr;
    CDataObject* m_pdoUnderVltgSetPoint = nullptr;
    CDataObject* m_pdoPumpUpTime = nullptr;
    CDataObject* m_pdoMotorManf1 = nullptr;
    CDataObject* m_pdoMotorManf2 = nullptr;
    CDataObject* m_pdoMotorManf3 = nullptr;
    CDataObject* m_pdoMotorManf4 = nullptr;
    CDataObject* m_pdoMotorSeries1 = nullptr;
    CDataObject* m_pdoMotorSeries2 = nullptr;
    CDataObject* m_pdoMotorSeries3 = nullptr;
    CDataObject* m_pdoMotorSeries4 = nullptr;
    CDataObject* m_pdoMotorType1 = nullptr;
    CDataObject* m_pdoMotorType2 = nullptr;
    CDataObject* m_pdoMotorType3 = nullptr;
    CDataObject* m_pdoMotorType4 = nullptr;
    CDataObject* m_pdoMotorHP1 = nullptr;
    CDataObject* m_pdoMotorHP2 = nullptr;
    CDataObject* m_pdoMotorHP3 = nullptr;
    CDataObject* m_pdoMotorHP4 = nullptr;
    CDataObject* m_pdoMotorV_A1 = nullptr;
    CDataObject* m_pdoMotorV_A2 = nullptr;
    CDataObject* m_pdoMotorV_A3 = nullptr;
    CDataObject* m_pdoMotorV_A4 = nullptr;
    CDataObject* m_pdoMotorLength = nullptr;
    CDataObject* m_pdoMotorInstallDate = nullptr;
    CDataObject* m_pdoAInput = nullptr;
    CDataObject* m_pdoBInput = nullptr;
    CDataObject* m_pdoCInput = nullptr;
    CDataObject* m_pdoBAInput = nullptr;
    CDataObject* m_pdoCBInput = nullptr;
    CDataObject* m_pdoACInput = nullptr;
    CDataObject* m_pdoAGnd = nullptr;
    CDataObject* m_pdoBGnd = nullptr;
    CDataObject* m_pdoCGnd = nullptr;
    CDataObject* m_pdoMotorKiolwatt = nullptr;
    CDataObject* m_pdoMotorPowerFactor = nullptr;
    CDataObject* m_pdoMeasurementTime = nullptr;
    CDataObject* m_pdoRoundCableType = nullptr;
    CDataObject* m_pdoFlatCableType = nullptr;
    CDataObject* m_pdoRoundCableLength = nullptr;
    CDataObject* m_pdoFlatCableLength = nullptr;
    CDataObject* m_pdoCostPerKWHour = nullptr;
    CDataObject* m_pdoCostPerKW = nullptr;

    // The objects the data export makes well-data columns of, in order (not owned).
    CObArray m_arrBoundObjects;

private:
    void CreateGeneralObjects();
    void CreateWellboreObjects();
    void CreateConditionsObjects();
    void CreateSurfaceObjects();
    void CreateReservoirObjects();
    void CreateSubsurfaceObjects();
    void CreateElectricObjects();
    void CreatePage(int page);
    void BindGeneral(CWellData* wellData);
    void BindWellbore(CWellData* wellData);
    void BindConditions(CWellData* wellData);
    void BindSurface(CWellData* wellData);
    void BindReservoir(CWellData* wellData);
    void BindSubsurface(CWellData* wellData);
    void BindElectric(CWellData* wellData);
    void BindPage(int page, CWellData* wellData);
    void ApplyPreset(bool si);
    UserUnitsResult ReadUserUnits();
    // Printout helpers: the production method's text, a cell's value text ("- * -" when
    // missing), the current unit name of an object's category, the frame of the current box
    // and the conditions box the two layouts share.
    std::string ProductionMethod() const;
    static std::string ValueText(const CDataObject* object, int cell = 0);
    static std::string UnitName(const CDataObject* object);
    static int IntValue(const CDataObject* object, int cell = 0);
    void FrameBox(CDC* dc, int valueColumn, int unitColumn);
    int PrintConditionsBox(CDC* dc, bool plungerLayout);

    CGroupObject* m_pRoot = nullptr;   // not owned
    CGroupObject* m_pGroup = nullptr;  // owned: "BWF"
    std::string m_strWorkspaceFolder;
};
