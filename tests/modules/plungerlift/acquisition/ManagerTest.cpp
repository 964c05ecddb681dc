// The plunger-lift manager on the simulator's plunger-lift well: the sets it builds, the data
// step with its common count and snapshots, the eight-hour stop, the stop question and the save
// dialog's answers.
#include "../PLiftFixture.h"

#include "app/session/CDataSet_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "instrument/CDA_Mgr.h"
#include "platform/sys/files/FileUtil.h"
#include "model/test/CDataSet.h"
#include "simulator/CPlungerLiftGenerator.h"
#include "model/test/CTest.h"
#include "modules/plungerlift/acquisition/CPLiftModuleAcqSheet.h"
#include "selection/datasets/CSaveAcquiredDataSetDlg.h"

using namespace plifttest;

namespace {

class PLiftManager : public PLiftFixture {
protected:
    // A test with its sets, recording (added to a new data set) unless only previewing.
    void Begin(bool record = true)
    {
        manager->CreateTest();
        ASSERT_NE(manager->PrepareAcqSets(), nullptr);
        if (record)
            manager->BeginAcquisition();
    }
};

} // namespace

TEST_F(PLiftManager, TheSetsHoldTheSwitchedChannelsAndTheDeviceOnlyThoseWithATransducer)
{
    manager->CreateTest();
    EXPECT_EQ(manager->GetTest()->GetDescription(), "Plunger Lift");
    EXPECT_EQ(manager->OwnsTest(), 1);
    sensors->RemoveRole("PLIFTCAS");
    CAcqSet* test = manager->PrepareAcqSets();
    ASSERT_NE(test, nullptr);
    ASSERT_EQ(test->GetChannelCount(), 3);
    EXPECT_EQ(test->FindChannelById(12)->GetName(), "Casing Pressure");
    EXPECT_EQ(test->FindChannelById(12)->GetEngineeringData()->GetKind(), CXData::kFloat);
    CAcqSet* device = manager->GetDeviceAcqSet();
    EXPECT_NE(device->FindChannelById(10), nullptr);
    EXPECT_EQ(device->FindChannelById(12), nullptr);  // no casing transducer
    EXPECT_NE(device->FindChannelById(15), nullptr);
    EXPECT_EQ(device->FindChannelById(10)->GetCoefficient(1), kPsiPerMvPerV);

    // The casing channel without a transducer would keep the common count at 0 for hours.
    Feed(0, 3);
    manager->ProcessData();
    EXPECT_EQ(manager->GetSampleCount(), 3);
    EXPECT_EQ(TestCount(12), 0);
}

TEST_F(PLiftManager, OneTransducerOnAPlainCableRecordsTheCasingOnChannelTen)
{
    sensors->SetPLiftCableType("Normal");
    sensors->SetPLiftTransType("Casing");
    Scenario("CasingChannel=10\n");
    manager->CreateTest();
    CPLiftModuleAcqSheet::ApplyHookupRule(*manager->GetTestAnalysis());
    EXPECT_FALSE(manager->GetTestAnalysis()->IsTubingOn());
    EXPECT_EQ(manager->GetTestAnalysis()->GetCasingChannel(), 10);
    manager->PrepareAcqSets();
    EXPECT_EQ(manager->GetTestAcqSet()->GetChannelCount(), 2);
    EXPECT_EQ(TestChannel(10)->GetName(), "Casing Pressure");
    Feed(0, 30);
    manager->ProcessData();
    ASSERT_EQ(TestCount(10), 30);
    CPlungerLiftGenerator gen{CPlungerLiftGenerator::Params{}};
    EXPECT_NEAR(TestSample(10, 15), gen.CasingPressure(0.5), 1e-3);

    sensors->SetPLiftTransType("Tubing");
    CPLiftModuleAcqSheet::ApplyHookupRule(*manager->GetTestAnalysis());
    EXPECT_FALSE(manager->GetTestAnalysis()->IsCasingOn());
    EXPECT_EQ(manager->GetTestAnalysis()->GetCasingChannel(), 12);
}

