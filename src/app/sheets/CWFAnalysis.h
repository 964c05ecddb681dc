#pragma once
// One analysis the data guide offers for a lift type ("LiqLevel", "BHP", "IPR", "BuildUp",
// and for rod-pumped wells "PumpCard", "TorqueDyna", "TorqueKW", "LiftCost"): for each of the
// ten well-data pages, the fields it needs there. The fill operations add the entries that
// suit the lift type the analysis was made for.
#include "app/sheets/CWFPage.h"

#include <memory>
#include <string>
#include <vector>

class CWFAnalysis {
public:
    static constexpr int kPageCount = 10;
    // The names the well-data pages carry, in the order of the analysis' pages.
    static constexpr const char* kGeneral = "General Well Information";
    static constexpr const char* kConditions = "Current Conditions";
    static constexpr const char* kWellbore = "Wellbore";
    static constexpr const char* kSubSurface = "SubSurface";
    static constexpr const char* kElectric = "Electric Equipment";
    static constexpr const char* kDrav = "Drav";
    static constexpr const char* kSurface = "Surface Equipment";
    static constexpr const char* kPLiftSurface = "PLift Surface Equipment";
    static constexpr const char* kPLiftWellbore = "PLift Wellbore";
    static constexpr const char* kPLiftConditions = "PLift Conditions";

    // How the fill operations group the lift types.
    enum class LiftGroup { Esp, Plunger, RodPump };
    static LiftGroup GroupOf(const std::string& liftType);

    // Makes the ten pages, empty.
    CWFAnalysis(std::string liftType, std::string name);

    const std::string& GetName() const { return m_strName; }
    const std::string& GetLiftType() const { return m_strLiftType; }
    CWFPage* GetPage(int i) const;
    // The page of that name; none for a name outside the ten.
    CWFPage* FindPage(const std::string& name) const;

    void AddLiqLevelData();
    void AddBhpData();
    void AddIprData();
    void AddBuildUpData();
    void AddPumpCardData();
    void AddTorqueDynaData();
    void AddTorqueKwData();
    void AddLiftCostData();

private:
    // The pages of the pipe sizes and pump depth, and of the current conditions, for the
    // analysis' lift type.
    CWFPage& GeometryPage() const;
    CWFPage& ConditionsPage() const;
    void AddGeometry();
    void AddConditionsDepth();
    // Static pressure, depth, oil and water; the order of the ids differs for ESP wells.
    void AddInflowConditions();
    void AddReservoir();
    // The motor, power and cost fields of the surface page, with or without the counterweight.
    void AddMotorAndCost(bool withCounterweight);

    std::string m_strLiftType;
    std::string m_strName;
    std::vector<std::unique_ptr<CWFPage>> m_pages;
};
