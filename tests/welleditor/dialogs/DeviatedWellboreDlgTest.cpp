// The deviation survey dialog and its profile drawing on a base well file loaded through the
// session: which pairs are used, what the drawing makes of them, and what reaches the file.
#include "welleditor/dialogs/CDeviatedWellboreDlg.h"
#include "welleditor/dialogs/CDeviatedWellboreGraph.h"

#include "../DialogDriver.h"
#include "../WellFileFixture.h"

#include "framework/datainfo/CDataInfo.h"
#include "framework/data/CDataObject.h"
#include "model/well/CDeviatedWellbore.h"
#include "platform/gdi/CRecordingDC.h"

#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

using namespace dialogdriver;
using D = CDeviatedWellboreDlg;
using Shape = CRecordingDC::ShapeKind;
// Checks the deviation survey dialog from three sides: the cells and arrows it shows, the lines
// and circles its graph draws, and the survey that is stored when it closes. A test usually writes
// measured and true vertical depths into the record with Survey, opens the dialog through Run and
// reads numbers from its controls. Drawn sends the graph to a recording device context, so shapes
// can be counted and measured without comparing pictures. The profile calculation is also called
// directly through BuildProfile, without a dialog.
constexpr double kMissing = CDataInfo::kMissingDouble;

// An empty or unreadable cell gives 0 as well, so where 0 is the expected value the text has to be
// checked separately.
double Number(CDialog& d, int id) { return std::strtod(Text(d, id).c_str(), nullptr); }

// Gives the tests a survey in the record before the dialog opens and a recorded drawing while it
// is open.
class DeviatedWellboreDlgTest : public WellFileFixture {
protected:
    void Survey(const std::vector<std::pair<double, double>>& pairs)
    {
        CDeviatedWellbore& s = Well()->GetDeviatedWellbore();
        // Clearing first lets one test set several surveys in turn without stations of a longer
        // one staying behind.
        s.Clear();
        for (size_t i = 0; i < pairs.size(); ++i)
            s.SetPoint(static_cast<int>(i), pairs[i].first, pairs[i].second);
    }
    // What the profile draws now.
    static void Drawn(CDialog& d, CRecordingDC& dc) { static_cast<D&>(d).GetGraph().Draw(dc); }
    int Run(std::function<void(CDialog&)> inside) { return WellFileFixture::Run<D>(std::move(inside)); }
};

TEST_F(DeviatedWellboreDlgTest, EmptySurveyThenTheFirstStation)
{
    Run([&](CDialog& d) {
        EXPECT_EQ(d.GetWindowText(), "Deviated Wellbore Profile");
        // Rows open one after the other. On an empty survey just the first measured depth can be
        // typed, and its vertical depth stays locked because it follows the measured one.
        EXPECT_FALSE(ReadOnly(d, D::kMDEdits[0]));
        EXPECT_TRUE(ReadOnly(d, D::kTVDEdits[0]));
        for (int r = 1; r < D::kRows; ++r)
            EXPECT_TRUE(ReadOnly(d, D::kMDEdits[r]) && ReadOnly(d, D::kTVDEdits[r])) << r;
        // An arrow marks the row to fill next, here the first. The same arrows mark pairs that are
        // not used.
        EXPECT_TRUE(Shown(d, D::kArrows[0]));
        EXPECT_FALSE(Shown(d, D::kArrows[1]));
        // A fresh device context is made for a drawing, so the shapes counted come from that
        // drawing alone.
        CRecordingDC dc;
        Drawn(d, dc);
        const auto lines = dc.ShapesOf(Shape::Line);
        ASSERT_EQ(lines.size(), 1u);  // one vertical line along the left margin
        const CRect& device = static_cast<D&>(d).GetGraph().GetDeviceRect();
        EXPECT_EQ(lines[0].rect.left, device.left);
        EXPECT_EQ(lines[0].rect.right, device.left);
        EXPECT_EQ(lines[0].rect.top, device.top);
        EXPECT_EQ(lines[0].rect.bottom, device.bottom);
        EXPECT_EQ(lines[0].penWidth, 3);
        EXPECT_EQ(Number(d, D::IDC_MAX_X), 0);
        EXPECT_EQ(Number(d, D::IDC_MAX_Y), 0);
        // Number gives 0 for an empty text too, so this shows that a real zero is displayed.
        EXPECT_FALSE(Text(d, D::IDC_MAX_X).empty());

        Type(d, D::kMDEdits[0], "1000");
        // The first station is taken as vertical down to its depth: its TVD is filled in from the
        // MD and stored without being typed.
        EXPECT_EQ(Number(d, D::kTVDEdits[0]), 1000);
        EXPECT_EQ(Well()->GetDeviatedWellbore().GetTVD(0), 1000);
        EXPECT_FALSE(Shown(d, D::kArrows[0]));
        // Completing row 1 opens both cells of row 2 and no more; row 3 stays locked until its
        // turn.
        EXPECT_FALSE(ReadOnly(d, D::kMDEdits[1]));
        EXPECT_FALSE(ReadOnly(d, D::kTVDEdits[1]));
        EXPECT_TRUE(ReadOnly(d, D::kMDEdits[2]));
        EXPECT_TRUE(Shown(d, D::kArrows[1]));

        Type(d, D::kMDEdits[1], "70001");  // beyond the range: refused, the cell stays empty
        // The record is checked as well as the cell, since a refused value must not reach the
        // survey.
        EXPECT_EQ(Well()->GetDeviatedWellbore().GetMD(1), kMissing);
        Type(d, D::kMDEdits[1], "2000");
        Type(d, D::kTVDEdits[1], "1900");
        EXPECT_TRUE(static_cast<D&>(d).IsUsed(1));
        EXPECT_EQ(Number(d, D::IDC_MAX_X), 436);  // sqrt(1000^2 - 900^2) = 435.9
        EXPECT_EQ(Number(d, D::IDC_MAX_Y), 1900);
        // Closing through IDCANCEL keeps the survey here; the values typed above are expected back
        // from the file.
        Press(d, IDCANCEL);
    });
    const CDeviatedWellbore& saved = Reload()->GetDeviatedWellbore();
    EXPECT_EQ(saved.GetMD(1), 2000);
    EXPECT_EQ(saved.GetTVD(1), 1900);
    EXPECT_EQ(script.BoxTexts().size(), 1u) << LastBox(script);  // the refused 70001 only
}

