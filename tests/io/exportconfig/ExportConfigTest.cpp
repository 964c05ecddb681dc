// The data export's column configuration: keys and descriptions of the columns, the report
// order of chosen columns, the module walk, and "export.cfg" written and read back.
#include "io/exportconfig/CDataExportDataDesc.h"
#include "io/exportconfig/CDataExportInfo.h"
#include "io/exportconfig/CDataExportMgr.h"
#include "../ExportConfigFixture.h"

#include "framework/data/CDataManager.h"
#include "framework/data/CDataObject.h"
#include "framework/data/CGroupObject.h"
#include "framework/data/DataFramework.h"
#include "model/analysis/CTestAnalysis.h"
#include "model/test/CXData.h"
#include "modules/dynamometer/DynamometerModule.h"
#include "platform/sys/files/FileUtil.h"
#include "support/TestOutput.h"
#include "welldata/CWellDataDO_Mgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using ExportConfigTest = ExportConfigFixture;

// Tests the column model behind the data export, from single cells up to the stored configuration.
// Each cell of a bound data object becomes one column with its own key and description, a
// CDataExportInfo holds the columns of one class, and CDataExportMgr holds the classes and
// modules. Available 0 means chosen and 1 not chosen; the order is the place in the report, or -1
// for none. Object supplies bound data for the first test and sizes the store before passing its
// address, since resizing could move it. The other tests take a ready manager from NewMgr.
CDataObject* Object(CGroupObject* group, const char* name, const char* caption, int cells, std::vector<double>& store)
{
    CDataObject* object = CDataManager::CreateDataObject(group, name, caption);
    store.assign(static_cast<size_t>(cells), 1.5);
    object->Bind(1, store.data(), cells, 1);
    return object;
}

} // namespace

TEST_F(ExportConfigTest, KeysAndDescriptionsOfEveryCell)
{
    std::unique_ptr<CGroupObject> group(CDataManager::CreateGroup(nullptr, "ExportTestObjects", "ExportTestObjects"));
    std::vector<double> rods, goodman, early, peak;
    CTestAnalysis analysis;
    analysis.AddDataObject(Object(group.get(), "m_pdoRodLength", "Rod Length", 8, rods));
    CDataObject* loading = Object(group.get(), "m_pdoRodLoadTpr1", "Rod Loading at Tapers as % of Goodman", 3, goodman);
    // The unit ends up in the column description as "(%)".
    loading->SetUnit("PERCENT", "PERCENT_EXPORT_TEST");
    analysis.AddDataObject(loading);
    // This caption only begins with "Goodman", where the one before ends with it, so the two
    // separate the rule for Goodman columns from a plain word match.
    analysis.AddDataObject(Object(group.get(), "m_pdoGood", "Goodman first", 2, early));
    analysis.AddDataObject(Object(group.get(), "m_pdoPeak", "Peak\r\nLoad", 2, peak));

    CDataExportInfo info("DYNA", 1);
    info.AttachAnalysis(&analysis);
    std::vector<std::string> keys, descriptions;
    for (const auto& c : info.GetAllColumns()) {
        keys.push_back(c->GetKey());
        descriptions.push_back(c->GetDescription(true));
    }
    // 8 + 3 + 2 + 2 cells: the rod lengths are columns 0 to 7, the loadings 8 to 10, and the last
    // two objects 11 to 14.
    ASSERT_EQ(keys.size(), 15u);
    EXPECT_EQ(keys[0], "m_pdoRodLength");
    // The first cell uses the bare object name and later ones append their number, counted from 1.
    // The number is simply added, so "m_pdoRodLoadTpr12" is cell 2 of "m_pdoRodLoadTpr1", not a
    // twelfth taper.
    EXPECT_EQ(keys[1], "m_pdoRodLength2");
    EXPECT_EQ(keys[7], "m_pdoRodLength8");
    EXPECT_EQ(keys[9], "m_pdoRodLoadTpr12");
    EXPECT_EQ(keys[10], "m_pdoRodLoadTpr13");
    EXPECT_EQ(descriptions[0], "Top Taper Rod Length");
    EXPECT_EQ(descriptions[2], "Taper 3 Rod Length");
    // The three cells of a Goodman object are told apart by the factors 1.0, 0.8 and 0.6 instead
    // of a cell number.
    EXPECT_EQ(descriptions[8], "% Rod Loading at Tapers as % of Goodman 1.0 (%)");
    EXPECT_EQ(descriptions[9], "% Rod Loading at Tapers as % of Goodman 0.8 (%)");
    EXPECT_EQ(descriptions[10], "% Rod Loading at Tapers as % of Goodman 0.6 (%)");
    EXPECT_EQ(descriptions[12], "Goodman first 2") << "a caption that begins with Goodman is no Goodman column";
    EXPECT_EQ(descriptions[14], "Peak Load 2") << "no line break reaches a header";
    EXPECT_EQ(info.GetAllColumns()[8]->GetValueText(), info.GetAllColumns()[8]->GetDataObject()->GetText(0));
    // A column without a data object answers with fixed texts, so callers need no null check of
    // their own.
    const CDataExportDataDesc none(nullptr, 0, -1);
    EXPECT_EQ(none.GetKey(), "NO KEY WORD");
    EXPECT_EQ(none.GetDescription(true), "NO DESCRIPTION");
    EXPECT_EQ(none.GetValueText(), "NO DATA");
    info.Release();
}

