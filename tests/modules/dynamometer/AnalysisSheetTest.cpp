// The dynamometer analysis sheet: the page rules as a table of cases, then the sheet over the
// real session on recorded tests (card tests with and without power, the valve check and the
// counterbalance methods), the re-analyse flag, closing and the data set's file.
#include "AnalSheetFixture.h"

#include "modules/dynamometer/sheet/DynAnalPageRules.h"

#include "app/shell/SheetRegistry.h"
#include "platform/sys/sync/CEvent.h"

namespace {

using analsheet::Fixture;
using analsheet::Record;
using dynanalrules::DynaFacts;
using dynanalrules::Page;

// Baseline for the cases below: each feature flag that would otherwise raise the Errors page is
// on, and the remaining flags keep their DynaFacts defaults. A case then changes only the flags it
// is about, so a difference in its page list can be traced to them.
DynaFacts AllPossible()
{
    DynaFacts f;
    f.preCalculated = f.card = f.rods = f.power = f.torque = true;
    f.electricMotor = true;
    return f;
}

TEST(DynaPageRules, TableOfFlagCombinations)
{
    struct Case {
        const char* what;
        DynaFacts facts;
        std::vector<Page> pages;
    };
    // The facts are copied into each case, so the blocks below can go on changing the same f after
    // a push_back without altering cases already stored. It also means that changes pile up inside
    // a block.
    std::vector<Case> cases;
    {
        // Default facts have none of the analyses possible, which leaves only the raw data and the
        // reason for the failure.
        DynaFacts f;
        cases.push_back({"stroke location failed", f, {Page::RawData, Page::Errors}});
    }
    cases.push_back({"everything possible, nothing to say", AllPossible(),
                     {Page::RawData, Page::Overlay, Page::PumpCard, Page::Torque, Page::RodLoading, Page::AnalysisPlots}});
    {
        DynaFacts f = AllPossible();
        f.messages = true;
        cases.push_back({"problem lines", f,
                         {Page::RawData, Page::Errors, Page::Overlay, Page::PumpCard, Page::Torque, Page::RodLoading,
                          Page::AnalysisPlots}});
    }
    {
        DynaFacts f = AllPossible();
        f.torque = false;
        f.prtSensor = true;
        cases.push_back({"no torque with a polished-rod transducer is no error", f,
                         {Page::RawData, Page::Overlay, Page::PumpCard, Page::RodLoading, Page::AnalysisPlots}});
        // Torque is still impossible here; only the transducer flag flips, and that alone brings
        // in the Errors page.
        f.prtSensor = false;
        cases.push_back({"no torque otherwise is", f,
                         {Page::RawData, Page::Errors, Page::Overlay, Page::PumpCard, Page::RodLoading, Page::AnalysisPlots}});
    }
    {
        // Torque itself stays possible in this block. With a transducer the page also needs
        // allowPrtTorque, and without that permission it drops out silently, with no Errors page.
        DynaFacts f = AllPossible();
        f.prtSensor = true;
        cases.push_back({"PRT torque not allowed", f,
                         {Page::RawData, Page::Overlay, Page::PumpCard, Page::RodLoading, Page::AnalysisPlots}});
        f.allowPrtTorque = true;
        cases.push_back({"PRT torque allowed", f,
                         {Page::RawData, Page::Overlay, Page::PumpCard, Page::Torque, Page::RodLoading, Page::AnalysisPlots}});
    }
    {
        DynaFacts f = AllPossible();
        f.currentChannel = f.powerChannel = true;
        cases.push_back({"current and power", f,
                         {Page::RawData, Page::Overlay, Page::PumpCard, Page::Torque, Page::RodLoading, Page::LoadCurrent,
                          Page::PowerTorque, Page::PowerResults, Page::AnalysisPlots}});
        // The channels stay set from the case above, so only the power torque page is swapped for
        // its RotaFlex variant, in the same position.
        f.rotaFlex = true;
        cases.push_back({"a RotaFlex unit", f,
                         {Page::RawData, Page::Overlay, Page::PumpCard, Page::Torque, Page::RodLoading, Page::LoadCurrent,
                          Page::RotaFlexPowerTorque, Page::PowerResults, Page::AnalysisPlots}});
        // Both channels are still present, yet the load-current and the two power pages all go:
        // they need an electric motor as well as their channel.
        f.electricMotor = false;
        cases.push_back({"not an electric motor", f,
                         {Page::RawData, Page::Overlay, Page::PumpCard, Page::Torque, Page::RodLoading, Page::AnalysisPlots}});
        f.electricMotor = true;
        // With the motor back, a power channel whose analysis is impossible counts as an error.
        // The two power pages drop out while LoadCurrent stays, since it does not depend on the
        // power analysis.
        f.power = false;
        cases.push_back({"power not possible", f,
                         {Page::RawData, Page::Errors, Page::Overlay, Page::PumpCard, Page::Torque, Page::RodLoading,
                          Page::LoadCurrent, Page::AnalysisPlots}});
    }
    {
        // A missing card takes away the pump card and also the analysis plots, but the overlay,
        // torque and rod loading pages remain beside the error.
        DynaFacts f = AllPossible();
        f.card = false;
        cases.push_back({"no card", f, {Page::RawData, Page::Errors, Page::Overlay, Page::Torque, Page::RodLoading}});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The vectors are compared element by element, so the order of the pages is checked as
        // well as their presence.
        EXPECT_EQ(dynanalrules::DynaPages(c.facts), c.pages);
    }
}

class AnalysisSheetTest : public Fixture {};

TEST_F(AnalysisSheetTest, WithoutAUsableTestTheSheetSaysWhy)
{
    CDynModuleAnalSheet::RegisterSheet();
    EXPECT_TRUE(SheetRegistry::Contains("CDynModuleAnalSheet"));
    OpenSheet();
    ASSERT_EQ(m_script.Boxes().size(), 1u);
    EXPECT_EQ(m_script.Boxes()[0].text, "NOTE!\nData Set Unavailable\nReload File.");
    EXPECT_EQ(Tabs(), std::vector<std::string>{"Incomplete"});
    CloseSheet();

    // Now there is a data set but no test chosen in it, which gives a different page from having
    // no data set at all.
    m_session->NewDataSet(false);
    OpenSheet();
    EXPECT_EQ(Tabs(), std::vector<std::string>{"Message"});
    auto* notice = dynamic_cast<CMessagePage*>(m_sheet->GetPageAt(0));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->m_strMessage, "No Test was Selected in Select section.");
    Picture("no_test");
}

