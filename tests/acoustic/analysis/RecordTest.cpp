// The stored record (version 29 against bytes written out from its layout, the older
// versions' gated and discarded fields, a data-set file), the result items, the data objects
// and the registration.
#include "../ShotFixture.h"

#include "framework/data/CDataManager.h"
#include "framework/data/CDataObject.h"
#include "framework/data/CGroupObject.h"
#include "model/analysis/CAnalysisRegistry.h"
#include "model/test/CDataSet.h"
#include "platform/core/archive/CArchive.h"
#include "support/ArchiveBytes.h"
#include "support/HandBytes.h"

#include <cstdio>

using namespace acoustictest;
using testsupport::HandBytes;

namespace {

// Every stored setting set away from its default.
void SetEverything(CQFTestAnalysis& a)
{
    // The order here is not the order of the record; Record writes the same values again as
    // literals, so a value changed here must be changed there too. Neighbouring fields mostly
    // differ, which makes a swapped or skipped field show up.
    auto& k = a.m_Kick;
    auto& d = a.m_Depth;
    auto& b = a.m_BuildUp;
    auto& p = a.m_Pressures;
    a.SetCurrent(1);
    k.kick = 8111;
    k.stepIndex = 3;
    a.m_Trace.zoomSteps = 2;
    k.lowPass = 1;
    a.m_bTubingShot = 1;
    d.windowStart = 2000;
    d.method = 1;
    d.cursor = 5000;
    d.filterType = 2;
    d.applyCollarCount = 0;
    d.collarPeriod = 55.5;
    d.collarReference = 17.0;
    d.reestimate = 0;
    d.firstAutomatic = 0;
    d.collarZoomSteps = 1;
    d.marker = 4000;
    d.markerEntryMode = 0;
    d.markerZoom = 1;
    d.jointsToMarker = 61.0;
    d.depthToMarker = 1982.5;
    d.markerDescription = "Liner top";
    // The entered and the used gravity differ, as do the velocities 1190 and 1185 below. Records
    // before version 27 hold one of each, and equal values would hide whether the used one was
    // read or copied.
    d.inputGravity = 0.72;
    d.gravityUsed = 0.74;
    d.velocityInput = "GasGravity";
    d.gravitySubMethod = "Well";
    d.inputPressure = 55.0;
    d.inputVelocity = 1190.0;
    d.velocityUsed = 1185.0;
    d.methodChosen = 1;
    b.useLastPoint = 0;
    b.chosenPoint = 7;
    b.useMeasured = 0;
    p.enteredOil = 20.0;
    p.enteredWater = 80.0;
    p.enteredLiquid = 35.0;
    p.useEnteredSplit = 1;
    p.useEnteredLiquid = 1;
    a.m_strComment = "after workover";
    a.m_Inflow.iprMethod = "Straight Line";
    p.applyProducingCase = 0;
    p.liquidCorrection = 90.0;
    p.producingDepth = 4100.0;
    a.m_nAnalysisMode = 1;
    a.m_strWellState = "Static";
    k.windowHalfWidth = 0.4;
    k.windowPlaced = 1;
    k.windowStart = 7800;
    k.windowEnd = 8600;
    k.keepWindow = 1;
    p.gasGravity = 0.71;
    p.gasFreeLevelDepth = 4300.0;
    k.threshold = 150.0;
    k.detectMethod = 0;
    k.shotStart = 1510;
    a.GetGasComposition().SetComponent(CGasComposition::C2, 7.0);
    // The third argument is the nitrogen: the load test expects 2.0 from GetN2.
    a.GetOwnGasImpurities().Set(1.0, 0.5, 2.0);
}

// The record of SetEverything as a stored version lays it out, field by field from the
// layout table: what a version does not hold is left out, the discarded values put in.
std::vector<uint8_t> Record(uint32_t v, CQFTestAnalysis& a)
{
    // Nearly everything is written as a literal, so the expected bytes do not depend on the code
    // under test. The analysis passed in supplies just the two nested objects at the end.
    HandBytes h;
    h.U32(2).I32(1);  // the base part: its version and the current flag
    h.U32(v);
    h.I32(8111).I32(3);
    // A later version may put its field in the middle of the record, so the position follows the
    // layout and not the age of the field. "v > 5" means present from version 6 on: in version 1
    // the 3 above is followed directly by the window start 2000. Moving one of these lines shifts
    // everything after it.
    if (v > 5) h.I32(2);
    if (v > 18) h.I32(1);
    if (v > 22) h.I32(1);
    h.I32(2000).I32(1).I32(5000).I32(2).I32(0).F64(55.5).F64(17.0).I32(0).I32(0);
    if (v > 8) h.I32(1);
    if (v > 1) h.I32(4000).I32(0).I32(1).F64(61.0).F64(1982.5).Str("Liner top");
    if (v > 4) h.I32(1);
    h.F64(0.72);
    if (v >= 27) h.F64(0.74);
    h.Str("GasGravity");
    if (v > 7) h.Str("Well");
    if (v > 2) h.F64(55.0);
    if (v > 6) h.F64(1190.0);
    if (v >= 27) h.F64(1185.0);
    if (v >= 25 && v <= 28) h.I32(-5);  // read and dropped
    if (v > 25) h.I32(1);
    if (v > 3) h.I32(0).I32(7);
    if (v > 14) h.I32(0);
    h.F64(20.0).F64(80.0).F64(35.0);
    if (v > 23) h.I32(1).I32(1);
    h.Str("after workover");
    // Versions below 10 carry a number here that no setting takes. It still has to be read, or the
    // method name after it would start eight bytes too early.
    if (v < 10) h.F64(-3.0);  // read and dropped
    h.Str("Straight Line");
    if (v > 10) h.I32(0).F64(90.0).F64(4100.0);
    if (v > 11) h.I32(1);
    if (v > 12) h.Str("Static");
    if (v > 13) h.F64(0.4).I32(1).I32(7800).I32(8600);
    if (v > 15) h.I32(1);
    if (v > 16) h.F64(0.71);
    if (v > 17) h.F64(4300.0);
    if (v > 19) h.F64(150.0);
    if (v > 20) h.I32(0);
    if (v > 21) h.I32(1510);
    // The nested objects are stored by their own code and appended as they come, so this function
    // fixes their place and the versions that hold them, not their inner layout.
    std::vector<uint8_t> bytes = h.Bytes();
    auto append = [&](const std::vector<uint8_t>& more) { bytes.insert(bytes.end(), more.begin(), more.end()); };
    if (v > 27) append(testsupport::StoreBody(a.GetGasComposition()));
    if (v > 28) append(testsupport::StoreBody(a.GetOwnGasImpurities()));
    return bytes;
}

} // namespace

