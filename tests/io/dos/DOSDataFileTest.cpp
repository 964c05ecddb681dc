// The DOS test files, built here byte by byte from their layouts, read back by CDOSDataFile.
#include "io/dos/CDOSDataFile.h"
#include "../DOSFixtures.h"

#include "framework/datainfo/CDataInfo.h"
#include "platform/ui/dialogs/UiScript.h"
#include "support/TestOutput.h"

#include "support/TestLocales.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace dosfixture;

// The stream is a temporary, so it is flushed and closed at the end of the statement, before the
// path is returned and a reader opens the file. Binary mode keeps every byte as given, and a
// second call with the same name replaces the earlier file.
std::string WriteFixture(const std::string& name, const std::vector<uint8_t>& bytes)
{
    const std::string path = testsupport::OutputDir() + "/" + name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
}

// Text goes through the byte overload, so a "\r\n" or a lone "\n" reaches the disk unchanged on
// every platform. The line-ending tests depend on that.
std::string WriteFixture(const std::string& name, const std::string& text)
{
    return WriteFixture(name, std::vector<uint8_t>(text.begin(), text.end()));
}

} // namespace

TEST(DOSDataFile, DynamometerFileReadsEveryHeaderAndBodyField)
{
    // "0100 KOV" fills bytes 0 to 7. The second pass puts a NUL in byte 8, and the tag must read
    // the same with it as with the byte the fixture leaves there.
    for (const bool nulTag : {false, true}) {
        Bytes f = Dynamometer(3, 3, 5.0f, 3);
        if (nulTag)
            f.b[8] = 0;
        // Pins the fixture itself: a header with no records is 134 bytes long. If the fixture
        // drifted, the test stops here rather than failing on some field further down.
        ASSERT_EQ(Header("x", 0).b.size(), 134u);
        CDOSDataFile file;
        ASSERT_EQ(file.Read(WriteFixture("dyna.D01", f.b), DOSFileKind::Dynamometer), DOSReadResult::Ok);
        EXPECT_EQ(file.GetFileTag(), "0100 KOV");
        EXPECT_EQ(file.GetWellName(), "WELL NAME OF TWENTY!");
        EXPECT_EQ(file.GetSensorSerial(), "PR1234");
        // isinf accepts either sign, so the second condition is what pins negative infinity. A
        // non-finite stroke length has to come through reading as it is.
        EXPECT_TRUE(std::isinf(file.GetStrokeLength()) && file.GetStrokeLength() < 0);
        EXPECT_EQ(file.GetCoefficient(1), 1.0f);
        // This is the third argument given to Dynamometer. Being above 1, it also makes the reader
        // expect a power block, which the power checks below rely on.
        EXPECT_EQ(file.GetCoefficient(2), 5.0f);
        // The value needs only 21 significant bits, so a float holds it exactly and plain equality
        // is enough.
        EXPECT_EQ(file.GetScale(), 47119.78125f);
        EXPECT_EQ(file.GetDateText(), "03-15-2004");
        EXPECT_EQ(file.GetTimeText(), "13:45");
        EXPECT_EQ(file.GetDateTime().Format("%Y-%m-%d %H:%M"), "2004-03-15 13:45");
        EXPECT_EQ(file.GetLoadMin(), -1.5f);
        EXPECT_EQ(file.GetAccelMax(), 0.25f);
        EXPECT_EQ(file.GetCurrentMax(), 40.0f);
        EXPECT_EQ(file.GetZeroOffset(), 0.125f);
        ASSERT_EQ(file.GetSampleCount(), 3);
        EXPECT_EQ(file.GetLoadCounts()[2], 1002);
        EXPECT_EQ(file.GetAccelCounts()[1], -2001);
        EXPECT_EQ(file.GetCurrentValues()[2], 32.5);
        // Stops the test before the null pointer that a file without a power block gives would be
        // indexed.
        ASSERT_NE(file.GetPowerValues(), nullptr);
        EXPECT_DOUBLE_EQ(file.GetPowerValues()[0], 0.125);
        EXPECT_DOUBLE_EQ(file.GetPowerValues()[2], 0.145);
        // Index 3 is one past the three samples. The check is valid only because the reader's
        // buffer extends beyond the sample count.
        EXPECT_EQ(file.GetLoadCounts()[3], 0) << "two spare zeroes follow the samples";
    }
}

