// The acoustic analysis sheet over a data set in the session, written and read back through
// the data-set files.
#include "../AnalysisSheetFixture.h"

#include "modules/acoustic/sheet/CACUVelocityPage.h"
#include "modules/acoustic/sheet/CAcuModuleAnalSheet.h"
#include "modules/acoustic/sheet/CBHPPage.h"
#include "modules/acoustic/graphs/CCasingPressureGraph.h"
#include "modules/acoustic/sheet/CCasingPressurePage.h"
#include "modules/acoustic/sheet/CCollarsPage.h"
#include "modules/acoustic/sheet/CDeLiqPage.h"
#include "modules/acoustic/acquisition/CPresBUBkgrndAcq.h"
#include "modules/acoustic/analysis/CQFTestAnalysis.h"
#include "modules/acoustic/sheet/CSelectFluidLevelPage.h"

#include "app/shell/SheetRegistry.h"
#include "app/sheets/CMessagePage.h"
#include "platform/core/BuildStamp.h"
#include "platform/core/datetime/COleDateTime.h"
#include "simulator/CShotGenerator.h"

#include <cmath>
#include <cstring>

namespace {
using acqtest::AnalysisSheetTest;
} // namespace

TEST_F(AnalysisSheetTest, WithoutAUsableTestTheSheetSaysWhy)
{
    CAcuModuleAnalSheet::RegisterSheet();
    EXPECT_TRUE(SheetRegistry::Contains("CAcuModuleAnalSheet"));
    // No data set: the note and one empty page.
    OpenAnalysis();
    ASSERT_EQ(m_script.Boxes().size(), 1u);
    EXPECT_EQ(m_script.Boxes()[0].text, "NOTE!\nData Set Unavailable\nReload File.");
    EXPECT_EQ(Tabs(), std::vector<std::string>{"Incomplete"});
    Picture("incomplete");
    CloseAnalysis();
    // Another sub-type: the empty page, no note.
    SaveShot(0, "DRAV");
    OpenAnalysis();
    EXPECT_EQ(m_script.Boxes().size(), 1u);
    EXPECT_EQ(Tabs(), std::vector<std::string>{"Incomplete"});
    CloseAnalysis();
    // A test without its shot: the analysis' own text under the heading.
    m_session->NewDataSet(false);
    ASSERT_EQ(m_session->AddTest("ACCOUSTIC", new CTest("ACCOUSTIC", "SINGLESHOT")), 1);
    OpenAnalysis();
    EXPECT_EQ(Tabs(), std::vector<std::string>{"Errors/Warnings"});
    auto* errors = dynamic_cast<CMessagePage*>(m_anal->GetPageAt(0));
    ASSERT_NE(errors, nullptr);
    EXPECT_EQ(errors->m_strHeading, "ERRORS and WARNINGS");
    EXPECT_NE(errors->m_strMessage.find("Acquisition Data is missing from this test."), std::string::npos);
    Picture("errors");
}

TEST_F(AnalysisSheetTest, PagesInOrderWithCollarsFollowingTheMethod)
{
    SaveShot();
    m_session->SetChanged();
    OpenAnalysis();
    EXPECT_EQ(m_session->GetReanalyze(), 0) << "a good analysis clears the flag";
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"Select Liquid Level", "Depth Determination", "Casing Pressure", "BHP",
                                                "Collars"}));
    CQFTestAnalysis* a = m_anal->GetAnalysis();
    ASSERT_NE(a, nullptr);
    EXPECT_NEAR(a->m_Depth.md, 3900.0, 39.0);
    EXPECT_EQ(a->m_strComment, "Shot for the analysis");

    auto* depth = Show<CACUVelocityPage>();
    ASSERT_NE(depth, nullptr);
    Picture("depth");
    depth->SetDepthMethod(CQFTestAnalysis::kDownHoleMarker);
    EXPECT_EQ(m_anal->GetPageCount(), 4);
    EXPECT_EQ(a->m_Depth.methodChosen, 1);
    depth->SetDepthMethod(CQFTestAnalysis::kManual);
    EXPECT_EQ(Tabs().back(), "Collars");
    // The trackbar sets the depth-reference step when the thumb comes to rest.
    depth->GetStepSlider().Scroll(TB_THUMBPOSITION, 3);
    EXPECT_EQ(a->m_Depth.cursorStepIndex, 3);

    ASSERT_NE(Show<CSelectFluidLevelPage>(), nullptr);
    Picture("liquid_level");
    ASSERT_NE(Show<CBHPPage>(), nullptr);
    Picture("bhp");
    ASSERT_NE(Show<CCollarsPage>(), nullptr);
    Picture("collars");
}

