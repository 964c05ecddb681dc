// The valve-check and counterbalance-effect pages of the dynamometer analysis sheet on
// recorded tests: what each shows for the transducer kind and the user level, the markers and
// the cursor, and the counterbalance effect the page leaves in the well record.
#include "AnalSheetFixture.h"

#include "modules/dynamometer/analysis/CCBETestAnalysis.h"
#include "modules/dynamometer/analysis/CValveTestAnalysis.h"
#include "modules/dynamometer/graphs/record/CCBEMethod1Graph.h"
#include "modules/dynamometer/graphs/record/CValveGraph.h"
#include "modules/dynamometer/sheet/CCBEMethod1Page.h"
#include "modules/dynamometer/sheet/CValvePage.h"

#include "platform/chart/QCObject.h"

namespace {

using analsheet::Fixture;
using analsheet::Record;

// Drives the sheet's valve and counterbalance pages through a saved test, then checks the
// controls, the analysis and the well record against each other. Each test goes through
// OpenRecord, which saves and recalls one record and opens the sheet on it, then fetches the page
// and the analysis from that open sheet. Presses on the page must show up both in the analysis's
// markers or cursor and in the lines of the graph. The counterbalance tests end by closing the
// sheet, since the load is expected in the well after that.
class LoadRecordPagesTest : public Fixture {
protected:
    void OpenRecord(const char* subType, const char* serial, int cbeMethod = 1)
    {
        Record r;
        r.subType = subType;
        r.sensorSerial = serial;
        Recall(SaveTest(r));
        // Set after the recall and before the sheet opens, so the chosen method is already in the
        // well's beam pump when the sheet is built.
        Well()->GetBeamPump().SetCBEMethod(cbeMethod);
        OpenSheet();
    }
};

TEST_F(LoadRecordPagesTest, TheValvePageFollowsTheTransducerAndTheUserLevel)
{
    struct Case {
        const char* serial;
        bool prt;
    };
    // One serial per transducer kind: PR-2201 must show Apply and Reset and hide the PIP item,
    // HT-1001 the reverse.
    for (const Case& c : {Case{"PR-2201", true}, Case{"HT-1001", false}}) {
        SCOPED_TRACE(c.serial);
        OpenRecord("VALVE", c.serial);
        EXPECT_EQ(Tabs().back(), "Valve Analysis");
        auto* page = Show<CValvePage>();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->IsItemVisible(CValvePage::IDC_APPLY), c.prt);
        EXPECT_EQ(page->IsItemVisible(CValvePage::IDC_RESET), c.prt);
        EXPECT_EQ(page->IsItemVisible(CValvePage::IDC_PIP), !c.prt);
        EXPECT_FALSE(page->IsItemVisible(CValvePage::IDC_AUTO_LOCATE)) << "not without advanced analysis";
        EXPECT_FALSE(page->IsItemVisible(CValvePage::IDC_SHOW_ACCEL));
        EXPECT_EQ(page->GetItemText(CDynAnalPage::IDC_SENSOR_SERIAL), c.serial);
        Picture(c.prt ? "valve_prt" : "valve");
        // Closed within the loop, because the next pass recalls another record and opens its own
        // sheet.
        CloseSheet();
    }
}

TEST_F(LoadRecordPagesTest, ValveMarkersMoveAndAutoLocationStartsAfresh)
{
    // The user level is set before the sheet opens; the auto-locate button checked below depends
    // on it.
    m_prefs->SetAdvAnalysis(1);
    OpenRecord("VALVE", "HT-1001");
    auto* page = Show<CValvePage>();
    ASSERT_NE(page, nullptr);
    CValveTestAnalysis* a = m_sheet->GetValveAnalysis();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(page->IsItemVisible(CValvePage::IDC_AUTO_LOCATE));
    a->SetStandingValveMultiplier(1);
    const int sv = a->GetStandingValveMarker();
    Press(page, CValvePage::IDC_SV_RIGHT);
    EXPECT_GT(a->GetStandingValveMarker(), sv);
    ASSERT_NE(page->GetGraph()->GetStandingValveLine(), nullptr);
    // The drawn line has to follow the marker: its x is the marker's time, not its sample index.
    EXPECT_DOUBLE_EQ(page->GetGraph()->GetStandingValveLine()->x1, a->GetStandingValveTime());
    const int tv = a->GetTravellingValveMarker();
    Press(page, CValvePage::IDC_TV_RIGHT);
    // Only a change is required here, whereas the standing valve's marker must move to a higher
    // index.
    EXPECT_NE(a->GetTravellingValveMarker(), tv);
    EXPECT_DOUBLE_EQ(page->GetGraph()->GetTravellingValveWindow()->x1, a->GetTravellingValveTime());
    // A pumping record has no still stretch: the search places nothing, the markers stay.
    const int tvNow = a->GetTravellingValveMarker(), svNow = a->GetStandingValveMarker();
    Press(page, CValvePage::IDC_AUTO_LOCATE);
    EXPECT_EQ(a->GetTravellingValveMarker(), tvNow);
    EXPECT_EQ(a->GetStandingValveMarker(), svNow);
}

TEST_F(LoadRecordPagesTest, TheCounterbalanceCursorAndTheLoadItLeavesInTheWell)
{
    OpenRecord("CBE", "HT-1001");
    EXPECT_EQ(Tabs().back(), "[1]  CBE Measured Over Time");
    auto* page = Show<CCBEMethod1Page>();
    ASSERT_NE(page, nullptr);
    CCBETestAnalysis* a = m_sheet->GetCBEAnalysis();
    ASSERT_NE(a, nullptr);
    Picture("cbe");
    // The slider at 0: one sample a press.
    page->GetSlider().Scroll(TB_THUMBPOSITION, 0);
    EXPECT_EQ(a->GetCursorStepMultiplier(), 0);
    const int cursor = a->GetCursor();
    Press(page, CCBEMethod1Page::IDC_RIGHT);
    EXPECT_EQ(a->GetCursor(), cursor + 1);
    ASSERT_NE(page->GetGraph()->GetCursorLine(), nullptr);
    EXPECT_DOUBLE_EQ(page->GetGraph()->GetCursorLine()->x1, a->GetCursorTime());
    const double load = a->GetMeasuredLoad();
    // Cleared after the load is read, so a match below can only come from a value written while
    // the sheet closes.
    Well()->GetBeamPump().SetCBE(kMissingValue);
    CloseSheet();
    EXPECT_DOUBLE_EQ(Well()->GetBeamPump().GetCBE(), load) << "the load at the cursor as the page went";
}

TEST_F(LoadRecordPagesTest, LeavingTheCounterbalancePageUntouchedStillWritesTheLoad)
{
    OpenRecord("CBE", "HT-1001");
    CCBETestAnalysis* a = m_sheet->GetCBEAnalysis();
    ASSERT_NE(a, nullptr);
    const double load = a->GetMeasuredLoad();
    // Without this check a missing load would equal the cleared CBE, and the last comparison would
    // pass with nothing written.
    ASSERT_NE(load, kMissingValue);
    Well()->GetBeamPump().SetCBE(kMissingValue);
    CloseSheet();
    EXPECT_DOUBLE_EQ(Well()->GetBeamPump().GetCBE(), load);
}

} // namespace