// Storing is compared with bytes written by hand, not just with a later load: a mistake made the
// same way in both directions would survive a round trip but not this comparison.
TEST(AcousticRecord, Version29StoresTheLayoutAndLoadsItBack)
{
    CQFTestAnalysis a;
    SetEverything(a);
    const std::vector<uint8_t> want = Record(29, a);
    EXPECT_EQ(testsupport::StoreBody(a), want);

    CQFTestAnalysis b;
    ASSERT_EQ(testsupport::LoadBody(b, want), 0u);
    // Storing the loaded copy again covers every stored field in one comparison; the checks after
    // it name a few, so that a failure is easier to place.
    EXPECT_EQ(testsupport::StoreBody(b), want);
    EXPECT_EQ(b.m_strWellState, "Static");
    EXPECT_EQ(b.m_Kick.shotStart, 1510);
    EXPECT_DOUBLE_EQ(b.GetGasComposition().GetComponent(CGasComposition::C2), 7.0);
    EXPECT_DOUBLE_EQ(b.GetOwnGasImpurities().GetN2(), 2.0);
}

TEST(AcousticRecord, OlderVersionsReadExactlyTheirFields)
{
    CQFTestAnalysis source;
    SetEverything(source);
    // An untouched analysis supplies the default for a field the old record lacks.
    const CQFTestAnalysis defaults;
    // The versions sit next to changes of the layout. 1 has none of the later fields but the
    // dropped number. 8 has the gravity sub-method (from 8) but not the collar zoom (from 9). 26
    // has the chosen method (from 26) and the dropped integer, but no separate used values (from
    // 27). 28 has the gas composition but not yet the impurities (from 29).
    for (uint32_t v : {1u, 8u, 26u, 28u}) {
        CQFTestAnalysis b;
        EXPECT_EQ(testsupport::LoadBody(b, Record(v, source)), 0u) << "version " << v;  // all read, no more
        const auto& d = b.m_Depth;
        EXPECT_EQ(b.m_Kick.kick, 8111);
        EXPECT_EQ(d.velocityInput, "GasGravity");
        EXPECT_EQ(b.m_strComment, "after workover");
        EXPECT_EQ(b.m_Inflow.iprMethod, "Straight Line");
        // gated fields: read from their version on, else the defaults
        EXPECT_EQ(d.marker, v > 1 ? 4000 : defaults.m_Depth.marker) << v;
        EXPECT_EQ(d.markerDescription, v > 1 ? "Liner top" : "") << v;
        EXPECT_EQ(b.m_Kick.lowPass, v > 18 ? 1 : 0) << v;
        EXPECT_EQ(b.m_bTubingShot, v > 22 ? 1 : 0) << v;
        EXPECT_EQ(d.collarZoomSteps, v > 8 ? 1 : 0) << v;
        EXPECT_EQ(d.gravitySubMethod, v > 7 ? "Well" : "Calc") << v;
        EXPECT_DOUBLE_EQ(d.inputPressure, v > 2 ? 55.0 : kMissingValue) << v;
        EXPECT_DOUBLE_EQ(d.inputVelocity, v > 6 ? 1190.0 : 1150.0) << v;
        // one velocity and one gravity below 27: the input copied into the used value
        EXPECT_DOUBLE_EQ(d.velocityUsed, v >= 27 ? 1185.0 : v > 6 ? 1190.0 : 1150.0) << v;
        EXPECT_DOUBLE_EQ(d.gravityUsed, v >= 27 ? 0.74 : 0.72) << v;
        EXPECT_EQ(d.methodChosen, v > 25 ? 1 : 0) << v;
        EXPECT_EQ(b.m_BuildUp.useLastPoint, v > 3 ? 0 : 1) << v;
        EXPECT_EQ(b.m_BuildUp.useMeasured, v > 14 ? 0 : 1) << v;
        EXPECT_EQ(b.m_strWellState, v > 12 ? "Static" : "Producing") << v;
        EXPECT_EQ(b.m_Kick.shotStart, v > 21 ? 1510 : CQFTestAnalysis::kMissingInt) << v;
        EXPECT_DOUBLE_EQ(b.GetGasComposition().GetComponent(CGasComposition::C2), v > 27 ? 7.0 : 0.0) << v;
        // None of the four versions holds the impurities, so the 2.0 set in the source must not
        // appear for any of them.
        EXPECT_DOUBLE_EQ(b.GetOwnGasImpurities().GetN2(), 0.0) << v;
    }
}

