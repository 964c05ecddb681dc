// The US, SI and user unit presets, the profile value that chooses one, and the user units
// file "UserUnit.def".
#include "WellDataFixture.h"

#include "framework/controls/CControlManager.h"
#include "framework/datainfo/CDataInfoCommon.h"
#include "model/well/CWellData.h"
#include "platform/core/CObject.h"
#include "platform/sys/files/CProfileFile.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/sys/files/PathUtil.h"
#include "platform/ui/windows/CWnd.h"
#include "welldata/UserUnitsFile.h"

#include <QWidget>

#include <sstream>

namespace {

const char* const kLongMessage =
    "Unable to locate an existing User Defined Units file.\n"
    "Will use the current units setting to create a User\n"
    "Defined Units file.  To save the current units settings\n"
    "to the User Defined Units file at any time select the\n"
    "Data Units item from the Tools menu and press the\n"
    "Save button.";

// Counts the refreshes a control registered under no key receives.
class RefreshCounter : public CWnd {
public:
    int updates = 0;
    ~RefreshCounter() override { CControlManager::RemoveControl(this); }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_DO_UPDATE) {
            ++updates;
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

std::string ReadAll(const std::string& path)
{
    std::string bytes;
    files::ReadFile(path, bytes);
    return bytes;
}

} // namespace

TEST_F(WellDataTest, PresetsSwitchTheDisplayUnitsAndRefreshEveryControl)
{
    RefreshCounter control;
    control.Own(new QWidget);
    CControlManager::RegisterControl(nullptr, &control);

    CWellData wd;
    wd.m_pdoTbgOD = 2.0;
    wd.m_pdTbgWeight = 6.5;
    mgr->BindWellData(&wd);
    mgr->m_pdoRodWeight->GetDataInfo()->SetDouble(100.0, 0, 0);

    mgr->SetUnitsSI();
    EXPECT_EQ(mgr->m_strUnitType, "UNITS_SI");
    EXPECT_EQ(control.updates, 1);  // sent, so done before the call returned
    EXPECT_EQ(mgr->m_pdoTbgOD->GetText(0), "5.080");
    EXPECT_EQ(mgr->m_pdoTbgOD->GetCategory()->GetUnit()->GetKey(), "CM");
    EXPECT_EQ(mgr->m_pdTbgWeight->GetCategory()->GetUnit()->GetKey(), "LB_FT");  // in no preset
    EXPECT_EQ(mgr->m_pdoRodWeight->GetCategory()->GetUnit()->GetKey(), "KG");
    EXPECT_EQ(mgr->m_pdoRodWeight->GetText(0), "45.4");
    EXPECT_EQ(mgr->m_pdoDampUp->FormatNumber(0.05), "0.050");  // no unit: the format info
    // Categories first named by a preset are made by it.
    EXPECT_EQ(UnitOf("FT_S"), "M_S");
    EXPECT_EQ(UnitOf("PRESSURE_G_A"), "KPAG");

    mgr->SetUnitsUS();
    EXPECT_EQ(mgr->m_strUnitType, "UNITS_US");
    EXPECT_EQ(control.updates, 2);
    EXPECT_EQ(mgr->m_pdoTbgOD->GetText(0), "2.000");
    EXPECT_EQ(mgr->m_pdoRodWeight->GetText(0), "100.0");
    EXPECT_EQ(mgr->m_pdoDampUp->FormatNumber(0.05), "0.050");  // no unit: the format info
    EXPECT_EQ(UnitOf("ONE_PSI"), "ONE_PSI_E6");
    EXPECT_EQ(mgr->m_pdoTotalCompressibilty->GetCategory()->GetUnit()->GetKey(), "ONE_PSI_E6");
    // A category of no preset keeps its unit under both.
    EXPECT_EQ(UnitOf("HR_DAY"), "HR_DAY");
}

TEST_F(WellDataTest, TheProfileChoosesThePresetAtStart)
{
    CProfileFile profile(path::Join(folder, "test.ini"));
    const std::string userFile = mgr->GetUserUnitsPath();
    struct Row {
        const char* stored;  // none: no key
        bool userFile;
        const char* type;
        const char* wellDepth;
        const char* diameter;
        bool box;
    };
    const Row rows[] = {
        {"UNITS_SI", false, "UNITS_SI", "M", "CM", false},
        {"UNITS_US", false, "UNITS_US", "FT", "IN", false},
        {nullptr, false, "UNITS_US", "FT", "IN", false},
        {"units_si", false, "UNITS_US", "M", "IN", false},  // no preset at all
        {"UNITS_USER", true, "UNITS_USER", "M", "MM", false},
        {"UNITS_USER", false, "UNITS_US", "FT", "IN", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stored ? row.stored : "(none)");
        files::Delete(profile.GetPath());
        files::Delete(userFile);
        if (row.stored) {
            ASSERT_TRUE(profile.WriteProfileString("WellDataMGR", "UnitType", row.stored));
        }
        if (row.userFile) {
            ASSERT_TRUE(files::WriteFileAtomic(userFile, "DIAMETER  MM\r\n"));
        }
        // A state no preset gives, so an applied preset shows.
        mgr->m_strUnitType = "UNITS_US";
        Units().SetCategoryUnit("WELL_DEPTH", "M");
        Units().SetCategoryUnit("DIAMETER", "IN");
        const std::size_t boxes = script.Boxes().size();

        mgr->LoadSettings(profile);
        EXPECT_EQ(mgr->m_strUnitType, row.type);
        EXPECT_EQ(UnitOf("WELL_DEPTH"), row.wellDepth);
        EXPECT_EQ(UnitOf("DIAMETER"), row.diameter);
        ASSERT_EQ(script.Boxes().size(), boxes + (row.box ? 1 : 0));
        if (row.box) {
            EXPECT_EQ(script.Boxes().back().text, "Cannot find User Defined Units file.\nSetting the units to US");
            EXPECT_FALSE(files::Exists(userFile));  // not made at start
        }
    }

    mgr->SetUnitsSI();
    ASSERT_TRUE(mgr->SaveSettings(profile));
    EXPECT_EQ(profile.GetProfileString("WellDataMGR", "UnitType"), "UNITS_SI");
}

TEST_F(WellDataTest, UserUnitsFileIsWrittenAsTextLines)
{
    // A catalogue of two categories, and one that lost its unit (no form for that).
    CUnitsManager units;
    units.RegisterUnits();
    units.SetCategoryUnit("WELL_DEPTH", "M");
    units.SetCategoryUnit("DIAMETER", "MM");
    units.SetCategoryUnit("LONG_LENGTH", "FT");
    units.SetCategoryUnit("LONG_LENGTH", "NO_SUCH_UNIT");
    EXPECT_EQ(userunits::Format(units), "WELL_DEPTH  M\r\nDIAMETER  MM\r\n");

    // The program's file: a line for every category, also those no well-data entry uses.
    mgr->SetUnitsSI();
    ASSERT_TRUE(mgr->SaveUserUnits());
    const std::string bytes = ReadAll(mgr->GetUserUnitsPath());
    std::istringstream in(bytes);
    std::string line;
    std::size_t lines = 0;
    while (std::getline(in, line)) {
        ++lines;
        ASSERT_FALSE(line.empty());
        EXPECT_EQ(line.back(), '\r');
        EXPECT_EQ(std::count(line.begin(), line.end(), ' '), 2) << line;
    }
    EXPECT_EQ(lines, Units().GetCategoryMap().size());
    for (const char* expected : {"WELL_DEPTH  M\r\n", "PRESSURE_G_A  KPAG\r\n", "ANGLE  DEGREE\r\n", "LB_FT  LB_FT\r\n"})
        EXPECT_NE(bytes.find(expected), std::string::npos) << expected;
    // Written by rename: nothing else is left in the folder.
    EXPECT_EQ(files::ListFiles(folder, "*"), std::vector<std::string>{"UserUnit.def"});
}

TEST_F(WellDataTest, UserUnitsTextIsCheckedWholeBeforeUse)
{
    const std::string longest(103, 'X');
    struct Row {
        std::string text;
        userunits::ParseResult result;
        std::size_t lines;
    };
    using R = userunits::ParseResult;
    const Row rows[] = {
        {"WELL_DEPTH  M\r\nDIAMETER  MM\r\n", R::kOk, 2},
        {"WELL_DEPTH M DIAMETER MM", R::kOk, 2},  // any white space separates
        {"\tWELL_DEPTH\n\n M\f", R::kOk, 1},
        {longest + "  FT\r\n", R::kOk, 1},       // a new category is fine
        {longest + "X  FT\r\n", R::kTokenTooLong, 0},
        {"", R::kEmpty, 0},
        {" \r\n ", R::kEmpty, 0},
        {"WELL_DEPTH  M\r\nDIAMETER", R::kOddTokens, 0},
        {"WELL_DEPTH  M\r\nDIAMETER  Q\r\n", R::kUnknownUnit, 0},
        {"WELL_DEPTH  PSI\r\n", R::kWrongFamily, 0},
        {std::string("WELL_DEPTH  M\r\nDIA\0METER  MM\r\n", 29), R::kControlCharacter, 0},
    };
    for (const Row& row : rows) {
        std::vector<userunits::Line> lines{{"stale", "stale"}};
        EXPECT_EQ(userunits::Parse(row.text, Units(), lines), row.result) << row.text;
        EXPECT_EQ(lines.size(), row.lines) << row.text;
    }
}

TEST_F(WellDataTest, UserPresetAppliesWhatTheFileSays)
{
    const std::string file = mgr->GetUserUnitsPath();
    auto before = AllUnits();

    // One line changes one category.
    ASSERT_TRUE(files::WriteFileAtomic(file, "WELL_DEPTH  M\r\n"));
    EXPECT_EQ(mgr->SetUnitsUser(), CWellDataDO_Mgr::kUserUnitsApplied);
    EXPECT_EQ(mgr->m_strUnitType, "UNITS_USER");
    before["WELL_DEPTH"] = "M";
    EXPECT_EQ(AllUnits(), before);

    // Several pairs on one line; a category the file names first is made.
    ASSERT_TRUE(files::WriteFileAtomic(file, "WELL_DEPTH M DIAMETER MM NEW_LENGTH FT"));
    EXPECT_EQ(mgr->SetUnitsUser(), CWellDataDO_Mgr::kUserUnitsApplied);
    EXPECT_EQ(UnitOf("WELL_DEPTH"), "M");
    EXPECT_EQ(UnitOf("DIAMETER"), "MM");
    EXPECT_EQ(UnitOf("NEW_LENGTH"), "FT");
    EXPECT_TRUE(script.Boxes().empty());

    // Saved after the SI preset and read back, nothing shown changes.
    CWellData wd;
    wd.m_pdoTbgOD = 2.875;
    mgr->BindWellData(&wd);
    mgr->SetUnitsSI();
    ASSERT_TRUE(mgr->SaveUserUnits());
    const auto si = AllUnits();
    const std::string shown = mgr->m_pdoTbgOD->GetText(0, CDataObject::kTextUnit | CDataObject::kTextValue);
    EXPECT_EQ(mgr->SetUnitsUser(), CWellDataDO_Mgr::kUserUnitsApplied);
    EXPECT_EQ(AllUnits(), si);
    EXPECT_EQ(mgr->m_pdoTbgOD->GetText(0, CDataObject::kTextUnit | CDataObject::kTextValue), shown);
}

TEST_F(WellDataTest, UserPresetWithoutAFileWritesTheCurrentUnits)
{
    Units().SetCategoryUnit("WELL_DEPTH", "M");
    const auto before = AllUnits();
    EXPECT_EQ(mgr->SetUnitsUser(), CWellDataDO_Mgr::kUserUnitsApplied);
    ASSERT_EQ(script.BoxTexts(), std::vector<std::string>{kLongMessage});
    EXPECT_EQ(script.Boxes()[0].type & 0xF, static_cast<UINT>(MB_OK));
    EXPECT_EQ(mgr->m_strUnitType, "UNITS_USER");
    EXPECT_EQ(AllUnits(), before);
    EXPECT_NE(ReadAll(mgr->GetUserUnitsPath()).find("WELL_DEPTH  M\r\n"), std::string::npos);

    // Where the file can be neither written nor read: the same message, nothing applied,
    // and the choice is the user's units all the same.
    mgr->SetWorkspaceFolder(path::Join(folder, "missing"));
    mgr->SetUnitsUS();
    const auto us = AllUnits();
    EXPECT_EQ(mgr->SetUnitsUser(), CWellDataDO_Mgr::kUserUnitsNotRead);
    EXPECT_EQ(script.Boxes().size(), 2u);
    EXPECT_EQ(mgr->m_strUnitType, "UNITS_USER");
    EXPECT_EQ(AllUnits(), us);
    EXPECT_FALSE(mgr->SaveUserUnits());
}

TEST_F(WellDataTest, ADamagedUserUnitsFileIsRefusedAndKept)
{
    const std::string file = mgr->GetUserUnitsPath();
    // Cut short in the middle of a line: the first line alone would be a good file.
    const std::string cut = "WELL_DEPTH  M\r\nDIAMETER  M";
    for (const std::string& damaged : {cut + "\r\nLONG_LENGTH", cut.substr(0, cut.size() - 3), std::string("\x7f\x01", 2)}) {
        SCOPED_TRACE(damaged);
        ASSERT_TRUE(files::WriteFileAtomic(file, damaged));
        const auto before = AllUnits();
        const std::size_t boxes = script.Boxes().size();
        EXPECT_EQ(mgr->SetUnitsUser(), CWellDataDO_Mgr::kUserUnitsDamaged);
        EXPECT_EQ(AllUnits(), before);
        ASSERT_EQ(script.Boxes().size(), boxes + 1);
        EXPECT_NE(script.Boxes().back().text.find("is damaged"), std::string::npos);
        EXPECT_NE(script.Boxes().back().text.find(file), std::string::npos);
        EXPECT_EQ(ReadAll(file), damaged);  // left for the user; Save replaces it
    }
}
