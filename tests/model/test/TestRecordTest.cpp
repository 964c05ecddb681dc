// Tests and acquisition sets: their operations, the bytes of a whole test written with its
// class tags, and the records of every older version.
#include "../ProbeAnalysis.h"

#include "framework/datainfo/CDataInfo.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CDriverInfoSource.h"
#include "model/test/CSensor.h"
#include "model/test/CTest.h"
#include "model/test/CXData.h"
#include "platform/core/archive/CArchive.h"
#include "support/HandBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

using testsupport::HandBytes;

// Each test body runs between SetUp and TearDown, so records built as locals there are gone before
// the sample heap is destroyed. A record kept as a fixture member would still be alive when
// TearDown runs.
class TestRecordTest : public ::testing::Test {
protected:
    void SetUp() override { CreateSampleHeap(); }
    void TearDown() override { DestroySampleHeap(); }
};

// Writes through WriteObject, so the bytes start with the class tag, as NewClass and ClassRef
// spell it out in the hand-written records. Close comes before the return because the archive's
// destructor runs only after the return value has been made.
Bytes StoreObject(const CObject& object)
{
    Bytes out;
    CArchive ar(out);
    ar.WriteObject(&object);
    ar.Close();
    return out;
}

// Calls Serialize directly, so no class tag precedes the record's own first field. The parameter
// is not const because the same Serialize also loads.
template <class T>
Bytes StoreRecord(T& record)
{
    Bytes out;
    CArchive ar(out);
    record.Serialize(ar);
    ar.Close();
    return out;
}

// Loads a record and checks that it took every byte.
template <class T>
void LoadRecord(T& record, const Bytes& bytes)
{
    // Building the archive on a pointer and a size makes it a reading one. A record that stops
    // short of its last field leaves bytes over and fails the check below.
    CArchive ar(bytes.data(), bytes.size());
    record.Serialize(ar);
    EXPECT_EQ(ar.GetRemaining(), 0u);
}

// The configured driver as the model sees it: factors for channel 11 only.
class FakeDriver : public CDriverInfoSource {
public:
    // The driver counts as configured exactly as long as this object lives, so a test chooses with
    // a block scope which AddChannel calls can see it.
    FakeDriver() { Install(this); }
    ~FakeDriver() override { Withdraw(this); }
    std::string GetDriverName() const override { return "Model K3"; }
    // Zero for other numbers means the driver has no factor. AddChannel then falls back to its own
    // default, as channel 12 shows with a gain of 1.0.
    double GetChannelGain(int32_t number) const override { return number == 11 ? 4.0 : 0.0; }
    double GetChannelVoltsPerCount(int32_t number) const override { return number == 11 ? 2e-6 : 0.0; }
    double GetChannelRatioFactor(int32_t number) const override { return number == 11 ? 3e-6 : 0.0; }
};

// The order of choice for each factor is a positive argument, then the driver's value, then the
// default. For gain that gives 1.5 when passed, 4.0 from the driver for channel 11, and 1.0 for
// channel 12.
TEST_F(TestRecordTest, AddChannelTakesMissingFactorsFromTheDriver)
{
    CAcqSet set("PressureData");
    {
        FakeDriver driver;
        // Zero and negative arguments both count as missing. The rate does not come from the
        // driver: 0 here and -5 further down both end as 20.0.
        CChannel* excitation = set.AddChannel(11, "EXCITATION", 0, -1, -1, -1);
        EXPECT_EQ(excitation->GetId(), 11);
        EXPECT_EQ(excitation->GetName(), "EXCITATION");
        EXPECT_EQ(excitation->GetFlags() & CChannel::kVoltsMode, CChannel::kVoltsMode);
        EXPECT_EQ(excitation->GetSampleRate(), 20.0);
        EXPECT_EQ(excitation->GetGain(), 4.0);
        EXPECT_EQ(excitation->GetVoltsPerCount(), 2e-6);
        EXPECT_EQ(excitation->GetRatioFactor(), 3e-6);

        CChannel* given = set.AddChannel(11, "GIVEN", 250, 1.5, 5e-6, 6e-6);  // importers pass their own
        EXPECT_EQ(given->GetSampleRate(), 250.0);
        EXPECT_EQ(given->GetGain(), 1.5);
        EXPECT_EQ(given->GetVoltsPerCount(), 5e-6);
        EXPECT_EQ(given->GetRatioFactor(), 6e-6);

        CChannel* unknown = set.AddChannel(12, "NOTABLE", -5, 0, 0, 0);  // the driver has none
        EXPECT_EQ(unknown->GetSampleRate(), 20.0);
        EXPECT_EQ(unknown->GetGain(), 1.0);
        EXPECT_EQ(unknown->GetVoltsPerCount(), CChannel::kDefaultVoltsPerCount);
    }
    // The block has ended and the driver is withdrawn, so the same number 11 now gets plain
    // defaults. The ratio factor falls back to the volts-per-count default too.
    CChannel* noDriver = set.AddChannel(11, "LATER", 0, -1, -1, -1);
    EXPECT_EQ(noDriver->GetGain(), 1.0);
    EXPECT_EQ(noDriver->GetVoltsPerCount(), CChannel::kDefaultVoltsPerCount);
    EXPECT_EQ(noDriver->GetRatioFactor(), CChannel::kDefaultVoltsPerCount);
    // Three of the four channels carry number 11: adding a number again appends a channel and does
    // not replace the earlier one.
    EXPECT_EQ(set.GetChannelCount(), 4);
}