TEST_F(AnalysisSheetTest, DeLiquificationOnceForAFlowingWellWithoutTubing)
{
    SaveShot();
    Well()->m_strArtLiftType = "Flowing Well (Gas)";
    Well()->m_pdoTbgOD = kMissingValue;
    Well()->m_pdoTbgID = kMissingValue;
    OpenAnalysis();
    ASSERT_NE(Show<CSelectFluidLevelPage>(), nullptr);
    ASSERT_NE(Show<CBHPPage>(), nullptr);
    ASSERT_NE(Show<CSelectFluidLevelPage>(), nullptr);
    int deliq = 0;
    for (const std::string& tab : Tabs())
        deliq += tab == "De-Liquification";
    EXPECT_EQ(deliq, 1);
    ASSERT_NE(Show<CDeLiqPage>(), nullptr);
    Picture("deliquification");
}

// The build-up page: the end point moves inside the points, the last-point option holds it at
// the newest, and a build-up still recording refreshes the page on each point.
TEST_F(AnalysisSheetTest, CasingPressurePageFollowsTheBuildUp)
{
    SaveShot(12);
    OpenAnalysis();
    auto* page = Show<CCasingPressurePage>();
    ASSERT_NE(page, nullptr);
    CQFTestAnalysis* a = m_anal->GetAnalysis();
    ASSERT_TRUE(a->HasBuildUpData());
    EXPECT_EQ(a->m_BuildUp.count, 12);
    Picture("casing_pressure");
    // Last point on: Left and Right are off.
    a->m_BuildUp.useLastPoint = 1;
    page->UpdateControls();
    EXPECT_FALSE(page->GetDlgItem(CCasingPressurePage::IDC_LEFT)->IsWindowEnabled());
    a->m_BuildUp.useLastPoint = 0;
    page->UpdateControls();
    EXPECT_TRUE(page->GetDlgItem(CCasingPressurePage::IDC_LEFT)->IsWindowEnabled());
    a->m_BuildUp.chosenPoint = 1;
    page->MoveEndPoint(-1);
    EXPECT_EQ(a->m_BuildUp.chosenPoint, 1) << "not before the second point";
    a->m_BuildUp.chosenPoint = 11;
    page->MoveEndPoint(+1);
    EXPECT_EQ(a->m_BuildUp.chosenPoint, 11) << "not past the last";
    page->MoveEndPoint(-1);
    EXPECT_EQ(a->m_BuildUp.chosenPoint, 10);
    EXPECT_FALSE(page->GetDlgItem(CCasingPressurePage::IDC_END_BUILD_UP)->IsWindowVisible());

    // A build-up still writing into the test: each point refreshes the page; the last ends it.
    CTest* test = m_anal->GetTest();
    test->SetBkgndAcqFlag(1);
    ASSERT_NE(Show<CBHPPage>(), nullptr);
    page = Show<CCasingPressurePage>();
    EXPECT_TRUE(page->IsFollowing());
    EXPECT_TRUE(page->GetDlgItem(CCasingPressurePage::IDC_END_BUILD_UP)->IsWindowVisible());
    CChannel* points = test->FindChannelById("PRESSURE", 4);
    const double next = 56.5;
    points->GetEngineeringData()->UpdateDoubles(&next, 1);
    const int before = page->GetRefreshCount();
    CSCH_Mgr::GetSCH_Mgr()->Dispatch(CPresBUBkgrndAcq::kKeyPointStored);
    EXPECT_EQ(page->GetRefreshCount(), before + 1);
    EXPECT_EQ(a->m_BuildUp.count, 13);
    CSCH_Mgr::GetSCH_Mgr()->Dispatch(CPresBUBkgrndAcq::kKeyBuildUpDone);
    EXPECT_FALSE(page->IsFollowing());
    EXPECT_FALSE(page->GetDlgItem(CCasingPressurePage::IDC_END_BUILD_UP)->IsWindowVisible());
    // Leaving stops the live updates.
    test->SetBkgndAcqFlag(1);
    ASSERT_NE(Show<CBHPPage>(), nullptr);
    page = Show<CCasingPressurePage>();
    ASSERT_TRUE(page->IsFollowing());
    ASSERT_NE(Show<CBHPPage>(), nullptr);
    EXPECT_FALSE(page->IsFollowing());
    test->SetBkgndAcqFlag(0);
}