// The calculation treats a state other than "Producing" as static, so an empty text left in place
// would turn a producing well into a static one after loading.
TEST(AcousticRecord, EmptyWellStateLoadsAsProducing)
{
    CQFTestAnalysis a;
    SetEverything(a);
    a.m_strWellState.clear();
    CQFTestAnalysis b;
    ASSERT_EQ(testsupport::LoadBody(b, testsupport::StoreBody(a)), 0u);
    EXPECT_EQ(b.m_strWellState, "Producing");
}

TEST_F(ShotFixture, DataSetFileKeepsEverySetting)
{
    CDataSet ds;
    auto ownWell = std::make_unique<CWellData>();
    FillWell(*ownWell);
    ds.SetWellData(std::move(ownWell));
    auto* t = new CTest("ACCOUSTIC", "SINGLESHOT");
    AddTrace(*t, CShotGenerator(shot).Generate(), 1000.0, false);
    ds.AddTest(t);
    // The data set and the test are built as the program would do it, so this also depends on the
    // registry knowing the pair of names given to the test.
    auto* a = dynamic_cast<CQFTestAnalysis*>(t->GetTestAnalysis());  // made through the registry
    ASSERT_NE(a, nullptr);
    // Calculate runs before the settings are made, because it works out the kick, the depths and
    // the pressures itself and would replace some of the values to be stored.
    ASSERT_EQ(a->Calculate(1), 1);
    SetEverything(*a);
    // The record is taken from the same state as the file, so the two can be compared after
    // loading without listing the fields.
    const std::vector<uint8_t> record = testsupport::StoreBody(*a);
    const std::vector<uint8_t> file = testsupport::StoreBody(ds);

    CDataSet back;
    back.SetWellData(std::make_unique<CWellData>());
    CArchive ar(file.data(), file.size());
    back.Serialize(ar);
    // Nothing may be left over: a remainder would mean that some part of the file was read shorter
    // than it was written.
    EXPECT_EQ(ar.GetRemaining(), 0u);
    ASSERT_NE(back.GetTest(0), nullptr);
    auto* b = dynamic_cast<CQFTestAnalysis*>(back.GetTest(0)->GetTestAnalysis());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(testsupport::StoreBody(*b), record);
    // The link to the test is not part of the compared record, so it is checked on its own: the
    // loaded analysis must point to the test that holds it, not to the original.
    EXPECT_EQ(b->GetTest(), back.GetTest(0));
}

TEST(AcousticRegistry, AcousticSingleShotTestsGetThisAnalysis)
{
    EXPECT_TRUE(CAnalysisRegistry::IsKnown("ACCOUSTIC", "SINGLESHOT"));
    CTest test("ACCOUSTIC", "SINGLESHOT");
    // The test makes its analysis through the registry; the cast fails if another class is
    // registered for this pair.
    auto* a = dynamic_cast<CQFTestAnalysis*>(test.GetTestAnalysis());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetTest(), &test);
    // Both names answer "SINGLESHOT", although the test itself was made with "ACCOUSTIC" as its
    // type.
    EXPECT_EQ(a->GetTypeName(), "SINGLESHOT");
    EXPECT_EQ(a->GetSubTypeName(), "SINGLESHOT");
}

