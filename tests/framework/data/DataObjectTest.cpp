// Data objects over the unit catalogue: display and typed text, unit changes, formats,
// validation messages (boxes captured by a UI script), sorting and copying.
#include "framework/datainfo/CDataInfo.h"
#include "framework/datainfo/CDataInfoCommon.h"
#include "framework/data/CDataManager.h"
#include "framework/data/CDataObject.h"
#include "framework/datainfo/CFormatInfo.h"
#include "framework/data/CGroupObject.h"
#include "framework/units/CUnitInfo.h"
#include "framework/units/CUnits.h"
#include "framework/units/CUnitsCategory.h"
#include "framework/units/CUnitsManager.h"
#include "framework/datainfo/CValidationInfo.h"
#include "platform/ui/dialogs/UiScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace {

// Gives each test its own unit catalogue and data tree. The tree is deleted before the catalogue
// because data objects refer to its units and categories.
class DataObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_units = CUnitsManager::CreateUnitsManager();
        CDataManager::CreateRoot();
    }
    void TearDown() override {
        CDataManager::DeleteDataManager();
        CUnitsManager::DeleteUnitsManager();
    }

    // A double data object bound to `value`, stored in `key` and shown in `category`.
    CDataObject* Double(double* value, const std::string& key, const std::string& category,
                        const std::string& caption = "Value") {
        // The running number keeps names under the root distinct, as in Value1 and Value2, while
        // the caption that messages quote stays as given.
        CDataObject* object = CDataManager::CreateDataObject(nullptr, caption + std::to_string(++m_count), caption);
        object->SetUnit(key, category);
        // One row and one column over the caller's variable: the cell reads and writes it in
        // place, so tests can check the variable directly.
        object->Bind(CDataInfo::kTypeDouble, value, 1, 1);
        return object;
    }
    // Changes the unit for the whole category, not for one object. A failed ASSERT leaves just
    // this helper, and the calling test runs on.
    void ShowIn(const std::string& category, const std::string& key) {
        ASSERT_NE(m_units->SetCategoryUnit(category, key), nullptr);
        ASSERT_EQ(m_units->FindCategory(category)->GetUnit(), m_units->FindUnit(key));
    }

    CUnitsManager* m_units = nullptr;
    int m_count = 0;
};

TEST_F(DataObjectTest, CreatedThroughTheDataManagerUnderTheRoot) {
    CDataObject* state = CDataManager::CreateDataObject(nullptr, "WELLSTATE", "Well State");
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(CDataManager::GetRoot()->FindChild("WELLSTATE"), state);
    EXPECT_EQ(state->GetCaption(), "Well State");
    EXPECT_EQ(state->GetDataInfo(), nullptr);
    // With no store and no unit both parts are empty, and what is left is the blank that joins
    // them.
    EXPECT_EQ(state->GetText(0, 3, 0), " ");

    CGroupObject* page = CDataManager::CreateGroup(nullptr, "Page", "");
    double volts = 12.5;
    CDataObject* battery = CDataManager::CreateDataObject(page, "m_pdoBatteryVolt", "");
    EXPECT_EQ(page->FindChild("m_pdoBatteryVolt"), battery);
    battery->Bind(CDataInfo::kTypeDouble, &volts, 1, 1);
    delete page;  // takes the data object and its store, never the bound variable
    EXPECT_EQ(volts, 12.5);
    // Deleting a group also takes it out of its parent, so the root keeps no pointer to it.
    EXPECT_EQ(CDataManager::GetRoot()->FindChild("Page"), nullptr);
}

