// The catalogue: its group and entries, the well unit categories, binding to a well record
// and the export's list, validation of typed values, the pressure format and the global
// manager.
#include "WellDataFixture.h"

#include "framework/datainfo/CDataInfo.h"
#include "framework/datainfo/CDataInfoCommon.h"
#include "framework/datainfo/CFormatInfo.h"
#include "framework/data/CGroupObject.h"
#include "model/well/CWellData.h"
#include "platform/core/TextUtil.h"
#include "welldata/WellDataEntries.h"

#include <functional>
#include <set>
#include <vector>

namespace {

// Checks the well-data catalogue through the manager that the fixture supplies as mgr. The tests
// walk the static entry tables and reach each catalogue object through the entry's member pointer,
// so table, member and group child can be compared with one another. Binding moves the objects
// from storage of their own onto the fields of a well record, and several tests bind a local
// CWellData before they type or validate. Unit categories and their formats are state shared by
// the objects, so what a typed number means depends on the preset last applied.
std::vector<const WellDataEntry*> AllEntries()
{
    // The pointers are addresses of table elements, so the tables must outlive the vector; copying
    // an entry into a local and storing its address would leave it dangling.
    std::vector<const WellDataEntry*> all;
    for (int p = 0; p < kWellDataPageCount; ++p)
        for (const WellDataEntry& e : GetWellDataEntries(static_cast<WellDataPage>(p)))
            all.push_back(&e);
    return all;
}

} // namespace

TEST_F(WellDataTest, ConstructionBuildsTheGroupAndBindsToNoRecord)
{
    EXPECT_EQ(CWellDataDO_Mgr::GetWellDataDO_Mgr(), mgr);
    EXPECT_EQ(mgr->m_strUnitType, "UNITS_US");
    ASSERT_NE(mgr->GetGroup(), nullptr);
    EXPECT_EQ(mgr->GetGroup()->GetName(), "BWF");
    EXPECT_EQ(mgr->GetGroup()->GetCaption(), "Base Well File Data");
    EXPECT_EQ(mgr->GetGroup()->GetParent(), mgr->GetRoot());
    // 207 distinct names, each object in the member of its key.
    EXPECT_EQ(mgr->GetGroup()->GetChildCount(), 207);
    EXPECT_EQ(AllEntries().size(), 207u);
    // Looking a key up must give back the entry's own object, so two entries that shared a key but
    // not an object would fail here.
    for (const WellDataEntry* e : AllEntries()) {
        // The arrow binds tighter than the member-pointer operator, so this reads e->member first
        // and then applies it to mgr.
        CDataObject* object = mgr->*e->member;
        ASSERT_NE(object, nullptr) << e->key;
        EXPECT_EQ(object->GetName(), e->key);
        EXPECT_EQ(mgr->GetGroup()->FindChild(e->key), object);
        EXPECT_TRUE(object->GetDataInfo()->OwnsStorage()) << e->key;
    }
    // Without a record the list is 14 shorter than the 181 of a bound one; the difference is the
    // gas objects, which belong to the record.
    EXPECT_EQ(mgr->GetBoundObjects().GetSize(), 167);

    // Deleting the manager takes the group and its objects out of the tree.
    CGroupObject* root = mgr->GetRoot();
    // The root is fetched before this call because mgr must not be used after it. The group is
    // then looked up by name, since a pointer to it would no longer be valid.
    CWellDataDO_Mgr::DeleteWellDataDO_Mgr();
    EXPECT_EQ(CWellDataDO_Mgr::GetWellDataDO_Mgr(), nullptr);
    EXPECT_EQ(root->FindChild("BWF"), nullptr);
}

