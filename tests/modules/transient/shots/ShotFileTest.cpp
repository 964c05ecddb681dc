// Shot files beside the data-set file: their names, writing whole through a temporary file,
// loading bound to the open well record, damaged and missing files, and the labels.
#include "../TransientFixture.h"

#include "model/CDataSet.h"
#include "modules/transient/analysis/CDRAVTestAnalysis.h"
#include "modules/transient/shots/CLLTShotEntry.h"
#include "modules/transient/analysis/CLLTTestAnalysis.h"
#include "modules/transient/shots/CShotEntry.h"

#include <filesystem>
#include <fstream>

using transienttest::TransientFixture;

namespace {

struct ShotFiles : TransientFixture {
    CDRAVTestAnalysis pt;
    CLLTTestAnalysis llt;
    void SetUp() override
    {
        TransientFixture::SetUp();
        pt.SetShotFileSite(site);
        llt.SetShotFileSite(site);
    }
};

} // namespace

TEST_F(ShotFiles, NamesAreTheFirstFreeNumber)
{
    CShotEntry* e = pt.AddShotEntry(0, 1);
    EXPECT_EQ(e->MakeShotFileName(1), "Well A.003e001");
    Touch("Well A.003e001");
    Touch("Well A.003e002");
    EXPECT_EQ(e->MakeShotFileName(1), "Well A.003e003");
    EXPECT_EQ(e->MakeShotFileName(0), "Well A.003e003");  // a start below 1 starts at 1
    EXPECT_EQ(e->MakeShotFileName(1000), "Well A.003e1000");
    Touch("Well A.003e1000");
    EXPECT_EQ(e->MakeShotFileName(1000), "Well A.003e1001");

    CShotFileSite other = site;
    other.dataSetFileName = "Well A.004";
    llt.SetShotFileSite(other);
    EXPECT_EQ(llt.NewShotEntry(0, 1)->MakeShotFileName(1), "Well A.004l001");
}

TEST_F(ShotFiles, AHardShotIsWrittenReleasedAndLoadedAgainBoundToTheOpenWell)
{
    CShotEntry* e = pt.NewShotEntry(0, 1);
    e->SetTest(MakeShotTest().release());
    ASSERT_NE(e->GetShotDataSet(), nullptr);
    ASSERT_EQ(e->StoreAndRelease(true), 1);
    EXPECT_EQ(e->GetShotFileName(), "Well A.003e001");
    EXPECT_TRUE(Present("Well A.003e001"));
    EXPECT_EQ(e->GetAttachedTest(), nullptr);
    EXPECT_EQ(e->GetShotDataSet(), nullptr);
    EXPECT_EQ(e->FormatShotLabel(0), "000000-H");

    CWellData open;
    acoustictest::FillWell(open);
    CShotFileSite reopened = site;
    reopened.wellData = &open;
    pt.SetShotFileSite(reopened);
    CTest* test = e->LoadTest();
    ASSERT_NE(test, nullptr);
    EXPECT_EQ(test->GetType(), "ACCOUSTIC");
    EXPECT_EQ(e->GetShotDataSet()->GetWellData(), &open);
    EXPECT_FALSE(e->GetShotDataSet()->OwnsWellData());
    EXPECT_EQ(e->GetShotDataSet()->GetDescription(), "Shot No. 0");
    ASSERT_NE(test->FindChannel("SHOT", "ACOUSTIC"), nullptr);
}

TEST_F(ShotFiles, AFailedWriteGivesZeroAndKeepsNameAndData)
{
    CShotEntry* e = pt.NewShotEntry(0, 1);
    e->SetTest(MakeShotTest().release());
    ASSERT_EQ(e->SaveShotData(false), 1);
    const auto before = std::filesystem::file_size(folder / "Well A.003e001");
    CShotFileSite gone = site;
    gone.folder = (folder / "removed").string() + "/";  // the group folder went away
    pt.SetShotFileSite(gone);
    const int written = e->SaveShotData(true);
    pt.SetShotFileSite(site);
    EXPECT_EQ(written, 0);
    EXPECT_EQ(e->GetShotFileName(), "Well A.003e001");
    EXPECT_NE(e->GetShotDataSet(), nullptr);
    EXPECT_EQ(std::filesystem::file_size(folder / "Well A.003e001"), before);
}

