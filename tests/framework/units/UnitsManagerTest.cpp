// The unit catalogue: what it holds after start-up, its conversions, categories, allowed
// units and formats, and the program-wide instance.
#include "framework/units/CUnitsManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

// What a category must look like straight after registration: its name, the key of its current
// unit and the number of the family that unit belongs to.
struct CategoryRow {
    const char* name;
    // The current unit need not be the family's base: GAS_LIQUID_RATIO starts with the MSCF_STB
    // unit, whose factor is 1000.
    const char* unitKey;
    // The same number that units return from GetCategoryId; it ties a category to the units it can
    // show.
    int categoryId;
};

// The order matters, because the test compares row i with entry i of the category map. A category
// registered in another place fails even if its contents are right.
const CategoryRow kStartCategories[] = {
    {"ACCELERATION", "FT_S2", 46},
    {"ADSORBED_GAS_CONCENTRATION", "SCF_TON", 64},
    {"ANGLE", "DEGREE", 28},
    {"ANGULAR_ACCELERATION", "RAD_S2", 47},
    {"ANGULAR_VELOCITY", "RAD_S", 45},
    {"AREA", "ACRE", 2},
    {"BILINEAR_SLOPE", "PSI_HR25", 36},
    {"COMPONENT_CONCENTRATION", "MOLE_FRACTION", 63},
    {"COMPRESSIBILITY", "ONE_PSI", 20},
    {"COST_PER_GAS_VOLUME", "DOLLAR_FT3", 53},
    {"COST_PER_TIME", "DOLLAR_HR", 54},
    {"COST_PER_POWER", "DOLLAR_HP", 55},
    {"DELTA_TIME", "HR", 5},
    {"DENSITY", "G_CM3", 3},
    {"DENSITY_GRADIENT", "PSI_FT", 13},
    {"FLOWRATE", "STB_D", 12},
    {"FLUID_LOSS_COEFF", "FT_MIN5", 23},
    {"FORCE", "LBF", 17},
    {"FOURTH_ROOT_OF_TIME", "HR25", 42},
    {"FRACTION", "FRACTION", 9},
    {"FRACTURE_TOUGHNESS", "LB_IN15", 22},
    {"GAUGE_PRESSURE", "PSIA", 8},
    {"GAS_DELIVERABILITY", "SCF_D_PSI2", 71},
    {"GAS_FVF", "GAS_FVF_RB_MCF", 59},
    {"GAS_LIQUID_RATIO", "GAS_LIQUID_RATIO_MSCF_STB", 61},
    {"GAS_SHRINKAGE_FACTOR", "GAS_SHRINKAGE_FACTOR_MCF_RB", 60},
    {"GAS_SPECIFIC_GRAVITY", "SGAIR", 32},
    {"HYDRAULIC_DIFFUSIVITY", "FT2_HR", 29},
    {"LENGTH", "FT", 1},
    {"LINEAR_SLOPE", "PSI_HR5", 35},
    {"LIQUID_FVF", "LIQUID_FVF_RB_STB", 57},
    {"LIQUID_GAS_RATIO", "LIQUID_GAS_RATIO_STB_MCF", 62},
    {"LIQUID_SHRINKAGE_FACTOR", "LIQUID_SHRINK_FACTOR_STB_RB", 58},
    {"MASS", "LB", 15},
    {"MASS_CONCENTRATION", "WTPCT", 27},
    {"MASS_VOLUME_CONCENTRATION", "MVCONC_MG_L", 70},
    {"MOMENT_OF_INERTIA", "LBFT2", 49},
    {"MONEY", "DOLLAR", 56},
    {"MR_PLOTTING", "PSI_STB_D", 33},
    {"NUMBER_DENSITY", "NUM_FT", 52},
    {"PERMEABILITY", "MD", 11},
    {"PERMEABILITY_THICKNESS", "MDFT", 21},
    {"POWER", "HP", 16},
    {"PRODUCTIVITY_INDEX", "MCF_D_PSI", 18},
    {"PRESSURE", "PSI", 7},
    {"PRESSURE_CHANGE_RATE", "PSI_HR", 31},
    {"PROPANT_CONCENTRATION", "LB_FT2", 26},
    {"PSEUDOCONV", "CP_PSI", 43},
    {"RATE_NORMALIZED_BILINEAR_SLOPE", "PSI_STB_D_HR25", 38},
    {"RATE_NORMALIZED_LINEAR_SLOPE", "PSI_STB_D_HR5", 37},
    {"SEMILOG_SLOPE", "PSI_CYC", 30},
    {"SEMILOG_SLOPE_2", "PSI_STB_D_CYC", 34},
    {"SLURRY_CONCENTRATION", "PPG", 39},
    {"SPURT_LOSS_COEFF", "GAL_FT2", 24},
    {"SQUARE_ROOT_OF_TIME", "HR5", 41},
    {"STORATIVITY", "BBL_PSI", 19},
    {"STROKES_PER_MINUTE", "SPM", 51},
    {"TEMPERATURE", "F", 6},
    {"TORQUE", "FTLB", 48},
    {"TRANSM", "MDFT2", 40},
    {"VELOCITY", "FT_MIN", 44},
    {"VISCOSITY", "CP", 14},
    {"VOLUME", "FT3", 4},
    {"VOLUME_RATIO", "STB_STB", 25},
    {"WEIGHT_PER_LENGTH", "LB_FT", 50},
    {"TEMPERATURE_GRADIENT", "F_100FT", 74},
    {"LOGGING_VELOCITY", "USEC_FT", 75},
    {"LOGGING_RESISTIVITY", "OHMM", 76},
    {"PUMP_SPEED", "STROKE_PER_MIN", 77},
};