TEST_F(PLiftManager, EightHoursAt30HzEndAtTheLimitSavedWithASnapshotEvery1800Samples)
{
    Begin();
    ASSERT_EQ(manager->GetState(), CPLiftMgr::PLIFT_ACQUIRING);
    ASSERT_EQ(manager->OwnsTest(), 0);  // the data set holds it
    const int limit = manager->GetSampleLimit();
    ASSERT_EQ(limit, 864000);
    int64_t next = 0;
    int snapshots = 0;
    bool carried = false;
    while (manager->GetState() == CPLiftMgr::PLIFT_ACQUIRING && next < 2 * limit) {
        Feed(next, 3);
        next += 3;
        manager->ProcessData();
        if (manager->m_bSnapshotDue) {
            ++snapshots;
            carried = carried || manager->m_nSnapshotCount % 1800 != 0 || manager->m_nSamplesSinceSnapshot != 0;
            manager->m_bSnapshotDue = 0;
        }
    }
    EXPECT_EQ(next, 864000);  // the first step at or over the limit
    EXPECT_EQ(snapshots, 480);
    EXPECT_FALSE(carried);
    EXPECT_EQ(manager->GetState(), CPLiftMgr::PLIFT_COMPLETED);
    EXPECT_TRUE(manager->IsCompleted());
    EXPECT_EQ(manager->GetSampleCount(), 0);  // the screens count from the test now
    for (int channel : {10, 12, 15})
        EXPECT_EQ(TestCount(channel), 864000) << channel;
    for (int i : {0, 12345, 431999, 863999}) {
        EXPECT_FLOAT_EQ(TestSample(10, i), static_cast<float>(Psig(10, i))) << i;
        EXPECT_FLOAT_EQ(TestSample(12, i), static_cast<float>(Psig(12, i))) << i;
        EXPECT_FLOAT_EQ(TestSample(15, i), static_cast<float>(scenario->Sample(15, i, 30.0))) << i;
    }
    // Saved: the data set's file holds the whole recording.
    ASSERT_EQ(session->OpenDataSetPath(dir + "MyWells/" + session->GetDataSet_Mgr()->GetFileName()), 1);
    CTest* reopened = session->GetDataSet()->FindTest("PLUNGER_LIFT", "PLIFT");
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->FindChannelById("PLIFT", 12)->GetEngineeringCount(), 864000);
    EXPECT_TRUE(script.Boxes().empty());
}

TEST_F(PLiftManager, AStepWithoutSamplesChangesNothingAndTheCountIsTheSmallest)
{
    Begin(false);
    manager->ProcessData();
    EXPECT_EQ(manager->GetSampleCount(), 0);
    EXPECT_EQ(manager->m_nSamplesSinceSnapshot, 0);
    Feed(0, 10);
    manager->ProcessData();
    EXPECT_EQ(manager->GetSampleCount(), 10);
    manager->ProcessData();
    EXPECT_EQ(manager->GetSampleCount(), 10);
    EXPECT_EQ(manager->m_nSamplesSinceSnapshot, 10);
    EXPECT_EQ(manager->GetTubingReadCount(), 0);
    // A preview is not a recording: it never stops at the limit.
    EXPECT_EQ(manager->GetState(), CPLiftMgr::PLIFT_IDLE);
}

TEST_F(PLiftManager, TheStopQuestionSavesWhatWasRecorded)
{
    // Nothing recording: yes without asking.
    EXPECT_TRUE(manager->ConfirmStop());
    Begin();
    Feed(0, 300);
    manager->ProcessData();
    script.QueueAnswer(IDNO);
    EXPECT_FALSE(manager->ConfirmStop());
    EXPECT_EQ(manager->GetState(), CPLiftMgr::PLIFT_ACQUIRING);
    script.QueueAnswer(IDYES);
    EXPECT_TRUE(manager->ConfirmStop());
    ASSERT_EQ(script.Boxes().size(), 2u);
    EXPECT_EQ(script.Boxes()[1].text, CPLiftMgr::kStopQuestion);
    EXPECT_EQ(manager->GetState(), CPLiftMgr::PLIFT_COMPLETED);
    // The test is in the saved data set with its 300 samples, not deleted.
    CTest* test = session->GetDataSet()->FindTest("PLUNGER_LIFT", "PLIFT");
    ASSERT_NE(test, nullptr);
    EXPECT_EQ(test->FindChannelById("PLIFT", 10)->GetEngineeringCount(), 300);
    EXPECT_EQ(session->GetTest("PLUNGER_LIFT"), test);
}