TEST_F(ShotFiles, MissingAndDamagedFilesShowLowerCaseAndLoadNothing)
{
    CShotEntry* e = pt.NewShotEntry(0, 1);
    e->SetShotFileName("Well A.003e001");
    e->SetOmitted(1);
    EXPECT_EQ(e->FormatShotLabel(12), "000012-h#");
    EXPECT_EQ(e->LoadTest(), nullptr);
    EXPECT_EQ(e->KeepsTrace(), 1);

    std::ofstream(folder / "Well A.003e001", std::ios::binary) << "not a data set";
    EXPECT_EQ(e->GetTest(), nullptr);  // logged, not thrown
    EXPECT_TRUE(e->IsShotFileDamaged());
    EXPECT_EQ(e->FormatShotLabel(12), "000012-h#");
    EXPECT_EQ(pt.SelectShot(0), 1);

    CShotEntry* nameless = pt.AddShotEntry(0, 1);
    EXPECT_EQ(nameless->LoadShotData(), 0);
    EXPECT_EQ(nameless->KeepsTrace(), 0);  // a trace without a file is dropped

    struct Case {
        int kind, trace;
        bool file;
        const char* label;
    };
    const Case cases[] = {{0, 0, false, "000003-S"}, {1, 1, true, "000003-M"}, {1, 1, false, "000003-m"},
                          {2, 1, true, "000003-P"}, {2, 1, false, "000003-p"}, {5, 0, false, "000003-?"}};
    Touch("kept");
    for (const Case& c : cases) {
        CShotEntry* x = pt.AddShotEntry(c.kind, c.trace);
        x->SetShotFileName(c.file ? "kept" : "gone");
        EXPECT_EQ(x->FormatShotLabel(3), c.label);
    }
}

TEST_F(ShotFiles, TrackingLabelsDoNotLookForTheFile)
{
    CLLTShotEntry* e = llt.NewShotEntry(0, 1);
    e->SetShotFileName("Well A.004l001");
    EXPECT_EQ(e->FormatShotLabel(7), "0007-H");
    e->m_bOmitted = 1;
    e->m_nKind = 1;
    EXPECT_EQ(e->FormatShotLabel(7), "0007-M#");
}

TEST_F(ShotFiles, FinishingWritesAndReleasesAndOnlyTheSelectedShotHoldsItsTrace)
{
    for (int i = 0; i < 3; ++i) {
        CShotEntry* e = pt.NewShotEntry(0, 1);
        e->SetTest(MakeShotTest().release());
        EXPECT_EQ(pt.FinishCurrentShot(0), 0);
        EXPECT_EQ(e->GetAttachedTest(), nullptr);
        EXPECT_EQ(pt.GetCurrentShot(), nullptr);
        EXPECT_EQ(e->m_CompletionTime.GetStatus(), COleDateTime::valid);
    }
    EXPECT_TRUE(Present("Well A.003e001") && Present("Well A.003e002") && Present("Well A.003e003"));
    for (int pick : {1, 2, 0, -1}) {
        ASSERT_EQ(pt.SelectShot(pick), 1);
        for (int i = 0; i < pt.GetShotCount(); ++i)
            EXPECT_EQ(pt.GetLoadedShotTest(i) != nullptr, i == pick) << pick << " " << i;
    }
    EXPECT_EQ(pt.SelectShot(3), 0);
    EXPECT_EQ(pt.SelectShot(-2), 0);
    EXPECT_EQ(pt.FinishCurrentShot(0), 0);  // none current
}

TEST_F(ShotFiles, ASoftShotLetsItsTraceGoWhenFinished)
{
    // Over a week of soft shots no trace may stay in memory, in either series.
    CShotEntry* soft = pt.NewShotEntry(0, 0);
    soft->SetTest(MakeShotTest().release());
    ASSERT_NE(soft->GetShotDataSet(), nullptr);
    pt.FinishCurrentShot(0);
    EXPECT_EQ(soft->GetShotDataSet(), nullptr);
    EXPECT_EQ(soft->GetAttachedTest(), nullptr);
    EXPECT_FALSE(Present("Well A.003e001"));

    CLLTShotEntry* tracked = llt.NewShotEntry(0, 0);
    tracked->SetTest(MakeShotTest().release());
    llt.FinishCurrentShot(1);
    EXPECT_EQ(tracked->GetAttachedTest(), nullptr);
    EXPECT_EQ(llt.GetSelectedShotIndex(), 0);
}