TEST_F(DataObjectTest, TextWithAndWithoutUnits) {
    double pressure = 14.7;
    CDataObject* object = Double(&pressure, "PSI", "PRESSURE");
    // The arguments are row, parts and column. Parts is 2 for the value, 1 for the unit and 3 for
    // both with a blank between.
    EXPECT_EQ(object->GetText(0, 3, 0), "14.7 psi");
    EXPECT_EQ(object->GetText(0, 2, 0), "14.7");
    EXPECT_EQ(object->GetText(0, 1, 0), "psi");
    EXPECT_EQ(object->GetText(5, 3, 0), " psi");  // outside the cells: no value

    object->SetFormatInfo(new CFormatInfo("%.1f"));
    EXPECT_EQ(object->GetText(), "14.7");
    object->GetFormatInfo()->SetSignificantDigits(1);
    // Rounding comes before formatting: 14.7 to one significant digit is 10, which %.1f prints as
    // 10.0.
    EXPECT_EQ(object->GetText(), "10.0");
    // A format the category keeps for its current unit wins over the format info.
    ASSERT_EQ(m_units->SetCategoryFormat("PRESSURE", "PSI", "%.3f"), 1);
    // The category's format also sets the rounding aside: with one significant digit kept, this
    // would read 10.000.
    EXPECT_EQ(object->GetText(), "14.700");

    // Without unit info there is no unit text; the store prints the value itself until the
    // object is given a format, which a whole-number cell ignores (typing must match it).
    double plain = 2.25;
    CDataObject* bare = CDataManager::CreateDataObject(nullptr, "bare", "");
    bare->Bind(CDataInfo::kTypeDouble, &plain, 1, 1);
    // The trailing blank is the separator before an empty unit text.
    EXPECT_EQ(bare->GetText(0, 3, 0), "2.25 ");
    bare->SetFormatInfo(new CFormatInfo("%.4f"));
    EXPECT_EQ(bare->GetText(0, 3, 0), "2.2500 ");
    int32_t count = 7;
    CDataObject* whole = CDataManager::CreateDataObject(nullptr, "whole", "");
    whole->Bind(CDataInfo::kTypeInt, &count, 1, 1);
    whole->SetFormatInfo(new CFormatInfo("%.1f"));
    EXPECT_EQ(whole->GetText(), "7");
}

// Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. A digit count of 0 leaves the
// number as it is, and 0.0 stays 0.0. Rounding may carry into a new digit: 99.96 to three digits
// becomes 100.
TEST_F(DataObjectTest, RoundToSignificantDigits) {
    struct Case { double x; int n; double expected; };
    const Case cases[] = {
        {1234.5, 2, 1200.0}, {0.0012345, 3, 0.00123}, {-2.5, 1, -3.0}, {2.5, 1, 3.0},
        {0.0, 3, 0.0}, {7.77, 0, 7.77}, {99.96, 3, 100.0}, {-0.000456, 2, -0.00046},
    };
    // The tolerance is relative for results above 1 and an absolute 1e-12 below that, since
    // decimal results such as 0.00123 have no exact double.
    for (const Case& c : cases)
        EXPECT_NEAR(RoundToSignificant(c.x, c.n), c.expected, 1e-12 * std::max(1.0, std::fabs(c.expected)))
            << c.x << " to " << c.n;
    EXPECT_EQ(CFormatInfo().Format(0.5), "0.5");
    EXPECT_EQ(CFormatInfo("", 2).Format(1234.5), "1200");
}

TEST_F(DataObjectTest, UnitChangeRedisplaysEveryObjectOfTheCategoryAndKeepsTheRecord) {
    double depth = 1000.0;
    double shoe = 250.0;
    CDataObject* pump = Double(&depth, "FT", "LENGTH");
    CDataObject* casing = Double(&shoe, "FT", "LENGTH");
    EXPECT_EQ(pump->GetText(0, 3, 0), "1000 ft");

    ShowIn("LENGTH", "M");
    // Both objects follow the category's unit without being touched themselves. The conversion
    // happens on the way to the text, so the bound variables keep their feet.
    EXPECT_EQ(pump->GetText(0, 3, 0), "304.8 m");
    EXPECT_EQ(casing->GetText(0, 3, 0), "76.2 m");
    EXPECT_EQ(depth, 1000.0);
    EXPECT_EQ(shoe, 250.0);

    // Typed text is read in the unit on show and stored in the record's unit.
    pump->SetText("100", 0, 0);
    // The tight tolerance pins a factor of 3.2808399 feet per metre. Dividing 100 by 0.3048 gives
    // 328.0839895, which is about 5e-7 away and would fail here.
    EXPECT_NEAR(depth, 328.08399, 1e-9);
    ShowIn("LENGTH", "FT");
    // The text shows six significant digits while the record keeps the rest.
    EXPECT_EQ(pump->GetText(0, 3, 0), "328.084 ft");

    // A second SetUnit keeps the category's current unit.
    ShowIn("LENGTH", "M");
    double other = 1.0;
    CDataObject* third = Double(&other, "FT", "LENGTH");
    EXPECT_EQ(third->GetCategory()->GetUnit()->GetKey(), "M");
}