TEST_F(DeviatedWellboreDlgTest, ProfilePoints)
{
    struct Case {
        const char* what;
        std::vector<double> md, tvd;
        long long x, y;
    };
    // The sideways step is the root of the MD change squared less the TVD change squared. In the
    // third case the first station gives sqrt(1000^2 - 500^2) = 866. The second drops 1300 over
    // 1000 of hole, so it adds nothing sideways but still goes down to 1800. In the last case the
    // step runs from 1000 straight to 3000, equal in both depths, so x stays 0.
    const Case cases[] = {
        {"a slanted second station", {1000, 2000}, {1000, 1900}, 436, 1900},
        {"a hole that rises", {1000, 2000}, {1000, 950}, 999, 951},
        {"a vertical change beyond the change along the hole", {1000, 2000}, {500, 1800}, 866, 1800},
        {"a missing depth is skipped", {1000, kMissing, 3000}, {1000, 2000, 3000}, 0, 3000},
    };
    for (const Case& c : cases) {
        const auto points = CDeviatedWellboreGraph::BuildProfile(c.md, c.tvd, nullptr);
        // The profile starts at the surface with a point of its own, ahead of the first station.
        EXPECT_EQ(points.front().x, 0) << c.what;
        EXPECT_EQ(points.back().x, c.x) << c.what;
        // Points are whole numbers, and the rising case ends at 951 for a TVD of 950.
        // MarkersAndTheRisingEnd expects the same 951 in the dialog, so a change of rounding
        // touches both tests.
        EXPECT_EQ(points.back().y, c.y) << c.what;
    }
}

TEST_F(DeviatedWellboreDlgTest, WhichPairsAreUsed)
{
    struct Case {
        const char* what;
        std::vector<std::pair<double, double>> survey;
        std::vector<bool> used;
    };
    // A pair is used when its MD does not go back, its TVD does not exceed its MD, and the
    // vertical change, up or down, is no larger than the change in MD. So 1000/500 to 2000/1800
    // fails with 1300 against 1000, and 1000/1000 to 1100/800 fails with 200 against 100. A
    // repeated pair passes with 0 against 0. After a rejected row the next one can be used again,
    // as 3000/2800 is.
    const Case cases[] = {
        {"slanted", {{1000, 1000}, {2000, 1900}}, {true, true}},
        {"rising", {{1000, 1000}, {2000, 950}}, {true, true}},
        {"equal MD and TVD", {{1000, 1000}, {1000, 1000}}, {true, true}},
        {"equal MD, rising", {{1000, 1000}, {1000, 990}}, {true, false}},
        {"MD going back", {{1000, 1000}, {2000, 1900}, {1500, 1400}, {3000, 2800}}, {true, true, false, true}},
        {"deeper than long", {{1000, 1000}, {1500, 1600}}, {true, false}},
        // The vertical change exceeds the change along the hole though MD stays above TVD.
        {"vertical step too steep", {{1000, 500}, {2000, 1800}}, {true, false}},
        {"rising too steeply", {{1000, 1000}, {1100, 800}}, {true, false}},
    };
    for (const Case& c : cases) {
        Survey(c.survey);
        Run([&](CDialog& d) {
            auto& dlg = static_cast<D&>(d);
            // Limited to the rows of the case, because the first empty row after them is unused
            // too and has an arrow for another reason.
            for (size_t r = 0; r < c.used.size(); ++r) {
                EXPECT_EQ(dlg.IsUsed(static_cast<int>(r)), c.used[r]) << c.what << " row " << r + 1;
                EXPECT_EQ(Shown(d, D::kArrows[r]), !c.used[r]) << c.what << " row " << r + 1;
            }
            // Surveys with rejected pairs are drawn as well, and must not send a line out of the
            // picture.
            CRecordingDC dc;
        Drawn(d, dc);
            for (const auto& line : dc.ShapesOf(Shape::Line))  // every point inside the picture
                for (int v : {line.rect.left, line.rect.right, line.rect.top, line.rect.bottom}) {
                    EXPECT_GE(v, 0) << c.what;
                    EXPECT_LE(v, 400) << c.what;
                }
            // Ends the dialog directly instead of through its button, so the question about
            // invalid pairs does not come up in the cases that have one.
            d.EndDialog(IDCANCEL);
        });
    }
}

