// The acoustic velocity by the gas-properties methods: pure methane's speed of sound from its
// composition against a published value, the entered velocity and gravity methods, and the
// velocity and gravity of an acoustic shot stored in another data set.
#include "../../../acoustic/ShotFixture.h"

#include "app/session/CDataSet_Mgr.h"
#include "framework/data/DataFramework.h"
#include "model/test/CDataSet.h"
#include "model/well/CGasComposition.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "model/test/CXData.h"
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/ui/dialogs/UiScript.h"
#include "support/TestOutput.h"

#include <gtest/gtest.h>

TEST(PLiftGasMethods, PureMethaneSoundsAtItsPublishedSpeed)
{
    // Methane at 15 degC and one atmosphere: 441 m/s, 1447 ft/s (NIST Chemistry WebBook,
    // thermophysical properties of methane).
    CGasComposition methane;
    methane.SetDefault();
    methane.SetComponent(CGasComposition::C1, 100.0);
    double gravity = 0.0;
    const double speed = CPLiftTestAnalysis::CompositionSoundSpeed(methane, 59.0 + 459.67, 14.696, gravity);
    EXPECT_NEAR(gravity, 0.554, 0.002);
    EXPECT_NEAR(speed, 1447.0, 0.01 * 1447.0);
}

TEST(PLiftGasMethods, EnteredVelocityAndGravityMethods)
{
    CreateSampleHeap();
    {
        CWellData well;
        CTest test("PLUNGER_LIFT", "PLIFT");
        test.SetWellData(&well);
        auto& a = *dynamic_cast<CPLiftTestAnalysis*>(test.GetTestAnalysis());
        a.m_strAVGasMethod = "User";
        EXPECT_EQ(a.CalcAVFromGasMethod(), 0);  // nothing entered
        a.m_dInputAVAcousticVel = 1200.0;
        a.m_strAVGravitySource = "Well";
        // The well record's gravity in use, the entered velocity kept.
        EXPECT_EQ(a.CalcAVFromGasMethod(), 1);
        EXPECT_EQ(a.m_dMethAVGasGravity, well.GetGasGravity());
        EXPECT_EQ(a.m_dMethAVAcousticVel, 1200.0);
        a.m_strAVGasMethod = "GasGravity";
        a.m_dInputAVGasGravity = 0.7;
        a.m_dAVPressure = 100.0;
        EXPECT_EQ(a.CalcAVFromGasMethod(), 1);
        EXPECT_EQ(a.m_dMethAVGasGravity, 0.7);
        EXPECT_GT(a.m_dMethAVAcousticVel, 1000.0);
        EXPECT_LT(a.m_dMethAVAcousticVel, 1400.0);
        a.m_strAVGasMethod = "Other";
        EXPECT_EQ(a.CalcAVFromGasMethod(), 0);
    }
    DestroySampleHeap();
}

namespace {

// A data set with a plunger well and, when asked, a stored acoustic shot of it or an acoustic
// test without its trace.
class RetrieveFromDataSet : public testing::Test {
protected:
    void SetUp() override
    {
        CreateSampleHeap();
        InitDataFramework();
        // A folder of each test's own: the tests of the suite may run side by side.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = testsupport::FreshDir(std::string("plift_retrieve_") + info->name()) + "/";
        files::CreateFolder(dir + "MyWells");
        test.SetWellData(&well);
    }
    void TearDown() override
    {
        ShutdownDataFramework();
        DestroySampleHeap();
    }
    enum Shot { kNone, kShot, kNoTrace };
    std::string Store(Shot kind)
    {
        CDataSet dataSet;
        auto record = std::make_unique<CWellData>();
        acoustictest::FillWell(*record);
        CWellData* stored = record.get();
        dataSet.SetWellData(std::move(record));
        if (kind != kNone) {
            auto* shot = new CTest("ACCOUSTIC", "SINGLESHOT");
            shot->SetWellData(stored);
            const CShotGenerator::Params p = acoustictest::DefaultShot();
            if (kind == kShot)
                acoustictest::AddTrace(*shot, CShotGenerator(p).Generate(), p.sampleRate, false);
            dataSet.AddTest(shot);
        }
        CDataSet_Mgr writer;
        return writer.StoreNewDataSet(&dataSet, dir, "MyWells", "Plunger 2");
    }
    CPLiftTestAnalysis& Analysis() { return *dynamic_cast<CPLiftTestAnalysis*>(test.GetTestAnalysis()); }

    std::string dir;
    CWellData well;
    CTest test{"PLUNGER_LIFT", "PLIFT"};
    UiScript script;
};

} // namespace

TEST_F(RetrieveFromDataSet, TheShotsVelocityAndGravityWithTheFileNamed)
{
    const std::string file = Store(kShot);
    ASSERT_FALSE(file.empty());
    CPLiftTestAnalysis& a = Analysis();
    EXPECT_EQ(a.RetrieveAcousticVelocity(dir, "MyWells", file), 1);
    EXPECT_TRUE(script.Boxes().empty());
    EXPECT_NEAR(a.m_dPrevAcuAcousticVel, 1180.0, 30.0);  // the shot's gas
    EXPECT_NE(a.m_dPrevAcuGasGravity, kMissingValue);
    EXPECT_EQ(a.m_strFileRef, "MyWells/" + file);
}

TEST_F(RetrieveFromDataSet, NoFileNoShotAndNoValuesAreTold)
{
    CPLiftTestAnalysis& a = Analysis();
    EXPECT_EQ(a.RetrieveAcousticVelocity(dir, "MyWells", "missing.dat"), 0);
    EXPECT_TRUE(script.Boxes().empty());
    const std::string plain = Store(kNone);
    EXPECT_EQ(a.RetrieveAcousticVelocity(dir, "MyWells", plain), 1);
    EXPECT_EQ(script.BoxTexts(), (std::vector<std::string>{CPLiftTestAnalysis::kNoAcousticTestText}));
    // A test that cannot be analysed leaves the values as they were, and says so.
    const std::string empty = Store(kNoTrace);
    a.m_dPrevAcuAcousticVel = 1234.0;
    EXPECT_EQ(a.RetrieveAcousticVelocity(dir, "MyWells", empty), 1);
    EXPECT_EQ(a.m_dPrevAcuAcousticVel, 1234.0);
    EXPECT_EQ(script.BoxTexts().back(), CPLiftTestAnalysis::kNoAcousticValuesText);
    EXPECT_TRUE(a.m_strFileRef.empty());
}