// Each round shows the stored value in one unit, types that text back while the same unit is on
// show, and expects the original number in the variable. An error in either direction of a
// conversion shows up as a difference.
TEST_F(DataObjectTest, EveryCategoryConvertsThroughEveryUnitOfItsFamilyAndBack) {
    m_units->SetAtmosphericPressure(14.2, "PSI");  // gauge units go through the offset
    for (const auto& categoryPtr : m_units->GetCategoryMap()) {
        CUnitsCategory* category = categoryPtr.get();
        CUnits* start = category->GetUnit();
        ASSERT_NE(start, nullptr) << category->GetName();
        const double stored = 123.456;
        double value = stored;
        CDataObject* object = Double(&value, start->GetKey(), category->GetName());
        // Seventeen significant digits bring a double back exactly from text, so what the
        // comparison measures is the conversion and not the printing.
        object->SetFormatInfo(new CFormatInfo("%.17g"));
        // The cursor starts at 0 and is 0 again after the last unit. The break below is needed
        // because another call with 0 would start the family over.
        CUnitsManager::UnitPosition position = 0;
        int seen = 0;
        while (CUnits* unit = m_units->NextUnitOfCategory(position, category->GetCategoryId())) {
            ++seen;
            category->SetUnit(unit);
            const std::string shown = object->GetText();
            object->SetText(shown, 0, 0);
            category->SetUnit(start);
            EXPECT_NEAR(value, stored, 1e-9 * stored) << category->GetName() << " via " << unit->GetKey();
            // Starts the next unit from the exact number, so that rounding errors do not add up
            // across the family.
            value = stored;
            if (position == 0)
                break;
        }
        EXPECT_GE(seen, 1) << category->GetName();
        delete object;
    }
}

TEST_F(DataObjectTest, BlankTextMakesTheCellMissing) {
    double depth = 5000.0;
    CDataObject* object = Double(&depth, "FT", "LENGTH");
    object->SetText("   ", 0, 0);
    EXPECT_FALSE(object->GetDataInfo()->HasValue(0, 0));
    // A missing cell has no separate flag in the caller's variable: the sentinel itself is written
    // there, and code reading the variable must expect it.
    EXPECT_EQ(depth, CDataInfo::kMissingDouble);
    EXPECT_EQ(object->GetText(0, 3, 0), " ft");
    EXPECT_EQ(object->GetText(0, 2, 0), "");
    // Surrounding blanks are dropped, and a number typed into a missing cell makes it hold a value
    // again.
    object->SetText(" 12.5 ", 0, 0);
    EXPECT_EQ(depth, 12.5);
}

