// The sensor record: serial-number rules, coefficient checks, equations, the zero offset,
// standard ranges, dates, clone and the record of versions 1 to 5.
#include "model/test/CSensor.h"

#include "framework/datainfo/CDataInfo.h"
#include "model/test/CChannel.h"
#include "model/test/CDriverInfoSource.h"
#include "model/test/CXData.h"
#include "platform/core/archive/CArchive.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
constexpr double kMissing = CDataInfo::kMissingDouble;
constexpr int32_t kMissingInt = CDataInfo::kMissingInt;

// Builds expected records byte by byte without CArchive, so a mistake made alike in storing and
// loading still shows against it. Each call returns the writer, so a record reads as one chain in
// file order.
struct ByteWriter {
    Bytes bytes;
    ByteWriter& U32(uint32_t v)
    {
        // Low byte first on any machine: 0x12345678 goes out as 78 56 34 12.
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }
    ByteWriter& I32(int32_t v) { return U32(static_cast<uint32_t>(v)); }
    ByteWriter& F64(double v)
    {
        // The bits are copied, not converted: 1.5 is 3FF8000000000000 and goes out as six zero
        // bytes, then F8 3F.
        uint64_t u;
        std::memcpy(&u, &v, 8);
        for (int i = 0; i < 8; ++i)
            bytes.push_back(static_cast<uint8_t>(u >> (8 * i)));
        return *this;
    }
    ByteWriter& Missing() // the double missing mark FFEF FFFF FFFF FFFB
    {
        // Low byte first, as F64 writes. The exponent bits are 7FE, so the mark is a finite double
        // and not a NaN, and can be compared with ==.
        bytes.insert(bytes.end(), {0xFB, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xEF, 0xFF});
        return *this;
    }
    ByteWriter& Str(const std::string& s)
    {
        // A single length byte, so this serves short texts only: 256 characters would be announced
        // as 0.
        bytes.push_back(static_cast<uint8_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
};

// Reports a fixed driver name for as long as it lives. The constructor installs it and the
// destructor withdraws it, so its scope decides which loads see a driver.
class FakeDriver : public CDriverInfoSource {
public:
    explicit FakeDriver(std::string name) : m_name(std::move(name)) { Install(this); }
    ~FakeDriver() override { Withdraw(this); }
    std::string GetDriverName() const override { return m_name; }

private:
    std::string m_name;
};

// Sets the process's time zone for one test and puts the old one back.
class ZoneScope {
public:
    explicit ZoneScope(const char* zone)
    {
        // The old value is copied into a string at once, because the pointer from getenv may not
        // survive the setenv that follows. With no TZ set, m_old stays empty and the destructor
        // removes the variable instead of setting it to an empty text.
        if (const char* old = std::getenv("TZ"))
            m_old = old;
        Set(zone);
    }
    ~ZoneScope() { Set(m_old ? m_old->c_str() : nullptr); }
    static void Set(const char* zone)
    {
        if (zone)
            setenv("TZ", zone, 1);
        else
            unsetenv("TZ");
        // The C library takes up the changed variable here; local-time conversions could otherwise
        // go on using the former zone.
        tzset();
    }

private:
    std::optional<std::string> m_old;
};

constexpr uint32_t kCalDate = 1700000000;
// One hour after the calibration date, so that two dates read or stored in each other's place
// would show.
constexpr uint32_t kZeroDate = 1700003600;

// The fields every version has: "PT3000", "QF", c0 = 1.5, c1 = 2, the rest missing, zero
// offset 0.25, status word 0x12345678, calibration date.
ByteWriter Head(uint32_t version)
{
    // Returned as a writer, not as bytes, so that Record can append the later fields. The loop
    // writes 18 marks, which with c0 and c1 makes the 20 coefficients.
    ByteWriter w;
    w.U32(version).Str("PT3000").Str("QF").F64(1.5).F64(2.0);
    for (int i = 2; i < 20; ++i)
        w.Missing();
    w.F64(0.25).U32(0x12345678).U32(kCalDate);
    return w;
}

// A record of the version with the fields it holds: gun pulse 1, gun serial "G7", series 7,
// field zero 1 with offset 3.5, second value 0.75 and rate 250.
Bytes Record(uint32_t version, uint32_t zeroDate = kZeroDate)
{
    // Each version only adds fields at the end, so the tests build on one another: 190 bytes for
    // version 1, then 197, 201, 225 and 233. The zero date argument has no effect below version 4.
    ByteWriter w = Head(version);
    if (version > 1)
        w.I32(1).Str("G7");
    if (version > 2)
        w.I32(7);
    if (version > 3)
        w.I32(1).F64(3.5).U32(zeroDate).F64(0.75);
    if (version > 4)
        w.F64(250.0);
    return w.bytes;
}

// Reading must end exactly at the last byte: a field skipped or read twice fails here even if the
// values looked right. The sensor need not be new; one test loads twice into the same object to
// see old values replaced.
void Load(CSensor& sensor, const Bytes& bytes)
{
    CArchive ar(bytes.data(), bytes.size());
    sensor.Serialize(ar);
    EXPECT_EQ(ar.GetRemaining(), 0u);
}

TEST(SensorTest, SerialNumberRules)
{
    struct Case {
        const char* serial;
        bool prt;
        bool load;
        int32_t rated;
        int32_t rangeClass;
    };
    // The prefix counts in either case. Only the PT rows have a rated pressure, and it is their
    // number. The range class goes by the number: 999 is class 1, 1000 class 2, 5999 class 3 and
    // 6000 class 6. With no number, or one of zero or below, the class is missing. "w5" is a load
    // sensor without a class, though "R123" has one.
    const Case cases[] = {
        {"pr1200", true, false, 0, 2},   {"PR500", true, false, 0, 1},
        {"PT3000", false, false, 3000, 3}, {"pt500", false, false, 500, 1},
        {"PT6000", false, false, 6000, 6}, {"AB7000", false, false, 0, 6},
        {"AB5999", false, false, 0, 3},  {"AB999", false, false, 0, 1},
        {"AB1000", false, false, 0, 2},  {"AB", false, false, 0, kMissingInt},
        {"AB0", false, false, 0, kMissingInt}, {"AB-5", false, false, 0, kMissingInt},
        {"R123", false, true, 0, 1},     {"w5", false, true, 0, kMissingInt},
        {"P", false, false, 0, kMissingInt}, {"", false, false, 0, kMissingInt},
    };
    for (const Case& c : cases) {
        CSensor s(c.serial, "DYNA");
        EXPECT_EQ(s.IsPRTSensor(), c.prt) << c.serial;
        EXPECT_EQ(s.IsLoadSensorSerial(), c.load) << c.serial;
        EXPECT_EQ(s.GetRatedPressure(), c.rated) << c.serial;
        EXPECT_EQ(s.GetRangeClass(), c.rangeClass) << c.serial;
        EXPECT_EQ(s.HasSerialNumber(), c.serial[0] != '\0') << c.serial;
    }
}

TEST(SensorTest, TextsAreTrimmedAndNullLeavesThemEmpty)
{
    // Blanks and tabs go from both ends, but the case of the letters is kept.
    CSensor s(" pr1200\t", " DYNA ");
    EXPECT_EQ(s.GetSerialNumber(), "pr1200");
    EXPECT_EQ(s.GetType(), "DYNA");
    // Null empties the text instead of leaving the old one, and the result 0 tells the caller that
    // no text was given.
    EXPECT_EQ(s.SetType(nullptr), 0);
    EXPECT_EQ(s.GetType(), "");
    EXPECT_EQ(s.SetType(" QF "), 1);
    EXPECT_EQ(s.GetType(), "QF");
    s.SetSerialNumber(nullptr);
    EXPECT_EQ(s.GetSerialNumber(), "");
    s.SetGunSerialNo("  G12 ");
    EXPECT_EQ(s.GetGunSerialNo(), "G12");
}

TEST(SensorTest, NewSensorHasTheDefaults)
{
    CSensor s;
    for (int i = 0; i < CSensor::kCoefficients; ++i)
        EXPECT_EQ(s.GetCoefficient(i), kMissing);
    // Valid indexes are 0 to 19. Reading outside them gives the missing value and writing is
    // refused with 0, so neither touches a neighbouring field.
    EXPECT_EQ(s.GetCoefficient(20), kMissing);
    EXPECT_EQ(s.SetCoefficient(20, 1.0), 0);
    EXPECT_EQ(s.SetCoefficient(-1, 1.0), 0);
    EXPECT_EQ(s.GetSeries(), kMissingInt);
    EXPECT_EQ(s.GetGunPulse(), kMissingInt);
    EXPECT_FALSE(s.IsExplosionPulse());
    EXPECT_EQ(s.GetFieldZeroSampleRate(), kMissing);
    // This date stands for "not set". It lies before the first year shown, which is why both
    // formatted texts below are a single blank.
    EXPECT_EQ(s.GetCalibrationDate(), CTime(1980, 1, 1, 1, 1, 1));
    EXPECT_EQ(s.GetFieldZeroDate(), CTime(1980, 1, 1, 1, 1, 1));
    EXPECT_EQ(s.FormatCalibrationDate(), " ");
    EXPECT_EQ(s.FormatZeroDate("%Y"), " ");
    s.SetExplosionPulse();
    EXPECT_TRUE(s.IsExplosionPulse());
    s.SetImplosionPulse();
    EXPECT_EQ(s.GetGunPulse(), 1);
}

TEST(SensorTest, DatesShowOnlyAfter1985)
{
    CSensor s;
    s.SetCalibrationDate(CTime(2020, 3, 5, 12, 0, 0));
    EXPECT_EQ(s.FormatCalibrationDate(), "03/05/20");
    EXPECT_EQ(s.FormatCalibrationDate("%Y-%m-%d"), "2020-03-05");
    // The last day of 1985 still counts as not set, although it is a real date; the format asked
    // for makes no difference to that rule.
    s.SetCalibrationDate(CTime(1985, 12, 31, 12, 0, 0));
    EXPECT_EQ(s.FormatCalibrationDate(), " ");
    s.SetCalibrationDate(CTime(0));
    EXPECT_EQ(s.FormatCalibrationDate(), " ");
    s.SetFieldZeroDate(CTime(1986, 1, 2, 12, 0, 0));
    EXPECT_EQ(s.FormatZeroDate(), "01/02/86");
}

TEST(SensorTest, ZeroOffsetGivesThePreviousValueAndZeroForMissing)
{
    CSensor s;
    EXPECT_EQ(s.SetZeroOffset(2.0), 0.0);
    EXPECT_EQ(s.GetZeroOffset(), 2.0);
    // The missing mark is stored as 0. Pressure results have the offset subtracted, so the mark
    // itself, a huge number, would swamp them.
    EXPECT_EQ(s.SetZeroOffset(kMissing), 2.0);
    EXPECT_EQ(s.GetZeroOffset(), 0.0);
}

TEST(SensorTest, CoefficientChecks)
{
    CSensor load("R100", "DYNA");
    EXPECT_FALSE(CSensor().HasCoefficients());
    load.SetCoefficient(1, 1.0);
    load.SetCoefficient(5, 1.0);
    EXPECT_FALSE(load.HasCoefficients()); // c0 is needed too
    // Zero is a value like any other: only the missing mark makes a coefficient absent.
    load.SetCoefficient(0, 0.0);
    EXPECT_TRUE(load.HasCoefficients());

    // The same c1 and c5 that were not enough for the load sensor are enough here, so the serial
    // number decides whether c0 is asked for.
    CSensor prt("PR100", "DYNA");
    prt.SetCoefficient(1, 1.0);
    prt.SetCoefficient(5, 1.0);
    EXPECT_TRUE(prt.HasCoefficients());
    // Bit 0 of the mask asks for c0, which is missing here. The second argument says how many bits
    // are looked at.
    EXPECT_FALSE(prt.CheckCoefficients(0x1, 1));
    EXPECT_TRUE(prt.CheckCoefficients(0x1, 0)); // bits past the count are not asked

    // Class 1 needs three coefficients and class 3 needs six. A serial without a number has no
    // class, so no set of coefficients makes that sensor calibrated.
    CSensor low("AB500", "QF");
    CSensor mid("AB3000", "QF");
    CSensor none("AB", "QF");
    for (CSensor* s : {&low, &mid, &none})
        for (int i = 0; i < 3; ++i)
            s->SetCoefficient(i, 1.0);
    EXPECT_TRUE(low.HasThreeCoefficients());
    EXPECT_TRUE(low.IsCalibrated());
    EXPECT_FALSE(mid.IsCalibrated());
    EXPECT_FALSE(none.IsCalibrated());
    for (int i = 3; i < 6; ++i) {
        mid.SetCoefficient(i, 1.0);
        none.SetCoefficient(i, 1.0);
    }
    EXPECT_TRUE(mid.HasSixCoefficients());
    EXPECT_TRUE(mid.IsCalibrated());
    EXPECT_FALSE(none.IsCalibrated());
}

TEST(SensorTest, BridgeTemperatureAndPressureEquations)
{
    // Inputs at or beyond the ends of the usable span all give one fixed value, hence the exact
    // comparison.
    for (double x : {0.0, -1.0, 24.3541, 25.0})
        EXPECT_EQ(CSensor::CalcBridgeTemperature(x), 70.123456789) << x;
    // Values worked out apart from this code.
    EXPECT_NEAR(CSensor::CalcBridgeTemperature(10.0), 26.591304054369708, 1e-9);
    EXPECT_NEAR(CSensor::CalcBridgeTemperature(12.0), 14.165128695111992, 1e-9);

    CSensor s("PT3000", "QF");
    const double c[6] = {1, 2, 0.5, 3, 4, 5};
    for (int i = 0; i < 6; ++i)
        s.SetCoefficient(i, c[i]);
    // c0 + c1 x + c2 x² with x = 2: 1 + 4 + 0.5 · 4 = 7. The other three coefficients play no part
    // without temperature compensation.
    EXPECT_DOUBLE_EQ(s.CalcPressure(2.0), 1 + 4 + 2);
    double t = 0.0;
    EXPECT_NEAR(s.CalcPressureTempCompA(2.0, 12.0, t), 10.666930583279022, 1e-9);
    EXPECT_NEAR(t, 14.165128695111992, 1e-9);
    // Cleared so that the temperature left by the first equation cannot pass for the result of the
    // second.
    t = 0.0;
    EXPECT_NEAR(s.CalcPressureTempCompB(2.0, 12.0, t), 1234.1806356270697, 1e-9);
    EXPECT_NEAR(t, 14.165128695111992, 1e-9);
}

TEST(SensorTest, StandardRanges)
{
    CSensor plain("AB100", "QF");
    CSensor rated("PT3000", "QF");
    CSensor big("PT6000", "QF");
    struct Case {
        double x;
        int32_t plain;
        int32_t rated;
    };
    // From 375 up a reading equal to a range moves on to the next one: 375 gives 600, and 6000
    // gives 15000. The rated sensor has an extra step at 300, so 180 and 225 give 300 instead of
    // 375, and 300 itself gives 600; from 375 on the two columns agree.
    const Case cases[] = {
        {100, 100, 100},     {180, 375, 300},     {225, 375, 300},   {300, 375, 600},
        {375, 375, 600},     {600, 900, 900},     {975, 1500, 1500}, {1350, 2400, 2400},
        {1687.5, 3000, 3000}, {1800, 3750, 3750}, {2750, 5000, 5000}, {5250, 6000, 6000},
        {6000, 15000, 15000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plain.GetStandardRange(c.x), c.plain) << c.x;
        EXPECT_EQ(rated.GetStandardRange(c.x), c.rated) << c.x;
    }
    EXPECT_EQ(big.GetStandardRange(180), 375); // a rating above 5999 ranges as unrated
    EXPECT_EQ(plain.GetStandardRange(kMissing), kMissingInt);
}

class ZeroOffsetTest : public ::testing::Test {
protected:
    // The heap is there before the first Fill and goes only after the test body, whose local
    // channels have by then released their buffers.
    void SetUp() override { CreateSampleHeap(); }
    void TearDown() override { DestroySampleHeap(); }

    static void Fill(CChannel& ch, const std::vector<double>& values)
    {
        // An empty list still creates the buffer. A channel with a buffer but no samples is a
        // different case from one without a buffer, and both are tested.
        CXData* d = ch.CreateSignalData(0, CXData::kDouble, CXData::kGrowingMode);
        d->UpdateDoubles(values.data(), static_cast<int32_t>(values.size()));
    }
};

TEST_F(ZeroOffsetTest, MeanOfTheLastSamplesLessTheZeroOffset)
{
    CSensor s("PT500", "QF");
    // With c0 and c2 at 0 the pressure is simply twice the reading.
    s.SetCoefficient(0, 0.0);
    s.SetCoefficient(1, 2.0);
    s.SetCoefficient(2, 0.0);
    s.SetZeroOffset(1.0);
    CChannel pressure(4, "PRESSURE");
    Fill(pressure, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    double p = 0.0;
    double t = 0.0;
    ASSERT_EQ(s.CalcZeroOffset(&pressure, nullptr, 4, p, t), 1);
    // The last four readings add up to 34; doubled and divided by 4 that is 17, less the offset 1
    // gives 16. Class 1 needs no temperature, so t comes back as 0.
    EXPECT_DOUBLE_EQ(p, 2.0 * (7 + 8 + 9 + 10) / 4 - 1.0);
    EXPECT_EQ(t, 0.0);
    // All ten are gone though only four were averaged: the six older ones are passed over, not
    // kept for the next call.
    EXPECT_EQ(pressure.GetSignalAvailable(), 0); // the reads consumed them

    // Fewer samples than asked: the mean of those there are.
    Fill(pressure, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    ASSERT_EQ(s.CalcZeroOffset(&pressure, nullptr, 20, p, t), 1);
    EXPECT_DOUBLE_EQ(p, 2.0 * 5.5 - 1.0);

    EXPECT_EQ(s.CalcZeroOffset(&pressure, nullptr, 4, p, t), 0); // nothing unread
    // A failed call overwrites both results, so a caller cannot mistake the former mean of 10 for
    // a new one.
    EXPECT_EQ(p, kMissing);
    EXPECT_EQ(t, kMissing);
}

TEST_F(ZeroOffsetTest, CompensatedClassesNeedTemperatureSamples)
{
    const double c[6] = {1, 2, 0.5, 3, 4, 5};
    // Class 3 goes through equation B and class 6 through equation A, as the expected values below
    // show. The same coefficients in both make a mix-up of the two visible.
    CSensor classB("PT3000", "QF");
    CSensor classA("AB7000", "QF");
    for (int i = 0; i < 6; ++i) {
        classB.SetCoefficient(i, c[i]);
        classA.SetCoefficient(i, c[i]);
    }
    CChannel pressure(4, "PRESSURE");
    CChannel temperature(12, "BRIDGETEMP");
    double p = 0.0;
    double t = 0.0;

    // Filled once for the three failing calls and the first good one: a call refused for lack of
    // temperature must leave the pressure samples unread.
    Fill(pressure, {2, 2, 2, 2, 2});
    EXPECT_EQ(classB.CalcZeroOffset(&pressure, nullptr, 5, p, t), 0);
    EXPECT_EQ(p, kMissing);
    EXPECT_EQ(classB.CalcZeroOffset(&pressure, &temperature, 5, p, t), 0); // no buffer
    Fill(temperature, {});
    EXPECT_EQ(classA.CalcZeroOffset(&pressure, &temperature, 5, p, t), 0); // no samples
    EXPECT_EQ(t, kMissing);

    // Three temperature samples for five pressure samples: three are used.
    Fill(temperature, {12, 12, 12});
    ASSERT_EQ(classA.CalcZeroOffset(&pressure, &temperature, 5, p, t), 1);
    // The readings are all alike, so their mean equals a single result of the equation, and the
    // zero offset is still 0.
    EXPECT_NEAR(p, 10.666930583279022, 1e-9);
    EXPECT_NEAR(t, 14.165128695111992, 1e-9);
    // Five less the three paired with a temperature.
    EXPECT_EQ(pressure.GetSignalAvailable(), 2);

    Fill(pressure, {2, 2});
    Fill(temperature, {12, 12});
    ASSERT_EQ(classB.CalcZeroOffset(&pressure, &temperature, 2, p, t), 1);
    EXPECT_NEAR(p, 1234.1806356270697, 1e-9);
    EXPECT_NEAR(t, 14.165128695111992, 1e-9);
}

TEST(SensorTest, CloneCopiesAllButTheFieldZeroRate)
{
    // The fields set here get values other than their defaults, so one that Clone leaves out shows
    // in the copy.
    CSensor s("PT3000", "QF");
    s.SetCoefficient(3, 4.5);
    s.SetZeroOffset(0.5);
    s.SetCalibrationDate(CTime(1700000000));
    s.SetSeries(7);
    s.SetFieldZeroFlag(1);
    s.SetFieldZeroOffset(3.5);
    s.SetFieldZeroSampleRate(250);
    s.SetFieldZeroDate(CTime(1700003600));
    s.SetFieldZeroSecondValue(0.75);
    s.SetStatusWord(9);
    s.SetExplosionPulse();
    s.SetGunSerialNo("G7");
    const auto copy = s.Clone();
    EXPECT_EQ(copy->GetSerialNumber(), "PT3000");
    EXPECT_EQ(copy->GetType(), "QF");
    EXPECT_EQ(copy->GetCoefficient(3), 4.5);
    EXPECT_EQ(copy->GetZeroOffset(), 0.5);
    EXPECT_EQ(copy->GetCalibrationDate(), CTime(1700000000));
    EXPECT_EQ(copy->GetSeries(), 7) << "the pressure rating goes with the copy";
    EXPECT_EQ(copy->GetFieldZeroFlag(), 1);
    EXPECT_EQ(copy->GetFieldZeroOffset(), 3.5);
    // The source has 250, yet the copy starts with the default; code that needs the rate on a
    // clone must set it again.
    EXPECT_EQ(copy->GetFieldZeroSampleRate(), kMissing);
    EXPECT_EQ(copy->GetFieldZeroDate(), CTime(1700003600));
    EXPECT_EQ(copy->GetFieldZeroSecondValue(), 0.75);
    EXPECT_EQ(copy->GetStatusWord(), 9u);
    EXPECT_TRUE(copy->IsExplosionPulse());
    EXPECT_EQ(copy->GetGunSerialNo(), "G7");
}

TEST(SensorTest, StoredRecordHasTheHandWrittenBytes)
{
    CSensor s("PT3000", "QF");
    s.SetCoefficient(0, 1.5);
    s.SetCoefficient(1, 2.0);
    s.SetZeroOffset(0.25);
    s.SetStatusWord(0x12345678);
    s.SetCalibrationDate(CTime(kCalDate));
    // Stored as the gun pulse 1 that Record writes. Coefficients 2 to 19 are left alone and must
    // come out as missing marks.
    s.SetImplosionPulse();
    s.SetGunSerialNo("G7");
    s.SetSeries(7);
    s.SetFieldZeroFlag(1);
    s.SetFieldZeroOffset(3.5);
    s.SetFieldZeroDate(CTime(kZeroDate));
    s.SetFieldZeroSecondValue(0.75);
    s.SetFieldZeroSampleRate(250.0);
    Bytes out;
    CArchive ar(out);
    s.Serialize(ar);
    // Closing flushes what the archive still buffers, so it has to come before the comparison.
    ar.Close();
    EXPECT_EQ(out, Record(5));
}

TEST(SensorTest, EveryVersionLoadsWithTheDefaultsOfWhatItLacks)
{
    // Version 4 has a field zero but no rate, and this driver name makes the loader fill in 250.
    // Without it version 4 would get 30 and need its own expectation; version 5 reads 250 from the
    // record.
    FakeDriver driver("Model K3");
    for (uint32_t version = 1; version <= 5; ++version) {
        SCOPED_TRACE(version);
        CSensor s;
        Load(s, Record(version));
        EXPECT_EQ(s.GetSerialNumber(), "PT3000");
        EXPECT_EQ(s.GetType(), "QF");
        EXPECT_EQ(s.GetCoefficient(0), 1.5);
        EXPECT_EQ(s.GetCoefficient(1), 2.0);
        EXPECT_EQ(s.GetCoefficient(19), kMissing);
        EXPECT_EQ(s.GetZeroOffset(), 0.25);
        EXPECT_EQ(s.GetStatusWord(), 0x12345678u);
        EXPECT_EQ(s.GetCalibrationDate(), CTime(kCalDate));
        EXPECT_EQ(s.GetGunPulse(), version > 1 ? 1 : kMissingInt);
        EXPECT_EQ(s.GetGunSerialNo(), version > 1 ? "G7" : "");
        EXPECT_EQ(s.GetSeries(), version > 2 ? 7 : kMissingInt);
        EXPECT_EQ(s.GetFieldZeroFlag(), version > 3 ? 1 : 0);
        EXPECT_EQ(s.GetFieldZeroOffset(), version > 3 ? 3.5 : 0.0);
        EXPECT_EQ(s.GetFieldZeroDate(), version > 3 ? CTime(kZeroDate) : CSensor::NotSetDate());
        EXPECT_EQ(s.GetFieldZeroSecondValue(), version > 3 ? 0.75 : 0.0);
        // Versions 1 to 3 have no field zero: its date is not set, so neither is the rate.
        EXPECT_EQ(s.GetFieldZeroSampleRate(), version > 3 ? 250.0 : kMissing);
    }
}

TEST(SensorTest, OlderFieldZeroRateFollowsTheConfiguredDriver)
{
    const Bytes notSet = Record(4, CSensor::NotSetDate().ToArchive32());
    struct Case {
        const char* driver; // null: no acquisition manager
        double rate;
    };
    // Only the exact name gives 250. Another model, another case of the letters or no driver at
    // all gives 30.
    for (const Case& c : {Case{"Model K3", 250.0}, Case{"Model K1", 30.0}, Case{"model k3", 30.0},
                          Case{nullptr, 30.0}}) {
        // An optional, so that the case without a name installs nothing; the driver is withdrawn
        // at the end of each round.
        std::optional<FakeDriver> driver;
        if (c.driver)
            driver.emplace(c.driver);
        CSensor s;
        Load(s, Record(4));
        EXPECT_EQ(s.GetFieldZeroSampleRate(), c.rate) << (c.driver ? c.driver : "none");
        // A value no load produces, so that a load which merely left the rate alone would be
        // caught.
        s.SetFieldZeroSampleRate(1.0);
        Load(s, notSet);
        EXPECT_EQ(s.GetFieldZeroSampleRate(), kMissing) << (c.driver ? c.driver : "none");
    }
}

TEST(SensorTest, NotSetDateWrittenInAnotherTimeZoneReadsTheSame)
{
    // With this driver a real date gives 250, so a missing rate can only mean that the date was
    // taken as not set.
    FakeDriver driver("Model K3");
    Bytes written;
    Bytes later;
    {
        // The not-set date is a local time, so its stored seconds depend on the writer's zone: in
        // Tokyo they are 32400 less than under UTC0. The POSIX sign is reversed, so "JST-9" lies
        // nine hours ahead of UTC.
        ZoneScope tokyo("JST-9");
        written = Record(4, CSensor::NotSetDate().ToArchive32());
        // One minute off the mark is a real date. Allowing for zone differences must not turn into
        // accepting whatever lies near the mark.
        later = Record(4, (CSensor::NotSetDate() + CTimeSpan(60)).ToArchive32());
    }
    for (const char* zone : {"EST5", "UTC0", "NZST-12", "IST-5:30", "<-12>12"}) {
        ZoneScope here(zone);
        CSensor s;
        Load(s, written);
        EXPECT_EQ(s.GetFieldZeroSampleRate(), kMissing) << zone;
        Load(s, later);
        EXPECT_EQ(s.GetFieldZeroSampleRate(), 250.0) << zone;
    }
    // Written half an hour off a whole zone (India), read anywhere.
    {
        ZoneScope india("IST-5:30");
        written = Record(4, CSensor::NotSetDate().ToArchive32());
    }
    // The zone scope has closed, so this read runs in the process's own zone.
    CSensor s;
    Load(s, written);
    EXPECT_EQ(s.GetFieldZeroSampleRate(), kMissing);
}

TEST(SensorTest, DamagedOrNewerRecordsRaiseTheArchiveException)
{
    Bytes newer = Record(5);
    // Byte 0 is the low byte of the version, so the record claims version 6 while its body stays
    // whole; only the version can raise the exception.
    newer[0] = 6;
    Bytes zero = Record(1);
    zero[0] = 0;
    const Bytes full = Record(5);
    // The two cut records end inside the last field, the rate, and inside the version number
    // itself.
    for (const Bytes& bytes : {newer, zero, Bytes(full.begin(), full.end() - 1), Bytes(full.begin(), full.begin() + 3)}) {
        CSensor s;
        CArchive ar(bytes.data(), bytes.size());
        EXPECT_THROW(s.Serialize(ar), CArchiveException);
    }
}

} // namespace