// Names may repeat within a set, and searches and deletions by name act on the first match.
// Pointers returned by AddChannel stay the identity of a channel here, until that channel is
// deleted.
TEST_F(TestRecordTest, ChannelsAreFoundByNameAndNumber)
{
    CAcqSet set("DYNA");
    CChannel* load = set.AddChannel(1, "LOAD", 100, 2, 1e-6, 1e-6);
    CChannel* again = set.AddChannel(2, "LOAD", 100, 2, 1e-6, 1e-6);
    CChannel* pos = set.AddChannel(3, "POSITION", 100, 2, 1e-6, 1e-6);
    EXPECT_EQ(set.FindChannel("LOAD"), load);  // the first of two with the name
    // The name comparison is case sensitive.
    EXPECT_EQ(set.FindChannel("load"), nullptr);
    EXPECT_EQ(set.FindChannelById(2), again);
    EXPECT_EQ(set.FindChannelById(9), nullptr);
    // GetChannel takes a position from 0, not a channel number: position 2 holds the channel
    // numbered 3. Positions outside the set give null.
    EXPECT_EQ(set.GetChannel(2), pos);
    EXPECT_EQ(set.GetChannel(3), nullptr);
    EXPECT_EQ(set.GetChannel(-1), nullptr);

    // Shares its name with a channel in the set, but is a separate object on the stack, which the
    // set must not delete.
    CChannel stranger(4, "POSITION");
    set.DeleteChannel(&stranger);  // not in the set: left alone
    // Only the first LOAD goes, so the next search finds the second one.
    set.DeleteChannelByName("LOAD");
    EXPECT_EQ(set.FindChannel("LOAD"), again);
    set.DeleteChannelById(3);
    EXPECT_EQ(set.GetChannelCount(), 1);
    set.DeleteAllChannels();
    EXPECT_EQ(set.GetChannelCount(), 0);
}

TEST_F(TestRecordTest, SensorsAndTheirSerials)
{
    CAcqSet set;
    // A set without sensors still answers with a serial, the word "Undefined", so callers need no
    // null check for it.
    EXPECT_EQ(set.GetSensorSerial(), "Undefined");
    EXPECT_EQ(set.GetSensor2Serial(), "Undefined");
    // The blanks around the serial are dropped, while the sensor returned is the very object the
    // set keeps.
    CSensor* first = set.CreateSensor(" R1200 ", "DYNA");
    EXPECT_EQ(set.GetSensor(), first);
    EXPECT_EQ(set.HasSensor(), 1);
    EXPECT_EQ(set.GetSensorSerial(), "R1200");
    set.CreateSensor2("PT3000", "DYNA");
    EXPECT_EQ(set.GetSensor2Serial(), "PT3000");

    // A null pointer is accepted and stored as an empty string.
    set.SetName(nullptr);
    set.SetDescription(nullptr);
    EXPECT_EQ(set.GetName(), "");
    EXPECT_EQ(set.GetDescription(), "");
}

