// Two simulated hours of a plunger-lift recording through the running program on the
// simulated instrument: Acquire Data, Start, Stop, the save dialog, the Analyze Test step, and
// the data-set file read back, each stored sample the simulator's at its index.
#include "ProgramTestUtil.h"

#include "app/session/CDataSet_Mgr.h"
#include "app/session/CMode_Mgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CkovView.h"
#include "instrument/CSensor_Mgr.h"
#include "model/CAcqSet.h"
#include "model/CChannel.h"
#include "model/CDataSet.h"
#include "model/CSensor.h"
#include "model/CTest.h"
#include "modules/plungerlift/CPLiftAcqBasePage.h"
#include "modules/plungerlift/CPLiftChannelPage.h"
#include "modules/plungerlift/CPLiftMgr.h"
#include "modules/plungerlift/CPLiftModuleAcqSheet.h"
#include "modules/plungerlift/CPLiftModuleAnalSheet.h"
#include "platform/sys/CTimeScale.h"
#include "simulator/CSimK3Device.h"
#include "simulator/CSimScenario.h"
#include "simulator/CSimScenarioBuilder.h"
#include "simulator/CSimulatedInstrument.h"
#include "support/UiTestUtil.h"

#include <QApplication>
#include <QImage>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

using namespace programtest;

namespace {

const QDate kDay(2026, 7, 1);
// The recording's simulated seconds per real second.
constexpr double kSpeed = 180.0;
constexpr int kTwoHours = 2 * 3600 * 30;
// Volts at the converter for a bridge, back to mV/V at the simulated 2.5 V excitation.
constexpr double kMvPerVPerVolt = 1000.0 / 2.5;
constexpr double kPsiPerMvPerV = 1.0 / CSimScenarioBuilder::kPressureMvPerVPerPsi;

// The scenario's index at which the stored samples begin (60 in a row match), or -1.
int64_t FirstIndex(const CSimScenario& scenario, const float* v, int channel, double tolerance)
{
    for (int64_t first = 0; first < 200000; ++first) {
        bool same = true;
        for (int k = 0; k < 60 && same; ++k)
            same = std::fabs(v[k] - scenario.Sample(channel, first + k, 30.0) * kMvPerVPerVolt * kPsiPerMvPerV) <= tolerance;
        if (same)
            return first;
    }
    return -1;
}

} // namespace