TEST_F(ExportConfigTest, ModulesWalkInFirstRegistrationOrderToEnd)
{
    auto mgr = NewMgr();
    // Checked before the walk, because GetNextModule takes no argument and the manager itself
    // keeps the position.
    EXPECT_EQ(mgr->GetCurrentModule(), "Acoustic Single Shot") << "the last new module is current";
    std::vector<std::string> walk;
    for (std::string m = mgr->GetFirstModule(); m != CDataExportMgr::kEndOfModules; m = mgr->GetNextModule())
        walk.push_back(m);
    EXPECT_EQ(walk, (std::vector<std::string>{"Base Well Data", "Dynamometer", "Valve", "Counter Balance Effect",
                                              "Acoustic Single Shot"}));
    // Asking again after the end gives the end mark again; the walk does not start over.
    EXPECT_EQ(mgr->GetNextModule(), "END");
    // Blanks around the name are ignored.
    EXPECT_EQ(mgr->HasModule("  Valve "), 1);
    EXPECT_EQ(mgr->HasModule("Power"), 0);
    EXPECT_EQ(mgr->GetModuleKey("Counter Balance Effect"), "DYNAMOMETER");
    EXPECT_EQ(mgr->GetModuleKey("Base Well Data"), "");
    EXPECT_EQ(CDataExportMgr::GetTestTypeKey("POWER"), "POWER") << "power tests are POWER tests";
    EXPECT_EQ(mgr->GetSubTypeKey("CStrokeAnalysis"), "DYNA");
    EXPECT_EQ(mgr->GetSubTypeKey("CWellData"), "");
    // Unknown keys are answered with a null pointer or 0, so a caller has to check the result.
    EXPECT_EQ(mgr->FindInfo("XYZ"), nullptr);
    EXPECT_EQ(mgr->AttachAnalysis("XYZ", nullptr), 0);
}

TEST_F(ExportConfigTest, ChosenColumnsTakeTheNextPositionsInColumnOrder)
{
    auto mgr = NewMgr();
    CDataExportInfo* dyna = mgr->FindInfo("DYNA");
    const auto& all = dyna->GetAllColumns();
    ASSERT_GE(all.size(), 6u);
    // Two chosen, then three more at once.
    for (int i : {4, 1}) {
        all[static_cast<size_t>(i)]->SetAvailable(0);
        all[static_cast<size_t>(i)]->SetOrder(i == 4 ? 0 : 1);
    }
    for (int i : {0, 2, 5}) {
        all[static_cast<size_t>(i)]->SetAvailable(0);
        // A pending column is chosen but has no place yet; GetColumns gives it one.
        all[static_cast<size_t>(i)]->SetOrder(CDataExportDataDesc::kPending);
    }
    std::vector<CDataExportDataDesc*> chosen;
    // More than a query: it numbers the pending columns after those already placed. Columns 4 and
    // 1 keep places 0 and 1, and columns 0, 2 and 5 receive 2, 3 and 4.
    dyna->GetColumns(chosen, 0);
    ASSERT_EQ(chosen.size(), 5u);
    EXPECT_EQ(chosen[0], all[4].get());
    EXPECT_EQ(chosen[1], all[1].get());
    for (int k = 2; k < 5; ++k)
        EXPECT_EQ(chosen[static_cast<size_t>(k)]->GetOrder(), k);
    EXPECT_EQ(chosen[2], all[0].get());
    EXPECT_EQ(chosen[4], all[5].get());

    // Returning the first of three chosen moves the other two up.
    std::vector<CDataExportDataDesc*> three(chosen.begin() + 2, chosen.end());
    // The places 2, 3 and 4 are shifted to 0, 1 and 2, so the list starts at 0 like a complete
    // choice.
    for (CDataExportDataDesc* c : three)
        c->SetOrder(c->GetOrder() - 2);
    // The returned column loses its place and the later ones close the gap. The list itself keeps
    // its entries, so three[0] is still the returned column afterwards.
    CDataExportMgr::ReturnColumn(three, three[0]);
    EXPECT_EQ(three[0]->IsAvailable(), 1);
    EXPECT_EQ(three[0]->GetOrder(), -1);
    EXPECT_EQ(three[1]->GetOrder(), 0);
    EXPECT_EQ(three[2]->GetOrder(), 1);

    dyna->SetAll(1);
    EXPECT_EQ(dyna->CountChosen(), 0);
    // Choosing all numbers the columns from 0 in column order, so the last one gets the size less
    // 1.
    dyna->SetAll(0);
    EXPECT_EQ(dyna->CountChosen(), static_cast<int>(all.size()));
    EXPECT_EQ(all.back()->GetOrder(), static_cast<int>(all.size()) - 1);
}