TEST_F(DeviatedWellboreDlgTest, MarkersAndTheRisingEnd)
{
    Survey({{1000, 1000}, {2000, 1900}, {3000, 2800}});
    Run([&](CDialog& d) {
        CRecordingDC dc;
        Drawn(d, dc);
        // Three stations and the surface make four points, joined by three lines; the two inner
        // points, at 1000 and 2000, get the circles.
        const auto circles = dc.ShapesOf(Shape::Ellipse);
        ASSERT_EQ(circles.size(), 2u);  // not at the surface, not at the last station
        for (const auto& c : circles) {
            EXPECT_EQ(c.rect.right - c.rect.left, 6);
            EXPECT_EQ(c.rect.bottom - c.rect.top, 6);
        }
        EXPECT_EQ(dc.ShapesOf(Shape::Line).size(), 3u);
        Press(d, IDCANCEL);
    });
    // The same record gets a new survey, and the second Run opens a new dialog on it.
    Survey({{1000, 1000}, {2000, 950}});
    Run([&](CDialog& d) {
        // This box shows the depth of the last point, not the greatest depth, which is 1000 at the
        // first station.
        EXPECT_EQ(Number(d, D::IDC_MAX_Y), 951);
        CRecordingDC dc;
        Drawn(d, dc);
        const CRect& device = static_cast<D&>(d).GetGraph().GetDeviceRect();
        const auto lines = dc.ShapesOf(Shape::Line);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].rect.bottom, device.bottom);  // the depth axis ends at 1000
        EXPECT_LT(lines[1].rect.bottom, device.bottom);
        Press(d, IDCANCEL);
    });
}

TEST_F(DeviatedWellboreDlgTest, FlatProfileDrawsWithoutDividingByZero)
{
    // Flagged rows aside, a world of zero height cannot come from the survey; the drawing
    // takes it without a division by zero all the same.
    const auto points = CDeviatedWellboreGraph::BuildProfile({1000}, {0.4}, nullptr);
    // A TVD of 0.4 rounds to 0, so the whole 1000 of hole goes sideways and the profile has width
    // but no height.
    EXPECT_EQ(points.back().y, 0);
    EXPECT_EQ(points.back().x, 1000);
    Survey({{1000, 0.4}});
    Run([&](CDialog& d) {
        // 0.4 is far less than the MD of 1000, so the pair is valid and really reaches the
        // drawing.
        EXPECT_TRUE(static_cast<D&>(d).IsUsed(0));
        CRecordingDC dc;
        Drawn(d, dc);
        const CRect& device = static_cast<D&>(d).GetGraph().GetDeviceRect();
        const auto lines = dc.ShapesOf(Shape::Line);
        ASSERT_EQ(lines.size(), 1u);
        // With no height to scale by, the line lies flat along the top edge and still uses the
        // full width.
        EXPECT_EQ(lines[0].rect.top, device.top);
        EXPECT_EQ(lines[0].rect.bottom, device.top);
        EXPECT_EQ(lines[0].rect.right, device.right);
        Press(d, IDCANCEL);
    });
}

