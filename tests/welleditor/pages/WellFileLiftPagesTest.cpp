// The rod-pump wellbore page, the plunger-lift wellbore, surface and conditions pages and the
// pressure-transient page on the fixture's base well file.
#include "../DialogDriver.h"
#include "../WellSheetFixture.h"

#include "framework/datainfo/CDataInfo.h"
#include "framework/data/CDataObject.h"
#include "framework/controls/CExCheckBox.h"
#include "framework/controls/CExEdit.h"
#include "model/well/CRodDataBase.h"
#include "platform/ui/controls/CButton.h"
#include "welleditor/dialogs/CCalcAvgJointDlg.h"
#include "welleditor/dialogs/CDeviatedWellboreDlg.h"
#include "welleditor/pages/CDravPage.h"
#include "welleditor/dialogs/CEditDateTimeDlg.h"
#include "welleditor/pages/CGeneralPage.h"
#include "welleditor/pages/CPLiftConditionsPage.h"
#include "welleditor/pages/CPLiftSurfaceEqpPage.h"
#include "welleditor/pages/CPLiftWellborePage.h"
#include "welleditor/dialogs/CPipeSelectionDlg.h"
#include "welleditor/pages/CWellborePage.h"

#include <QComboBox>
#include <QTest>

namespace {

using namespace dialogdriver;
// Stands for an empty number. It is compared with EXPECT_EQ below, so it must be an ordinary value
// equal to itself, not a NaN.
constexpr double kMissing = CDataInfo::kMissingDouble;

// Adds the rod catalogue and a few page helpers to the well sheet fixture. The tests share one
// order of calls: set the profile options and the lifting method, Build the sheet, Show a page,
// then drive its controls. Any dialog or box that a step will raise is queued on the script
// beforehand, because the step does not return until it has been answered.
class LiftPages : public WellSheetFixture {
protected:
    // Makes the catalogue when none exists yet and remembers having done so. One that was already
    // there is used as it stands and outlives the test.
    void SetUp() override
    {
        // Before the well record, whose rod string takes the catalogue when it is made.
        if (!CRodDataBase::GetRodDataBase()) {
            CRodDataBase::CreateRodDataBase();
            ownsRods = true;
        }
        WellSheetFixture::SetUp();
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the base fixture goes down while the catalogue, which the rod
        // string took, still exists.
        WellSheetFixture::TearDown();
        if (ownsRods)
            CRodDataBase::DeleteRodDataBase();
    }
    // Reads the widget's own hidden flag, so a control on a page that is not on screen is still
    // told apart from one the page has hidden. The id must exist, since the result of GetDlgItem
    // is used unchecked.
    bool Hidden(CDialog& d, int id) { return d.GetDlgItem(id)->GetWidget()->isHidden(); }
    // True when the control was made as a CExEdit. A plain control gives false, and so does an id
    // that is not on the page, because the cast of a null pointer is null.
    bool Bound(CDialog& d, int id) { return dynamic_cast<CExEdit*>(d.GetDlgItem(id)) != nullptr; }
    // Shows the rod-pump wellbore page for a well with the given tapers, listed from the top as
    // length, diameter and grade. The first one goes to index 0. An empty list writes no taper, so
    // the rod string stays as the base well has it.
    CWellborePage* RodWellbore(std::initializer_list<std::tuple<double, double, const char*>> tapers)
    {
        Method("Rod Pump");
        CRodString& rods = Well()->GetRodString();
        int i = 0;
        for (const auto& [length, diameter, grade] : tapers)
            rods.SetTaper(i++, length, diameter, grade);
        // The tapers are in the record before the sheet is built, so the page meets them on its
        // first activation.
        Build();
        return Show<CWellborePage>();
    }
    // Leaves the page for the General page; the boxes shown on the way.
    size_t Leave()
    {
        // Counts from here, so boxes raised earlier in the test do not matter.
        const size_t before = script.Boxes().size();
        Show<CGeneralPage>();
        return script.Boxes().size() - before;
    }
    // Set when SetUp made the catalogue, and then TearDown deletes it.
    bool ownsRods = false;
};

// ---- Rod-pump wellbore ----

TEST_F(LiftPages, RodTotalsCountTheTapersFromTheTopAndCheckThePumpDepth)
{
    // The kelly bushing counts in the comparison with the pump depth: 5000 of rods + 10 - 4800 =
    // 210, which is over the limit.
    Well()->m_pdoKellyBushing = 10;
    Well()->m_pdoPumpDepth = 4800;
    // The third taper has a length and a diameter but no grade. It ends the string, so its 1000 ft
    // are left out of the totals below.
    auto* page = RodWellbore({{3000, 0.875, "D"}, {2000, 0.75, "D"}, {1000, 0.75, ""}});
    ASSERT_NE(page, nullptr);
    EXPECT_DOUBLE_EQ(page->GetTaperSum(), 5000);
    // Just a lower bound: the two tapers together weigh more than 1 per foot of their 5000.
    EXPECT_GT(page->GetTaperSumWeight(), 5000);
    EXPECT_DOUBLE_EQ(page->GetRodTVD(), 5000);
    EXPECT_EQ(Text(*page, CWellborePage::IDC_ROD_CHECK), CWellborePage::kTooLong);
    // The tapers open one at a time. Index 2 is the first without a grade, so its type can be
    // chosen while its length stays shut, and so does the type of index 3.
    EXPECT_TRUE(Enabled(*page, CWellborePage::kRodTypes[2])) << "the next taper's type may be chosen";
    EXPECT_FALSE(Enabled(*page, CWellborePage::kRodLengths[2]));
    EXPECT_FALSE(Enabled(*page, CWellborePage::kRodTypes[3]));
    EXPECT_FALSE(Enabled(*page, CWellborePage::kRodDias[5]));
    // strtod turns an empty text into 0, so this holds for an empty weight field as well as for a
    // shown zero.
    EXPECT_DOUBLE_EQ(std::strtod(Text(*page, CWellborePage::kRodWeights[2]).c_str(), nullptr), 0);
    Picture(*page, "wellfile-lift", "CWellborePage");
    EXPECT_EQ(Leave(), 1u) << "210 ft apart: the note on leaving";
    EXPECT_EQ(script.Boxes().back().text,
              "Note:\n\nThere is a significant difference between\nTotal Rod Length and Pump Depth!");

    page = Show<CWellborePage>();
    // 5000 + 10 - 4810 = 200, which is the limit itself and still passes. Together with the 210
    // above this pins the comparison as "more than 200".
    Type(*page, CWellborePage::IDC_PUMP_DEPTH, "4810");
    EXPECT_EQ(Text(*page, CWellborePage::IDC_ROD_CHECK), "");
    EXPECT_EQ(Leave(), 0u) << "200 ft apart passes";

    page = Show<CWellborePage>();
    // With the pump depth emptied there is no difference to compute, yet leaving still raises a
    // box.
    Type(*page, CWellborePage::IDC_PUMP_DEPTH, "");
    EXPECT_EQ(Leave(), 1u) << "no pump depth: the note without a text";
}

// A grade and a diameter without a length leave the total missing rather than 0. The total field
// is then empty, and leaving raises no note although a pump depth of 4800 is set.
TEST_F(LiftPages, ATaperWithoutLengthCountsNothing)
{
    Well()->m_pdoPumpDepth = 4800;
    auto* page = RodWellbore({{kMissing, 0.875, "D"}});
    ASSERT_NE(page, nullptr);
    // EXPECT_EQ and not a tolerance, because the result must be the missing value itself.
    EXPECT_EQ(page->GetTaperSum(), kMissing);
    EXPECT_EQ(page->GetTaperSumWeight(), kMissing);
    EXPECT_EQ(Text(*page, CWellborePage::IDC_TOTAL_LENGTH), "");
    EXPECT_EQ(Leave(), 0u);
}

// Picking NONE clears the grade, which takes the taper out of the total: 5000 falls to 3000.
TEST_F(LiftPages, NoneOnTaperTwoShutsTheTapersBelow)
{
    Well()->m_pdoPumpDepth = 5000;
    auto* page = RodWellbore({{3000, 0.875, "D"}, {2000, 0.75, "D"}});
    ASSERT_NE(page, nullptr);
    EXPECT_DOUBLE_EQ(page->GetTaperSum(), 5000);
    Pick(*page, CWellborePage::kRodTypes[1], "NONE");
    EXPECT_EQ(Well()->GetRodString().GetTaperGrade(1), "");
    EXPECT_DOUBLE_EQ(page->GetTaperSum(), 3000);
    // The type of the closed taper stays open, or the choice of NONE could not be taken back.
    EXPECT_TRUE(Enabled(*page, CWellborePage::kRodTypes[1]));
    // Starts at 1, since the length of the NONE taper is shut along with those below it.
    for (int i = 1; i < CWellborePage::kTapers; ++i)
        EXPECT_FALSE(Enabled(*page, CWellborePage::kRodLengths[i])) << i;
    EXPECT_FALSE(Enabled(*page, CWellborePage::kRodTypes[2]));
    // Meant for a box that may come up when the sheet goes down in TearDown, after the body of the
    // test has ended. With 3000 of rods against a pump at 5000 the totals are far apart.
    script.QueueAnswer(IDOK);
}

// A rod diameter is a combo box: Enter does not commit it nor move on as in the edit fields;
// Tab leaves the box's own line edit, committing the typed value.
TEST_F(LiftPages, ARodDiameterCommitsWhenTabLeavesItNotOnEnter)
{
    Well()->m_pdoPumpDepth = 5000;
    // Taper 2 has its length and grade but lacks the diameter, and that alone keeps its 2000 ft
    // out of the sum.
    auto* page = RodWellbore({{3000, 0.875, "D"}, {2000, kMissing, "D"}});
    ASSERT_NE(page, nullptr);
    EXPECT_DOUBLE_EQ(page->GetTaperSum(), 3000) << "taper 2 has no diameter yet";
    QWidget* diameter = page->GetDlgItem(CWellborePage::kRodDias[1])->GetWidget();
    // The focus has to be in the box first, as both the typing and the later Tab depend on it.
    uitest::Focus(diameter);
    QTest::keyClicks(diameter, "0.75");
    QTest::keyClick(diameter, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(Well()->GetRodString().GetTaperNominalDiameter(1), kMissing) << "Enter commits no combo";
    EXPECT_DOUBLE_EQ(page->GetTaperSum(), 3000);
    // An editable combo box keeps the focus in its inner line edit, so the focus widget may be the
    // box itself or a child of it.
    EXPECT_TRUE(QApplication::focusWidget() == diameter || diameter->isAncestorOf(QApplication::focusWidget()))
        << "the focus stays in the box";
    // The Tab goes to the widget that has the focus, the inner line edit, and not to the box, so
    // that the edit really loses the focus and the value is committed.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(Well()->GetRodString().GetTaperNominalDiameter(1), 0.75);
    // 3000 + 2000: the diameter was the last thing missing from taper 2.
    EXPECT_DOUBLE_EQ(page->GetTaperSum(), 5000) << "the totals follow at once";
    EXPECT_GT(std::strtod(Text(*page, CWellborePage::kRodWeights[1]).c_str(), nullptr), 0) << "the taper's weight";
    EXPECT_FALSE(QApplication::focusWidget() == diameter || diameter->isAncestorOf(QApplication::focusWidget()))
        << "Tab moves on";
    script.QueueAnswer(IDOK);
}

// The expected factors fit depth / 100000 down to 5000 ft and half that slope from there to 15000
// ft. For 10000 ft this is 0.05 + 5000 x 0.000005 = 0.075.
TEST_F(LiftPages, PumpDepthSetsTheDefaultDampingUntilAFactorIsTyped)
{
    auto* page = RodWellbore({});
    ASSERT_NE(page, nullptr);
    // A reference to the well's own rod string, so the checks below see what the page has just
    // written.
    const CRodString& rods = Well()->GetRodString();
    for (auto [depth, damping] : {std::pair{"1000", 0.01}, std::pair{"5000", 0.05}, std::pair{"15000", 0.1}}) {
        // Back to the untouched default, so the depth sets both factors.
        Well()->GetRodString().SetDamping(0.05, 0.05);
        Type(*page, CWellborePage::IDC_PUMP_DEPTH, depth);
        EXPECT_NEAR(rods.GetDampUp(), damping, 1e-12) << depth;
        EXPECT_NEAR(rods.GetDampDown(), damping, 1e-12) << depth;
    }
    EXPECT_NEAR(CWellData::DampingForPumpDepth(3000), 0.03, 1e-12);
    EXPECT_NEAR(CWellData::DampingForPumpDepth(10000), 0.075, 1e-12);
    // Both factors are put back to the default once more, since the last depth of the loop left
    // them at 0.1.
    Well()->GetRodString().SetDamping(0.05, 0.05);
    Type(*page, CWellborePage::IDC_DAMP_UP, "0.2");
    // By the same slope 7000 ft would give 0.05 + 2000 x 0.000005 = 0.06.
    Type(*page, CWellborePage::IDC_PUMP_DEPTH, "7000");
    EXPECT_NEAR(rods.GetDampUp(), 0.2, 1e-12) << "a typed factor stays";
    // The factor that was not typed stays at 0.05 too, instead of taking the 0.06: one typed
    // factor keeps the depth from setting either of them.
    EXPECT_NEAR(rods.GetDampDown(), 0.05, 1e-12);
    script.QueueAnswer(IDOK);
}

// Without a survey the rod depth equals the rod length. A survey whose second point has 6000
// measured but 5000 vertical must bring it below 5000.
TEST_F(LiftPages, TheDeviationSurveyChangesTheRodDepth)
{
    auto* page = RodWellbore({{5000, 0.875, "D"}});
    ASSERT_NE(page, nullptr);
    EXPECT_DOUBLE_EQ(page->GetRodTVD(), 5000);
    // Queued before the button is pressed, because the press opens the dialog and returns after it
    // has closed.
    script.QueueDialog([&](CDialog& d) {
        Type(d, CDeviatedWellboreDlg::kMDEdits[0], "1000");
        Type(d, CDeviatedWellboreDlg::kMDEdits[1], "6000");
        Type(d, CDeviatedWellboreDlg::kTVDEdits[1], "5000");
        // Cancel does not take the survey back: the rod depth checked below has already changed
        // with the typed points.
        Press(d, IDCANCEL);
    });
    Press(*page, CWellborePage::IDC_DEVIATED);
    EXPECT_LT(page->GetRodTVD(), 5000);
    // With the first 1000 ft taken as vertical, a straight line between the points gives 1000 +
    // 4000 x 4000 / 5000 = 4200. The test accepts anything between 4000 and 5000.
    EXPECT_GT(page->GetRodTVD(), 4000);
    script.QueueAnswer(IDOK);
}

// On this page a new tubing OD fills in the ID and drops the weight, whereas the plunger-lift page
// further down keeps it.
TEST_F(LiftPages, RodPumpTubingOdGivesTheNominalIdAndClearsTheWeight)
{
    // Set before the page is shown, because the button whose caption is checked below depends on
    // this option.
    profile->SetAdvAnalysis(1);
    auto* page = RodWellbore({});
    ASSERT_NE(page, nullptr);
    // Written straight into the record after the page is up, so that there is a weight for the OD
    // change to clear.
    Well()->m_pdTbgWeight = 6.5;
    Type(*page, CWellborePage::IDC_TUBING_OD, "2.875");
    EXPECT_DOUBLE_EQ(Well()->m_pdoTbgID, 2.441);
    EXPECT_EQ(Well()->m_pdTbgWeight, kMissing);
    EXPECT_EQ(Text(*page, CWellborePage::IDC_TUBING_TABLE), "Tubing ID...");
    script.QueueAnswer(IDOK);
}

// ---- Plunger-lift wellbore ----

TEST_F(LiftPages, AFlowingGasWellHasNoPlungerOnItsWellbore)
{
    // Both methods share one page class, so the same checks run twice with the expectation turned
    // round by the plunger flag.
    for (const char* method : {"Flowing Well (Gas)", "Plunger Lift"}) {
        Method(method);
        // Starts the check box cleared, so the first click below must give 1 and open the
        // description.
        Well()->m_pdoPlungerSV = 0;
        Build();
        auto* page = Show<CPLiftWellborePage>();
        ASSERT_NE(page, nullptr);
        const bool plunger = std::string(method) == "Plunger Lift";
        for (int id : {CPLiftWellborePage::IDC_PLUNGER_GROUP, CPLiftWellborePage::IDC_MFR, CPLiftWellborePage::IDC_SN_DEPTH,
                       CPLiftWellborePage::IDC_SV, CPLiftWellborePage::IDC_SV_DESCRIPTION})
            EXPECT_EQ(Hidden(*page, id), !plunger) << method << " " << id;
        // Hiding is not enough: without a plunger these two fields must not be data-bound edits at
        // all. The tubing OD is bound for both methods.
        EXPECT_EQ(Bound(*page, CPLiftWellborePage::IDC_MFR), plunger) << method;
        EXPECT_EQ(Bound(*page, CPLiftWellborePage::IDC_SN_DEPTH), plunger) << method;
        EXPECT_TRUE(Bound(*page, CPLiftWellborePage::IDC_TUBING_OD));
        Picture(*page, "wellfile-lift", plunger ? "CPLiftWellborePage" : "CPLiftWellborePage-FlowingGas");
        if (plunger) {
            EXPECT_FALSE(Enabled(*page, CPLiftWellborePage::IDC_SV_DESCRIPTION));
            // Two clicks, on and off again: the description has to follow the box in both
            // directions.
            Click(*page, CPLiftWellborePage::IDC_SV);
            EXPECT_EQ(Well()->m_pdoPlungerSV, 1);
            EXPECT_TRUE(Enabled(*page, CPLiftWellborePage::IDC_SV_DESCRIPTION));
            Click(*page, CPLiftWellborePage::IDC_SV);
            EXPECT_FALSE(Enabled(*page, CPLiftWellborePage::IDC_SV_DESCRIPTION));
        }
        // The sheet of this method goes before the next one is built. The page pointer belongs to
        // this pass and must not be used after this line.
        sheet.reset();
    }
}

// Follows three ways in which the page changes: an OD typed by hand, a calculator that writes
// through the catalogue, and the date dialog.
TEST_F(LiftPages, PlungerLiftTubingOdKeepsTheWeightAndCalcRefreshesThePage)
{
    Method("Plunger Lift");
    Build();
    auto* page = Show<CPLiftWellborePage>();
    ASSERT_NE(page, nullptr);
    Well()->m_pdTbgWeight = 4.7;
    // A mode other than 0, so that the reset by the OD change can be seen. The weight of 4.7 must
    // survive the same change.
    Well()->m_nTubingIdMode = 2;
    TypeAndLeave(*page, CPLiftWellborePage::IDC_TUBING_OD, "2.375");
    EXPECT_DOUBLE_EQ(Well()->m_pdoTbgID, 1.995);
    EXPECT_DOUBLE_EQ(Well()->m_pdTbgWeight, 4.7);
    EXPECT_EQ(Well()->m_nTubingIdMode, 0);

    script.QueueDialog([&](CDialog& d) {
        // The calculator stores its result through the catalogue; Cancel refreshes all the same.
        catalogue->m_pdoAvgJointLength->SetText("30.5");
        // Ends without OK on purpose: the page has to read the catalogue again whatever the result
        // of the dialog is.
        d.EndDialog(IDCANCEL);
    });
    Press(*page, CPLiftWellborePage::IDC_CALC_JOINT);
    // Compared with the catalogue's own text instead of "30.5", so the test does not depend on how
    // many decimals are shown.
    EXPECT_EQ(Text(*page, CPLiftWellborePage::IDC_JOINT_LENGTH), catalogue->m_pdoAvgJointLength->GetText());

    script.QueueDialog([&](CDialog& d) {
        EXPECT_EQ(d.GetWindowText(), "Verify Date-Time for: Plunger");
        d.SetDlgItemText(CEditDateTimeDlg::IDC_DATE, "4/5/2025");
        Press(d, IDOK);
    });
    Press(*page, CPLiftWellborePage::IDC_INSTALL_DATE_BUTTON);
    // The date typed as 4/5/2025 comes back with month and day padded to two digits.
    EXPECT_EQ(Text(*page, CPLiftWellborePage::IDC_INSTALL_DATE), "04/05/2025");
}

// ---- Plunger-lift surface equipment ----

TEST_F(LiftPages, AGasLiftWellHasNoPlungerController)
{
    for (const char* method : {"Gas Lift", "Plunger Lift"}) {
        Method(method);
        Build();
        auto* page = Show<CPLiftSurfaceEqpPage>();
        ASSERT_NE(page, nullptr);
        const bool plunger = std::string(method) == "Plunger Lift";
        for (int id : {CPLiftSurfaceEqpPage::IDC_CONTROLLER_GROUP, CPLiftSurfaceEqpPage::IDC_CYCLE_GROUP,
                       CPLiftSurfaceEqpPage::IDC_PRESSURES_GROUP, CPLiftSurfaceEqpPage::IDC_VELOCITY_GROUP,
                       CPLiftSurfaceEqpPage::IDC_UNLOADING, CPLiftSurfaceEqpPage::IDC_CASING_MAX})
            EXPECT_EQ(Hidden(*page, id), !plunger) << method << " " << id;
        EXPECT_EQ(Bound(*page, CPLiftSurfaceEqpPage::IDC_UNLOADING), plunger);
        EXPECT_FALSE(Hidden(*page, CPLiftSurfaceEqpPage::IDC_FLOW_OD));
        // The picture name carries the method, so the two passes do not write to the same name.
        Picture(*page, "wellfile-lift", plunger ? "CPLiftSurfaceEqpPage" : "CPLiftSurfaceEqpPage-GasLift");
        sheet.reset();
    }
}

// Typing an OD replaces the ID by the nominal one, 1.995 for 2.375, while an ID picked in the
// table must hold until the OD changes again.
TEST_F(LiftPages, FlowLineIdFollowsAnOdChangeAndKeepsAPickedOne)
{
    profile->SetAdvAnalysis(1);
    Method("Plunger Lift");
    Build();
    auto* page = Show<CPLiftSurfaceEqpPage>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Text(*page, CPLiftSurfaceEqpPage::IDC_FLOW_TABLE), "Flow Line Table...");
    TypeAndLeave(*page, CPLiftSurfaceEqpPage::IDC_FLOW_OD, "2.375");
    EXPECT_DOUBLE_EQ(Well()->m_pdoFlowLineID, 1.995);
    // The caption follows the OD: "Table" before one is typed, "ID" afterwards.
    EXPECT_EQ(Text(*page, CPLiftSurfaceEqpPage::IDC_FLOW_TABLE), "Flow Line ID...");

    script.QueueDialog([](CDialog& d) {
        // A cast to a reference throws if another dialog has opened, so the handler cannot go on
        // with the wrong type.
        auto& pipe = dynamic_cast<CPipeSelectionDlg&>(d);
        EXPECT_EQ(pipe.m_nTableKind, CPipeSelectionDlg::kFlowLine);
        EXPECT_EQ(pipe.m_dWeight, kMissing);
        // The handler stands in for a choice in the table: it sets the result member and ends with
        // OK. The value differs from the nominal 1.995, so the two cannot be confused.
        pipe.m_dID = 1.867;
        d.EndDialog(IDOK);
    });
    Press(*page, CPLiftSurfaceEqpPage::IDC_FLOW_TABLE);
    EXPECT_DOUBLE_EQ(Well()->m_pdoFlowLineID, 1.867);
    // Going away and back activates the page again. If activation derived the ID from the OD,
    // 1.995 would return here.
    Show<CGeneralPage>();
    Show<CPLiftSurfaceEqpPage>();
    EXPECT_DOUBLE_EQ(Well()->m_pdoFlowLineID, 1.867) << "a picked ID survives the next activation";

    // The option is changed with the sheet already built, so the page must look at it on
    // activation and not just when it is made.
    profile->SetAdvAnalysis(0);
    Show<CGeneralPage>();
    page = Show<CPLiftSurfaceEqpPage>();
    EXPECT_TRUE(Hidden(*page, CPLiftSurfaceEqpPage::IDC_FLOW_TABLE));
}

// The casing maximum cannot be typed: it repeats the minimum. The tubing pair are two independent
// values, shown by 40 and 120 staying apart.
TEST_F(LiftPages, CasingMaxMirrorsCasingMin)
{
    Method("Plunger Lift");
    Build();
    auto* page = Show<CPLiftSurfaceEqpPage>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(ReadOnly(*page, CPLiftSurfaceEqpPage::IDC_CASING_MAX));
    EXPECT_FALSE(ReadOnly(*page, CPLiftSurfaceEqpPage::IDC_CASING_MIN));
    TypeAndLeave(*page, CPLiftSurfaceEqpPage::IDC_CASING_MIN, "85");
    EXPECT_EQ(Text(*page, CPLiftSurfaceEqpPage::IDC_CASING_MAX), Text(*page, CPLiftSurfaceEqpPage::IDC_CASING_MIN));
    TypeAndLeave(*page, CPLiftSurfaceEqpPage::IDC_TUBING_MIN, "40");
    TypeAndLeave(*page, CPLiftSurfaceEqpPage::IDC_TUBING_MAX, "120");
    EXPECT_NE(Text(*page, CPLiftSurfaceEqpPage::IDC_TUBING_MIN), Text(*page, CPLiftSurfaceEqpPage::IDC_TUBING_MAX));
}

// ---- Plunger-lift conditions ----

TEST_F(LiftPages, PlungerLiftConditionsAskForDatesAndTakeTypedMethods)
{
    // Switched on before the sheet is built, as the date questions tested here depend on the
    // hints.
    profile->SetDataHints(1);
    Method("Plunger Lift");
    Build();
    auto* page = Show<CPLiftConditionsPage>();
    ASSERT_NE(page, nullptr);
    std::vector<std::string> asked;
    // Queues the answer to one date question and records its title. The date is captured by value
    // because the handler runs after this call has returned. With a null date the handler presses
    // nothing and the date is left alone.
    auto answer = [&](const char* date) {
        script.QueueDialog([&asked, date](CDialog& d) {
            asked.push_back(d.GetWindowText());
            if (date) {
                d.SetDlgItemText(CEditDateTimeDlg::IDC_DATE, date);
                Press(d, IDOK);
            }
        });
    };
    answer("3/4/2024");
    Type(*page, CPLiftConditionsPage::IDC_STATIC_BHP, "900");
    // The question does not have to come while the value is being typed. Pumping the posted
    // messages lets it appear and be answered before the date is read.
    PumpPostedMessages();
    EXPECT_EQ(Text(*page, CPLiftConditionsPage::IDC_STATIC_DATE), "03/04/2024");
    // One answer for two fields: oil and gas belong to the same production date and may ask once
    // between them.
    answer(nullptr);
    Type(*page, CPLiftConditionsPage::IDC_OIL, "5");
    Type(*page, CPLiftConditionsPage::IDC_GAS, "300");
    PumpPostedMessages();
    // An exact list, so a second question for the gas rate would fail here as well as a missing
    // one.
    EXPECT_EQ(asked, (std::vector<std::string>{"Verify Date-Time for: Static BHP", "Verify Date-Time for: Production"}));

    auto* method = dynamic_cast<CComboBox*>(page->GetDlgItem(CPLiftConditionsPage::IDC_STATIC_METHOD));
    ASSERT_NE(method, nullptr);
    // Putting text into the box by code does not move the focus, so the kill-focus notice is sent
    // by hand to make the page commit it. The text need not be an entry of the list.
    method->Combo()->setEditText("Echometer shot");
    method->NotifyParent(CBN_KILLFOCUS);
    EXPECT_EQ(catalogue->m_pdoStaticBHPMethod->GetText(), "Echometer shot");
    EXPECT_EQ(page->GetDlgItem(CPLiftConditionsPage::IDC_GAS_LABEL)->GetWidget()->toolTip().toStdString(),
              "Total gas flow rate from well");
    // The control must not exist at all, which is more than being hidden. Hidden() could not be
    // used here, as it needs a control.
    EXPECT_EQ(page->GetDlgItem(CPLiftConditionsPage::IDC_GRADIENT), nullptr);
    Picture(*page, "wellfile-lift", "CPLiftConditionsPage");
}

// ---- Pressure transient ----

TEST_F(LiftPages, TheReportChoiceIsClearAfterTheWellFileIsOpenedAgain)
{
    profile->SetShowDravModule(1);
    Method("Gas Lift");
    Build();
    auto* page = Show<CDravPage>();
    ASSERT_NE(page, nullptr);
    auto* include = dynamic_cast<CButton*>(page->GetDlgItem(CDravPage::IDC_INCLUDE));
    ASSERT_NE(include, nullptr);
    EXPECT_EQ(include->GetCheck(), BST_UNCHECKED);
    Click(*page, CDravPage::IDC_INCLUDE);
    EXPECT_EQ(Well()->GetIncludeDravInReport(), 1);
    Type(*page, CDravPage::IDC_POROSITY, "0.18");
    Picture(*page, "wellfile-lift", "CDravPage");
    // The sheet goes first, because it works on the record that is about to be opened again.
    sheet.reset();
    Reload();
    EXPECT_EQ(Well()->GetIncludeDravInReport(), 0);
    Build();
    page = Show<CDravPage>();
    EXPECT_EQ(dynamic_cast<CButton*>(page->GetDlgItem(CDravPage::IDC_INCLUDE))->GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(Text(*page, CDravPage::IDC_POROSITY), catalogue->m_pdoReservoirPorosity->GetText());
    // Without this check the comparison above would also pass if both texts were empty.
    EXPECT_NE(Text(*page, CDravPage::IDC_POROSITY), "");
}

// ---- Every page, for realistic wells ----

TEST_F(LiftPages, EveryPageRendersForRealisticWells)
{
    profile->SetShowDravModule(1);
    profile->SetAdvAnalysis(1);
    // Skips an object that is null, so one absent catalogue entry does not stop the test.
    auto set = [](CDataObject* object, const char* text) {
        if (object)
            object->SetText(text);
    };
    // Shared: tubulars, conditions and reservoir of a 5000-ft well.
    set(catalogue->m_pdoTbgOD, "2.875");
    set(catalogue->m_pdoCsgOD, "5.5");
    set(catalogue->m_pdoKellyBushing, "12");
    set(catalogue->m_pdoAnchorDepth, "4950");
    set(catalogue->m_pdoPumpDepth, "5000");
    set(catalogue->m_pdoStaticBHP, "1450");
    set(catalogue->m_pdoProducingBHP, "380");
    set(catalogue->m_pdoDatumDepth, "5200");
    set(catalogue->m_pdoTbgPressure, "60");
    set(catalogue->m_pdoCsgPressure, "85");
    set(catalogue->m_pdoBOPD, "42");
    set(catalogue->m_pdoBWPD, "120");
    set(catalogue->m_pdoMCF, "35");
    set(catalogue->m_pdoOilBo, "1.2");
    set(catalogue->m_pdoNetPay, "24");
    set(catalogue->m_pdoReservoirPorosity, "0.18");
    set(catalogue->m_pdoFlowLineOD, "2.375");
    set(catalogue->m_pdoFlowLineLength, "1800");
    set(catalogue->m_pdoFlowLineMaterial, "Steel");
    set(catalogue->m_pdoPowerRating, "150");
    set(catalogue->m_pdoDischargePressure, "900");
    set(catalogue->m_pdoSuctionPressure, "40");
    set(catalogue->m_pdoPLCtrlMfg, "Fictive Controls");
    set(catalogue->m_pdoPLCtrlType, "Timer");
    set(catalogue->m_pdoUnloading, "20");
    set(catalogue->m_pdoAfterflow, "45");
    set(catalogue->m_pdoShut_In, "90");
    set(catalogue->m_pdoPlungerMFR, "Fictive Lift");
    set(catalogue->m_pdoPlungerType, "Pad");
    set(catalogue->m_pdoPlungerOD, "1.9");
    set(catalogue->m_pdoSNDepth, "4980");
    // The tapers add up to 1900 + 1600 + 1488 = 4988. With the kelly bushing of 12 that meets the
    // pump depth of 5000 exactly, so the length check finds no difference.
    Well()->GetRodString().SetTaper(0, 1900, 1.0, "D");
    Well()->GetRodString().SetTaper(1, 1600, 0.875, "D");
    Well()->GetRodString().SetTaper(2, 1488, 0.75, "D");
    for (const char* method : {"Rod Pump", "Plunger Lift", "Gas Lift"}) {
        Method(method);
        Build();
        // Gas lift shares page classes with plunger lift, and the suffix keeps its pictures apart.
        const std::string suffix = std::string(method) == "Rod Pump" ? "" : std::string(method) == "Gas Lift" ? "-GasLift" : "";
        const auto classes = Classes();
        // Starts at 1, so the page at index 0 is not pictured. The same index is used for the page
        // and for its class name.
        for (int i = 1; i < sheet->GetRecordedCount(); ++i) {
            script.QueueAnswer(IDNO);  // any question of a page left
            sheet->SetActivePage(i);
            const QImage image = Picture(*sheet->GetRecordedPage(i), "wellfile-lift", classes[i] + suffix);
            // A sanity check that the page was drawn at a usable size. What the picture shows is
            // not compared.
            EXPECT_GT(image.width(), 500) << classes[i];
        }
        sheet.reset();
    }
}

}  // namespace