// Each test gets its own freshly filled catalogue, so tests may change units, formats and the
// atmospheric offset freely.
class UnitsManagerTest : public ::testing::Test {
protected:
    // Units are entered before the categories that refer to them.
    void SetUp() override
    {
        m_units.RegisterUnits();
        m_units.RegisterCategories();
    }
    // Shortens the calls and goes through key lookup, so a misspelt key does not fail loudly: the
    // value comes back unchanged.
    double Convert(double value, const char* from, const char* to) const
    {
        return m_units.ConvertByKey(value, from, to);
    }
    // Collects a family's keys in the order the units were entered, by repeated calls of
    // NextUnitOfCategory.
    std::vector<std::string> FamilyKeys(int categoryId) const
    {
        std::vector<std::string> keys;
        // Zero has two meanings: passed in, it starts the walk; handed back, it says the walk is
        // over.
        CUnitsManager::UnitPosition position = 0;
        // A do-while, because the position is zero before the first step as well; a loop that
        // tested it first would not run at all.
        do {
            // The unit and the position are judged separately. The final step may return null when
            // no further unit of the family follows, or a real unit together with position zero
            // when that unit is the last in the catalogue.
            if (const CUnits* unit = m_units.NextUnitOfCategory(position, categoryId))
                keys.push_back(unit->GetKey());
        } while (position != 0);
        return keys;
    }
    CUnitsManager m_units;
};