// Text that is not one whole number is refused by validation and, should it get that far,
// leaves the stored value alone; "" is the one text that passes (it makes the cell missing).
TEST_F(DataObjectTest, TypedNumbersMustBeWholeNumbers) {
    double withUnits = 7.0;
    double bareValue = 7.0;
    int32_t count = 7;
    CDataObject* units = Double(&withUnits, "FT", "LENGTH", "Depth");
    CDataObject* bare = CDataManager::CreateDataObject(nullptr, "bare", "Factor");
    bare->Bind(CDataInfo::kTypeDouble, &bareValue, 1, 1);
    CDataObject* ints = CDataManager::CreateDataObject(nullptr, "ints", "Count");
    ints->Bind(CDataInfo::kTypeInt, &count, 1, 1);

    for (const char* typed : {"1e-", "+-+", "--5", "1.2.3", "12abc", "abc", "1,5", "0x10", "inf"}) {
        // Covers a double with unit conversion, a double without units and an integer cell, which
        // each have to refuse the same texts.
        for (CDataObject* object : {units, bare, ints}) {
            // Validate may trim its argument in place, so it works on a fresh copy for each
            // object.
            std::string text = typed;
            EXPECT_EQ(object->Validate(text, 0, 0), 0) << typed << " " << object->GetCaption();
            // Called although validation has just refused the text, to show that SetText makes its
            // own check before it writes.
            object->SetText(typed, 0, 0);
        }
        EXPECT_EQ(withUnits, 7.0) << typed;
        EXPECT_EQ(bareValue, 7.0) << typed;
        EXPECT_EQ(count, 7) << typed;
    }
    // Whole numbers pass; int cells take whole integers only.
    for (const char* typed : {"  -2.5e1 ", "+3", ".5"}) {
        std::string text = typed;
        EXPECT_EQ(units->Validate(text, 0, 0), 1) << typed;
    }
    std::string fraction = "1.5";
    // Even a well-formed number is refused when an integer cell cannot hold it; 1.5 is not cut
    // down to 1.
    EXPECT_EQ(ints->Validate(fraction, 0, 0), 0);
    std::string whole = " -12 ";
    EXPECT_EQ(ints->Validate(whole, 0, 0), 1);
    EXPECT_EQ(whole, "-12");  // trimmed in place
    ints->SetText(whole, 0, 0);
    EXPECT_EQ(count, -12);

    std::string empty;
    EXPECT_EQ(units->Validate(empty, 0, 0), 1);
    units->SetText(empty, 0, 0);
    EXPECT_FALSE(units->GetDataInfo()->HasValue(0, 0));

    // The character test on its own still lets those forms through.
    EXPECT_EQ(units->IsNumericText(""), 1);
    EXPECT_EQ(units->IsNumericText("1e-"), 1);
    EXPECT_EQ(units->IsNumericText("+-+"), 1);
    // This test looks at single characters: digits, signs and e pass in whatever order they stand,
    // but a comma does not.
    EXPECT_EQ(units->IsNumericText("12,5"), 0);
}

TEST_F(DataObjectTest, NumericCharactersMessage) {
    double depth = 1.0;
    CDataObject* object = Double(&depth, "FT", "LENGTH", "Pump Depth");
    // Captures message boxes and beeps while it is in scope, so that no real box waits for a user.
    UiScript script;
    std::string text = "12,5";
    // Starts with old text so that the checks can tell a message that was written or cleared from
    // one left untouched.
    std::string message = "old";
    // The two numbers ask for a box and for a sound; the pointer receives the message as well.
    EXPECT_EQ(object->Validate(text, 1, 1, &message), 0);
    const std::string expected = "The value for 'Pump Depth' can contain only numeric characters.";
    EXPECT_EQ(message, expected);
    ASSERT_EQ(script.Boxes().size(), 1u);
    EXPECT_EQ(script.Boxes()[0].text, expected);
    // The type also carries button and modality bits, so the mask picks out the icon before
    // comparing.
    EXPECT_EQ(script.Boxes()[0].type & MB_ICONMASK, MB_ICONEXCLAMATION);
    ASSERT_EQ(script.Beeps().size(), 1u);
    EXPECT_EQ(script.Beeps()[0], MB_ICONEXCLAMATION);

    // Without a box the message stays empty and nothing sounds.
    message = "old";
    EXPECT_EQ(object->Validate(text, 0, 0, &message), 0);
    EXPECT_EQ(message, "");
    EXPECT_EQ(script.Boxes().size(), 1u);
    EXPECT_EQ(script.Beeps().size(), 1u);

    // A string object is not numeric-only.
    std::string name;
    CDataObject* well = CDataManager::CreateDataObject(nullptr, "well", "Well");
    well->Bind(CDataInfo::kTypeStr, &name, 1, 1);
    std::string typed = "Pad 7, north";
    // Binding as a string switches the numeric-only rule off, so letters and the comma pass.
    EXPECT_EQ(well->Validate(typed, 1, 1), 1);
    well->SetText(typed, 0, 0);
    EXPECT_EQ(name, "Pad 7, north");
}