TEST(PlungerLiftProgram, TwoHoursRecordedStoppedSavedAndReadBack)
{
    StartedProgram run("plunger_program", {"/simulate"}, kDay, CMode_Mgr::kAcquireMode,
                       {{"Scenario", "plunger"}, {"NoiseVolts", "0"}});
    ASSERT_EQ(run.started, 1);
    UiScript& script = run.script;
    CMainFrame* frame = run.app->GetMainFrame();
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    ASSERT_TRUE(OpenNewWell("Plunger 7"));
    // The two transducers, as the simulated bridges read: 2 mV/V at 1000 psi.
    CSensor_Mgr* sensors = CSensor_Mgr::GetSensor_Mgr();
    for (const char* serial : {"PT-1001", "PT-1002"}) {
        CSensor* s = sensors->CreateSensor(serial, "PLIFT");
        s->SetCoefficient(0, 0.0);
        s->SetCoefficient(1, kPsiPerMvPerV);
        s->SetCoefficient(2, 0.0);
    }
    sensors->SelectSensor("PLIFTTUB", "PT-1001");
    sensors->SelectSensor("PLIFTCAS", "PT-1002");

    Command(frame, CMainFrame::ID_KEY_F2 + 2);  // F4 Select Test
    ASSERT_EQ(Shown(), 2);
    session->SetModule(CPLiftMgr::kModuleKey);
    CPLiftMgr* manager = CPLiftMgr::GetPLiftMgr();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->CreateTest(), nullptr);
    Command(frame, CMainFrame::ID_KEY_F2 + 3);  // F5 Acquire Data: the live preview
    ASSERT_EQ(Shown(), 3);
    auto* sheet = dynamic_cast<CPLiftModuleAcqSheet*>(frame->GetView()->GetSheet());
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(manager->IsDeviceRunning()) << (script.BoxTexts().empty() ? "" : script.BoxTexts().back());
    ASSERT_TRUE(uitest::WaitFor([&] { return manager->GetSampleCount() > 30; }, 20000));

    // Start: the recording begins afresh and runs two simulated hours.
    Speed speed(kSpeed);
    CPLiftChannelPage* page = sheet->GetChannelPage(0);
    ASSERT_NE(page, nullptr);
    page->SendMessage(WM_COMMAND, MAKEWPARAM(CPLiftAcqBasePage::IDC_START, BN_CLICKED), 0);
    ASSERT_EQ(manager->GetState(), CPLiftMgr::PLIFT_ACQUIRING);
    const auto began = std::chrono::steady_clock::now();
    ASSERT_TRUE(uitest::WaitFor([&] { return manager->GetSampleCount() >= kTwoHours; },
                                static_cast<int>(4 * kTwoHours / 30 / kSpeed * 1000)))
        << manager->GetSampleCount() << " samples";
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("two simulated hours in %.1f s\n", seconds);

    const int stored = manager->GetSampleCount();

    // Stop: the save dialog, OK, then the Analyze Test step.
    script.QueueDialog([](CDialog& d) { d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); });
    page->SendMessage(WM_COMMAND, MAKEWPARAM(CPLiftAcqBasePage::IDC_STOP, BN_CLICKED), 0);
    EXPECT_FALSE(manager->IsDeviceRunning());
    ASSERT_TRUE(uitest::WaitFor([&] { return Shown() == 4; }, 20000));
    EXPECT_NE(dynamic_cast<CPLiftModuleAnalSheet*>(frame->GetView()->GetSheet()), nullptr);
    CTest* recorded = manager->GetTest();
    ASSERT_NE(recorded, nullptr);

    // Read back: every stored pressure is the simulator's at its index, to a converter count.
    CDataSet_Mgr reader;
    const std::string file = session->GetDataSet_Mgr()->GetFileName();
    const std::unique_ptr<CDataSet> back = reader.LoadDataSet(session->GetWS_Mgr()->GetWorkSpace(), "MyWells", file);
    ASSERT_NE(back, nullptr);
    CTest* test = back->FindTest(CPLiftMgr::kModuleKey, "PLIFT");
    ASSERT_NE(test, nullptr);
    CProfileFile profile(CProfileFile::DefaultPath());
    const std::unique_ptr<CSimScenario> scenario = CSimScenarioBuilder::FromProfile(profile);
    const double count = run.app->GetSimulator()->GetK3Device()->VoltsPerCount() * kMvPerVPerVolt * kPsiPerMvPerV;
    const double tolerance = 1.5 * count + 1e-3;
    int64_t first = -1;
    for (int channel : {10, 12}) {
        CChannel* ch = test->FindChannelById("PLIFT", channel);
        ASSERT_NE(ch, nullptr) << channel;
        ASSERT_GE(ch->GetEngineeringCount(), stored) << channel;
        const float* v = static_cast<const float*>(ch->GetEngineeringBuffer());
        const int64_t at = FirstIndex(*scenario, v, channel, tolerance);
        ASSERT_GE(at, 0) << channel;
        if (first < 0)
            first = at;
        EXPECT_EQ(at, first) << "the channels start together";
        int wrong = 0;
        for (int i = 0; i < stored; ++i)
            wrong += std::fabs(v[i] - scenario->Sample(channel, first + i, 30.0) * kMvPerVPerVolt * kPsiPerMvPerV) >
                     tolerance;
        EXPECT_EQ(wrong, 0) << channel;
    }
    frame->GetWidget()->resize(1000, 760);
    frame->GetWidget()->show();
    QApplication::processEvents();
    EXPECT_TRUE(frame->GetWidget()->grab().toImage().save(QString::fromStdString(OutputFolder() + "/plift_program.png")));
    run.app->ExitInstance();
}