TEST_F(PLiftManager, WhatTheDeviceRingsDroppedBeforeTheDataStepReadThemIsToldWithTheSavedRecording)
{
    Begin();
    CAcqSet* device = manager->GetDeviceAcqSet();
    // More samples than a ring holds reach every channel before the data step runs (a speed it
    // cannot follow). The pressures' signal rings, which nothing reads, fill as well.
    Feed(0, 3 * CPLiftMgr::kReadBlock / 2);
    const std::vector<double> volts(3 * CPLiftMgr::kReadBlock / 2, 0.001);
    for (int number : {10, 12})
        (void)device->FindChannelById(number)->GetSignalData()->UpdateDoubles(volts.data(), static_cast<int>(volts.size()));
    manager->ProcessData();
    const int64_t dropped = device->FindChannelById(10)->GetEngineeringData()->GetDroppedCount() +
                            device->FindChannelById(12)->GetEngineeringData()->GetDroppedCount() +
                            device->FindChannelById(15)->GetSignalData()->GetDroppedCount();
    ASSERT_GT(dropped, 0);
    ASSERT_GT(device->FindChannelById(10)->GetSignalData()->GetDroppedCount(), 0);
    EXPECT_LT(TestCount(12), static_cast<int>(volts.size()));

    // The instrument manager is there to stop (without an instrument behind it).
    CDA_Mgr::CreateDA_Mgr();
    script.QueueAnswer(IDYES);
    const bool stopped = manager->ConfirmStop();
    CDA_Mgr::DeleteDA_Mgr();
    ASSERT_TRUE(stopped);
    const std::string told = std::to_string(dropped) + " samples lost";
    ASSERT_EQ(session->OpenDataSetPath(dir + "MyWells/" + session->GetDataSet_Mgr()->GetFileName()), 1);
    CTest* saved = session->GetDataSet()->FindTest("PLUNGER_LIFT", "PLIFT");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->FindAcqSet(CPLiftTestAnalysis::kAcqSetName)->GetDescription(), told);
}

TEST_F(PLiftManager, CancelInTheSaveDialogAsksBeforeTheRecordingGoes)
{
    Begin();
    Feed(0, 90);
    manager->ProcessData();
    std::vector<int> answers = {IDCANCEL, IDOK};
    // Save adds the test to the data set, as the dialog does.
    manager->SetSaveDialog([&answers, this](CWnd*, CTest* recorded) {
        const int a = answers.front();
        answers.erase(answers.begin());
        if (a == IDOK)
            EXPECT_EQ(session->AddTest("PLUNGER_LIFT", recorded), 1);
        return a;
    });
    script.QueueAnswer(IDNO);  // do not discard: back to the save dialog, then saved
    CTest* saved = manager->GetTest();
    EXPECT_TRUE(manager->StopAndSave(nullptr));
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(saved->GetDataSet(), session->GetDataSet());
    EXPECT_EQ(manager->GetState(), CPLiftMgr::PLIFT_COMPLETED);
    EXPECT_EQ(manager->OwnsTest(), 0);

    // Discarding: the manager has the test back, out of the data set and the session's map.
    Begin();
    CTest* test = manager->GetTest();
    manager->SetSaveDialog([](CWnd*, CTest*) { return static_cast<int>(IDCANCEL); });
    script.QueueAnswer(IDYES);
    EXPECT_FALSE(manager->StopAndSave(nullptr));
    EXPECT_EQ(manager->GetState(), CPLiftMgr::PLIFT_IDLE);
    EXPECT_EQ(manager->OwnsTest(), 1);
    EXPECT_EQ(test->GetDataSet(), nullptr);
    EXPECT_EQ(session->GetTest("PLUNGER_LIFT"), nullptr);
    EXPECT_EQ(script.BoxTexts().back(), CPLiftMgr::kDiscardQuestion);
}