TEST_F(TestRecordTest, ExcitationLinksConversionAndCuts)
{
    CAcqSet set("PressureData");
    CChannel* excitation = set.AddChannel(11, "EXCITATION", 10, 1, 1e-6, 1e-6);
    CChannel* bridge = set.AddChannel(2, "PRESSURE", 10, 1, 1e-6, 1e-6);
    // The bridge holds only the number 11 until LinkExcitationChannels looks it up in the set and
    // stores the pointer. VOLTS names no number and stays unlinked.
    bridge->SetMeasuredExcitation(11);
    CChannel* volts = set.AddChannel(3, "VOLTS", 10, 1, 1e-6, 1e-6);
    EXPECT_EQ(set.LinkExcitationChannels(), 1);
    EXPECT_EQ(bridge->GetExcitationChannel(), excitation);
    EXPECT_EQ(volts->GetExcitationChannel(), nullptr);

    const double samples[5] = {1, 2, 3, 4, 5};
    volts->CreateSignalData(0, CXData::kDouble, CXData::kGrowingMode)->UpdateDoubles(samples, 5);
    // The coefficient and the engineering-units switch are set before ConvertChannels, which then
    // builds one engineering value per sample.
    volts->SetCoefficient(1, 2.0);
    volts->SetUseEngUnits(true);
    EXPECT_EQ(set.ConvertChannels(), 1);
    ASSERT_NE(volts->GetEngineeringData(), nullptr);
    EXPECT_EQ(volts->GetEngineeringCount(), 5);

    // Takes out the samples at positions 1 and 2, so 1, 2, 3, 4, 5 becomes 1, 4, 5. The
    // engineering buffer must shrink with the signal, or the two would no longer match sample for
    // sample.
    EXPECT_EQ(set.CutData(1, 2), 1);
    EXPECT_EQ(volts->GetSignalCount(), 3);
    EXPECT_EQ(volts->GetEngineeringCount(), 3);
    double left[3] = {};
    volts->GetSignalSection(left, 0, 3, false);
    EXPECT_EQ(left[0], 1);
    EXPECT_EQ(left[1], 4);
    EXPECT_EQ(left[2], 5);
}

TEST_F(TestRecordTest, TestOperations)
{
    CTest test("DYNAMOMETER", "DYNA");
    // A new test has kind 2, the same value a version-1 record loads with, since that version
    // stores no kind.
    EXPECT_EQ(test.GetKind(), 2);
    EXPECT_EQ(test.GetTestWord(), 0u);
    CAcqSet* dyna = test.AddNewAcqSet("DYNA");
    dyna->AddChannel(1, "LOAD", 100, 1, 1e-6, 1e-6);
    // Allocated with new and never deleted here: the test takes ownership of sets given to
    // AddAcqSet.
    auto* valve = new CAcqSet("VALVE");
    EXPECT_EQ(test.AddAcqSet(valve), 1);
    EXPECT_EQ(test.FindAcqSet("VALVE"), valve);
    EXPECT_EQ(test.GetAcqSet(2), nullptr);
    EXPECT_NE(test.FindChannel("DYNA", "LOAD"), nullptr);
    EXPECT_EQ(test.FindChannel("DYNA", "POSITION"), nullptr);
    EXPECT_EQ(test.FindChannel("NONE", "LOAD"), nullptr);
    EXPECT_EQ(test.FindChannelById("DYNA", 1), dyna->GetChannel(0));
    // The lookup is confined to the named set, so number 1 in DYNA is not found through VALVE.
    EXPECT_EQ(test.FindChannelById("VALVE", 1), nullptr);

    test.SetTestTime(CTime(2001, 2, 3, 4, 5, 6));
    // The default format is day, month and two-digit year: 3 February 2001 gives 02/03/01 with the
    // month first.
    EXPECT_EQ(test.FormatTime(), "02/03/01");
    EXPECT_EQ(test.FormatTime("%Y-%m-%d %H:%M"), "2001-02-03 04:05");

    test.DeleteAcqSetByName("DYNA");
    EXPECT_EQ(test.GetAcqSetCount(), 1);
    // Lives on the stack and was never added, so DeleteAcqSet has to leave both it and the count
    // alone.
    CAcqSet foreign;
    test.DeleteAcqSet(&foreign);
    EXPECT_EQ(test.GetAcqSetCount(), 1);
    // A null set may be passed in. After the purge no empty place is left between VALVE and LAST,
    // which stand at positions 0 and 1.
    test.AddAcqSet(nullptr);
    test.AddAcqSet(new CAcqSet("LAST"));
    test.PurgeAcqSets();
    ASSERT_EQ(test.GetAcqSetCount(), 2);
    EXPECT_EQ(test.GetAcqSet(1)->GetName(), "LAST");
    test.DeleteAllAcqSets();
    EXPECT_EQ(test.GetAcqSetCount(), 0);

    test.SetWellData(reinterpret_cast<CWellData*>(&foreign));  // any address: never read here
    EXPECT_NE(test.GetWellData(), nullptr);
    // Clearing the data set clears the well data link with it.
    test.SetDataSet(nullptr);
    EXPECT_EQ(test.GetWellData(), nullptr);
}