TEST_F(AnalysisSheetTest, ACardTestGetsItsPagesAndClearsTheReanalyseFlag)
{
    Recall(SaveTest());
    m_session->SetChanged();
    OpenSheet();
    CDynTestAnalysis* a = m_sheet->GetDynAnalysis();
    ASSERT_NE(a, nullptr);
    EXPECT_GE(a->GetStrokeCount(), 6);
    EXPECT_EQ(m_session->GetReanalyze(), 0) << "a good analysis clears the flag";
    EXPECT_EQ(a->GetOverlayComment(), "Card for the analysis");
    const std::vector<std::string> tabs = Tabs();
    ASSERT_FALSE(tabs.empty());
    EXPECT_NE(std::find(tabs.begin(), tabs.end(), "Dyna Cards"), tabs.end());
    EXPECT_EQ(a->GetPrintPlots(), 0);
}

TEST_F(AnalysisSheetTest, APolishedRodTransducersCardHasTorqueOnlyWhereTheUserLevelAllows)
{
    Record r;
    r.sensorSerial = "PR-2201";
    const std::string name = SaveTest(r);
    // One entry for each permission setting. The two are compared with each other at the end
    // rather than with a fixed value, because the recorded test may have other messages that bring
    // up the Errors page in both passes.
    std::vector<bool> errorsPage;
    for (int allowed : {0, 1}) {
        SCOPED_TRACE(allowed);
        // The preference has to be in place before the sheet opens, because the analysis and the
        // tabs are checked straight after opening.
        m_prefs->SetAllowPRTTorque(allowed);
        Recall(name);
        m_session->SetChanged();
        OpenSheet();
        ASSERT_NE(m_sheet->GetDynAnalysis(), nullptr);
        EXPECT_EQ(m_sheet->GetDynAnalysis()->CanAnalyseTorque(), allowed);
        const std::vector<std::string> tabs = Tabs();
        EXPECT_EQ(std::find(tabs.begin(), tabs.end(), "Torque") != tabs.end(), allowed == 1);
        EXPECT_NE(std::find(tabs.begin(), tabs.end(), "Dyna Cards"), tabs.end());
        errorsPage.push_back(std::find(tabs.begin(), tabs.end(), "Errors/Warnings") != tabs.end());
        CloseSheet();
    }
    ASSERT_EQ(errorsPage.size(), 2u);
    EXPECT_EQ(errorsPage[0], errorsPage[1]) << "the transducer's missing torque alone is no error";
}