TEST(DOSDataFile, PowerBlockIsReadOnlyAboveOne)
{
    CDOSDataFile file;
    // A coefficient of exactly 1 is the boundary and must not bring in a power block. The fixture
    // still appends two power values, so the result also shows that unread trailing bytes leave
    // the outcome at Ok.
    ASSERT_EQ(file.Read(WriteFixture("nopower.D01", Dynamometer(2, 2, 1.0f, 2).b), DOSFileKind::Dynamometer),
              DOSReadResult::Ok);
    EXPECT_EQ(file.GetSampleCount(), 2);
    EXPECT_EQ(file.GetPowerValues(), nullptr);
}

TEST(DOSDataFile, StoredCountsAreCappedByWhatTheFileHolds)
{
    // Each case pairs a file image with the number of samples that must survive and the result to
    // report. The two are independent: a short file still yields the samples that it holds in
    // full.
    struct Case {
        const char* name;
        Bytes bytes;
        DOSFileKind kind;
        int samples;
        DOSReadResult result;
    };
    // The first fixture argument is the stored count, the second the records really written. A
    // stored 32767 over 5 records gives 5 and ShortFile, while 0x8000, which is -32768 as an
    // int16_t, gives 0 and Ok although 4 records follow. A power block holding 1 of 3 values
    // leaves all 3 samples in place, and only the result tells of the loss.
    const Case cases[] = {
        {"negative dynamometer count", Dynamometer(int16_t(0x8000), 4, 0.0f, 0), DOSFileKind::Dynamometer, 0,
         DOSReadResult::Ok},
        {"count beyond the records", Dynamometer(32767, 5, 0.0f, 0), DOSFileKind::Dynamometer, 5,
         DOSReadResult::ShortFile},
        {"partial last record", Dynamometer(3, 2, 0.0f, 0).Fill(7, 1), DOSFileKind::Dynamometer, 2,
         DOSReadResult::ShortFile},
        {"power block cut short", Dynamometer(3, 3, 9.0f, 1), DOSFileKind::Dynamometer, 3,
         DOSReadResult::ShortFile},
        {"header cut short", [] { Bytes b = Header("W", 0); b.b.resize(100); return b; }(),
         DOSFileKind::Dynamometer, 0, DOSReadResult::ShortFile},
        {"valve count beyond the loads", Valve(20000, 3), DOSFileKind::TravellingValve, 3,
         DOSReadResult::ShortFile},
        {"negative valve count", Valve(-5, 3), DOSFileKind::Counterbalance, 0, DOSReadResult::Ok},
        {"empty file", Bytes{}, DOSFileKind::StandingValve, 0, DOSReadResult::ShortFile},
    };
    for (const Case& c : cases) {
        // A new reader for each case keeps samples or a message from the previous case out of the
        // checks, while the fixture file is simply overwritten.
        CDOSDataFile file;
        EXPECT_EQ(file.Read(WriteFixture("capped.bin", c.bytes.b), c.kind), c.result) << c.name;
        EXPECT_EQ(file.GetSampleCount(), c.samples) << c.name;
        // Ties the message to the result in both directions: Ok must leave it empty, and any other
        // result must fill it.
        EXPECT_EQ(file.GetMessage().empty(), c.result == DOSReadResult::Ok) << c.name;
    }
}

TEST(DOSDataFile, ValveFileKeepsItsMarkerAndLoads)
{
    CDOSDataFile file;
    ASSERT_EQ(file.Read(WriteFixture("valve.T01", Valve(4, 4).b), DOSFileKind::TravellingValve), DOSReadResult::Ok);
    // The marker comes from the fixture and has no counterpart in the dynamometer checks. It shows
    // that the valve layout was chosen from the kind passed to Read.
    EXPECT_EQ(file.GetMarker(), 37);
    EXPECT_EQ(file.GetWellName(), "VALVE WELL");
    EXPECT_EQ(file.GetZeroOffset(), 0.5f);
    ASSERT_EQ(file.GetSampleCount(), 4);
    EXPECT_EQ(file.GetLoadCounts()[3], 18);
    // A valve file carries loads only, so the other arrays are expected as null pointers, not as
    // arrays of zeroes. Callers have to test the pointer before indexing.
    EXPECT_EQ(file.GetAccelCounts(), nullptr);
    EXPECT_EQ(file.GetCurrentValues(), nullptr);
}