// Checks the totals and then the contents, so a unit filed under a wrong family number or a
// category out of place is noticed.
TEST_F(UnitsManagerTest, HoldsEveryUnitFamilyAndStartCategory)
{
    EXPECT_EQ(m_units.GetUnitCount(), 335u);
    EXPECT_EQ(m_units.GetUnitSystem(), "English");

    // Sums the family sizes over 0 to 77. If the sum equals the unit count, no unit has a family
    // number outside that range.
    std::size_t walked = 0;
    for (int id = 0; id < 78; ++id) {
        const std::size_t n = FamilyKeys(id).size();
        EXPECT_GT(n, 0u) << "family " << id;
        walked += n;
    }
    EXPECT_EQ(walked, 335u);
    // The first number past the end; it also shows that walking an unknown family ends at once
    // with an empty list.
    EXPECT_TRUE(FamilyKeys(78).empty());

    const auto& categories = m_units.GetCategoryMap();
    // Both sizes are asserted before the loop, because it indexes the map and the table with the
    // same i. The literal 69 below also pins the length of the table itself.
    ASSERT_EQ(categories.size(), std::size(kStartCategories));
    ASSERT_EQ(categories.size(), 69u);
    for (std::size_t i = 0; i < categories.size(); ++i) {
        const CUnitsCategory& category = *categories[i];
        const CategoryRow& row = kStartCategories[i];
        EXPECT_EQ(category.GetName(), row.name);
        ASSERT_NE(category.GetUnit(), nullptr) << row.name;
        EXPECT_EQ(category.GetUnit()->GetKey(), row.unitKey);
        EXPECT_EQ(category.GetCategoryId(), row.categoryId) << row.name;
        // Compares addresses: looking up by name must give the very object stored in the map.
        EXPECT_EQ(m_units.FindCategory(row.name), &category);
        // An empty list means that no restriction applies, not that nothing is allowed.
        EXPECT_TRUE(category.GetAllowedUnits().empty());
        EXPECT_TRUE(category.GetCaption().empty());
    }
    // One unit from each of the nine families that have no start category. Together with the 69
    // categories that accounts for the 78 families.
    for (const char* none : {"NOUNITS", "TIME_FRACTION", "STB_LSTD", "SCF_GSTD", "STB_D_LSTD",
                             "MCF_D_GSTD", "S_G_CM3", "PUREINCH", "PURELB"})
        EXPECT_EQ(m_units.FindCategory(none), nullptr) << none;
}

// Spot checks of names, keys and family numbers, followed by a count of the units with unusual
// behaviour over the whole catalogue.
TEST_F(UnitsManagerTest, UnitFields)
{
    const CUnits* psig = m_units.FindUnit("PSIG");
    ASSERT_NE(psig, nullptr);
    EXPECT_EQ(psig->GetName(), "psi (g)");
    EXPECT_EQ(psig->GetKey(), "PSIG");
    // Family 8 holds absolute and gauge units together, so PSIG and PSIA convert into each other
    // within one family.
    EXPECT_EQ(psig->GetCategoryId(), 8);
    EXPECT_EQ(m_units.FindUnit("NOUNITS")->GetName(), "  ");
    // Names are UTF-8: the bytes C2 A2 encode U+00A2. They are written as escapes so that the test
    // does not depend on the encoding of the source file.
    EXPECT_EQ(m_units.FindUnit("CENT")->GetName(), "\xC2\xA2");          // cent sign
    EXPECT_EQ(m_units.FindUnit("BRITISHPOUND")->GetName(), "\xC2\xA3");  // pound sign
    EXPECT_EQ(m_units.FindUnit("JAPANYEN")->GetName(), "\xC2\xA5");      // yen sign
    // A hex escape takes in as many hex digits as follow it. The slash ends this one; a letter
    // such as b in its place would become part of the escape.
    EXPECT_EQ(m_units.FindUnit("CENT_GAL")->GetName(), "\xC2\xA2/gal");
    EXPECT_EQ(m_units.FindUnit("psig"), nullptr);  // keys are case-sensitive
    EXPECT_EQ(m_units.FindUnit(""), nullptr);

    // Only API gravity runs against its base; seven gauge units measure from the offset.
    int reversed = 0, gauge = 0;
    for (int id = 0; id < 78; ++id)
        for (const std::string& key : FamilyKeys(id)) {
            const CUnits* unit = m_units.FindUnit(key);
            // Added up as a number, which counts units because the flag is 1 for a reversed unit
            // and 0 for the others.
            reversed += unit->GetReverseOrder();
            // Identifies gauge units by the address of their conversion function; the comparison
            // adds 1 or 0.
            gauge += unit->GetConversion() == &GaugePressureConversion;
        }
    EXPECT_EQ(reversed, 1);
    EXPECT_EQ(m_units.FindUnit("DEGAPI")->GetReverseOrder(), 1);
    EXPECT_EQ(gauge, 7);
    // Also fixes the order, which is the order of entry with the base unit first.
    EXPECT_EQ(FamilyKeys(1), (std::vector<std::string>{"FT", "IN", "M", "CM", "MM", "YD", "MILE", "KM"}));
}

