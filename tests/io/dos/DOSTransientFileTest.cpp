// "FORMAT B" pressure-transient sessions of the DOS software, written line by line from the
// layout, read alone and through a conversion into a stored data set.
#include "io/dos/CConvert_Mgr.h"
#include "io/dos/CDOSTransientFile.h"
#include "../WorkAreaFixture.h"

#include "app/session/CDataSet_Mgr.h"
#include "model/test/CDataSet.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "model/MissingValue.h"
#include "modules/transient/analysis/CDRAVTestAnalysis.h"
#include "modules/transient/shots/CShotEntry.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/ui/dialogs/UiScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// 14 March 2026 12:05:07 as an OLE date: an odd second, which the DOS grid drops.
constexpr const char* kStart = "46095.50355324074";

// A session of three shots at 0, 30.1 and 60 minutes; the fit points name every shot, two of
// them the second (30.0 and 30.1 minutes: the earlier wins). One line between the shots is
// no shot.
std::string Session(const std::string& fitCount = "4")
{
    std::vector<std::string> l = {
        "FORMAT B", "DOS PT 2.1", "  WELL 7", "Acme Oil", "J. Smith",
        // lines 6 to 24
        "5000", "4800", "31.5", "20", "30", "40", "70", "150", "1.2", "2.5", "35", "1.01", "0.9", "1.05", "0.005",
        "0.02", "0.7", "25", "",
        "not used", "12.5", "40", "0.33", "5.5", "2.375",
        "0", "1", "0",  // gas correction on, fall-off, not dry
    };
    for (int i = 0; i < 28; ++i)
        l.push_back("filler " + std::to_string(i));
    l.push_back(kStart);
    l.push_back("");
    l.push_back("");
    l.push_back(fitCount);
    // The first column is in hours while the shots are in minutes: 0.5016666667 hours is 30.1
    // minutes.
    for (const char* p : {"0  2.0", "0.5  1.9", "0.5016666667  2.1", "1.0  1.8"})
        l.push_back(p);
    l.insert(l.end(), {"shots", "", ""});
    l.push_back("0.0 , 150.2 , 3000 , 12.6 , 80 , 0 , 2.0");
    l.push_back("30.1 , 160.0 , 2900 , 12.5 , 81 , 0 , 1.9");
    l.push_back("garbage");
    l.push_back("60 , 170 , 2800 , 12.4 , 82 , 0 , 1.8");
    std::string text;
    for (const std::string& line : l)
        text += line + "\r\n";
    return text;
}

} // namespace

TEST(DOSTransientFile, HeaderFitPointsAndShotsAsTheLayoutPlacesThem)
{
    CDOSTransientFile dae;
    dae.Parse(Session());
    ASSERT_TRUE(dae.HasHeader());
    EXPECT_EQ(dae.GetWellName(), "WELL 7");
    EXPECT_EQ(dae.GetCompany(), "Acme Oil");
    EXPECT_EQ(dae.GetEngineer(), "J. Smith");
    EXPECT_DOUBLE_EQ(dae.GetHeaderNumbers()[0], 5000.0);
    EXPECT_DOUBLE_EQ(dae.GetHeaderNumbers()[16], 0.7);
    EXPECT_EQ(dae.GetHeaderNumbers()[18], kMissingValue);
    // The file holds 12.5 and the reader scales it by one millionth.
    EXPECT_DOUBLE_EQ(dae.GetCompressibility(), 12.5e-6);
    EXPECT_DOUBLE_EQ(dae.GetTubingOD(), 2.375);
    EXPECT_TRUE(dae.UsesGasCorrection());
    EXPECT_TRUE(dae.IsFallOff());
    EXPECT_FALSE(dae.IsDryWellbore());
    const COleDateTime& start = dae.GetStart();
    // The stored start is 12:05:07, but times are kept in steps of two seconds, so the odd second
    // falls back to 06.
    EXPECT_EQ(start.Format("%Y-%m-%d %H:%M:%S"), "2026-03-14 12:05:06");
    ASSERT_EQ(dae.GetFitPoints().size(), 4u);
    // The hours are written with ten decimals, so the product is not exactly 30.1 and needs a
    // tolerance.
    EXPECT_NEAR(dae.GetFitPoints()[2].minutes, 30.1, 1e-6);
    ASSERT_EQ(dae.GetShots().size(), 3u);
    EXPECT_DOUBLE_EQ(dae.GetShots()[2].x[0], 60.0);
    // Only the "garbage" line between the shots counts as skipped. The filler and empty lines of
    // the header do not.
    EXPECT_EQ(dae.GetSkippedLines(), 1);

    CWellData well;
    dae.ApplyToWell(well);
    EXPECT_EQ(well.m_strWellName, "WELL 7");
    EXPECT_DOUBLE_EQ(well.m_pdoAvgJointLength, 31.5);
    EXPECT_EQ(well.m_pdoUserEnteredSG, 1);
    EXPECT_DOUBLE_EQ(well.m_pdoReservoirPorosity, 8.72) << "an empty porosity line takes the default";
    EXPECT_DOUBLE_EQ(well.m_pdoCsgOD, 5.5);
    EXPECT_EQ(well.m_pdoStaticBHPDate, start.Format());
}