// The file is written when the sheet goes only if something changed, and a file saved by a
// later build only when the operator agrees.
TEST_F(AnalysisSheetTest, LeavingWithoutAChangeKeepsTheFile)
{
    const std::string name = SaveShot();
    OpenAnalysis();
    CloseAnalysis(); // the first analysis wrote its results
    const std::string analysed = FileBytes(name);
    m_session->GetDataSet_Mgr()->Close();
    Recall(name);
    OpenAnalysis();
    ASSERT_EQ(m_anal->GetPageCount(), 5);
    EXPECT_FALSE(m_anal->HasChanged());
    CloseAnalysis();
    EXPECT_EQ(FileBytes(name), analysed) << "viewing leaves the bytes as they were";

    // An edit is saved.
    OpenAnalysis();
    m_anal->GetAnalysis()->m_BuildUp.chosenPoint = 5;
    EXPECT_TRUE(m_anal->HasChanged());
    CloseAnalysis();
    EXPECT_NE(FileBytes(name), analysed);

    // A file of a later build: asked first; No leaves it alone.
    SavedByLaterBuild(name);
    const std::string later = FileBytes(name);
    m_session->GetDataSet_Mgr()->Close();
    Recall(name);
    OpenAnalysis();
    m_anal->GetAnalysis()->m_BuildUp.chosenPoint = 6;
    m_script.QueueAnswer(IDNO);
    CloseAnalysis();
    ASSERT_FALSE(m_script.Boxes().empty());
    EXPECT_NE(m_script.Boxes().back().text.find("later version"), std::string::npos);
    EXPECT_EQ(FileBytes(name), later);
}


// Closing the sheet makes its shot the data set's current shot, in place of the one that was.
TEST_F(AnalysisSheetTest, ClosingMakesItsTestTheDataSetsCurrentShot)
{
    const std::string name = SaveShot();
    auto second = std::make_unique<CTest>("ACCOUSTIC", "SINGLESHOT");
    acoustictest::AddTrace(*second, CShotGenerator(acoustictest::DefaultShot()).Generate(), 1000.0, false);
    ASSERT_EQ(m_session->AddTest("ACCOUSTIC", second.release()), 1);
    m_session->GetDataSet_Mgr()->Close();
    Recall(name);
    CDataSet* ds = m_session->GetDataSet();
    ASSERT_EQ(ds->GetTestCount(), 2);
    CTest* first = ds->GetTest(0);
    CTest* other = ds->GetTest(1);
    (void)other->GetTestAnalysis();
    ds->SetCurrentTest(other);
    ASSERT_EQ(ds->FindTest("ACCOUSTIC", "SINGLESHOT"), other);
    OpenAnalysis();
    CloseAnalysis();
    EXPECT_EQ(first->IsCurrent(), 1);
    EXPECT_EQ(other->IsCurrent(), 0);
    EXPECT_EQ(ds->FindTest("ACCOUSTIC", "SINGLESHOT"), first);
}