TEST_F(DataObjectTest, RangeMessages) {
    double depth = 1.0;
    CDataObject* pump = Double(&depth, "FT", "LENGTH", "Pump Depth");
    // With kLimitError a value outside the limits is refused with 0. Without that flag, as in the
    // maximum of 100 below, the box is a warning and the result stays 1.
    pump->SetRange(0.0, 20000.0, CValidationInfo::kLimitError);
    const std::string pumpMessage =
        "The value for 'Pump Depth' should be greater than or equal to 0 ft and less than or equal to 20000 ft.";

    double level = 1.0;
    CDataObject* bare = CDataManager::CreateDataObject(nullptr, "bare", "Pump Depth");
    bare->Bind(CDataInfo::kTypeDouble, &level, 1, 1);
    // Same caption and limits as the first object but no unit, so its message keeps the blank
    // before the empty unit: a double space after 0 and a space before the full stop.
    bare->SetRange(0.0, 20000.0, CValidationInfo::kLimitError);

    // A value formatted into a padded field, without a unit: the number as formatted, then the
    // blank.
    double fraction = 1.0;
    CDataObject* padded = CDataManager::CreateDataObject(nullptr, "padded", "Fraction");
    padded->Bind(CDataInfo::kTypeDouble, &fraction, 1, 1);
    // Left-aligned in seven places, 0.00 is followed by three blanks. The separator before the
    // empty unit adds a fourth, and the expected message has all four before its full stop.
    padded->SetFormatInfo(new CFormatInfo("%-7.2f"));
    padded->SetMinimum(0.0, CValidationInfo::kLimitError);

    double rate = 1.0;
    CDataObject* warned = Double(&rate, "FT", "LENGTH", "Level");
    warned->SetMaximum(100.0, 0);

    double gap = 1.0;
    CDataObject* exclusive = Double(&gap, "FT", "LENGTH", "Gap");
    // Flags combine: the limit itself is refused, so 0 fails while 0.001 passes, and the wording
    // changes from "greater than or equal to" to "greater than".
    exclusive->SetMinimum(0.0, CValidationInfo::kLimitExclusive | CValidationInfo::kLimitError);
    double inclusiveValue = 1.0;
    CDataObject* inclusive = Double(&inclusiveValue, "FT", "LENGTH", "Gap");
    inclusive->SetMinimum(0.0, CValidationInfo::kLimitError);

    struct Case {
        CDataObject* object;
        const char* text;
        int result;
        const char* caption;  // of the box; none when no box is shown
        std::string message;
    };
    const Case cases[] = {
        {pump, "25000", 0, "Validation Error", pumpMessage},
        {pump, "-1", 0, "Validation Error", pumpMessage},
        {pump, "20000", 1, nullptr, ""},
        {pump, "0", 1, nullptr, ""},
        {bare, "25000", 0, "Validation Error",
         "The value for 'Pump Depth' should be greater than or equal to 0  and less than or equal to 20000 ."},
        {padded, "-1", 0, "Validation Error", "The value for 'Fraction' should be greater than or equal to 0.00    ."},
        {warned, "150", 1, "Validation Warning", "The value for 'Level' should be less than or equal to 100 ft."},
        {warned, "100", 1, nullptr, ""},
        {exclusive, "0", 0, "Validation Error", "The value for 'Gap' should be greater than 0 ft."},
        {exclusive, "0.001", 1, nullptr, ""},
        {inclusive, "0", 1, nullptr, ""},
    };
    for (const Case& c : cases) {
        // A new script for each case starts with empty lists, so exactly one box and one beep can
        // be expected.
        UiScript script;
        std::string text = c.text;
        std::string message = "old";
        EXPECT_EQ(c.object->Validate(text, 1, 1, &message), c.result) << c.text;
        EXPECT_EQ(message, c.message) << c.text;
        if (c.caption) {
            ASSERT_EQ(script.Boxes().size(), 1u) << c.text;
            EXPECT_EQ(script.Boxes()[0].text, c.message);
            EXPECT_EQ(script.Boxes()[0].caption, c.caption);
            EXPECT_EQ(script.Boxes()[0].type, MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
            EXPECT_EQ(script.Beeps().size(), 1u);
        } else {
            EXPECT_TRUE(script.Boxes().empty()) << c.text;
        }
    }

    // Without a box the result is the same and nothing is shown.
    UiScript quiet;
    std::string text = "25000";
    std::string message = "old";
    // A sound is asked for here, but it comes with the box alone; without one the message is empty
    // and nothing sounds.
    EXPECT_EQ(pump->Validate(text, 0, 1, &message), 0);
    EXPECT_EQ(message, "");
    EXPECT_TRUE(quiet.Boxes().empty());
    EXPECT_TRUE(quiet.Beeps().empty());

    // Limits are kept in storage units and shown in the unit on show.
    ShowIn("LENGTH", "M");
    UiScript metric;
    // As feet, 7000 would lie inside the limits. It is refused because it is read as metres, where
    // the maximum of 20000 ft is 6096 m.
    text = "7000";
    EXPECT_EQ(pump->Validate(text, 1, 0, &message), 0);
    EXPECT_EQ(message,
              "The value for 'Pump Depth' should be greater than or equal to 0 m and less than or equal to 6096 m.");
    EXPECT_TRUE(metric.Beeps().empty());
}

// Specific gravity is 141.5 / (131.5 + API), so it falls as API rises. The limits 10 and 60 become
// 1 and 141.5 / 191.5 = 0.738903, and the smaller number has to be shown as the minimum although
// it comes from the maximum.
TEST_F(DataObjectTest, ApiGravityShownAsSpecificGravitySwapsTheLimits) {
    double gravity = 35.0;
    CDataObject* oil = Double(&gravity, "DEGAPI", "DENSITY", "Oil Gravity");
    ASSERT_EQ(oil->GetCategory()->GetUnit()->GetKey(), "G_CM3");
    oil->SetRange(10.0, 60.0, CValidationInfo::kLimitError);
    const std::string expected = "The value for 'Oil Gravity' should be greater than or equal to 0.738903 g/cm^3 "
                                 "and less than or equal to 1 g/cm^3.";
    UiScript script;
    // One text on each side of the range: 1.2 is about -13.6 API, below 10, and 0.5 is 151.5 API,
    // above 60. Both get the same message because both limits are set.
    for (const char* text : {"1.2", "0.5"}) {
        std::string typed = text;
        std::string message;
        EXPECT_EQ(oil->Validate(typed, 1, 0, &message), 0) << text;
        EXPECT_EQ(message, expected);
    }
    // About 35 API, well inside the range, so it adds no third box to the two before.
    std::string inside = "0.85";
    EXPECT_EQ(oil->Validate(inside, 1, 0), 1);
    EXPECT_EQ(script.Boxes().size(), 2u);

    // Shown in its own unit, the limits keep their order.
    ShowIn("DENSITY", "DEGAPI");
    std::string message;
    std::string typed = "70";
    EXPECT_EQ(oil->Validate(typed, 1, 0, &message), 0);
    EXPECT_EQ(message, "The value for 'Oil Gravity' should be greater than or equal to 10 deg.API and less than "
                       "or equal to 60 deg.API.");
}

TEST_F(DataObjectTest, ValidationInfoLimits) {
    CValidationInfo info;
    double value = -1.0;
    // Returns 0 and leaves the argument alone while no limit is set, so callers must look at the
    // result before using the value.
    EXPECT_EQ(info.GetMaximum(value), 0);
    EXPECT_EQ(value, -1.0);
    EXPECT_EQ(info.IsNumericOnly(), 1);
    info.SetRange(2.0, 9.0, CValidationInfo::kLimitError);
    // A nonzero result says that the limit exists and carries its flags: 5 for one set with
    // kLimitError, 1 for one set with no flags.
    EXPECT_EQ(info.GetMinimum(value), 5);
    EXPECT_EQ(value, 2.0);
    EXPECT_EQ(info.GetMaximum(value), 5);
    EXPECT_EQ(value, 9.0);
    // Setting one limit again replaces its flags along with its number; the earlier kLimitError
    // does not linger.
    info.SetMaximum(8.0, 0);
    EXPECT_EQ(info.GetMaximum(value), 1);
}

TEST_F(DataObjectTest, MissingCellsSortLastInBothDirections) {
    CDataObject* list = CDataManager::CreateDataObject(nullptr, "list", "");
    // With no variable to bind, the store holds its own five cells, and they start out missing.
    ASSERT_EQ(list->Bind(CDataInfo::kTypeDouble, nullptr, 5, 1), 1);
    list->SetText("5", 1, 0);
    list->SetText("3", 2, 0);
    list->SetText("9", 4, 0);  // cells 0 and 3 stay missing
    // The arguments are the direction, two rows and their two columns. Row 0 is missing and row 1
    // holds 5, so the result is 1 in both directions: the direction flips comparisons between
    // values, not the place of missing cells.
    EXPECT_EQ(list->CompareCells(1, 0, 1, 0, 0), 1);
    EXPECT_EQ(list->CompareCells(0, 0, 1, 0, 0), 1);
    EXPECT_EQ(list->CompareCells(0, 1, 0, 0, 0), -1);
    // Two missing cells compare as equal, which keeps the ordering consistent for the sort below.
    EXPECT_EQ(list->CompareCells(1, 0, 3, 0, 0), 0);
    EXPECT_EQ(list->CompareCells(1, 1, 2, 0, 0), 1);
    EXPECT_EQ(list->CompareCells(0, 1, 2, 0, 0), -1);

    for (int ascending : {1, 0}) {
        std::vector<int> order(5);
        std::iota(order.begin(), order.end(), 0);
        // Stability matters because rows 0 and 3 compare as equal; a plain sort could return them
        // in either order. Rows 2, 1 and 4 hold 3, 5 and 9, so they lead when ascending and are
        // reversed when descending.
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return list->CompareCells(ascending, a, b, 0, 0) < 0; });
        const std::vector<int> expected = ascending ? std::vector<int>{2, 1, 4, 0, 3} : std::vector<int>{4, 1, 2, 0, 3};
        EXPECT_EQ(order, expected) << ascending;
    }

    CDataObject* other = CDataManager::CreateDataObject(nullptr, "other", "");
    double four = 4.0;
    other->Bind(CDataInfo::kTypeDouble, &four, 1, 1);
    // Compares 5 in this object with 4 in the other one, which gives 1 ascending and -1
    // descending.
    EXPECT_EQ(list->CompareWith(1, 1, 0, other, 0, 0), 1);
    EXPECT_EQ(list->CompareWith(0, 1, 0, other, 0, 0), -1);
}

