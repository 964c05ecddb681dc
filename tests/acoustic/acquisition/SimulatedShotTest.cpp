// The acoustic shot from FIRE to the finished build-up on the simulated instrument, on its
// scaled clock: the liquid level and the casing pressure are the simulator's.
#include "../AcquisitionFixture.h"
#include "../ShotFixture.h"

#include "modules/acoustic/acquisition/CAcuAcqPage.h"
#include "modules/acoustic/acquisition/CAcuModuleAcqSheet.h"
#include "modules/acoustic/acquisition/CPresBUBkgrndAcq.h"
#include "modules/acoustic/analysis/CQFTestAnalysis.h"
#include "simulator/CSimK3Device.h"

#include "selection/datasets/CSaveAcquiredDataSetDlg.h"
#include "support/UiTestUtil.h"

#include <QTest>

#include <cmath>

namespace {

using acqtest::AcquisitionFixture;
using P = CAcuAcqPage;

class SimulatedShotTest : public AcquisitionFixture {
protected:
    void SetUp() override
    {
        AcquisitionFixture::SetUp();
        CTimeScale::SetSpeed(50.0);
        acoustictest::FillWell(*Well());
        Well()->m_pdoDatumDepth = 3000.0;
        Well()->m_pdoPumpDepth = 2800.0;
        Well()->m_pdoCsgPressure = 100.0;
        m_profile->WriteProfileString("Simulator", "LiquidDepthFt", "2000");
        m_profile->WriteProfileString("Simulator", "CasingPsig", "100");
        SelectPressureSensor("PR2000");
    }
    void QueueSave()
    {
        m_script.QueueDialog([](CDialog& d) {
            if (auto* dlg = dynamic_cast<CSaveAcquiredDataSetDlg*>(&d))
                dlg->GetTestDescription().SetWindowText("Shot at 2000 ft");
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        });
    }
    // Fires and saves; true once the build-up runs.
    bool ShootAndSave(CAcuAcqPage* page)
    {
        QueueSave();
        page->SendMessage(P::WM_FIRE_OR_ABORT);
        const bool recording = uitest::WaitFor([&] { return page->GetState() == P::kRecording; }, 20000);
        if (recording)
            SavePicture(m_sheet->GetWidget(), "acuacq_shot");
        return uitest::WaitFor([&] { return page->GetState() == P::kBuildUpRunning; }, 20000);
    }
    CPresBUBkgrndAcq* Process() const { return dynamic_cast<CPresBUBkgrndAcq*>(m_da->GetBkgndProcess()); }

};

TEST_F(SimulatedShotTest, AStartTheInstrumentRefusesIsToldAndAShotHoldsTheOperatorUntilItEnds)
{
    // The real clock: a shot lasts seconds, long enough to look at it in the middle.
    CTimeScale::SetSpeed(1.0);
    StartSimulator();
    // The instrument answers every channel record with a changed echo: nothing can start.
    m_sim->GetK3Device()->SetEchoFault(true);
    CAcuAcqPage* page = Open();
    ASSERT_TRUE(uitest::WaitFor([&] { return page->GetDlgItem(P::IDC_FIRE)->IsWindowEnabled(); }, 20000));
    ASSERT_EQ(m_script.Boxes().size(), 1u) << "the monitor's start";
    EXPECT_NE(m_script.BoxTexts()[0].find("did not accept the channel settings"), std::string::npos);
    // FIRE cannot start the shot either: said so, no hold, FIRE waits again.
    QTest::mouseClick(page->GetDlgItem(P::IDC_FIRE)->GetWidget(), Qt::LeftButton);
    ASSERT_TRUE(uitest::WaitFor([&] { return m_script.Boxes().size() == 2; }, 5000));
    EXPECT_EQ(page->GetState(), P::kMonitoring);
    EXPECT_FALSE(m_da->IsShotInProgress());
    EXPECT_EQ(page->GetDlgItem(P::IDC_FIRE)->GetWindowText(), P::kFireText);

    // With the fault gone the shot starts and holds the operator until ABORT.
    m_sim->GetK3Device()->SetEchoFault(false);
    QTest::mouseClick(page->GetDlgItem(P::IDC_FIRE)->GetWidget(), Qt::LeftButton);
    ASSERT_TRUE(uitest::WaitFor([&] { return page->GetState() >= P::kFirePressed; }, 5000));
    EXPECT_TRUE(m_da->IsShotInProgress());
    EXPECT_EQ(m_script.Boxes().size(), 2u);
    QTest::mouseClick(page->GetDlgItem(P::IDC_FIRE)->GetWidget(), Qt::LeftButton);
    ASSERT_TRUE(uitest::WaitFor([&] { return page->GetState() == P::kMonitoring; }, 5000));
    EXPECT_FALSE(m_da->IsShotInProgress());
    // A page closed in the middle of a shot lets the operator go too.
    QTest::mouseClick(page->GetDlgItem(P::IDC_FIRE)->GetWidget(), Qt::LeftButton);
    ASSERT_TRUE(uitest::WaitFor([&] { return m_da->IsShotInProgress(); }, 5000));
    CloseSheet();
    EXPECT_FALSE(m_da->IsShotInProgress());
}

TEST_F(SimulatedShotTest, ShotSavedAndBuildUpFinished)
{
    // Slow enough that a busy machine does not let the shot's ring fill before the page reads
    // it (the trace would lose samples and the echo come early).
    CTimeScale::SetSpeed(15.0);
    StartSimulator();
    m_sim->GetScenario()->SetBattery(10.6, 0.0);
    CAcuAcqPage* page = Open();
    ASSERT_TRUE(uitest::WaitFor([&] { return page->GetState() == P::kMonitoring && page->GetDlgItem(P::IDC_FIRE)->IsWindowEnabled(); }));
    // The monitor: noise, the casing pressure of the simulator, the battery and its note.
    ASSERT_TRUE(uitest::WaitFor([&] { return page->GetShownPressure() > 0.0 && page->GetPeakToPeak() >= 0.0; }, 20000));
    EXPECT_NEAR(page->GetShownPressure(), 100.0, 3.0);
    EXPECT_NEAR(page->GetBatteryVolts(), 10.6, 0.05);
    EXPECT_EQ(page->GetDlgItem(P::IDC_BATTERY_LINE)->GetWindowText(), P::kLowBatteryText);
    SavePicture(m_sheet->GetWidget(), "acuacq_monitor");

    ASSERT_TRUE(ShootAndSave(page));
    EXPECT_EQ(page->GetDlgItem(P::IDC_FIRE)->GetWindowText(), P::kAbortBuildUpText);
    CTest* saved = m_session->GetTest("ACCOUSTIC");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->GetDescription(), "Shot at 2000 ft");
    EXPECT_EQ(saved->GetBkgndAcqFlag(), 1);
    const std::string file = m_session->GetDataSet_Mgr()->GetFileName();
    ASSERT_TRUE(uitest::WaitFor([&] { return Process() && Process()->GetPointCount() >= 2; }, 20000));
    SavePicture(m_sheet->GetWidget(), "acuacq_buildup");
    // The build-up's points count samples, not seconds, and its 250 Hz pair of channels
    // has a ring of 70 s: its fifteen minutes may pass much faster than the shot's.
    CTimeScale::SetSpeed(100.0);
    ASSERT_TRUE(uitest::WaitFor([&] { return !m_da->IsBkgndActive(); }, 60000));
    EXPECT_EQ(saved->GetBkgndAcqFlag(), 0);
    EXPECT_NEAR(Well()->m_pdoCsgPressure, 100.0, 3.0);