TEST_F(WellDataTest, EntriesCarryCaptionUnitRangeAndFormat)
{
    // One expected catalogue object per row; a null unit or format stands for none.
    struct Row {
        CDataObject* M::*member;
        const char* caption;
        const char* unit;      // storage unit, or none
        const char* category;
        const char* format;    // format info, or none
    };
    // Captions and category names are compared letter for letter, so spellings such as
    // SHORT_LENTGH are part of the keys and must agree with the tables.
    const Row rows[] = {
        {&M::WELLID, "Well ID", nullptr, nullptr, nullptr},
        {&M::ELEVATION, "Elevation", "FT", "WELL_DEPTH", nullptr},
        {&M::m_pdoTbgOD, "Tubing OD", "IN", "DIAMETER", nullptr},
        {&M::m_pdoRodWeight, "Rod Weight", "LB", "LB", "%.1f"},
        {&M::m_pdoPackerDepth, "m_pdoPackerDepth", "FT", "LONG_LENGTH", nullptr},
        {&M::m_pdoUserTbgGrdntMthd, "User Enter Tubing Gradient Mehtod", "PSI_FT", "PSI_FT", "%.3f"},
        {&M::m_pdoMeasuredStrokeLength, "Measured Stroke Length", "IN", "SHORT_LENTGH", nullptr},
        {&M::CBM, "CBM", "INLB", "KINLB", nullptr},
        {&M::m_pdoPLVelUnloading, "Plunger Unloading Velocity", "FT_MIN", "VELOCITY", nullptr},
        {&M::m_pdoTotalCompressibilty, "Total Compressibilty", "ONE_PSI", "ONE_PSI", nullptr},
        {&M::m_pdoMotorKiolwatt, "Motor Kiolwatt", nullptr, nullptr, nullptr},
        {&M::m_pdoCostPerKW, "Cost Per kW", nullptr, nullptr, nullptr},
    };
    for (const Row& row : rows) {
        const CDataObject* object = mgr->*row.member;
        SCOPED_TRACE(object->GetName());
        EXPECT_EQ(object->GetCaption(), row.caption);
        // With a unit given, both the storage unit and the category are checked, because they are
        // separate: CBM is stored in INLB but belongs to the category KINLB.
        if (row.unit) {
            // The assertion guards the dereference below; when it fails it ends the whole test,
            // not just this row.
            ASSERT_NE(object->GetStorageUnit(), nullptr);
            EXPECT_EQ(object->GetStorageUnit()->GetKey(), row.unit);
            ASSERT_NE(object->GetCategory(), nullptr);
            EXPECT_EQ(object->GetCategory()->GetName(), row.category);
        } else {
            EXPECT_EQ(object->GetStorageUnit(), nullptr);
        }
        // A row with a null format makes no check on the format info.
        if (row.format) {
            ASSERT_NE(object->GetFormatInfo(), nullptr);
            EXPECT_EQ(object->GetFormatInfo()->GetFormat(), row.format);
        }
    }
}