// Item names and result codes are two separate numberings: the pump intake pressure is name 0 but
// code 25, while 25 as a name index is already out of range.
TEST(AcousticItems, NamesValuesAndTexts)
{
    CQFTestAnalysis a;
    EXPECT_EQ(CQFTestAnalysis::GetItemName(0), "Pump Intake Pressure");
    EXPECT_EQ(CQFTestAnalysis::GetItemName(18), "Production Rate Efficency");
    EXPECT_EQ(CQFTestAnalysis::GetItemName(25), "ITEM NOT FOUND");
    EXPECT_EQ(CQFTestAnalysis::GetItemName(-1), "ITEM NOT FOUND");
    a.m_Pressures.pip = 312.25;
    a.m_Pressures.pbhp = 845.5;
    a.m_Depth.md = 3891.6;
    a.m_Pressures.pumpBelowKB = 5488.0;
    struct Case {
        int code;
        double value;
    } values[] = {{25, 312.25}, {26, 845.5}, {32, 3891.6}, {35, 845.5}, {36, 312.25}, {47, 5488.0},
                  {46, kMissingValue}, {50, kMissingValue}, {24, kMissingValue}};
    // Some results answer to two codes, the producing pressure to 26 and 35 and the intake
    // pressure to 25 and 36, and both must stay in step. The last three rows must give the missing
    // value, not zero.
    for (const Case& c : values)
        EXPECT_EQ(a.GetResultValue(c.code), c.value) << c.code;
    EXPECT_EQ(a.GetResultText("Pump Intake Pressure"), "312.25");
    EXPECT_EQ(a.GetResultText("PBHP"), "845.5");
    EXPECT_EQ(a.GetResultText("Producing BHP"), "");
    EXPECT_EQ(a.GetResultText("PUMP DEPTH TVD"), "");
    EXPECT_EQ(a.GetResultText("pbhp"), "");  // names compare exactly
    // A known item without a value prints the missing number itself, while the names tried above
    // without a match give an empty text. The expected text is formatted here so that the test
    // does not depend on the constant's digits.
    char missing[64];
    std::snprintf(missing, sizeof missing, "%lg", kMissingValue);
    EXPECT_EQ(a.GetResultText("Acoustic Velocity"), missing);
}

TEST_F(ShotFixture, DataObjectsBuildOnceAndBindTheMembers)
{
    CQFTestAnalysis& a = Make();
    a.BuildResults();
    // The first count is the reference: a second BuildResults must find the results already built
    // and add nothing, or each object would be listed twice.
    const size_t listed = a.GetDataObjects().size();
    EXPECT_GT(listed, 40u);
    a.BuildResults();
    EXPECT_EQ(a.GetDataObjects().size(), listed);
    EXPECT_EQ(a.IsResultsBuilt(), 1);
    CGroupObject* root = CDataManager::GetRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->FindChild("CQFTestAnalysis"), a.GetDataGroup());

    // The member is changed after the objects were built, so the new text proves that the object
    // reads the member itself and holds no copy. 845.54 appears as 845.5, with one decimal.
    a.m_Pressures.pbhp = 845.54;
    CDataObject* pbhp = a.FindDataObject("m_pdoPBHP");
    ASSERT_NE(pbhp, nullptr);
    EXPECT_EQ(pbhp->GetCaption(), "PBHP");
    EXPECT_EQ(pbhp->GetText(0, CDataObject::kTextValue), "845.5");
    CDataObject* method = a.FindDataObject("m_pdoMethAVCalcMethod");
    ASSERT_NE(method, nullptr);
    // The binding works the other way as well: text set on the object lands in the analysis
    // setting.
    method->SetText("GasComposition");
    EXPECT_EQ(a.m_Depth.velocityInput, "GasComposition");
    EXPECT_EQ(a.FindDataObject("m_pdoAccousticTestDateTime")->GetText(0, CDataObject::kTextValue),
              test->FormatTime("%m/%d/%y %H:%M:%S"));

    // Invalidating must also take the group out of the shared root, or other code walking the root
    // would still find the results of this analysis.
    a.InvalidateResults();
    EXPECT_EQ(root->FindChild("CQFTestAnalysis"), nullptr);
    EXPECT_TRUE(a.GetDataObjects().empty());

    CQFTestAnalysis loose;  // no test: no time
    loose.BuildResults();
    EXPECT_EQ(loose.FindDataObject("m_pdoAccousticTestDateTime")->GetText(0, CDataObject::kTextValue), "");
}
