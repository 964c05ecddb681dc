// The liquid-level and depth pages in series mode, on a shot source of two shots standing in
// for the pressure-transient manager: each activation takes the selected shot, leaving hands
// it back for recalculation and asks about the shots still to come.
#include "../AnalysisSheetFixture.h"

#include "modules/acoustic/sheet/CACUVelocityPage.h"
#include "modules/acoustic/sheet/CAcuShotSource.h"
#include "modules/acoustic/sheet/CSelectFluidLevelPage.h"
#include "modules/acoustic/graphs/CSelectLiqLevelGraph.h"

#include "app/session/CMode_Mgr.h"
#include "app/sheets/CBasePropertySheet.h"

#include <array>

namespace {

using P = CSelectFluidLevelPage;
using V = CACUVelocityPage;

// Two shots of a series, the second shallower; counts what the pages ask of it.
class TwoShotSource : public CAcuShotSource {
public:
    // Both shots are generated, prepared and calculated here, so a page that activates on one
    // finds results already in place.
    explicit TwoShotSource(CWellData* well)
    {
        for (size_t i = 0; i < shots.size(); ++i) {
            CShotGenerator::Params params = acoustictest::DefaultShot();
            // Depths far enough apart to tell the shots by their result: 3900 for shot 0 and 3000
            // for shot 1.
            params.liquidDepth = i == 0 ? 3900.0 : 3000.0;
            shots[i] = std::make_unique<CTest>("ACCOUSTIC", "SINGLESHOT");
            shots[i]->SetWellData(well);
            acoustictest::AddTrace(*shots[i], CShotGenerator(params).Generate(), 1000.0, false);
            auto* analysis = dynamic_cast<CQFTestAnalysis*>(shots[i]->GetTestAnalysis());
            analysis->m_nAnalysisMode = kModeTransient;
            analysis->BuildResults();
            (void)analysis->PrepareData(1);
            (void)analysis->Calculate(1);
        }
    }
    ~TwoShotSource() override
    {
        // Runs while the tests still exist: the shots array frees them only after this body has
        // finished.
        for (auto& shot : shots)
            dynamic_cast<CQFTestAnalysis*>(shot->GetTestAnalysis())->InvalidateResults();
    }
    void SetActivePage(CWnd* page) override { active = page; }
    // A negative index means no shot is selected and gives null. Otherwise it must be 0 or 1, and
    // the returned test stays owned by the array.
    CTest* GetSelectedShotTest() override { return selected >= 0 ? shots[static_cast<size_t>(selected)].get() : nullptr; }
    void RefreshSelectedShot() override { ++refreshed; }
    void RecalculateSelectedShot() override { ++recalculated; }
    void SetPrintPageSelector(int selector) override { printPage = selector; }
    CQFTestAnalysis* Analysis(int i) const { return dynamic_cast<CQFTestAnalysis*>(shots[static_cast<size_t>(i)]->GetTestAnalysis()); }

    std::array<std::unique_ptr<CTest>, 2> shots;
    int selected = 0;
    CWnd* active = nullptr;
    // Goes up when the operator agrees to pass changed settings on; recalculated goes up when a
    // page that has a shot is left, whatever the answer.
    int refreshed = 0;
    int recalculated = 0;
    int printPage = 0;
};

// Puts both pages on one sheet over a TwoShotSource. A test selects a shot in the source, switches
// pages with Front, which makes them take a shot and hand it back, and then reads the source's
// counters.
class SeriesPagesTest : public acqtest::AnalysisSheetTest {
protected:
    void SetUp() override
    {
        AnalysisSheetTest::SetUp();
        // The base fixture must be up first, because the shots take their well from it.
        m_source = std::make_unique<TwoShotSource>(Well());
        CAcuShotSource::Install(CAcuShotSource::kModeTransient, m_source.get());
    }
    void TearDown() override
    {
        // The sheet goes before the source, which its pages call. Uninstalling comes before the
        // reset so that no freed source stays installed; the last test has already uninstalled it,
        // so a second call must do no harm.
        if (m_series)
            m_series->DestroyWindow();
        m_series.reset();
        CAcuShotSource::Uninstall(m_source.get());
        m_source.reset();
        AnalysisSheetTest::TearDown();
    }
    // The series' sheet as the transient module builds it: both pages in series mode 1.
    void OpenSeries(int mode = CAcuShotSource::kModeTransient)
    {
        m_series = std::make_unique<CBasePropertySheet>(std::string("Series"), nullptr, 0);
        m_level = new P(P::kTemplate, P::kCaption, nullptr);
        // Series mode is set before the page joins the sheet, so that its first activation already
        // asks the source for a shot.
        m_level->SetSeriesMode(mode);
        m_depth = new V(V::kTemplate, V::kCaption, nullptr);
        m_depth->SetSeriesMode(mode);
        ASSERT_TRUE(m_series->AddPage(m_level));
        ASSERT_TRUE(m_series->AddPage(m_depth));
        ASSERT_TRUE(m_series->Create(nullptr));
        // The sheet has to be on screen before the tests check whether a control is visible.
        m_series->GetWidget()->resize(820, 600);
        m_series->GetWidget()->show();
        QApplication::processEvents();
    }
    void Front(int index)
    {
        m_series->SetActivePage(index);
        QApplication::processEvents();
    }
    void ShowStep(int step)
    {
        // The shown step decides what leaving a changed page does: with step 1 it asks about the
        // later shots, with step 2 it recalculates without asking.
        CMode_Mgr* modes = m_session->GetMode_Mgr();
        modes->SetShownStep(modes->GetMode(), step);
    }