TEST(DOSTransientFile, DamagedAndHeaderlessFilesCostNoMoreThanTheyHold)
{
    {
        // Without "FORMAT B": three lines skipped, shots from line 5, a zero start.
        CDOSTransientFile dae;
        dae.Parse("FORMAT A\nx\nx\nx\n5 , 1 , 2 , 3 , 4 , 5 , 6\n");
        EXPECT_FALSE(dae.HasHeader());
        ASSERT_EQ(dae.GetShots().size(), 1u);
        EXPECT_EQ(dae.GetStart().GetValue(), 0.0);
        CWellData well;
        well.m_strWellName = "kept";
        dae.ApplyToWell(well);
        EXPECT_EQ(well.m_strWellName, "kept") << "no header, no well values";
    }
    {
        // A count of 10^9 fit points in a file of a few lines.
        CDOSTransientFile dae;
        dae.Parse(Session("1000000000"));
        EXPECT_LE(dae.GetFitPoints().size(), 11u);
        EXPECT_GT(dae.GetMissingFitPoints(), 999'999'000);
        EXPECT_TRUE(dae.GetShots().empty());
    }
    for (const std::string& cut : {Session().substr(0, 40), Session().substr(0, 400), std::string("\0\0\r\r", 4),
                                   std::string("FORMAT B")}) {
        CDOSTransientFile dae;
        dae.Parse(cut);
        EXPECT_TRUE(dae.GetShots().empty());
    }
}

class TransientConvertTest : public WorkAreaFixture {
protected:
    void SetUp() override
    {
        // The work area comes first, because the path handed to the converter below is taken from
        // it.
        SetUpWorkArea("dae_", "Imported", "dos");
        convert = CConvert_Mgr::CreateConvert_Mgr();
        convert->SetDOSPath(files);
        convert->SetGroup("Imported");
    }
    void TearDown() override
    {
        // The converter is released before the work area it points into is taken down.
        CConvert_Mgr::DeleteConvert_Mgr();
        WorkAreaFixture::TearDown();
    }
    // Obtained from CreateConvert_Mgr and given back through DeleteConvert_Mgr, so the fixture
    // must not delete it itself.
    CConvert_Mgr* convert = nullptr;
};

TEST_F(TransientConvertTest, ASessionBecomesAPressureTransientTestWithItsShots)
{
    // Before "::" the compiler looks only for namespaces and types, so files:: is the namespace
    // even though the fixture has a member called files.
    ASSERT_TRUE(files::WriteFileAtomic(files + "W7.DAE", Session()));
    convert->SetBaseWellFileName("W7");
    convert->AddFile("W7.DAE");
    UiScript script;
    ASSERT_EQ(convert->ConvertDOSFiles(), 1);
    // An assertion, not an expectation, because the next lines index both boxes.
    ASSERT_EQ(script.BoxTexts().size(), 2u);
    EXPECT_NE(script.BoxTexts()[0].find("W7.001"), std::string::npos) << "what was written";
    EXPECT_NE(script.BoxTexts()[1].find("W7.DAE: 1 unreadable lines passed over."), std::string::npos);
    ASSERT_EQ(convert->GetStoredFiles(), std::vector<std::string>{"W7.001"});

    // The data set is loaded again by name through a separate manager, so the checks below apply
    // to what was stored, not to objects left over from the conversion.
    CDataSet_Mgr reader;
    const auto ds = reader.LoadDataSet(ws, "Imported", "W7.001");
    ASSERT_TRUE(ds);
    ASSERT_EQ(ds->GetTestCount(), 1);
    CTest* test = ds->GetTest(0);
    EXPECT_EQ(test->GetType(), "DRAV");
    EXPECT_EQ(test->GetDescription(), "Pressure Transient Session");
    EXPECT_EQ(test->GetTestTime(), CTime(2026, 3, 14, 12, 5, 6));
    EXPECT_EQ(ds->GetWellData()->m_strCompany, "Acme Oil");
    // The cast gives null when the test carries another kind of analysis, and the assertion after
    // it stops before that is used.
    auto* analysis = dynamic_cast<CDRAVTestAnalysis*>(test->GetTestAnalysis());
    ASSERT_NE(analysis, nullptr);
    EXPECT_TRUE(analysis->IsFallOff());
    EXPECT_EQ(analysis->m_nFitType, 1);
    ASSERT_EQ(analysis->GetShotCount(), 3);
    struct Expect {
        const char* label;
        double minutes, casing, depth, velocity;
    };
    // Velocity is the fit value times the 31.5 joint length from the header times 2, so the first
    // shot gives 2.0 * 31.5 * 2 = 126. Only the shot at time zero is labelled as producing.
    const Expect expected[] = {
        {"Producing", 0.0, 150.2, 3000, 2.0 * 31.5 * 2},
        {"Transient", 30.1, 160.0, 2900, 1.9 * 31.5 * 2},
        {"Transient", 60.0, 170.0, 2800, 1.8 * 31.5 * 2},
    };
    for (int i = 0; i < 3; ++i) {
        const CShotEntry* s = analysis->GetShotEntry(i);
        const Expect& e = expected[i];
        EXPECT_EQ(s->m_strLabel, e.label) << i;
        EXPECT_NEAR(s->GetElapsedMinutes(), e.minutes, 1e-6) << i;
        EXPECT_DOUBLE_EQ(s->GetCasingPressure(), e.casing) << i;
        EXPECT_NEAR(s->m_dMeasuredVelocity, e.velocity, 1e-9) << i;
        EXPECT_NEAR(s->GetDepthToLiquid(false), e.depth, 1e-6) << i;
        // All three shots are flagged because each has a fit point near its time. The second takes
        // the point at 30.0 minutes although the shot is at 30.1, so matching allows a small gap.
        EXPECT_EQ(s->m_bFitPoint, 1) << i;
        EXPECT_EQ(s->GetStatus(), 1) << i;
    }
    EXPECT_DOUBLE_EQ(analysis->GetShotEntry(1)->m_dFitPointVelocity, 1.9) << "the earlier of two matching points";
}
