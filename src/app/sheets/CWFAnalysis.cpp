/*
 * Builds the field lists of one analysis: which label and edit controls it needs on which of its
 * ten pages. The constructor makes all pages empty, then a fill operation picks pages by the lift
 * type's group and appends id pairs to them. Larger analyses are composed of shared private steps,
 * so a build-up takes the IPR steps and adds the reservoir fields. Entries only accumulate and
 * duplicates are not checked, so running a fill operation twice on one object lists its fields
 * twice.
 */
#include "app/sheets/CWFAnalysis.h"

#include <array>

namespace {

// The position here is the index GetPage takes. The fill operations below add nothing to the
// general, electric and plunger-lift surface pages, which are still made so that a lookup by name
// finds them.
constexpr std::array<const char*, CWFAnalysis::kPageCount> kPageNames = {
    CWFAnalysis::kGeneral,   CWFAnalysis::kConditions, CWFAnalysis::kWellbore,      CWFAnalysis::kSubSurface,
    CWFAnalysis::kElectric,  CWFAnalysis::kDrav,       CWFAnalysis::kSurface,       CWFAnalysis::kPLiftSurface,
    CWFAnalysis::kPLiftWellbore, CWFAnalysis::kPLiftConditions,
};

// Control ids of the fields, as the page templates number them.
namespace id {
// Geometry
constexpr int kTubingOdLabel = 1442, kTubingOd = 1333;
constexpr int kCasingOdLabel = 1495, kCasingOd = 1338;
constexpr int kPumpDepthLabel = 1523, kPumpDepth = 1382;
constexpr int kIntakeDepthLabel = 1518, kIntakeDepth = 2864;  // plunger-lift wellbore
// Conditions
constexpr int kDatumDepthLabel = 1578, kDatumDepth = 1581;
constexpr int kStaticBhpLabel = 1563, kStaticBhp = 1568;
constexpr int kOilLabel = 1448, kOil = 1345;
constexpr int kWaterLabel = 1510, kWater = 1350;
constexpr int kProducingBhpLabel = 1572, kProducingBhp = 1574;
// Rods and pump
constexpr int kPlungerDiaLabel = 1513, kPlungerDia = 1516;
constexpr int kPolishRodLabel = 1533, kPolishRod = 1541;
constexpr int kDampUpLabel = 2454, kDampUp = 2455;
constexpr int kDampDownLabel = 2456, kDampDown = 1403;
constexpr int kRodTypeLabel = 1447, kRodDiaLabel = 1465;
// These labels are entered without an edit, while the three edit arrays below carry at most one
// label each, on their first element.
constexpr std::array<int, 6> kTaperLabels = {1471, 1475, 1478, 1480, 1482, 1484};
constexpr std::array<int, 6> kRodTypes = {1155, 1160, 1164, 1168, 1172, 1174};
constexpr std::array<int, 6> kRodLengths = {1485, 1344, 1349, 1354, 1361, 1363};
constexpr std::array<int, 6> kRodDias = {1488, 1141, 1144, 1490, 1150, 1152};
}  // namespace id

}  // namespace

// Names compare exactly. Any other name, the empty one included, counts as rod pump, so a misspelt
// lift type gets rod-pump pages rather than an error. The sheet's MethodPageClasses tests the same
// names; the two must agree, or fields are listed for pages the sheet does not show.
CWFAnalysis::LiftGroup CWFAnalysis::GroupOf(const std::string& liftType)
{
    if (liftType == "Electrical Submersible Pump")
        return LiftGroup::Esp;
    // Gas-lift wells get the plunger-lift pages, so their fields are found there.
    if (liftType == "Plunger Lift" || liftType == "Flowing Well (Oil)" || liftType == "Flowing Well (Gas)" ||
        liftType == "Gas Lift")
        return LiftGroup::Plunger;
    return LiftGroup::RodPump;
}

// The name is not checked and no fields are added here; whoever makes the analysis must call the
// matching fill operation. Each page is a separate heap object owned by the analysis, so page
// pointers stay valid as long as the analysis lives.
CWFAnalysis::CWFAnalysis(std::string liftType, std::string name)
    : m_strLiftType(std::move(liftType)), m_strName(std::move(name))
{
    m_pages.reserve(kPageCount);
    for (const char* page : kPageNames)
        m_pages.push_back(std::make_unique<CWFPage>(page));
}