    // The file: the shot with 1,500 samples before the pulse and the 61-point build-up.
    const std::unique_ptr<CDataSet> back = LoadDataSet(file);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->GetTestCount(), 1);
    CTest* test = back->GetTest(0);
    EXPECT_EQ(test->FindAcqSet(CPresBUBkgrndAcq::kAcqSetName), nullptr);
    CChannel* shot = test->FindChannelById("SHOT", 15);
    ASSERT_NE(shot, nullptr);
    const int n = shot->GetSignalCount();
    EXPECT_GE(n, 1500 + 9009);
    std::vector<double> trace(static_cast<size_t>(n));
    shot->GetSignalSection(trace.data(), 0, n, true);
    int pulse = -1;
    for (int i = 0; i < n && pulse < 0; ++i)
        if (std::fabs(trace[static_cast<size_t>(i)]) > 0.1)
            pulse = i;
    EXPECT_EQ(pulse, 1500);
    CChannel* points = test->FindChannelById("PRESSURE", 4);
    ASSERT_NE(points, nullptr);
    ASSERT_EQ(points->GetEngineeringCount(), 61);
    std::vector<double> p(61);
    points->GetEngineeringSection(p.data(), 0, 61, true);
    EXPECT_NEAR(p.front(), 100.0, 3.0);
    EXPECT_NEAR(p.back(), 100.0, 3.0);

    // The echo lies where the simulator's liquid level puts it.
    CQFTestAnalysis analysis(test);
    ASSERT_EQ(analysis.Calculate(1), 1) << analysis.GetMessages();
    EXPECT_NEAR(analysis.m_Depth.md, 2000.0, 20.0);
}