// Start Acquiring writes the test into the data-set file; discarding it leaves nothing: the
// data set made for the recording goes with its file, and one that held a test before is
// written again without the recording.
TEST_F(PLiftManager, ADiscardedRecordingIsInNoDataSetFile)
{
    CWS_Mgr* ws = session->GetWS_Mgr();
    auto pathOf = [&](const std::string& name) {
        return CDataSet_Mgr::DataSetPath(ws->GetWorkSpace(), ws->GetGroup(), name);
    };
    auto discard = [&] {
        Feed(0, 90);
        manager->ProcessData();
        manager->SetSaveDialog([](CWnd*, CTest*) { return static_cast<int>(IDCANCEL); });
        script.QueueAnswer(IDYES);
        EXPECT_FALSE(manager->StopAndSave(nullptr));
    };
    Begin();
    const std::string made = session->GetDataSet_Mgr()->GetFileName();
    ASSERT_TRUE(files::Exists(pathOf(made)));
    discard();
    EXPECT_FALSE(files::Exists(pathOf(made)));
    EXPECT_EQ(session->GetDataSet(), nullptr);
    EXPECT_EQ(session->GetWellData(), session->GetBWF_Mgr()->GetWellData());

    session->NewDataSet(false);
    ASSERT_EQ(session->AddTest("ACCOUSTIC", new CTest("ACCOUSTIC", "SINGLESHOT")), 1);
    const std::string earlier = session->GetDataSet_Mgr()->GetFileName();
    Begin();
    EXPECT_EQ(session->GetDataSet_Mgr()->GetFileName(), earlier);
    discard();
    std::unique_ptr<CDataSet> stored =
        session->GetDataSet_Mgr()->LoadDataSet(ws->GetWorkSpace(), ws->GetGroup(), earlier);
    ASSERT_NE(stored, nullptr);
    ASSERT_EQ(stored->GetTestCount(), 1);
    EXPECT_EQ(stored->GetTest(0)->GetType(), "ACCOUSTIC");
    EXPECT_NE(session->GetDataSet(), nullptr);
}

TEST_F(PLiftManager, ResetDropsAnOwnedTestAndCreateTestAlwaysGivesAFreshOne)
{
    CTest* first = manager->CreateTest();
    CTest* second = manager->CreateTest();
    EXPECT_NE(second, nullptr);
    (void)first;  // deleted by the second CreateTest
    session->AddCloseAllHook([this] { manager->Reset(); });
    session->CloseAll();
    EXPECT_EQ(manager->GetTest(), nullptr);
    EXPECT_EQ(manager->GetState(), CPLiftMgr::PLIFT_IDLE);
}

TEST_F(PLiftManager, ADataSetClosedOrReplacedTakesItsTestFromTheManager)
{
    session->AddDataSetClosingHook([this](const CDataSet* dataSet) { manager->ForgetTestOf(dataSet); });
    Begin();
    Feed(0, 300);
    manager->ProcessData();
    script.QueueAnswer(IDYES);
    ASSERT_TRUE(manager->ConfirmStop());
    const std::string path = dir + "MyWells/" + session->GetDataSet_Mgr()->GetFileName();

    // Reopening the file replaces the data set and deletes the recorded test: before, the
    // manager kept pointing at it and the next analysis sheet read freed memory.
    ASSERT_EQ(session->OpenDataSetPath(path), 1);
    EXPECT_EQ(manager->GetTest(), nullptr);
    EXPECT_EQ(manager->GetTestAnalysis(), nullptr);
    EXPECT_EQ(manager->GetState(), CPLiftMgr::PLIFT_IDLE);

    // A stored test taken up again goes the same way when its data set is closed; a test of
    // another data set stays.
    CTest* stored = session->GetDataSet()->FindTest("PLUNGER_LIFT", "PLIFT");
    ASSERT_NE(stored, nullptr);
    ASSERT_NE(manager->SetTest(stored), nullptr);
    CDataSet other;
    manager->ForgetTestOf(&other);
    EXPECT_EQ(manager->GetTest(), stored);
    ASSERT_EQ(session->CloseDataSet(), 1);
    EXPECT_EQ(manager->GetTest(), nullptr);
}