TEST_F(UnitsManagerTest, Temperature)
{
    // Goes through degrees Rankine: 32 + 459.67 = 491.67, the freezing point. Rounding could leave
    // a tiny remainder there, so the conversion snaps values close to it to zero.
    EXPECT_EQ(Convert(32.0, "F", "C"), 0.0);  // exactly, not a tiny negative number
    // Needed besides the equality above, because -0.0 == 0.0 is true and a negative zero would
    // pass unnoticed.
    EXPECT_FALSE(std::signbit(Convert(32.0, "F", "C")));
    EXPECT_NEAR(Convert(212.0, "F", "C"), 100.0, 1e-12);
    EXPECT_NEAR(Convert(-40.0, "F", "C"), -40.0, 1e-12);
    EXPECT_NEAR(Convert(0.0, "C", "F"), 32.0, 1e-12);
    // The same path to another unit: 100 C is 671.67 R, and divided by 1.8 that is 373.15 K.
    EXPECT_NEAR(Convert(100.0, "C", "K"), 373.15, 1e-12);
    EXPECT_NEAR(Convert(0.0, "F", "R"), 459.67, 1e-12);
    // Just outside the snap window the formula applies again.
    EXPECT_LT(m_units.Convert(491.67 - 2e-5, m_units.FindUnit("R"), m_units.FindUnit("C")), 0.0);
}

TEST_F(UnitsManagerTest, ApiGravity)
{
    // The formula is 141.5 / (131.5 + API), here 141.5 / 166.5, or about 0.85.
    const double sg = Convert(35.0, "DEGAPI", "SGH2O");
    EXPECT_DOUBLE_EQ(sg, 141.5 / 166.5);
    EXPECT_NEAR(Convert(sg, "SGH2O", "DEGAPI"), 35.0, 1e-12);
    // 10 degrees makes the divisor 141.5, so the result is 1, the density of the base unit.
    EXPECT_NEAR(Convert(10.0, "DEGAPI", "G_CM3"), 1.0, 1e-15);  // water
    EXPECT_NEAR(Convert(1.0, "G_CM3", "KG_M3"), 1000.0, 1e-9);
    // No guard against the pole: the arithmetic's infinity comes back.
    EXPECT_TRUE(std::isinf(Convert(-131.5, "DEGAPI", "SGH2O")));
    // The opposite direction divides 141.5 by the density, so a density of zero gives infinity as
    // well.
    EXPECT_TRUE(std::isinf(Convert(0.0, "SGH2O", "DEGAPI")));
}

// Gauge units are scaled to psi first and then shifted by the manager's offset, which is itself
// held in psi.
TEST_F(UnitsManagerTest, GaugePressureFollowsTheAtmosphericOffset)
{
    EXPECT_EQ(m_units.GetAtmosphericPressure(), 14.7);
    EXPECT_DOUBLE_EQ(Convert(0.0, "PSIG", "PSIA"), 14.7);
    // 100 kPa is 14.503796 psi, and the offset is added once, after scaling, giving 29.203796.
    EXPECT_DOUBLE_EQ(Convert(100.0, "KPAG", "PSIA"), 14.7 + 14.503796);
    EXPECT_DOUBLE_EQ(Convert(14.7, "PSIA", "PSIG"), 0.0);
    // Gauge to gauge is a plain change of scale, whatever the offset.
    EXPECT_NEAR(Convert(10.0, "PSIG", "KPAG"), 10.0 / 0.14503796, 1e-9);

    // Units already registered must follow the new offset, without a second registration.
    m_units.SetAtmosphericPressure(12.0, "PSI");
    EXPECT_EQ(m_units.GetAtmosphericPressure(), 12.0);
    EXPECT_DOUBLE_EQ(Convert(0.0, "PSIG", "PSIA"), 12.0);
    EXPECT_DOUBLE_EQ(Convert(1.0, "BARG", "PSIA"), 12.0 + 14.503796);
    EXPECT_NEAR(Convert(10.0, "PSIG", "KPAG"), 10.0 / 0.14503796, 1e-9);

    m_units.SetAtmosphericPressure(101.325, "KPA");
    // Stored in psi whatever unit was passed: 101.325 kPa becomes about 14.696.
    EXPECT_NEAR(m_units.GetAtmosphericPressure(), 101.325 * 0.14503796, 1e-12);
    m_units.SetAtmosphericPressure(13.0, "NO_SUCH_UNIT");  // stored as given
    EXPECT_EQ(m_units.GetAtmosphericPressure(), 13.0);

    // A separate catalogue keeps its own offset.
    CUnitsManager other;
    // Units alone are enough for ConvertByKey; categories are not registered here.
    other.RegisterUnits();
    EXPECT_DOUBLE_EQ(other.ConvertByKey(0.0, "PSIG", "PSIA"), 14.7);
}