// The source gets values that differ from the defaults, so a field the clone drops shows up. The
// instrument, the well data link and the analysis are expected to be left behind, while sets,
// channels and sensors are copied as new objects.
TEST_F(TestRecordTest, CloneCopiesTheRecordsButNotTheAnalysisOrLinks)
{
    CTest test("PROBE", "ONE");
    test.SetTestTime(CTime(1700000000));
    test.SetSecondTime(CTime(1700000600));
    test.SetTestWord(0xA5A5);
    test.SetKind(7);
    test.SetDescription("Probe Test");
    test.SetInstrument("Model K3 #12");
    test.SetWellData(reinterpret_cast<CWellData*>(&test));
    // Makes sure the source really has an analysis. Without it, the null analysis expected of the
    // copy would prove nothing.
    ASSERT_NE(test.GetTestAnalysis(), nullptr);
    CAcqSet* set = test.AddNewAcqSet("SHOT");
    set->SetSetWord(3);
    set->SetSetValue1(4);
    set->SetSetValue2(5);
    set->SetDescription("shot");
    set->AddChannel(1, "MIC", 500, 1, 1e-6, 1e-6)->SetLabel("Microphone");
    set->CreateSensor("W123", "QF");

    std::unique_ptr<CTest> copy = test.Clone();
    EXPECT_EQ(copy->GetType(), "PROBE");
    EXPECT_EQ(copy->GetSubType(), "ONE");
    EXPECT_EQ(copy->GetTestTime(), test.GetTestTime());
    EXPECT_EQ(copy->GetSecondTime(), test.GetSecondTime());
    EXPECT_EQ(copy->GetTestWord(), 0xA5A5u);
    EXPECT_EQ(copy->GetKind(), 7);
    EXPECT_EQ(copy->GetDescription(), "Probe Test");
    EXPECT_EQ(copy->GetInstrument(), "");
    EXPECT_EQ(copy->GetWellData(), nullptr);
    EXPECT_EQ(copy->GetCurrentAnalysis(), nullptr);
    ASSERT_EQ(copy->GetAcqSetCount(), 1);
    const CAcqSet* setCopy = copy->GetAcqSet(0);
    EXPECT_NE(setCopy, set);
    EXPECT_EQ(setCopy->GetName(), "SHOT");
    EXPECT_EQ(setCopy->GetDescription(), "shot");
    EXPECT_EQ(setCopy->GetSetWord(), 3u);
    EXPECT_EQ(setCopy->GetSetValue1(), 4);
    EXPECT_EQ(setCopy->GetSetValue2(), 5);
    EXPECT_EQ(setCopy->GetSensorSerial(), "W123");
    // The serial is equal but the sensor is another object, so each test can delete its own.
    EXPECT_NE(setCopy->GetSensor(), set->GetSensor());
    EXPECT_EQ(setCopy->HasSensor2(), 0);
    ASSERT_EQ(setCopy->GetChannelCount(), 1);
    EXPECT_EQ(setCopy->GetChannel(0)->GetLabel(), "Microphone");
}


constexpr double kMissing = CDataInfo::kMissingDouble;
constexpr int32_t kMissingInt = CDataInfo::kMissingInt;