// Leaving the page keeps the build-up; coming back asks, and Yes ends it with its points.
TEST_F(SimulatedShotTest, LeavingKeepsTheBuildUpAndComingBackAsks)
{
    StartSimulator();
    CAcuAcqPage* page = Open();
    ASSERT_TRUE(uitest::WaitFor([&] { return page->GetState() == P::kMonitoring && page->GetDlgItem(P::IDC_FIRE)->IsWindowEnabled(); }));
    ASSERT_TRUE(ShootAndSave(page));
    ASSERT_TRUE(uitest::WaitFor([&] { return Process() && Process()->GetPointCount() >= 2; }, 20000));
    const std::string file = m_session->GetDataSet_Mgr()->GetFileName();
    CloseSheet();
    EXPECT_TRUE(m_da->IsBkgndActive());
    const int before = Process()->GetPointCount();

    m_script.QueueAnswer(IDYES);
    page = Open();
    ASSERT_FALSE(m_script.Boxes().empty());
    EXPECT_EQ(m_script.Boxes()[0].text.rfind("Back Ground Data Acquisiton In Progress", 0), 0u);
    EXPECT_FALSE(m_da->IsBkgndActive());
    const std::unique_ptr<CDataSet> back = LoadDataSet(file);
    ASSERT_NE(back, nullptr);
    CChannel* points = back->GetTest(0)->FindChannelById("PRESSURE", 4);
    ASSERT_NE(points, nullptr);
    EXPECT_GE(points->GetEngineeringCount(), before);
    // The instrument is the page's again.
    EXPECT_TRUE(uitest::WaitFor([&] { return page->GetState() == P::kMonitoring && page->GetDlgItem(P::IDC_FIRE)->IsWindowEnabled(); }));
}

TEST_F(SimulatedShotTest, CancelStopsTheBuildUpAndMonitorsAgain)
{
    StartSimulator();
    CAcuAcqPage* page = Open();
    ASSERT_TRUE(uitest::WaitFor([&] { return page->GetState() == P::kMonitoring && page->GetDlgItem(P::IDC_FIRE)->IsWindowEnabled(); }));
    m_script.QueueDialog([](CDialog& d) { d.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); });
    page->SendMessage(P::WM_FIRE_OR_ABORT);
    ASSERT_TRUE(uitest::WaitFor([&] { return m_script.Dialogs().size() == 1 && page->GetState() == P::kMonitoring; }, 20000));
    EXPECT_FALSE(m_da->IsBkgndActive());
    EXPECT_EQ(m_da->GetBkgndProcess(), nullptr);
    ASSERT_NE(page->GetShotTest(), nullptr) << "the unsaved test stays until the next shot";
    EXPECT_EQ(page->GetShotTest()->GetBkgndAcqFlag(), 0);
    EXPECT_EQ(m_session->GetDataSet(), nullptr);
    // A fresh monitor runs.
    ASSERT_TRUE(uitest::WaitFor([&] { return page->GetElapsedSeconds() > 0.5 && page->GetElapsedSeconds() < 1e6; }, 20000));
}

} // namespace