// The value is the divisor in both directions: 60 / 10 = 6 strokes per minute, and 60 / 6 = 10
// seconds per stroke.
TEST_F(UnitsManagerTest, ReciprocalUnits)
{
    EXPECT_DOUBLE_EQ(Convert(10.0, "SEC_PER_STROKE", "STROKE_PER_MIN"), 6.0);
    EXPECT_DOUBLE_EQ(Convert(6.0, "STROKE_PER_MIN", "SEC_PER_STROKE"), 10.0);
    EXPECT_TRUE(std::isinf(Convert(0.0, "SEC_PER_STROKE", "STROKE_PER_MIN")));
}

// A missing unit on either side, as an unknown key or a null pointer, returns the input unchanged.
// Callers get no error, so a wrong key looks like a conversion by a factor of 1.
TEST_F(UnitsManagerTest, MissingUnitsLeaveTheValue)
{
    EXPECT_EQ(Convert(5.0, "FT", "NO_SUCH_UNIT"), 5.0);
    EXPECT_EQ(Convert(5.0, "NO_SUCH_UNIT", "M"), 5.0);
    EXPECT_EQ(CUnitsManager::Convert(5.0, nullptr, m_units.FindUnit("M")), 5.0);
    EXPECT_NEAR(Convert(1.0, "FT", "M"), 0.3048, 1e-8);
}

// The stored value comes back after a round trip through every unit of its category's
// family, starting from the category's start-up unit.
TEST_F(UnitsManagerTest, RoundTripThroughEveryUnitOfEveryCategory)
{
    for (const auto& category : m_units.GetCategoryMap()) {
        const CUnits* stored = category->GetUnit();
        for (const std::string& key : FamilyKeys(category->GetCategoryId())) {
            const CUnits* shown = m_units.FindUnit(key);
            // Positive values only: zero would give infinity with the reciprocal units, and the
            // tolerance below is proportional to the value.
            for (double value : {1234.5, 0.0625, 35.0}) {
                const double back = CUnitsManager::Convert(
                    CUnitsManager::Convert(value, stored, shown), shown, stored);
                // Looser than double precision because of the offset formulas. A density of 1234.5
                // shown as DEGAPI is about -131.385; adding 131.5 back cancels leading digits and
                // leaves an error near 1e-13 relative.
                EXPECT_NEAR(back, value, 1e-12 * value)
                    << category->GetName() << " via " << key << " at " << value;
            }
        }
    }
}