TEST_F(DataObjectTest, StoreKeepsItsFirstTypeAndCopiesLeaveTheVariable) {
    CDataObject* object = CDataManager::CreateDataObject(nullptr, "obj", "");
    // An unknown type code returns 0 and creates no store. The calls that follow must cope with
    // that: the count is 0 and inserting cells reports 0.
    EXPECT_EQ(object->Bind(99, nullptr, 1, 1), 0);
    EXPECT_EQ(object->GetDataInfo(), nullptr);
    EXPECT_EQ(object->GetCount(0), 0);
    EXPECT_EQ(object->InsertCells(0, 1, 1), 0);

    double value = 3.0;
    object->Bind(CDataInfo::kTypeDouble, &value, 1, 1);
    std::string text;
    object->Bind(CDataInfo::kTypeStr, &text, 1, 1);
    EXPECT_EQ(object->GetDataInfo()->GetTypeCode(), CDataInfo::kTypeDouble);
    EXPECT_EQ(object->GetValidationInfo()->IsNumericOnly(), 0);  // set from the code asked for

    // Copying makes own cells: the variables of both sides are left alone afterwards.
    std::string source = "north";
    std::string bound = "south";
    CDataObject* from = CDataManager::CreateDataObject(nullptr, "from", "");
    from->Bind(CDataInfo::kTypeStr, &source, 1, 1);
    CDataObject* to = CDataManager::CreateDataObject(nullptr, "to", "");
    to->Bind(CDataInfo::kTypeStr, &bound, 1, 1);
    // Replaces the binding as well as the value: the text now lives in a cell of its own, so
    // "bound" keeps "south" even while the object shows "north".
    to->CopyValuesFrom(from);
    EXPECT_EQ(to->GetText(), "north");
    to->SetText("east", 0, 0);
    EXPECT_EQ(bound, "south");
    EXPECT_EQ(source, "north");
    EXPECT_EQ(to->GetText(), "east");

    double copied = 0.0;
    CDataObject* numbers = CDataManager::CreateDataObject(nullptr, "numbers", "");
    numbers->Bind(CDataInfo::kTypeDouble, &copied, 1, 1);
    numbers->CopyValuesFrom(object);
    numbers->SetText("8", 0, 0);
    // The same holds for numbers: neither the copy nor the typed 8 reaches the variable that was
    // bound first.
    EXPECT_EQ(copied, 0.0);
    EXPECT_EQ(numbers->GetText(), "8");
}