    std::unique_ptr<TwoShotSource> m_source;
    std::unique_ptr<CBasePropertySheet> m_series;
    P* m_level = nullptr;  // owned by the sheet
    V* m_depth = nullptr;
};

TEST_F(SeriesPagesTest, EachActivationTakesTheSelectedShot)
{
    ShowStep(1);
    OpenSeries();
    EXPECT_EQ(m_level->GetTest(), m_source->shots[0].get());
    EXPECT_EQ(m_source->active, m_level);
    EXPECT_TRUE(m_level->GetDlgItem(P::IDC_MUTE_WIDTH)->IsWindowVisible());
    EXPECT_TRUE(m_level->GetDlgItem(P::IDC_LOCK_MUTE)->IsWindowVisible());
    EXPECT_FALSE(m_level->GetDlgItem(P::IDC_SHOT_DOWN)->IsWindowVisible());
    ASSERT_NE(m_level->GetTraceGraph(), nullptr);
    EXPECT_NE(m_level->GetTraceGraph()->GetKickWindowBand(), nullptr) << "the mute window drawn as a band";
    EXPECT_TRUE(m_script.Dialogs().empty()) << "no notice in a series";
    SavePicture(m_series->GetWidget(), "acuanal_series_liquid_level");
    // Nothing changed: no question, but the shot is recalculated and the page forgotten.
    Front(1);
    EXPECT_TRUE(m_script.Boxes().empty());
    EXPECT_EQ(m_source->recalculated, 1);
    EXPECT_EQ(m_source->active, m_depth);
    EXPECT_EQ(m_source->printPage, 4);
    EXPECT_EQ(m_level->GetTest(), nullptr);
    // Another shot selected: the page shows it next time.
    m_source->selected = 1;
    Front(0);
    EXPECT_EQ(m_source->printPage, 0);
    EXPECT_EQ(m_level->GetTest(), m_source->shots[1].get());
    // Within one percent of the second shot's 3000; the first shot's 3900 would fail.
    EXPECT_NEAR(m_source->Analysis(1)->m_Depth.md, 3000.0, 30.0);
    // No shot selected: nothing to work on.
    m_source->selected = -1;
    // The level page still holds the second shot, so it has to be left and brought back before it
    // sees the empty selection.
    Front(1);
    Front(0);
    EXPECT_EQ(m_level->GetTest(), nullptr);
    EXPECT_FALSE(m_level->GetDlgItem(P::IDC_NEXT_KICK)->IsWindowEnabled());
    EXPECT_FALSE(m_level->GetDlgItem(P::IDC_MUTE_WIDTH)->IsWindowEnabled());
}

TEST_F(SeriesPagesTest, ChangedSettingsAreOfferedToTheShotsStillToCome)
{
    ShowStep(1);
    OpenSeries();
    m_level->NextKick(+1);
    m_script.QueueAnswer(IDYES);
    Front(1);
    ASSERT_EQ(m_script.Boxes().size(), 1u);
    EXPECT_EQ(m_script.Boxes()[0].text, CAcuAnalPage::kApplySettingsQuestion);
    EXPECT_EQ(m_source->refreshed, 1);
    EXPECT_EQ(m_source->recalculated, 1);
    // No: recalculated all the same.
    Front(0);
    m_level->MoveKick(+1);
    m_script.QueueAnswer(IDNO);
    Front(1);
    EXPECT_EQ(m_script.Boxes().size(), 2u) << "leaving the unchanged depth page asked nothing";
    EXPECT_EQ(m_source->refreshed, 1);
    // One from the first leave, one from leaving the unchanged depth page and one from leaving the
    // level page after No.
    EXPECT_EQ(m_source->recalculated, 3);
    // With the Analyze Test step shown: recalculated, never asked.
    ShowStep(2);
    Front(0);
    m_level->NextKick(+1);
    Front(1);
    EXPECT_EQ(m_script.Boxes().size(), 2u);
    // Two more leaves, depth then level, take 3 to 5.
    EXPECT_EQ(m_source->recalculated, 5);
}

TEST_F(SeriesPagesTest, TheMarkerMethodIsNeverTheDefaultForLaterShots)
{
    ShowStep(1);
    OpenSeries();
    Front(1);
    m_depth->SetDepthMethod(CQFTestAnalysis::kDownHoleMarker);  // the marker dialog ends at once
    EXPECT_EQ(m_script.Dialogs().back(), 259);
    const size_t boxes = m_script.Boxes().size();
    Front(0);
    ASSERT_EQ(m_script.Boxes().size(), boxes + 1);
    EXPECT_EQ(m_script.Boxes().back().text, V::kMarkerNote);
    // The note takes the place of the question, so nothing is passed on. Two leaves, level then
    // depth, still give two recalculations.
    EXPECT_EQ(m_source->refreshed, 0);
    EXPECT_EQ(m_source->recalculated, 2);
}

TEST_F(SeriesPagesTest, WithoutASourceThePagesShowNoShot)
{
    CAcuShotSource::Uninstall(m_source.get());
    EXPECT_EQ(CAcuShotSource::Get(CAcuShotSource::kModeTransient), nullptr);
    OpenSeries(CAcuShotSource::kModeTracking);
    EXPECT_EQ(m_level->GetTest(), nullptr);
    Front(1);
    EXPECT_EQ(m_depth->GetTest(), nullptr);
    EXPECT_FALSE(m_depth->GetDlgItem(V::IDC_METHOD)->IsWindowEnabled());
    EXPECT_FALSE(m_depth->GetDlgItem(V::IDC_DIVIDER)->IsWindowVisible());
    // The source object is still alive, so its counter can show that leaving a page without a shot
    // recalculated nothing.
    EXPECT_EQ(m_source->recalculated, 0);
}

} // namespace