TEST_F(ExportConfigTest, ConfigFileLinesAndEveryFlagBack)
{
    auto mgr = NewMgr();
    CDataExportDataDesc* leakage = mgr->FindInfo("VALVE")->FindColumn("m_pdoTVLeakage");
    ASSERT_NE(leakage, nullptr);
    leakage->SetAvailable(0);
    leakage->SetOrder(0);
    // The key with 3 at its end is the third cell of the rod length object, so this also covers
    // storing a single cell of an array.
    auto* rodLength = mgr->FindInfo("CWellData")->FindColumn("m_pdoRodLength3");
    ASSERT_NE(rodLength, nullptr);
    rodLength->SetAvailable(0);
    rodLength->SetOrder(1);
    ASSERT_NE(mgr->FindInfo("CWellData")->FindColumn("m_pdoRodLength8"), nullptr);
    const std::string text = mgr->FormatConfig();
    EXPECT_EQ(text.rfind("[CWellData]\r\n", 0), 0u);
    EXPECT_NE(text.find("\r\nWELLID=1,-1\r\n"), std::string::npos);
    // A missing line would pass this comparison too, because find then returns the largest
    // possible value; the next check rules that out.
    EXPECT_GT(text.find("\r\nm_pdoTVLeakage=0,0\r\n"), text.find("[VALVE]\r\n"));
    EXPECT_NE(text.find("\r\nm_pdoTVLeakage=0,0\r\n"), std::string::npos);
    // The power class has its section even though no module is named "Power".
    EXPECT_NE(text.find("\r\n[POWER]\r\n"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 7), "\r\n[END]") << "the end mark has no line end";
    ASSERT_TRUE(mgr->SaveConfig());
    std::string stored;
    ASSERT_TRUE(files::ReadFile(folder + "export.cfg", stored));
    EXPECT_EQ(stored, text);

    auto back = NewMgr();
    // Comparing every column, not just the two chosen, also shows that the unchosen ones come back
    // as 1 and -1.
    back->LoadConfig(1);
    for (size_t c = 0; c < mgr->GetClasses().size(); ++c) {
        const auto& a = mgr->GetClasses()[c]->GetAllColumns();
        const auto& b = back->GetClasses()[c]->GetAllColumns();
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i]->IsAvailable(), b[i]->IsAvailable()) << a[i]->GetKey();
            EXPECT_EQ(a[i]->GetOrder(), b[i]->GetOrder()) << a[i]->GetKey();
        }
    }

    // A line without a comma chooses without a place; a line cut short of its CR LF and a
    // damaged line name nothing; the last of a repeated key wins.
    ASSERT_TRUE(files::WriteFileAtomic(folder + "export.cfg",
                                       "[CBE]\r\nm_pdoMeasuredLoad=1,5\r\ngarbage\r\n=0,3\r\nm_pdoMeasuredLoad=0\r\n"
                                       "[VALVE]\r\nm_pdoTVLeakage=0,4"));
    // The measured load first reads 1,5 and then 0. The second line replaces the first entirely:
    // the column is chosen and its order is -1, not the 5 seen earlier. The valve line would
    // choose its column if it were read, so the value 1 checked below proves that it was skipped.
    auto hand = NewMgr();
    hand->LoadConfig(1);
    CDataExportDataDesc* measured = hand->FindInfo("CBE")->FindColumn("m_pdoMeasuredLoad");
    EXPECT_EQ(measured->IsAvailable(), 0);
    EXPECT_EQ(measured->GetOrder(), -1);
    EXPECT_EQ(hand->FindInfo("VALVE")->FindColumn("m_pdoTVLeakage")->IsAvailable(), 1);
    hand->ReleaseAll();
}