TEST_F(UnitsManagerTest, SetCategoryUnit)
{
    CUnitsCategory* length = m_units.FindCategory("LENGTH");
    ASSERT_NE(length, nullptr);
    // Stored for FT before the switch to M, so that the check further down can show that formats
    // belong to a unit and survive a change of the current one.
    m_units.SetCategoryFormat("LENGTH", "FT", "%.1f");
    EXPECT_EQ(m_units.SetCategoryUnit("LENGTH", "M"), length);
    EXPECT_EQ(length->GetUnit(), m_units.FindUnit("M"));
    EXPECT_EQ(length->GetUnitName(), "m");
    std::string format;
    EXPECT_EQ(length->GetFormat("FT", format), 1);  // only the current unit changed
    EXPECT_EQ(format, "%.1f");
    EXPECT_EQ(m_units.GetCategoryMap().size(), 69u);

    // A category created by name takes its family from the unit.
    CUnitsCategory* liquid = m_units.SetCategoryUnit("LIQUID_VOLUME_STD", "M3_LSTD");
    ASSERT_NE(liquid, nullptr);
    EXPECT_EQ(liquid->GetCategoryId(), 65);
    EXPECT_EQ(liquid->GetUnitName(), "cu m");
    EXPECT_EQ(m_units.FindCategory("LIQUID_VOLUME_STD"), liquid);
    EXPECT_EQ(m_units.GetCategoryMap().size(), 70u);
    // New categories are appended, so the start categories keep their positions.
    EXPECT_EQ(m_units.GetCategoryMap().back().get(), liquid);

    // With neither a known category nor a known unit there is no family to take, so nothing is
    // created and the result is null.
    EXPECT_EQ(m_units.SetCategoryUnit("NOT_A_CATEGORY", "NO_SUCH_UNIT"), nullptr);
    EXPECT_EQ(m_units.FindCategory("NOT_A_CATEGORY"), nullptr);

    // An unknown key on an existing category leaves it without a current unit.
    EXPECT_EQ(m_units.SetCategoryUnit("LENGTH", "NO_SUCH_UNIT"), length);
    // Unlike the failed creation above, the call still returns the category. Callers must look at
    // GetUnit to notice that the unit is gone; GetUnitName copes with that and gives an empty
    // text.
    EXPECT_EQ(length->GetUnit(), nullptr);
    EXPECT_EQ(length->GetUnitName(), "");
    EXPECT_EQ(CUnitsManager::Convert(3.0, m_units.FindUnit("M"), length->GetUnit()), 3.0);
}

TEST_F(UnitsManagerTest, AllowedUnits)
{
    CUnitsCategory* length = m_units.FindCategory("LENGTH");
    EXPECT_EQ(length->IsAllowed(m_units.FindUnit("PSI")), 1);  // empty list: everything

    // PSI is dropped as a unit of another family and NO_SUCH_UNIT as unknown; the current unit FT
    // is then appended. The result is 1 although entries were dropped.
    EXPECT_EQ(m_units.SetCategoryUnits("LENGTH", {"M", "PSI", "NO_SUCH_UNIT"}), 1);
    EXPECT_EQ(length->GetAllowedUnits(), (std::vector<std::string>{"M", "FT"}));
    EXPECT_EQ(length->IsAllowed(m_units.FindUnit("M")), 1);
    EXPECT_EQ(length->IsAllowed(m_units.FindUnit("FT")), 1);
    EXPECT_EQ(length->IsAllowed(m_units.FindUnit("KM")), 0);
    EXPECT_EQ(length->IsAllowed(nullptr), 0);

    // A list of nothing usable holds just the current unit; a second call replaces the list.
    EXPECT_EQ(length->SetAllowedUnits({"PSI"}), 1);
    EXPECT_EQ(length->GetAllowedUnits(), (std::vector<std::string>{"FT"}));
    // FT is the current unit and already in the list, so it is not added a second time.
    EXPECT_EQ(length->SetAllowedUnits({"FT", "KM"}), 1);
    EXPECT_EQ(length->GetAllowedUnits(), (std::vector<std::string>{"FT", "KM"}));

    EXPECT_EQ(m_units.SetCategoryUnits("NOT_A_CATEGORY", {"M"}), 0);
}