CWFPage* CWFAnalysis::GetPage(int i) const
{
    if (i < 0 || i >= static_cast<int>(m_pages.size()))
        return nullptr;
    return m_pages[static_cast<std::size_t>(i)].get();
}

CWFPage* CWFAnalysis::FindPage(const std::string& name) const
{
    for (const auto& page : m_pages)
        if (page->GetName() == name)
            return page.get();
    return nullptr;
}

// Dereferences the lookup without a check. That holds because the constructor makes a page for
// every name used here; dropping one from kPageNames would turn this into a null dereference.
CWFPage& CWFAnalysis::GeometryPage() const
{
    switch (GroupOf(m_strLiftType)) {
    case LiftGroup::Esp: return *FindPage(kSubSurface);
    case LiftGroup::Plunger: return *FindPage(kPLiftWellbore);
    case LiftGroup::RodPump: break;
    }
    return *FindPage(kWellbore);
}

CWFPage& CWFAnalysis::ConditionsPage() const
{
    return *FindPage(GroupOf(m_strLiftType) == LiftGroup::Plunger ? kPLiftConditions : kConditions);
}

// Adds three entries to one page. Plunger-group wells take the intake depth in place of the pump
// depth, since the two are different controls on different page templates.
void CWFAnalysis::AddGeometry()
{
    CWFPage& page = GeometryPage();
    page.AddDataBlock(id::kTubingOdLabel, id::kTubingOd);
    page.AddDataBlock(id::kCasingOdLabel, id::kCasingOd);
    if (GroupOf(m_strLiftType) == LiftGroup::Plunger)
        page.AddDataBlock(id::kIntakeDepthLabel, id::kIntakeDepth);
    else
        page.AddDataBlock(id::kPumpDepthLabel, id::kPumpDepth);
}

void CWFAnalysis::AddConditionsDepth()
{
    ConditionsPage().AddDataBlock(id::kDatumDepthLabel, id::kDatumDepth);
}

void CWFAnalysis::AddInflowConditions()
{
    CWFPage& page = ConditionsPage();
    // Order matters only for the sequence in which ids are collected. The edits come out as 1581,
    // 1568, 1345, 1350 for the ESP group and as 1568, 1581, 1345, 1350 for the others.
    if (GroupOf(m_strLiftType) == LiftGroup::Esp) {
        page.AddDataBlock(id::kDatumDepthLabel, id::kDatumDepth);
        page.AddDataBlock(id::kStaticBhpLabel, id::kStaticBhp);
    } else {
        page.AddDataBlock(id::kStaticBhpLabel, id::kStaticBhp);
        page.AddDataBlock(id::kDatumDepthLabel, id::kDatumDepth);
    }
    page.AddDataBlock(id::kOilLabel, id::kOil);
    page.AddDataBlock(id::kWaterLabel, id::kWater);
}

// The one fill step whose page does not depend on the lift type: every group uses the same page
// here.
void CWFAnalysis::AddReservoir()
{
    CWFPage& page = *FindPage(kDrav);
    static constexpr std::array<std::array<int, 2>, 10> kReservoir = {{
        {1630, 1633},  // oil formation volume factor
        {1638, 1641},  // water formation volume factor
        {1647, 1650},  // gas formation volume factor
        {1690, 1682},  // oil viscosity
        {1696, 1685},  // water viscosity
        {1702, 1687},  // gas viscosity
        {1618, 1620},  // net pay
        {1624, 1626},  // wellbore radius
        {1601, 1604},  // porosity
        {1609, 1612},  // total compressibility
    }};
    for (const auto& [label, edit] : kReservoir)
        page.AddDataBlock(label, edit);
}

void CWFAnalysis::AddLiqLevelData()
{
    AddConditionsDepth();
}

void CWFAnalysis::AddBhpData()
{
    AddGeometry();
    AddConditionsDepth();
}

void CWFAnalysis::AddIprData()
{
    AddGeometry();
    AddInflowConditions();
}