TEST_F(WellDataTest, RegistersTheTwelveWellUnitCategories)
{
    const std::vector<std::string> length = {"FT", "M"};
    const std::vector<std::string> diameter = {"IN", "MM", "CM"};
    // Two categories share this list and differ in their starting unit, PSIG for one and PSIA for
    // the other.
    const std::vector<std::string> gaugeAbsolute = {"PAG", "PSIG", "MPAA", "BARG", "KPAA",
                                                    "MPAG", "KPAG", "PAA", "PSIA", "BARA"};
    struct Row {
        const char* name;
        const char* current;
        std::vector<std::string> allowed;
        const char* format;
    };
    // One row per category; the single format of a row is expected for each of its allowed units.
    const Row rows[] = {
        {"WELL_DEPTH", "FT", length, "%.2f"},
        {"DELIQ_GAS_RATE", "MCF_D", {"MCF_D", "M3_D", "STB_D", "SCF_D", "BBL_D"}, "%.1f"},
        {"DIAMETER", "IN", diameter, "%.3f"},
        {"DELIQ_DIAMETER", "IN", diameter, "%.03f"},
        {"LONG_LENGTH", "FT", length, "%.2f"},
        {"SHORT_LENTGH", "IN", {"IN", "CM", "M"}, "%.3f"},
        {"LONG_LENGTH_V2", "FT", length, "%.3f"},
        {"PLIFT_LONG_LENGTH", "FT", length, "%.1f"},
        {"LIQ_COL_HEIGHT", "FT", length, "%.0f"},
        {"PRESSURE", "PSI", {"PSI", "PA", "KPA", "BAR"}, "%.1f"},
        {"PRESSURE_G_A", "PSIG", gaugeAbsolute, "%.1f"},
        {"UNITCAT_PRESSURE_DRAV", "PSIA", gaugeAbsolute, "%.1f"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CUnitsCategory* category = Units().FindCategory(row.name);
        ASSERT_NE(category, nullptr);
        EXPECT_EQ(UnitOf(row.name), row.current);
        // Vector equality includes order, so the units must be registered in the sequence listed
        // here.
        EXPECT_EQ(category->GetAllowedUnits(), row.allowed);
        // The string is declared inside the loop so that a format left over from the previous unit
        // cannot make a failed lookup pass.
        for (const std::string& key : row.allowed) {
            std::string format;
            EXPECT_EQ(category->GetFormat(key, format), 1) << key;
            EXPECT_EQ(format, row.format) << key;
        }
    }
    // "%.03f" prints like "%.3f".
    double value = 1.5;
    // A free-standing object on a local double, outside the catalogue, shows the category's format
    // at work: 1.5 with three decimals gives 1.500.
    CDataObject deliq("Probe", "Probe");
    deliq.Bind(CDataInfo::kTypeDouble, &value, 1, 1);
    deliq.SetUnit("IN", "DELIQ_DIAMETER");
    EXPECT_EQ(deliq.GetText(0), "1.500");
}

TEST_F(WellDataTest, BindingReachesEveryFieldOfTheRecord)
{
    CWellData wd;
    mgr->BindWellData(&wd);
    EXPECT_EQ(mgr->GetBoundObjects().GetSize(), 181);
    // Categories named like a unit start in their storage unit; the preset gives "KINLB".
    EXPECT_EQ(UnitOf("KINLB"), "INLB");
    // The typed rows below count on US display units. Without the preset CBM would still be shown
    // in INLB, and a typed 512 would be stored as 512 instead of 512000.
    mgr->SetUnitsUS();

    // Every entry is on the record, and the record's field is of the entry's kind.
    for (const WellDataEntry* e : AllEntries()) {
        CDataObject* object = mgr->*e->member;
        EXPECT_FALSE(object->GetDataInfo()->OwnsStorage()) << e->key;
        EXPECT_EQ(object->GetDataInfo()->GetTypeCode(), e->TypeCode()) << e->key;
        // Entries for which FindField gives no field skip the comparison of kinds; their type code
        // has already been checked above.
        if (const CWellData::Field* f = CWellData::FindField(e->key)) {
            // The record and the catalogue describe kinds with separate enumerations, so the
            // matching pairs are spelled out.
            const bool match = (f->kind == CWellData::FieldKind::Double && e->value == WellDataEntry::kNumber) ||
                               (f->kind == CWellData::FieldKind::Int && e->value == WellDataEntry::kInteger) ||
                               (f->kind == CWellData::FieldKind::Text && e->value == WellDataEntry::kText);
            EXPECT_TRUE(match) << e->key;
        }
    }

    // Typed text lands in the record's own fields, the embedded records' included (US units).
    struct Row {
        CDataObject* M::*member;
        int cell;
        const char* typed;
        std::function<std::string(CWellData&)> read;
        const char* expected;
    };
    // Readers return text so that numbers and strings can share one expected column. %g keeps six
    // significant digits, which is just enough for 512000; 1000000 would come out as 1e+06.
    auto number = [](double x) { return text::Format("%g", x); };
    const Row rows[] = {
        {&M::WELLNAME, 0, "Smith 1", [](CWellData& w) { return w.m_strWellName; }, "Smith 1"},
        {&M::ELEVATION, 0, "1200", [&](CWellData& w) { return number(w.m_dElevation); }, "1200"},
        {&M::m_pdoMotorType, 0, "3", [&](CWellData& w) { return number(w.m_pdoMotorType); }, "3"},
        {&M::m_pdoPumpDepthTVD, 0, "4000", [&](CWellData& w) { return number(w.m_pdoPumpDepthTVD); }, "4000"},
        {&M::m_pdoRodLength, 3, "1500", [&](CWellData& w) { return number(w.GetRodString().GetTaperLength(3)); }, "1500"},
        {&M::m_pdoRodDia, 7, "0.75", [&](CWellData& w) { return number(w.GetRodString().GetTaperNominalDiameter(7)); }, "0.75"},
        {&M::m_pdoRodType, 2, "D", [](CWellData& w) { return w.GetRodString().GetTaperGrade(2); }, "D"},
        {&M::m_pdoDampDown, 0, "0.2", [&](CWellData& w) { return number(w.GetRodString().GetDampDown()); }, "0.2"},
        {&M::m_pdoMFG, 0, "Maker", [](CWellData& w) { return w.GetBeamPump().GetManufacturer(); }, "Maker"},
        {&M::m_pdoRotation, 0, "2", [&](CWellData& w) { return number(w.GetBeamPump().GetRotation()); }, "2"},
        // Entered in thousands of inch-pounds, stored in inch-pounds.
        {&M::CBM, 0, "512", [&](CWellData& w) { return number(w.GetBeamPump().GetCBM()); }, "512000"},
        {&M::m_pdoCounterBalAt90, 0, "12.5", [&](CWellData& w) { return number(w.GetBeamPump().GetCBE()); }, "12.5"},
        {&M::m_pdoCrankNo1, 0, "7620C", [](CWellData& w) { return w.GetCounterweights().GetCrank(0)->m_strName; }, "7620C"},
    };
    for (const Row& row : rows) {
        CDataObject* object = mgr->*row.member;
        // The cell picks the element of an array entry, counted from 0, so cell 7 of the rod
        // diameter is the eighth taper.
        object->SetText(row.typed, row.cell);
        EXPECT_EQ(row.read(wd), row.expected) << object->GetName();
    }

    // Back to no record: own storage again, and the record is no longer written.
    mgr->BindWellData(nullptr);
    // The 14 gas objects leave the list together with the record.
    EXPECT_EQ(mgr->GetBoundObjects().GetSize(), 167);
    for (const WellDataEntry* e : AllEntries())
        EXPECT_TRUE((mgr->*e->member)->GetDataInfo()->OwnsStorage()) << e->key;
    // WELLNAME now writes to its own storage, so the record still holds the name typed while it
    // was bound.
    mgr->WELLNAME->SetText("Other");
    EXPECT_EQ(wd.m_strWellName, "Smith 1");
}

TEST_F(WellDataTest, ExportListFollowsTheTablesWithTheGasObjects)
{
    CWellData wd;
    mgr->BindWellData(&wd);
    // Held by reference, so the size check at the end sees the list as it is after the
    // AddBoundObject call.
    const CObArray& list = mgr->GetBoundObjects();
    EXPECT_EQ(list.GetAt(0), mgr->WELLID);
    // Find gives -1 for an object that is not listed; these two exist in the catalogue but are
    // left out of the export.
    EXPECT_EQ(list.Find(mgr->m_pdoRodWeight), -1);
    EXPECT_EQ(list.Find(mgr->m_pdTbgWeight), -1);
    // Eight columns from each of the taper entries, whatever the number of tapers in use.
    for (CDataObject* taper : {mgr->m_pdoRodLength, mgr->m_pdoRodDia}) {
        EXPECT_NE(list.Find(taper), -1);
        // The product of both dimensions is compared, so it does not matter which of them runs
        // over the tapers.
        EXPECT_EQ(taper->GetCount(0) * taper->GetCount(1), 8);
    }
    // The gas objects are located relative to this entry: components from sg + 1 to sg + 11 in
    // enumeration order, then the three impurities at sg + 12 to sg + 14.
    const int sg = list.Find(mgr->m_pdoUserEnteredSG);
    ASSERT_NE(sg, -1);
    const CGasComposition& gas = wd.GetGasComposition();
    for (int c = 0; c < CGasComposition::kComponentCount; ++c)
        EXPECT_EQ(list.GetAt(sg + 1 + c), gas.GetDataObject(static_cast<CGasComposition::Component>(c))) << c;
    EXPECT_EQ(list.GetAt(sg + 12), wd.GetGasImpurities().GetCO2Object());
    EXPECT_EQ(list.GetAt(sg + 13), wd.GetGasImpurities().GetH2SObject());
    EXPECT_EQ(list.GetAt(sg + 14), wd.GetGasImpurities().GetN2Object());
    // The unlisted conditions entries are skipped; the surface page follows.
    EXPECT_EQ(list.GetAt(sg + 15), mgr->m_pdoWeightOfCounterBalance);
    EXPECT_EQ(list.GetAt(list.GetUpperBound()), mgr->m_pdoCostPerKW);

    // A null object is refused and leaves the list at its size.
    EXPECT_FALSE(mgr->AddBoundObject(nullptr));
    EXPECT_EQ(list.GetSize(), 181);
}

TEST_F(WellDataTest, ARecordWithoutCranksLeavesTheCrankEntryOnItsOwnStorage)
{
    CWellData wd;
    // The cranks must go before the binding, because it is then that the entry would be pointed at
    // the first crank's name.
    wd.GetCounterweights().DeleteCranks();
    mgr->BindWellData(&wd);
    // The length is the same as with cranks: the entry stays listed although its storage is its
    // own.
    EXPECT_EQ(mgr->GetBoundObjects().GetSize(), 181);
    EXPECT_TRUE(mgr->m_pdoCrankNo1->GetDataInfo()->OwnsStorage());
    mgr->m_pdoCrankNo1->SetText("7620C");
    EXPECT_EQ(mgr->m_pdoCrankNo1->GetText(0), "7620C");
}

TEST_F(WellDataTest, TypedValuesAreCheckedAgainstTheRanges)
{
    CWellData wd;
    mgr->BindWellData(&wd);
    struct Row {
        CDataObject* M::*member;
        const char* typed;
        int accepted;
        bool box;  // a validation box was shown
    };
    // The limits are inclusive, so -1000 and 1000 pass. A small overshoot is tolerated: 24.00001
    // is accepted against a limit of 24, while 24.1 is refused with a box.
    const Row rows[] = {
        {&M::m_pdoKellyBushing, "-1000", 1, false},
        {&M::m_pdoKellyBushing, "1000", 1, false},
        {&M::m_pdoKellyBushing, "-1000.5", 0, true},
        {&M::m_pdoRunTime, "24", 1, false},
        {&M::m_pdoRunTime, "24.00001", 1, false},
        {&M::m_pdoRunTime, "24.1", 0, true},
        {&M::m_pdoTbgOD, "150", 1, true},  // a warning only
        {&M::m_pdoAnchorDepth, "60000", 0, true},
        {&M::m_pdoMotorKiolwatt, "-1e9", 1, false},  // no range
    };
    for (const Row& row : rows) {
        CDataObject* object = mgr->*row.member;
        // Boxes accumulate in the script over the rows, so a new one is recognised by the count
        // growing.
        const std::size_t before = script.Boxes().size();
        std::string text = row.typed;
        EXPECT_EQ(object->Validate(text, 1, 0), row.accepted) << object->GetCaption() << " " << row.typed;
        EXPECT_EQ(script.Boxes().size() > before, row.box) << object->GetCaption() << " " << row.typed;
    }

    // Shown as a density, the API limits of 1 and 70 change places.
    mgr->SetUnitsSI();
    EXPECT_EQ(UnitOf("DEGAPI"), "G_CM3");
    // Density is 141.5 / (API + 131.5), which falls as API rises: 1 API is about 1.068 and 70 API
    // about 0.702. So 0.8 lies inside, 1.1 above and 0.6 below.
    for (const auto& [typed, accepted] : std::vector<std::pair<const char*, int>>{{"0.8", 1}, {"1.1", 0}, {"0.6", 0}}) {
        std::string text = typed;
        EXPECT_EQ(mgr->m_pdoOilAPI->Validate(text, 0, 0), accepted) << typed;
    }
}

TEST_F(WellDataTest, PressureFormatFollowsTheChangeInPressure)
{
    CWellData wd;
    const CUnitsCategory* pressure = Units().FindCategory("PRESSURE");
    // Asks the category again on each call, so the result reflects the latest SetPressureFormat.
    auto format = [&] {
        std::string f;
        pressure->GetFormat("PSI", f);
        return f;
    };
    // The switch lies above 0.05 and no higher than 0.1: 0.1 already gets one decimal, 0.05 gets
    // three. A missing value is treated like a small change.
    const std::pair<double, const char*> rows[] = {
        {0.1, "%.1f"}, {0.05, "%.3f"}, {CDataInfo::kMissingDouble, "%.3f"}, {250.0, "%.1f"}};
    for (const auto& [delta, expected] : rows) {
        wd.m_pdoDeltaPressure = delta;
        mgr->SetPressureFormat(&wd);
        EXPECT_EQ(format(), expected) << delta;
    }
    // None of the rows above yields two decimals, so finding this format afterwards shows that a
    // null record changes nothing.
    Units().SetCategoryFormat("PRESSURE", "PSI", "%.2f");
    mgr->SetPressureFormat(nullptr);
    EXPECT_EQ(format(), "%.2f");
}