TEST_F(UnitsManagerTest, Formats)
{
    CUnitsCategory* pressure = m_units.FindCategory("PRESSURE");
    // Starts with a text no format would have, so the check below proves that GetFormat wrote the
    // default even though it returns 0.
    std::string format = "x";
    EXPECT_EQ(pressure->GetFormat("PSI", format), 0);
    EXPECT_EQ(format, "%g");

    EXPECT_EQ(m_units.SetCategoryFormat("PRESSURE", "KPA", "%.2f"), 1);
    EXPECT_EQ(pressure->GetFormat("KPA", format), 1);
    EXPECT_EQ(format, "%.2f");
    EXPECT_EQ(pressure->SetFormat("NO_SUCH_UNIT", "%.3f"), 0);
    EXPECT_EQ(m_units.SetCategoryFormat("NOT_A_CATEGORY", "KPA", "%.2f"), 0);

    // The list becomes BAR plus the current unit PSI, which is why MPA is refused next and BAR
    // accepted.
    pressure->SetAllowedUnits({"BAR"});
    EXPECT_EQ(pressure->SetFormat("MPA", "%.4f"), 0);  // not allowed: nothing stored
    EXPECT_EQ(pressure->GetFormat("MPA", format), 0);
    EXPECT_EQ(pressure->SetFormat("BAR", "%.4f"), 1);
}

// Registering a key twice returns null and leaves the first unit as it was, so the result must be
// checked before it is used.
TEST_F(UnitsManagerTest, NewUnitKeepsTheFirstOfAKey)
{
    EXPECT_EQ(m_units.NewUnit(1, "FT", "feet", 2.0, &LinearConversion), nullptr);
    EXPECT_EQ(m_units.FindUnit("FT")->GetName(), "ft");
    EXPECT_EQ(m_units.FindUnit("FT")->GetFactor(), 1.0);

    CUnits* chain = m_units.NewUnit(1, "CHAIN", "chain", 66.0, &LinearConversion);
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(chain->GetReverseOrder(), 0);
    EXPECT_EQ(m_units.FindUnit("CHAIN"), chain);
    // Through the base unit: 66 ft divided by 3 ft to the yard is 22. A unit added later converts
    // like the built-in ones.
    EXPECT_DOUBLE_EQ(Convert(1.0, "CHAIN", "YD"), 22.0);
    EXPECT_EQ(m_units.GetUnitCount(), 336u);
}

TEST_F(UnitsManagerTest, WalkEndsOnTheLastUnit)
{
    // The last unit entered belongs to family 77: the walk returns it with an empty position.
    CUnitsManager::UnitPosition position = 0;
    ASSERT_NE(m_units.NextUnitOfCategory(position, 77), nullptr);
    EXPECT_NE(position, 0u);
    // Family 77 has two units, and the second is also the last in the catalogue, so the position
    // returns to zero together with a valid unit. A caller that stopped on zero before using the
    // unit would lose it.
    const CUnits* last = m_units.NextUnitOfCategory(position, 77);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetKey(), "SEC_PER_STROKE");
    EXPECT_EQ(position, 0u);

    position = 0;
    EXPECT_EQ(m_units.NextUnitOfCategory(position, 1000), nullptr);
    EXPECT_EQ(position, 0u);
}

// A plain TEST, since it works on the shared instance instead of a fixture's own catalogue.
TEST(UnitsManagerGlobal, CreateOnceDeleteClears)
{
    // Requires that nothing earlier in the same process has left an instance behind; otherwise the
    // test stops here.
    ASSERT_EQ(CUnitsManager::GetUnitsManager(), nullptr);
    CUnitsManager* units = CUnitsManager::CreateUnitsManager();
    ASSERT_NE(units, nullptr);
    EXPECT_EQ(CUnitsManager::GetUnitsManager(), units);
    // A visible change that marks this instance. If the second create call rebuilt or refilled it,
    // LENGTH would be back to ft.
    units->SetCategoryUnit("LENGTH", "M");
    EXPECT_EQ(CUnitsManager::CreateUnitsManager(), units);  // the existing one, untouched
    EXPECT_EQ(units->FindCategory("LENGTH")->GetUnitName(), "m");
    EXPECT_EQ(units->GetUnitCount(), 335u);
    EXPECT_EQ(units->GetCategoryMap().size(), 69u);
    // After this the pointer in units is no longer valid; only the static functions are used from
    // here on.
    CUnitsManager::DeleteUnitsManager();
    EXPECT_EQ(CUnitsManager::GetUnitsManager(), nullptr);
    CUnitsManager::DeleteUnitsManager();  // a second stop is harmless
    EXPECT_EQ(CUnitsManager::GetUnitsManager(), nullptr);
}

} // namespace