// Gives 17 entries in all: three for geometry and four for inflow on the lift type's own pages,
// then ten for the reservoir.
void CWFAnalysis::AddBuildUpData()
{
    AddIprData();
    AddReservoir();
}

// Adds 29 entries, all to the rod-pump wellbore page whatever the lift type, so it suits
// rod-pumped wells only.
void CWFAnalysis::AddPumpCardData()
{
    CWFPage& page = *FindPage(kWellbore);
    page.AddDataBlock(id::kPlungerDiaLabel, id::kPlungerDia);
    page.AddDataBlock(id::kPumpDepthLabel, id::kPumpDepth);
    page.AddDataBlock(id::kPolishRodLabel, id::kPolishRod);
    // A zero edit id makes the entry label-only. The highlighting code skips zero ids, so the
    // taper captions turn red without a frame being looked for.
    for (int label : id::kTaperLabels)
        page.AddDataBlock(label, 0);
    page.AddDataBlock(id::kRodTypeLabel, id::kRodTypes[0]);
    // The column has one caption for six edits. The caption goes in with the first edit and the
    // rest carry a zero label, so it is not collected six times.
    for (std::size_t i = 1; i < id::kRodTypes.size(); ++i)
        page.AddDataBlock(0, id::kRodTypes[i]);
    for (int edit : id::kRodLengths)
        page.AddDataBlock(0, edit);
    page.AddDataBlock(id::kRodDiaLabel, id::kRodDias[0]);
    for (std::size_t i = 1; i < id::kRodDias.size(); ++i)
        page.AddDataBlock(0, id::kRodDias[i]);
    page.AddDataBlock(id::kDampUpLabel, id::kDampUp);
    page.AddDataBlock(id::kDampDownLabel, id::kDampDown);
}

// Needs fields on two pages: eight on the surface page and the polish rod on the wellbore page, so
// both tabs get marked as needed.
void CWFAnalysis::AddTorqueDynaData()
{
    CWFPage& page = *FindPage(kSurface);
    page.AddDataBlock(1297, 1301);  // manufacturer
    page.AddDataBlock(1443, 1440);  // unit class
    page.AddDataBlock(1312, 1315);  // API designation
    page.AddDataBlock(1318, 1321);  // stroke length
    page.AddDataBlock(2630, 4033);  // rotation (the frame around its two buttons)
    page.AddDataBlock(1458, 1450);  // weight of the counterweights
    page.AddDataBlock(3377, 1331);  // counterbalance effect, weights level
    page.AddDataBlock(3378, 1334);  // counterbalance moment
    FindPage(kWellbore)->AddDataBlock(id::kPolishRodLabel, id::kPolishRod);
}

// Yields 12 entries with the counterweight and 11 without. The counterweight pair is the same one
// the dynamometer torque analysis lists, so a well with both analyses selected collects those ids
// twice.
void CWFAnalysis::AddMotorAndCost(bool withCounterweight)
{
    CWFPage& page = *FindPage(kSurface);
    if (withCounterweight)
        page.AddDataBlock(1458, 1450);
    static constexpr std::array<std::array<int, 2>, 11> kMotor = {{
        {1348, 4034},  // motor type (the frame around its two buttons)
        {1353, 1324},  // motor rating
        {1193, 1196},  // run time
        {1371, 1380},  // full-load amps
        {1429, 1415},  // rated speed
        {1431, 1417},  // synchronous speed
        {1392, 1401},  // voltage
        {1214, 1420},  // frequency
        {1217, 1423},  // phase
        {1222, 1205},  // consumption cost
        {1239, 1227},  // demand cost
    }};
    for (const auto& [label, edit] : kMotor)
        page.AddDataBlock(label, edit);
}

void CWFAnalysis::AddTorqueKwData()
{
    AddMotorAndCost(true);
}

// Names the conditions page directly instead of asking ConditionsPage(); for the rod-pump group
// both give the same page.
void CWFAnalysis::AddLiftCostData()
{
    AddMotorAndCost(false);
    CWFPage& conditions = *FindPage(kConditions);
    conditions.AddDataBlock(id::kOilLabel, id::kOil);
    conditions.AddDataBlock(id::kWaterLabel, id::kWater);
    conditions.AddDataBlock(id::kProducingBhpLabel, id::kProducingBhp);
}