TEST(DOSDataFile, RereadingFreesThePreviousFile)
{
    // One reader is used for both files on purpose. The first fills the acceleration and power
    // arrays, the second has neither, so anything kept from the first would show up as a non-null
    // pointer or a count of 2.
    CDOSDataFile file;
    ASSERT_EQ(file.Read(WriteFixture("first.D01", Dynamometer(2, 2, 5.0f, 2).b), DOSFileKind::Dynamometer),
              DOSReadResult::Ok);
    ASSERT_EQ(file.Read(WriteFixture("second.S01", Valve(1, 1).b), DOSFileKind::StandingValve), DOSReadResult::Ok);
    EXPECT_EQ(file.GetSampleCount(), 1);
    EXPECT_EQ(file.GetPowerValues(), nullptr);
    EXPECT_EQ(file.GetAccelCounts(), nullptr);
}

TEST(DOSDataFile, PowerTextReadsLfAndCrLfLines)
{
    // Both endings must give the same values. A carriage return left on a line would show up in
    // the tag or the date.
    for (const char* eol : {"\n", "\r\n"}) {
        std::string text;
        // The lines are positional: tag, well name, date, time, sample count, one further number,
        // then the DATABEGIN line and one line per sample. The first sample separates its columns
        // with blanks and the second with a tab, so both separators are covered.
        for (const char* line : {"0100 KOV", "  Power Well ", "03-15-2004", "13:45", "2", "5", "DATABEGIN",
                                 "12.500000    31.250000", "7.000000\t8.500000"})
            text += std::string(line) + eol;
        CDOSDataFile file;
        ASSERT_EQ(file.Read(WriteFixture("power.PWR", text), DOSFileKind::Power), DOSReadResult::Ok);
        EXPECT_EQ(file.GetFileTag(), "0100 KOV");
        EXPECT_EQ(file.GetDateTime().Format("%Y-%m-%d %H:%M"), "2004-03-15 13:45");
        ASSERT_EQ(file.GetSampleCount(), 2);
        // The first column is divided by 100 and the second is taken as it stands: 12.5 becomes
        // 0.125 while 31.25 stays 31.25.
        EXPECT_DOUBLE_EQ(file.GetPowerValues()[0], 0.125);
        EXPECT_DOUBLE_EQ(file.GetCurrentValues()[0], 31.25);
        EXPECT_DOUBLE_EQ(file.GetPowerValues()[1], 0.07);
        EXPECT_DOUBLE_EQ(file.GetCurrentValues()[1], 8.5);
    }
}

TEST(DOSDataFile, PowerTextLongLinesAndCountsNeverSpillOrOverrun)
{
    // A data line of 260 characters: its tail past 199 characters is dropped, not read as the
    // next sample.
    const std::string longLine = "1.0 2.0" + std::string(200, ' ') + "99.0 99.0";
    // The first count is one more than a 32-bit int can hold, the second is one more than the
    // lines present. Both must end at the two samples in the file with ShortFile, whereas a
    // negative count means no samples and Ok.
    for (const char* count : {"2147483648", "3", "-4"}) {
        std::string text = "0100 KOV\nW\n03-15-2004\n13:45\n" + std::string(count) + "\n5\nDATABEGIN\n";
        // The 99.0 pair starts after 207 characters, beyond the 199 that are kept. If the tail
        // were read as a line of its own, sample 1 would hold 99.0 instead of 3.0 and 4.0.
        text += longLine + "\n" + "3.0 4.0";   // the last line has no line feed
        CDOSDataFile file;
        const DOSReadResult result = file.Read(WriteFixture("long.P01", text), DOSFileKind::Power);
        // The count is wrapped in a std::string because == between two char pointers would compare
        // addresses, not text.
        if (std::string(count) == "-4") {
            EXPECT_EQ(result, DOSReadResult::Ok);
            EXPECT_EQ(file.GetSampleCount(), 0);
            // With no samples there is nothing to index, so the checks below are left out.
            continue;
        }
        EXPECT_EQ(result, DOSReadResult::ShortFile) << count;
        ASSERT_EQ(file.GetSampleCount(), 2) << count;
        EXPECT_DOUBLE_EQ(file.GetCurrentValues()[0], 2.0);
        EXPECT_DOUBLE_EQ(file.GetPowerValues()[1], 0.03);
        EXPECT_DOUBLE_EQ(file.GetCurrentValues()[1], 4.0);
    }
}