TEST_F(DataObjectTest, UnitBindingEdges) {
    double value = 42.0;
    // The unit key is unknown but the category exists, so the object has something to show in and
    // nothing to convert from.
    CDataObject* object = Double(&value, "NOSUCHUNIT", "LENGTH");
    EXPECT_EQ(object->GetStorageUnit(), nullptr);
    EXPECT_EQ(object->GetUnitInfo()->GetStorageUnitName(), "");
    ShowIn("LENGTH", "M");
    EXPECT_EQ(object->GetText(0, 3, 0), "42 m");  // no storage unit: no conversion

    // A category that does not exist yet is made with the unit as its current unit.
    double plain = 3.0;
    CDataObject* none = Double(&plain, "NOUNITS", "NOUNITS");
    ASSERT_NE(none->GetCategory(), nullptr);
    EXPECT_EQ(none->GetCategory(), m_units->FindCategory("NOUNITS"));
    // With no real conversion to make, the number passes through unchanged.
    EXPECT_EQ(none->StorageToDisplay(3.0), 3.0);

    CUnitInfo info;
    std::string format = "x";
    // Clears the caller's string even when it has no format to give.
    EXPECT_EQ(info.GetFormat(format), 0);
    EXPECT_EQ(format, "");
    EXPECT_EQ(info.GetDisplayUnit(), nullptr);
    EXPECT_EQ(info.GetDisplayUnitName(), "");
    info.Set(m_units->FindUnit("FT"), m_units->FindCategory("LENGTH"));
    EXPECT_EQ(info.GetFormat(format), 0);
    // The result is still 0, but now the string is filled with %g, so 0 does not mean that the
    // string is empty.
    EXPECT_EQ(format, "%g");
    EXPECT_EQ(info.GetStorageUnitName(), "ft");
    // Metres, because ShowIn switched the category earlier in this test; the storage name stays
    // ft.
    EXPECT_EQ(info.GetDisplayUnitName(), "m");

    // The reason starts at -1 so that the 0 checked below must have come from the call.
    struct Seen { int calls = 0; int reason = -1; } seen;
    object->FireUnitChanged();  // none set: nothing happens
    // The lambda captures nothing and gets its state through the data pointer, so "seen" must
    // outlive any call that can still reach it.
    object->SetUnitChangedCallback(
        [](void* data, int reason) {
            auto* s = static_cast<Seen*>(data);
            ++s->calls;
            s->reason = reason;
        },
        &seen);
    object->FireUnitChanged();
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.reason, 0);
}

} // namespace