// Writes the expected bytes of one sensor, with the parameters in stored order. The first
// coefficients are 1.0, 2.0 and so on, and the rest of the twenty are kMissing: a count of 3 gives
// 1.0, 2.0, 3.0 and seventeen missing values.
HandBytes& SensorRecord(HandBytes& w, const std::string& serial, const std::string& type, int coefficients,
                     double zeroOffset, uint32_t status, uint32_t calDate, int32_t gunPulse,
                     const std::string& gunSerial, int32_t series, int32_t fzFlag, double fzOffset,
                     uint32_t fzDate, double fzSecond, double fzRate)
{
    w.U32(5).Str(serial).Str(type);
    for (int i = 0; i < 20; ++i)
        w.F64(i < coefficients ? i + 1.0 : kMissing);
    return w.F64(zeroOffset).U32(status).U32(calDate).I32(gunPulse).Str(gunSerial).I32(series).I32(fzFlag)
        .F64(fzOffset).U32(fzDate).F64(fzSecond).F64(fzRate);
}

// A channel record up to its calibration scale; the buffers follow.
HandBytes& ChannelRecord(HandBytes& w, const std::string& name, uint32_t flags, int32_t number, double gain,
                      double voltsPerCount, double rate)
{
    // Values not taken from a parameter are those of a channel on which the test sets nothing
    // more. A test that changes other stored channel fields has to write its own bytes.
    w.U32(1).Str(name).Str("").U32(flags).I32(number).F64(gain).F64(voltsPerCount).Str("V").F64(rate).Str("");
    for (int i = 0; i < 20; ++i)
        w.F64(0.0);
    return w.F64(0.0).F64(1.0);
}

// A stored double buffer: version 3, persistent | growing, kind, byte count, tag, samples.
HandBytes& BufferRecord(HandBytes& w, std::initializer_list<double> samples)
{
    // The 5 joins the persistent and growing bits, and the 16 is the kind for doubles. The byte
    // count is eight per sample, so two samples happen to give 16 as well.
    w.U32(3).U32(5).U32(16).U32(static_cast<uint32_t>(samples.size() * 8)).I32(0);
    for (double d : samples)
        w.F64(d);
    return w;
}

