// The gas analysis dialog in both of its methods on the session's well record.
#include "welleditor/dialogs/CGasAnalysisDlg.h"

#include "../DialogDriver.h"
#include "../WellFileFixture.h"

#include "framework/datainfo/CDataInfo.h"
#include "model/well/CGasComposition.h"
#include "model/well/CGasImpurities.h"

#include <cstdlib>

namespace {

using namespace dialogdriver;
using D = CGasAnalysisDlg;
using GC = CGasComposition;

// Drives the gas analysis dialog through its two methods, a composition typed by component and a
// gravity entered directly with its impurities. Tests click a method, type into the cells and look
// at the note, the totals and the record, which changes while the dialog is still open. The two
// methods keep separate CO2 and N2 values in the record but show them in the same cells, so a
// click on a method also changes what those cells edit. Reload then tells whether the result
// reached the file.
double Number(CDialog& d, int id) { return std::strtod(Text(d, id).c_str(), nullptr); }

// Run passes on the dialog's result, so a test can also check that OK really closed it.
class GasAnalysisDlgTest : public WellFileFixture {
protected:
    int Run(std::function<void(CDialog&)> inside) { return WellFileFixture::Run<D>(std::move(inside)); }
    static D& Dlg(CDialog& d) { return static_cast<D&>(d); }
    GC& Gas() { return Well()->GetGasComposition(); }
    // A record without any analysis (a new one starts from a default composition).
    void NoComposition()
    {
        // Every component is set to missing, the impurities of the composition included. A zero
        // would not do, as it counts as an entered value.
        for (int c = 0; c < GC::kComponentCount; ++c)
            Gas().SetComponent(static_cast<GC::Component>(c), CDataInfo::kMissingDouble);
    }
};

TEST_F(GasAnalysisDlgTest, PureMethane)
{
    NoComposition();
    EXPECT_EQ(Run([&](CDialog& d) {
                  EXPECT_EQ(d.GetWindowText(), "Gas Analysis");
                  // Each method hides the other's cells, while the impurity cells stay visible in
                  // both.
                  Click(d, D::IDC_ENTERED);
                  EXPECT_TRUE(Shown(d, D::IDC_GRAVITY));
                  EXPECT_FALSE(Shown(d, D::kComponentEdits[0]));
                  EXPECT_FALSE(Shown(d, D::IDC_TOTAL));
                  EXPECT_TRUE(Shown(d, D::IDC_CO2));
                  Click(d, D::IDC_COMPOSITION);
                  EXPECT_FALSE(Shown(d, D::IDC_GRAVITY));
                  EXPECT_TRUE(Shown(d, D::kComponentEdits[0]));
                  EXPECT_EQ(Dlg(d).GetNote(), D::kNoComposition);
                  // One entry completes the analysis: the other components go from missing to 0,
                  // and C6+ takes what is left to a hundred, here 100 - 100 = 0.
                  Type(d, D::kComponentEdits[0], "100");
                  EXPECT_EQ(Gas().GetComponent(GC::C6Plus), 0);
                  EXPECT_EQ(Gas().GetComponent(GC::NC5), 0);
                  EXPECT_EQ(Number(d, D::kComponentEdits[1]), 0);
                  EXPECT_EQ(Text(d, D::IDC_TOTAL), "100.00");
                  EXPECT_EQ(Text(d, D::IDC_CALC_GRAVITY), "0.5531");
                  EXPECT_FALSE(Shown(d, D::IDC_NOTE));
                  Press(d, IDOK);
              }),
              IDOK);
    CWellData* saved = Reload();
    // Clicking the composition method must also be saved, as the flag that the gravity is not user
    // entered.
    EXPECT_EQ(saved->IsUserEnteredSG(), 0);
    EXPECT_EQ(saved->GetGasComposition().GetComponent(GC::C1), 100);
}

TEST_F(GasAnalysisDlgTest, ComponentsJustAboveAHundred)
{
    NoComposition();
    Run([&](CDialog& d) {
        Click(d, D::IDC_COMPOSITION);
        Press(d, IDOK);  // nothing entered: the note, and the dialog stays
        EXPECT_EQ(LastBox(script), D::kNoComposition);
        Type(d, D::kComponentEdits[0], "90");
        Type(d, D::kComponentEdits[1], "10.1");
        // C6+ is the remainder, 100 - 90 - 10.1 = -0.1, and is stored negative instead of being
        // cut off at 0.
        EXPECT_NEAR(Gas().GetComponent(GC::C6Plus), -0.1, 1e-9);  // within the allowance
        EXPECT_TRUE(Dlg(d).GetNote().empty());
        SavePicture(d, "welleditor", "CGasAnalysisDlg-Composition");
        // Now the remainder is -0.3, which is too much: the note appears and the total goes blank.
        // The allowance therefore ends somewhere between 0.1 and 0.3.
        Type(d, D::kComponentEdits[1], "10.3");
        EXPECT_EQ(Dlg(d).GetNote(), D::kOverfull);
        EXPECT_TRUE(Shown(d, D::IDC_NOTE));
        EXPECT_TRUE(Text(d, D::IDC_TOTAL).empty());
        // The count is taken first, because the text of the last box alone would not show that
        // this press opened a new one.
        const size_t boxes = script.BoxTexts().size();
        Press(d, IDOK);
        EXPECT_EQ(script.BoxTexts().size(), boxes + 1);
        EXPECT_EQ(LastBox(script), D::kOverfull);
        // Back within the allowance, OK is accepted with the slightly negative remainder.
        Type(d, D::kComponentEdits[1], "10.1");
        Press(d, IDOK);
    });
    EXPECT_NEAR(Reload()->GetGasComposition().GetComponent(GC::C2), 10.1, 1e-9);
}

TEST_F(GasAnalysisDlgTest, EnteredGravityTooLowForItsImpurities)
{
    EXPECT_EQ(Run([&](CDialog& d) {
                  Click(d, D::IDC_ENTERED);
                  Type(d, D::IDC_GRAVITY, "0.6");
                  Type(d, D::IDC_CO2, "5");
                  // The note is compared letter by letter, with its spacing, line breaks and
                  // number formats, so any edit of the wording has to be made here too.
                  EXPECT_EQ(Dlg(d).GetNote(),
                            "The 0.6000 Gas Gravity you entered to calculate acoustic\r\n velocity is too low.  If the "
                            "gas contains \r\n5.0% CO2, 0.0%N2, and 0.0%H2S,\r\nthen the Gas Gravityyou entered should "
                            "be\r\ngreater than 0.6013.  \r\nPlease correct entered data.");
                  EXPECT_TRUE(Shown(d, D::IDC_NOTE));
                  Click(d, D::IDC_USE_FOR_BHP);
                  SavePicture(d, "welleditor", "CGasAnalysisDlg-Entered");
                  Press(d, IDOK);  // the note does not hold the dialog
              }),
              IDOK);
    CWellData* saved = Reload();
    EXPECT_EQ(saved->GetUseGasAnalysisForBHP(), 1);
    EXPECT_EQ(saved->GetGasImpurities().GetCO2(), 5);
    EXPECT_DOUBLE_EQ(saved->GetEnteredGasGravity(), 0.6);
}

TEST_F(GasAnalysisDlgTest, ImpuritiesAboveAHundredGiveNoNote)
{
    // The three add up to 110, which leaves no share for the gas itself, so no lowest gravity can
    // be given and the note stays empty.
    Well()->GetGasImpurities().Set(60, 30, 20);
    Well()->SetEnteredGasGravity(0.6);
    Run([&](CDialog& d) {
        EXPECT_TRUE(Dlg(d).GetNote().empty());
        d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(Well()->GetUseGasAnalysisForBHP(), 0);  // Cancel leaves the option
}

TEST_F(GasAnalysisDlgTest, SwitchingTheMethodRebindsTheImpurities)
{
    Gas().SetComponent(GC::C1, 95);
    Gas().SetComponent(GC::CO2, 2);
    // Of the three arguments the first comes back below as CO2 and the third as N2. The values
    // differ from the composition's, so the cells show which set they are bound to.
    Well()->GetGasImpurities().Set(7, 1, 3);
    Run([&](CDialog& d) {
        Click(d, D::IDC_ENTERED);
        EXPECT_EQ(Number(d, D::IDC_CO2), 7);  // the entered method's impurities
        EXPECT_EQ(Number(d, D::IDC_N2), 3);
        Click(d, D::IDC_COMPOSITION);
        EXPECT_EQ(Number(d, D::IDC_CO2), 2);
        // An edit goes to the set of the method on show; the other set must keep its 7.
        Type(d, D::IDC_CO2, "4");
        EXPECT_EQ(Gas().GetCO2(), 4);
        EXPECT_EQ(Well()->GetGasImpurities().GetCO2(), 7);
        Click(d, D::IDC_ENTERED);
        // Switching back reads the entered method's own value again and does not carry the 4
        // across.
        EXPECT_EQ(Number(d, D::IDC_CO2), 7);
        Press(d, IDOK);
    });
}

}  // namespace