TEST_F(AnalysisSheetTest, AFailedAnalysisKeepsTheFlagAndShowsItsLines)
{
    // No acceleration: no strokes.
    Record r;
    // A record of no length still saves and recalls, so the failure comes from the analysis and
    // not from the file.
    r.seconds = 0.0;
    Recall(SaveTest(r));
    m_session->SetChanged();
    OpenSheet();
    EXPECT_EQ(m_session->GetReanalyze(), 1);
    const std::vector<std::string> tabs = Tabs();
    ASSERT_FALSE(tabs.empty());
    EXPECT_EQ(tabs.back(), "Errors/Warnings");
    // The page is fetched by the last index to match the tab check above, which expects the errors
    // at the end.
    auto* errors = dynamic_cast<CMessagePage*>(m_sheet->GetPageAt(m_sheet->GetPageCount() - 1));
    ASSERT_NE(errors, nullptr);
    EXPECT_EQ(errors->m_strHeading, "ERRORS and WARNINGS");
    EXPECT_FALSE(errors->m_strMessage.empty());
    Picture("errors");
}

TEST_F(AnalysisSheetTest, CounterbalanceMethodsOtherThanOneHaveANotice)
{
    Record r;
    r.subType = "CBE";
    Recall(SaveTest(r));
    // Set on the well of the recalled data set, so it must follow Recall and come before
    // OpenSheet, which chooses the notice by the method.
    Well()->GetBeamPump().SetCBEMethod(2);
    m_session->SetChanged();
    OpenSheet();
    EXPECT_EQ(Tabs(), std::vector<std::string>{"Message"});
    auto* notice = dynamic_cast<CMessagePage*>(m_sheet->GetPageAt(0));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->m_strMessage, "CBE Method 2 does not have an analysis associated with it.");
    EXPECT_EQ(m_session->GetReanalyze(), 1) << "the flag stays for a method without an analysis";
}

TEST_F(AnalysisSheetTest, ClosingSavesOnlyAChangedDataSetAndReportsAFailure)
{
    const std::string name = SaveTest();
    const std::string file = path::Join(path::Join(m_ws, kGroup), name);
    // The first analysis stores its strokes and results: written when the sheet goes.
    Recall(name);
    OpenSheet();
    // Deleting the file while the sheet is open makes the save visible: if the file exists after
    // closing, closing wrote it.
    ASSERT_TRUE(files::Delete(file));
    CloseSheet();
    EXPECT_TRUE(files::Exists(file)) << "a changed data set is saved";
    // Opened again and left as it was: the file is not written.
    Recall(name);
    OpenSheet();
    // The same probe with the opposite expectation. The strokes and results are in the file by
    // now, so merely opening the sheet must not count as a change.
    ASSERT_TRUE(files::Delete(file));
    CloseSheet();
    EXPECT_FALSE(files::Exists(file)) << "an unchanged data set is not rewritten";
    // Neither close may have shown a box; this also makes the single box expected at the end the
    // one from the failed save.
    EXPECT_TRUE(m_script.Boxes().empty());

    // A save that cannot have the lock is reported.
    Recall(SaveTest());
    OpenSheet();
    // An edit to the analysis, so that closing has something to save and really tries for the
    // lock.
    m_sheet->GetDynAnalysis()->SetOverlayStrokeIndex(1);
    // The event is found by name, so this object and the session share one signal. Lock(0) takes
    // it without waiting, and the save during CloseSheet then cannot get it.
    CEvent busy(true, false, CSession_Mgr::kSaveBusyEventName);
    ASSERT_TRUE(busy.Lock(0)) << "the lock is taken from the session";
    CloseSheet();
    // Handed back only after the close, so that the save fails but later saves can take the lock
    // again.
    busy.SetEvent();
    ASSERT_EQ(m_script.Boxes().size(), 1u);
    EXPECT_EQ(m_script.Boxes()[0].text, CDataSetSaveGuard::kSaveFailed);
}

} // namespace