// Builds a test, compares its stored form with bytes put together by hand, then loads those bytes
// and stores them again. The hand-written side catches a changed layout, which a round trip alone
// would miss when writer and reader change together.
TEST_F(TestRecordTest, WholeTestHasTheHandWrittenBytesAndLoadsBackEqual)
{
    CTest test("PROBE", "ONE");
    test.SetTestTime(CTime(1700000000));
    test.SetSecondTime(CTime(1700000600));
    test.SetTestWord(0x01020304);
    test.SetKind(3);
    test.SetDescription("Probe Test");
    test.SetInstrument("K3");

    CAcqSet* dyna = test.AddNewAcqSet("DYNA");
    dyna->SetSetWord(9);
    dyna->SetDescription("dyn");
    dyna->SetSetValue1(-1);
    dyna->SetSetValue2(2);
    CChannel* load = dyna->AddChannel(1, "LOAD", 100, 2, 1e-6, 1e-6);
    const double loadSamples[2] = {1.5, -2.0};
    load->CreateSignalData(0, CXData::kDouble, CXData::kGrowingMode)->UpdateDoubles(loadSamples, 2);
    CChannel* position = dyna->AddChannel(2, "POS", 100, 1, 0.5, 1e-6);
    auto engineering = std::make_unique<CXData>(0, CXData::kDouble, CXData::kGrowingMode);
    // An engineering buffer made by hand needs this call to match the persistent bit in
    // BufferRecord. The signal buffers from CreateSignalData are expected with that bit without
    // it.
    engineering->SetPersistent();
    const double posSample = 4.0;
    engineering->UpdateDoubles(&posSample, 1);
    position->SetEngineeringData(std::move(engineering));
    CSensor* sensor = dyna->CreateSensor("R1200", "DYNA");
    for (int i = 0; i < 3; ++i)
        sensor->SetCoefficient(i, i + 1.0);
    sensor->SetZeroOffset(0.25);
    sensor->SetStatusWord(7);
    sensor->SetCalibrationDate(CTime(500000000));
    // Shows in the record as the gun pulse value 1. The sensor in SHOT, which gets no such call,
    // stores kMissingInt there.
    sensor->SetImplosionPulse();
    sensor->SetGunSerialNo("G1");
    sensor->SetSeries(2);
    sensor->SetFieldZeroFlag(1);
    sensor->SetFieldZeroOffset(0.5);
    sensor->SetFieldZeroDate(CTime(600000000));
    sensor->SetFieldZeroSecondValue(0.75);
    sensor->SetFieldZeroSampleRate(250);

    CAcqSet* shot = test.AddNewAcqSet("SHOT");
    CChannel* mic = shot->AddChannel(0, "MIC", 500, 1, 1e-6, 1e-6);
    const double micSample = 0.125;
    mic->CreateSignalData(0, CXData::kDouble, CXData::kGrowingMode)->UpdateDoubles(&micSample, 1);
    // SHOT gets only a second sensor, the reverse of DYNA, so both presence flags are seen as 0
    // and as 1.
    CSensor* gun = shot->CreateSensor2("PT3000", "QF");
    // Both dates are fixed so that the expected bytes can name them; the sensor's other fields
    // keep their defaults.
    gun->SetCalibrationDate(CTime(700000000));
    gun->SetFieldZeroDate(CTime(800000000));

    // The cast relies on the type PROBE giving a CProbeAnalysis.
    auto* probe = static_cast<CProbeAnalysis*>(test.GetTestAnalysis());
    ASSERT_NE(probe, nullptr);
    probe->SetCurrent(1);
    probe->m_nProbe = 77;
    test.GetAnalysisHolder().SetWellState("Static");

    // Indexes: 1 CTest, 2 the test, 3 CAcqSet, 4 DYNA, 5 CChannel, 6 LOAD, 7 POS, 8 SHOT, 9 MIC.
    HandBytes w;
    w.NewClass(1, "CTest");
    // The second time comes last, after the instrument, because later versions append their
    // fields; the record's head keeps the older order.
    w.U32(4).U32(1700000000).Str("PROBE").Str("ONE").U32(0x01020304).Str("Probe Test").I32(3).Str("K3")
        .U32(1700000600);
    w.U16(2);  // sets
    w.NewClass(1, "CAcqSet");
    w.U16(2);  // DYNA's channels
    w.NewClass(1, "CChannel");
    // The flags tell which buffer follows: 0x21 here for signal data, 0x41 for POS, which has
    // engineering data only.
    ChannelRecord(w, "LOAD", 0x21, 1, 2.0, 1e-6, 100.0);
    BufferRecord(w, {1.5, -2.0});
    // Refers back to the CChannel class by its index 5. Classes and objects share one count, so
    // adding an object or class earlier shifts the later indexes.
    w.ClassRef(5);
    ChannelRecord(w, "POS", 0x41, 2, 1.0, 0.5, 100.0);
    BufferRecord(w, {4.0});
    // The set's own fields come after its channels. The final 1 announces the first sensor, whose
    // record follows at once.
    w.U32(3).Str("DYNA").U32(9).Str("dyn").I32(1);
    SensorRecord(w, "R1200", "DYNA", 3, 0.25, 7, 500000000, 1, "G1", 2, 1, 0.5, 600000000, 0.75, 250.0);
    // The two set values, then 0 for no second sensor.
    w.I32(-1).I32(2).I32(0);
    w.ClassRef(3);
    w.U16(1);  // SHOT's channels
    w.ClassRef(5);
    ChannelRecord(w, "MIC", 0x21, 0, 1.0, 1e-6, 500.0);
    BufferRecord(w, {0.125});
    w.U32(3).Str("SHOT").U32(0).Str("").I32(0);
    w.I32(0).I32(0).I32(1);
    // A sensor left at its defaults has no coefficients, and its gun pulse, series and sample rate
    // are stored as missing, but its offsets and field-zero flag as zero.
    SensorRecord(w, "PT3000", "QF", 0, 0.0, 0, 700000000, kMissingInt, "", kMissingInt, 0, 0.0, 800000000, 0.0,
                 kMissing);
    // The analysis holder with the probe's body.
    w.U32(3).I32(1).U32(2).I32(1).I32(77).Str("Static").F64(100.0).I32(1);

    const Bytes stored = StoreObject(test);
    ASSERT_EQ(stored, w.Bytes());

    CArchive ar(stored.data(), stored.size());
    std::unique_ptr<CTest> loaded(ar.ReadObjectAs<CTest>());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(ar.GetRemaining(), 0u);
    EXPECT_EQ(StoreObject(*loaded), stored);  // every stored field came back
    EXPECT_EQ(loaded->GetTestTime(), CTime(1700000000));
    EXPECT_EQ(loaded->GetInstrument(), "K3");
    ASSERT_EQ(loaded->GetAcqSetCount(), 2);
    const CAcqSet* dynaBack = loaded->FindAcqSet("DYNA");
    ASSERT_NE(dynaBack, nullptr);
    EXPECT_EQ(dynaBack->GetSensorSerial(), "R1200");
    EXPECT_EQ(dynaBack->HasSensor2(), 0);
    EXPECT_EQ(dynaBack->GetSensor()->GetFieldZeroSampleRate(), 250.0);
    const CChannel* loadBack = loaded->FindChannel("DYNA", "LOAD");
    ASSERT_NE(loadBack, nullptr);
    ASSERT_EQ(loadBack->GetSignalCount(), 2);
    EXPECT_EQ(static_cast<const double*>(loadBack->GetSignalBuffer())[1], -2.0);
    const CAcqSet* shotBack = loaded->FindAcqSet("SHOT");
    EXPECT_EQ(shotBack->HasSensor(), 0);
    EXPECT_EQ(shotBack->GetSensor2Serial(), "PT3000");
    auto* probeBack = static_cast<CProbeAnalysis*>(loaded->GetCurrentAnalysis());
    ASSERT_NE(probeBack, nullptr);
    // The link back to the test is not among the stored bytes, so loading has to set it to the new
    // object.
    EXPECT_EQ(probeBack->GetTest(), loaded.get());
    EXPECT_EQ(probeBack->m_nProbe, 77);
    EXPECT_EQ(loaded->IsCurrent(), 1);
}