TEST_F(DeviatedWellboreDlgTest, DoneRemovesFlaggedPairsAndCompacts)
{
    // 900/900 looks sound by itself and is flagged because its MD goes back from 1000.
    Survey({{1000, 1000}, {900, 900}, {3000, 2800}});
    Run([&](CDialog& d) {
        EXPECT_TRUE(Shown(d, D::kArrows[1]));
        Type(d, D::kMDEdits[3], "3500");  // a half-filled row
        // The answer has to be queued before the button is pressed, since the question is put and
        // answered within that press.
        script.QueueAnswer(IDCANCEL);
        Press(d, IDCANCEL);
        EXPECT_EQ(LastBox(script), D::kInvalidPairsQuestion);
        EXPECT_EQ(Well()->GetDeviatedWellbore().GetMD(1), 900);  // still open, nothing removed
        // The second time the question is accepted, which removes the flagged pair and the
        // half-filled row and then closes the dialog.
        script.QueueAnswer(IDOK);
        Press(d, IDCANCEL);
    });
    EXPECT_EQ(script.BoxTexts().size(), 2u);
    const CDeviatedWellbore& saved = Reload()->GetDeviatedWellbore();
    EXPECT_EQ(saved.GetMD(0), 1000);
    // 3000/2800 moves up from the third place to the second, so the stored survey has no gap.
    EXPECT_EQ(saved.GetMD(1), 3000);
    EXPECT_EQ(saved.GetTVD(1), 2800);
    EXPECT_EQ(saved.GetMD(2), kMissing);
    EXPECT_EQ(saved.GetMD(3), kMissing);
}

TEST_F(DeviatedWellboreDlgTest, ResetClearsTheSurvey)
{
    // Fifteen stations of one even slope, from 500/480 to 7500/7200, none of which is flagged.
    std::vector<std::pair<double, double>> full;
    for (int i = 1; i <= 15; ++i)
        full.push_back({i * 500.0, i * 480.0});
    Survey(full);
    // The pump lies exactly at station 10, whose TVD is 4800, so its vertical depth must be less
    // than 5000 while the survey is there.
    Well()->m_pdoPumpDepth = 5000;
    Well()->m_pdoDatumDepth = 6000;
    Run([&](CDialog& d) {
        EXPECT_LT(Number(d, D::IDC_PUMP_TVD), 5000);
        Press(d, D::IDC_RESET);
        // Without a survey the hole counts as vertical, so pump and datum show their measured
        // depths unchanged.
        EXPECT_EQ(Number(d, D::IDC_PUMP_TVD), 5000);
        EXPECT_EQ(Number(d, D::IDC_DATUM_TVD), 6000);
        EXPECT_TRUE(Shown(d, D::kArrows[0]));
        EXPECT_FALSE(Shown(d, D::kArrows[1]));
        EXPECT_TRUE(ReadOnly(d, D::kMDEdits[1]));
        Press(d, IDCANCEL);
    });
    // Neither the reset nor the closing asks anything: an empty survey has no pair to complain
    // about.
    EXPECT_TRUE(script.BoxTexts().empty());
    const CDeviatedWellbore& saved = Reload()->GetDeviatedWellbore();
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(saved.GetMD(i), kMissing) << i;
}

TEST_F(DeviatedWellboreDlgTest, MetresReShowEveryDepth)
{
    Survey({{1000, 1000}, {2000, 1900}});
    Well()->m_pdoPumpDepth = 1500;
    Run([&](CDialog& d) {
        // One foot is 0.3048 m, so 1000 becomes 304.8, 1900 becomes 579.12 and the pump's 1500
        // becomes 457.2. The single unit choice reaches survey, pump and extent boxes alike.
        ChooseUnit(script, d.GetDlgItem(D::IDC_DEPTH_UNIT), "m");
        EXPECT_NEAR(Number(d, D::kMDEdits[0]), 304.8, 0.01);
        EXPECT_NEAR(Number(d, D::kTVDEdits[1]), 579.12, 0.01);
        EXPECT_NEAR(Number(d, D::IDC_PUMP_MD), 457.2, 0.01);
        EXPECT_NEAR(Number(d, D::IDC_MAX_Y), 579.12, 0.01);
        EXPECT_EQ(Text(d, D::IDC_PUMP_UNIT), "m");
        Type(d, D::kMDEdits[2], "1000");  // typed in metres, stored in feet
        // 1000 / 0.3048 = 3280.84; the record keeps feet whatever unit is on show.
        EXPECT_NEAR(Well()->GetDeviatedWellbore().GetMD(2), 3280.84, 0.01);
        // The third row has an MD but no TVD, so the direct end also avoids the question about
        // incomplete pairs.
        d.EndDialog(IDCANCEL);
    });
}

TEST_F(DeviatedWellboreDlgTest, RealisticWellPicture)
{
    Survey({{1200, 1200}, {2500, 2480}, {4000, 3850}, {5500, 5100}, {7000, 6300}, {8200, 7250}});
    // The pump and the datum lie between the last two stations, 7000 and 8200, so their vertical
    // depths fall between listed ones.
    Well()->m_pdoPumpDepth = 7900;
    Well()->m_pdoDatumDepth = 8100;
    Run([&](CDialog& d) {
        EXPECT_EQ(Number(d, D::IDC_MAX_Y), 7250);
        SavePicture(d, "welleditor", "CDeviatedWellboreDlg");
        Press(d, IDCANCEL);
    });
}

}  // namespace