TEST(DOSDataFile, DatesAndNumbersReadAlikeInEveryLocale)
{
    const std::string text = "0100 KOV\nW\n12-31-1999\n23:59\n1\n5\nDATABEGIN\n12.500000    31.250000\n";
    const std::string path = WriteFixture("locale.PWR", text);
    // The text is copied at once, because the buffer that setlocale returns may be overwritten by
    // the next call to it.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    // In a locale with a decimal comma, the C library's number parsing stops at the point and
    // would turn 12.500000 into 12. Expecting 0.125 and 31.25 under each name catches that.
    for (const char* locale : testsupport::kTestLocales) {
        // Locales that cannot be set are skipped, so how many are really exercised depends on the
        // machine.
        if (!testsupport::UseLocale(locale))
            continue;
        CDOSDataFile file;
        EXPECT_EQ(file.Read(path, DOSFileKind::Power), DOSReadResult::Ok) << locale;
        EXPECT_EQ(file.GetDateTime().Format("%Y-%m-%d %H:%M"), "1999-12-31 23:59") << locale;
        ASSERT_EQ(file.GetSampleCount(), 1);
        EXPECT_DOUBLE_EQ(file.GetPowerValues()[0], 0.125) << locale;
        EXPECT_DOUBLE_EQ(file.GetCurrentValues()[0], 31.25) << locale;
    }
    // The locale belongs to the whole process, so it is put back for the tests that run
    // afterwards.
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(DOSDataFile, DosDateTimeTexts)
{
    struct Case {
        const char* text;
        const char* expected; // nullptr: invalid
    };
    // The month comes first, the separator may be a dash or a slash, and a missing time means
    // midnight: "3/5/2004" is 5 March at 00:00:00. Month 13, 30 February, hour 24, a blank text
    // and dots as separators must all give an invalid date, not one rolled over to the next day or
    // month.
    const Case cases[] = {
        {"03-15-2004 13:45", "2004-03-15 13:45:00"},
        {"3/5/2004", "2004-03-05 00:00:00"},
        {"03/15/2004 13:45:10", "2004-03-15 13:45:10"},
        {"02-30-2004 10:00", nullptr},
        {"13-01-2004", nullptr},
        {"03-15-2004 24:00", nullptr},
        {" ", nullptr},
        {"15.03.2004", nullptr},
    };
    for (const Case& c : cases) {
        const COleDateTime t = CDOSDataFile::ParseDOSDateTime(c.text);
        if (c.expected)
            EXPECT_EQ(t.Format("%Y-%m-%d %H:%M:%S"), c.expected) << c.text;
        else
            EXPECT_EQ(t.GetStatus(), COleDateTime::invalid) << c.text;
    }
}

TEST(DOSDataFile, AcousticVersionsOneTwoAndThree)
{
    // The version decides what may be expected. Version 1 gives date and time, version 2 the date
    // at midnight plus a delta time, and version 3 an invalid date, although the date and time
    // texts are the same in every case.
    struct Case {
        float version;
        std::string delta;
        int polarityLow;
        int polarityHigh;
        const char* dateTime; // nullptr: invalid
        double deltaTime;
        bool negated;
    };
    // The string with an embedded NUL is built with an explicit length of 12, since the plain
    // constructor would stop after "0.001". In the case before it the number fills all 12
    // characters, so reading past the field would append the two '5' bytes and change the value.
    const Case cases[] = {
        {1.0f, "", 1, 0, "2004-03-15 13:45:10", CDataInfo::kMissingDouble, true},
        {1.0f, "", 0, 0, "2004-03-15 13:45:10", CDataInfo::kMissingDouble, false},
        // twelve digits with no NUL, followed by polarity bytes that are digits themselves
        {2.0f, "0.0004882812", '5', '5', "2004-03-15 00:00:00", 0.0004882812, false},
        {2.0f, std::string("0.001\0      ", 12), 1, 0, "2004-03-15 00:00:00", 0.001, true},
        {3.0f, "", 1, 0, nullptr, CDataInfo::kMissingDouble, true},
    };
    for (const Case& c : cases) {
        // The zero among the pressures ends the list: 120.5 and 121.0 count, the 9.0 behind it
        // does not. The last argument adds 3 stray bytes after the 10003 values.
        const Bytes f = Acoustic(c.version, c.delta, c.polarityLow, c.polarityHigh, {120.5f, 121.0f, 0.0f, 9.0f}, 10003, 3);
        CDOSDataFile file;
        ASSERT_EQ(file.Read(WriteFixture("shot.A01", f.b), DOSFileKind::Acoustic), DOSReadResult::Ok);
        EXPECT_EQ(file.GetAcousticVersion(), static_cast<int>(c.version));
        EXPECT_EQ(file.GetDateText(), "03/15/2004");
        EXPECT_EQ(file.GetTimeText(), "13:45:10");
        if (c.dateTime)
            EXPECT_EQ(file.GetDateTime().Format("%Y-%m-%d %H:%M:%S"), c.dateTime) << c.version;
        else
            EXPECT_EQ(file.GetDateTime().GetStatus(), COleDateTime::invalid);
        EXPECT_DOUBLE_EQ(file.GetDeltaTime(), c.deltaTime) << c.version;
        ASSERT_EQ(file.GetPressureCount(), 2);
        EXPECT_EQ(file.GetPressures()[1], 121.0);
        ASSERT_EQ(file.GetAcousticCount(), 10003) << "the partial last value is ignored";
        // The first and last values check sign and position together: without negation they are -5
        // and 10002 - 5 = 9997, and with it both change sign. Only the polarity bytes 1 and 0
        // negate.
        EXPECT_EQ(file.GetAcousticCounts()[0], c.negated ? 5 : -5);
        EXPECT_EQ(file.GetAcousticCounts()[10002], c.negated ? -9997 : 9997);
    }
}

TEST(DOSDataFile, AcousticFileWithoutPressuresOrCutShort)
{
    CDOSDataFile file;
    // An empty pressure list is a complete file, so the result is Ok and the four acoustic values
    // after it are still found.
    ASSERT_EQ(file.Read(WriteFixture("nopress.A01", Acoustic(1.0f, "", 0, 0, {}, 4, 0).b), DOSFileKind::Acoustic),
              DOSReadResult::Ok);
    EXPECT_EQ(file.GetPressureCount(), 0);
    EXPECT_EQ(file.GetAcousticCount(), 4);

    Bytes cut = Acoustic(1.0f, "", 0, 0, {50.0f, 51.0f}, 0, 0);
    // The last 6 bytes kept hold one whole 4-byte pressure and half of the next, which is why
    // exactly one is expected. The reader is the one used above, so a count of 0 also shows that
    // its four earlier values are gone.
    cut.b.resize(24 + 40 + 6);
    EXPECT_EQ(file.Read(WriteFixture("cut.A01", cut.b), DOSFileKind::Acoustic), DOSReadResult::ShortFile);
    EXPECT_EQ(file.GetPressureCount(), 1);
    EXPECT_EQ(file.GetAcousticCount(), 0);
    EXPECT_FALSE(file.GetMessage().empty());
}

TEST(DOSDataFile, UnopenableFilesShowTheirMessage)
{
    // Has to exist before the first Read, since it collects the message boxes compared at the end.
    UiScript script;
    CDOSDataFile file;
    const std::string missing = testsupport::OutputDir() + "/no such file.D01";
    EXPECT_EQ(file.Read(missing, DOSFileKind::Dynamometer), DOSReadResult::OpenFailed);
    EXPECT_EQ(file.Read(missing, DOSFileKind::Power), DOSReadResult::OpenFailed);
    EXPECT_EQ(file.Read("", DOSFileKind::Acoustic), DOSReadResult::OpenFailed);
    // The path is missing here as well, yet the answer is UnknownKind: an unsupported kind takes
    // precedence over a failure to open.
    EXPECT_EQ(file.Read(missing, DOSFileKind::None), DOSReadResult::UnknownKind);
    // Four reads fail but only two boxes appear, one for a binary kind and one for the text kind.
    // The empty path and the unknown kind are reported through the result alone.
    EXPECT_EQ(script.BoxTexts(), (std::vector<std::string>{"OpenFile_Binary:\nWas not able to open the file",
                                                            "OpenFile_ASCII:\nWas not able to open the file"}));
    EXPECT_EQ(file.GetSampleCount(), 0);
    EXPECT_EQ(file.GetDateTime().GetStatus(), COleDateTime::invalid);
}

TEST(DOSDataFile, TrimRightKeepsTheFirstCharacter)
{
    // Blanks are removed from the right, but never the first character, so three blanks shrink to
    // one and an empty string stays empty. Leading blanks are left alone, as " A" shows.
    for (const auto& [in, out] : std::vector<std::pair<std::string, std::string>>{
             {"AB  ", "AB"}, {"   ", " "}, {"", ""}, {" A", " A"}}) {
        // TrimRight changes its argument in place, so it works on a copy and the input stays
        // available for the failure message.
        std::string s = in;
        CDOSDataFile::TrimRight(s);
        EXPECT_EQ(s, out) << '"' << in << '"';
    }
}