// This type has no analysis, so the holder stores a 0 flag and goes straight on to its well state.
TEST_F(TestRecordTest, GeneralAcquisitionStoresNoAnalysis)
{
    CTest test("GEN_DATA_ACQ", "CUSTOM");
    EXPECT_EQ(test.GetTestAnalysis(), nullptr);
    const Bytes stored = StoreRecord(test);
    HandBytes holder;
    holder.U32(3).I32(0).Str("Producing").F64(100.0).I32(1);
    // Keeps the iterator arithmetic below inside the stored bytes.
    ASSERT_GE(stored.size(), holder.Bytes().size());
    // Only the tail is compared, where the holder stands. The second time was left at the moment
    // of creation, so the bytes before it differ from run to run.
    EXPECT_TRUE(std::equal(holder.Bytes().begin(), holder.Bytes().end(), stored.end() - static_cast<long>(holder.Bytes().size())));
    CTest loaded;
    LoadRecord(loaded, stored);
    EXPECT_EQ(loaded.GetSubType(), "CUSTOM");
    EXPECT_EQ(loaded.GetCurrentAnalysis(), nullptr);
}

TEST_F(TestRecordTest, OlderSetRecordsLoadWithDefaults)
{
    // Writes the part shared by all set versions, which is the whole of version 1. Version 2 adds
    // the two values, and version 3 adds the flag for a second sensor and, when it is 1, that
    // sensor.
    auto head = [](uint32_t version, bool sensor) {
        HandBytes w;
        w.U16(0);  // no channels
        w.U32(version).Str("PLIFT").U32(5).Str("old").I32(sensor ? 1 : 0);
        if (sensor)
            SensorRecord(w, "W9", "DYNA", 1, 0, 0, 500000000, 0, "", 0, 0, 0, 600000000, 0, 30.0);
        return w;
    };
    HandBytes v1 = head(1, true);
    HandBytes v2 = head(2, false);
    v2.I32(6).I32(7);
    HandBytes v3 = head(3, false);
    v3.I32(6).I32(7).I32(1);
    SensorRecord(v3, "W10", "DYNA", 0, 0, 0, 500000000, 0, "", 0, 0, 0, 600000000, 0, 30.0);

    CAcqSet s1;
    LoadRecord(s1, v1.Bytes());
    EXPECT_EQ(s1.GetName(), "PLIFT");
    EXPECT_EQ(s1.GetSetWord(), 5u);
    EXPECT_EQ(s1.GetDescription(), "old");
    EXPECT_EQ(s1.GetSensorSerial(), "W9");
    EXPECT_EQ(s1.GetSetValue1(), 0);
    EXPECT_EQ(s1.GetSetValue2(), 0);
    EXPECT_EQ(s1.HasSensor2(), 0);

    CAcqSet s2;
    LoadRecord(s2, v2.Bytes());
    EXPECT_EQ(s2.HasSensor(), 0);
    EXPECT_EQ(s2.GetSetValue1(), 6);
    EXPECT_EQ(s2.GetSetValue2(), 7);
    EXPECT_EQ(s2.HasSensor2(), 0);

    CAcqSet s3;
    LoadRecord(s3, v3.Bytes());
    EXPECT_EQ(s3.GetSensor2Serial(), "W10");
    // Only version 3 can be compared this way, because sets are stored as version 3 whatever
    // version they were loaded from.
    EXPECT_EQ(StoreRecord(s3), v3.Bytes());
}

TEST_F(TestRecordTest, OlderTestRecordsLoadWithDefaults)
{
    // An empty set array and a version-1 holder close every record.
    auto record = [](uint32_t version) {
        HandBytes w;
        w.U32(version).U32(1600000000).Str("DYNAMOMETER").Str("VALVE").U32(8).Str("Valve Test");
        if (version > 1)
            w.I32(5);
        if (version > 2)
            w.Str("K3");
        if (version > 3)
            w.U32(1600000300);
        w.U16(0).U32(1).I32(0);
        return w.Bytes();
    };
    for (uint32_t version = 1; version <= 4; ++version) {
        SCOPED_TRACE(version);
        // Taken before the test is constructed, so that this and the later reading enclose the
        // creation time. Versions 1 to 3 store no second time and must leave that moment in place.
        const CTime before = CTime::GetCurrentTime();
        CTest test;
        LoadRecord(test, record(version));
        const CTime after = CTime::GetCurrentTime();
        EXPECT_EQ(test.GetTestTime(), CTime(1600000000));
        EXPECT_EQ(test.GetType(), "DYNAMOMETER");
        EXPECT_EQ(test.GetSubType(), "VALVE");
        EXPECT_EQ(test.GetTestWord(), 8u);
        EXPECT_EQ(test.GetDescription(), "Valve Test");
        // Version 1 has no kind, so the 2 set by the constructor stays.
        EXPECT_EQ(test.GetKind(), version > 1 ? 5 : 2);
        EXPECT_EQ(test.GetInstrument(), version > 2 ? "K3" : "");
        if (version > 3) {
            EXPECT_EQ(test.GetSecondTime(), CTime(1600000300));
        } else {  // still the moment the test was made
            EXPECT_GE(test.GetSecondTime(), before);
            EXPECT_LE(test.GetSecondTime(), after);
        }
        // The version-1 holder carries no well state, so the default remains in all four cases.
        EXPECT_EQ(test.GetAnalysisHolder().GetWellState(), "Producing");
    }
}

// The type NOBODY has no matching analysis, although the holder says one is stored. Loading must
// stop there, since the length of the unknown body cannot be told from the bytes.
TEST_F(TestRecordTest, TestWithAnAnalysisNoModuleKnowsRaisesTheFormatException)
{
    HandBytes w;
    w.NewClass(1, "CTest");
    w.U32(4).U32(0).Str("NOBODY").Str("X").U32(0).Str("").I32(2).Str("").U32(0);
    // One complete set stands before the holder, so the failure comes when the test already has
    // contents to release.
    w.U16(1);
    w.NewClass(1, "CAcqSet");
    w.U16(0).U32(3).Str("S").U32(0).Str("").I32(0).I32(0).I32(0).I32(0);
    w.U32(3).I32(1).U32(2).I32(0);  // says it has an analysis
    w.Str("Producing").F64(100).I32(1);
    CArchive ar(w.Bytes().data(), w.Bytes().size());
    try {
        // Reached past the load only if nothing was thrown; the object is then freed before the
        // failure is reported.
        delete ar.ReadObjectAs<CTest>();
        ADD_FAILURE() << "loaded";
    } catch (const CArchiveException& e) {
        // Both class tags are known ones, so this cause comes from the analysis and not from
        // reading CTest or CAcqSet.
        EXPECT_EQ(e.m_cause, CArchiveException::badClass);
    }
}

} // namespace
