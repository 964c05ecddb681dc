// The DOS well file: the 80 lines written from a well record and read back into a fresh one,
// checked against lines written out here by hand.
#include "io/dos/CDOSWellFile.h"

#include "model/well/CWellData.h"
#include "model/MissingValue.h"
#include "support/TestOutput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Splits strictly at CR LF and marks a last line without one, so "a\r\nb" gives "a" and "b<no CR
// LF>" and a comparison fails visibly. A CR LF at the very end adds no empty line, so 80
// terminated lines give exactly 80 entries.
std::vector<std::string> SplitCrLf(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start) + "<no CR LF>");
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// A file of hand-written lines, numbered from 1; lines not given are empty.
std::string FileOf(const std::vector<std::pair<int, std::string>>& given, int count, const char* eol)
{
    // Starts with count empty strings, so the lines not given still exist and keep the later ones
    // at their numbers. Every number in given must lie between 1 and count, since it is used as an
    // index without a check.
    std::vector<std::string> lines(static_cast<size_t>(count));
    for (const auto& [n, text] : given)
        lines[static_cast<size_t>(n - 1)] = text;
    std::string out;
    for (const auto& l : lines)
        out += l + eol;
    return out;
}

// Many values are picked to trigger a rule of the writer rather than to be realistic: 1234.4 and
// 456.6 are rounded to whole numbers, the negative datum depth comes out as 0, and the casing
// pressure of 20000 is above the limit of 14000.
void FillWell(CWellData& well)
{
    // The line break inside the name must not split the file's line. Each of its two characters
    // becomes a blank, which gives "Acme  Oil".
    well.m_strCompany = "Acme\r\nOil";
    well.m_strEngineer = "J. Smith";
    well.m_pdoStaticBHP = 1234.4;
    well.m_pdoProducingBHP = 456.6;
    well.m_pdoDatumDepth = -10.0;
    well.m_pdoPumpDepth = 5000.0;
    well.m_pdoSG_Water = 1.05;
    well.m_pdoCsgPressure = 20000.0;
    well.m_pdoHerz = 60;
    well.m_pdoPhase = -2147483647;  // never entered
    well.m_strLease = "North Lease";
    CBeamPump& pump = well.GetBeamPump();
    pump.SetManufacturer("Lufkin");
    pump.SetApiDesignation("C-228D-173-74");
    pump.SetRotation(-1);
    pump.SetStrokeLength(74.0);
    CRodString& rods = well.GetRodString();
    // The file has one damping line for both values, so it gets their sum, 0.200.
    rods.SetDamping(0.05, 0.15);
    rods.SetTaper(0, 2500.0, 0.875, "D");
    rods.SetTaper(1, 2500.0, 0.75, "D");
    // 100 characters with a line break after character 30
    well.m_strComment = std::string(28, 'a') + "\r\n" + std::string(70, 'b');
}

} // namespace

TEST(DOSWellFile, WritesTheEightyLinesInTheirOrder)
{
    CWellData well;
    FillWell(well);
    const DOSWellFileExtras extras{72.0 / 10.0, kMissingValue};
    // Format also changes the record it writes: the limited casing pressure is stored back, which
    // is checked further down.
    const std::vector<std::string> lines = SplitCrLf(CDOSWellFile::Format(well, "Well 7", extras));
    ASSERT_EQ(lines.size(), 80u);
    // Turns the file's line numbers, which start at 1, into vector indexes.
    const auto line = [&](int n) { return lines[static_cast<size_t>(n - 1)]; };
    const std::pair<int, std::string> expected[] = {
        {1, "Well 7"},         {2, "Acme  Oil"},   {3, "J. Smith"}, {4, "1234"},   {5, ""},
        {6, "457"},            {7, "  "},          {8, "0"},        {9, ""},       {10, "5000"},
        {13, ""},              {15, "1.05"},       {17, "31.70"},   {23, "14000.0"}, {24, ""},
        {41, "North Lease"},   {42, "0"},          {44, "Lufkin"},  {45, "C-228D-173-74"},
        {47, "CCW"},           {48, "74.00"},      {51, "0.200"},   {53, "0.0"},
        {54, "2500"},          {55, "0.88"},       {56, "D"},       {57, "2500"}, {58, "0.75"},
        {59, "D"},             {60, ""},           {68, ""},        {69, "C"},    {70, "37.0"},
        {72, "7.2"},           {73, "60"},         {74, ""},        {78, "0.000"},
        {79, std::string(28, 'a') + std::string(30, 'b')}, {80, std::string(40, 'b')},
    };
    for (const auto& [n, text] : expected)
        EXPECT_EQ(line(n), text) << "line " << n;
    EXPECT_EQ(well.m_pdoCsgPressure, 14000.0) << "the limit is stored back";

    // Without the session's tests, lines 72 and 78 stay empty.
    const std::vector<std::string> bare = SplitCrLf(CDOSWellFile::Format(well, "W", {}));
    EXPECT_EQ(bare[71], "");
    EXPECT_EQ(bare[77], "");
}

TEST(DOSWellFile, ReadsAHandWrittenFile)
{
    for (const char* eol : {"\n", "\r\n"}) {
        const std::string text = FileOf(
            {{1, "  Well 9  "},
             {4, "1500"},
             {7, "03/15/04"},
             {8, "7000"},
             {17, "30.5"},
             {23, "85.5"},
             {42, ""},
             {44, "Lufkin"},
             {47, "CW"},
             {48, "86.00"},
             {51, "0.100"},
             {54, "3000"},
             {55, "0.88"},
             {56, "d"},
             {57, "2000"},
             {58, "0.75"},
             {59, " D"},
             {73, "60"},
             {74, "3"},
             {79, "first part " + std::string(190, 'x') + "cut here"},
             {80, "second part"}},
            80, eol);
        CWellData well;
        // Fills the second taper beforehand, so that its length of 111 can show whether the file's
        // taper line was applied or passed over.
        well.GetRodString().SetTaper(1, 111.0, 1.0, "K");
        CDOSWellFile::Parse(text, well);
        EXPECT_EQ(well.m_strWellName, "Well 9");
        EXPECT_EQ(well.m_pdoStaticBHP, 1500.0);
        EXPECT_EQ(well.m_pdoProducingBHPDate, "03/15/04");
        EXPECT_EQ(well.m_pdoDatumDepth, 7000.0);
        EXPECT_EQ(well.m_pdoAvgJointLength, 30.5);
        EXPECT_EQ(well.m_pdoCsgPressure, 85.5);
        EXPECT_EQ(well.m_pdoProducingBHP, kMissingValue);
        EXPECT_EQ(well.GetBeamPump().GetCBE(), 0.0);
        EXPECT_EQ(well.GetBeamPump().GetRotation(), 1);
        EXPECT_EQ(well.GetBeamPump().GetStrokeLength(), 86.0);
        // The single damping value is divided equally, so 0.100 becomes 0.05 up and 0.05 down.
        EXPECT_DOUBLE_EQ(well.GetRodString().GetDampUp(), 0.05);
        EXPECT_DOUBLE_EQ(well.GetRodString().GetDampDown(), 0.05);
        EXPECT_EQ(well.GetRodString().GetTaperGrade(0), "D");
        EXPECT_EQ(well.GetRodString().GetTaperLength(0), 3000.0);
        EXPECT_EQ(well.GetRodString().GetTaperLength(1), 111.0) << "a grade beginning with a blank keeps the taper";
        EXPECT_EQ(well.m_pdoHerz, 60);
        EXPECT_EQ(well.m_pdoPhase, 3);
        // The 11 characters of "first part " and 188 of the x make up the 199 kept. The two
        // comment lines are then joined with a CR LF.
        EXPECT_EQ(well.m_strComment, "first part " + std::string(188, 'x') + "\r\nsecond part")
            << "a line is cut to 199 characters";
    }
}

TEST(DOSWellFile, AShortFileReadsTheRestAsEmptyLines)
{
    CWellData well;
    CDOSWellFile::Parse(FileOf({{1, "W"}, {4, "100"}, {30, "x"}}, 30, "\n"), well);
    EXPECT_EQ(well.m_strWellName, "W");
    EXPECT_EQ(well.m_pdoStaticBHP, 100.0);
    EXPECT_EQ(well.m_strLease, "");
    EXPECT_EQ(well.m_strComment, "");
    EXPECT_EQ(well.m_pdoVoltage, kMissingValue);
    EXPECT_EQ(well.m_pdoPlungerDia, kMissingValue);
    // Integer fields have their own marker for a value never entered, different from the missing
    // value used for the doubles.
    EXPECT_EQ(well.m_pdoHerz, -2147483647);
    EXPECT_EQ(well.m_pdoPhase, -2147483647);
    EXPECT_EQ(well.GetBeamPump().GetCBE(), 0.0);
    EXPECT_EQ(well.GetBeamPump().GetStrokeLength(), 0.0);
    // There is no neutral rotation: without text the pump counts as turning counterclockwise.
    EXPECT_EQ(well.GetBeamPump().GetRotation(), -1);
}

TEST(DOSWellFile, RotationIsClockwiseOnlyForCW)
{
    // Only the first two characters matter, so "CWX" is clockwise, and the comparison is
    // case-sensitive, so "cw" is not.
    for (const auto& [text, rotation] :
         std::vector<std::pair<std::string, int>>{{"CW", 1}, {"CWX", 1}, {"CCW", -1}, {"cw", -1}, {"", -1}}) {
        CWellData well;
        CDOSWellFile::Parse(FileOf({{47, text}}, 80, "\r\n"), well);
        EXPECT_EQ(well.GetBeamPump().GetRotation(), rotation) << text;
    }
}

// Compares the fields the file can carry without loss. The first taper's diameter of 0.875 is
// written as 0.88, so it is left out of the direct comparisons.
TEST(DOSWellFile, RoundTripKeepsTheFieldsAndTheDamping)
{
    CWellData written;
    FillWell(written);
    const std::string path = testsupport::OutputDir() + "/roundtrip.wf";
    ASSERT_EQ(CDOSWellFile::Write(path, written, "Well 7", {}), DOSWellFileResult::Ok);
    CWellData read;
    ASSERT_EQ(CDOSWellFile::Read(path, read), DOSWellFileResult::Ok);
    EXPECT_EQ(read.m_strWellName, "Well 7");
    EXPECT_EQ(read.m_strCompany, "Acme  Oil");
    EXPECT_EQ(read.m_pdoPumpDepth, 5000.0);
    EXPECT_EQ(read.m_pdoCsgPressure, 14000.0);
    EXPECT_EQ(read.m_strLease, "North Lease");
    EXPECT_EQ(read.GetBeamPump().GetRotation(), -1);
    EXPECT_EQ(read.GetBeamPump().GetStrokeLength(), 74.0);
    // Only the sum can be compared. The values 0.05 and 0.15 are written as 0.200 and read back as
    // two equal halves.
    EXPECT_DOUBLE_EQ(read.GetRodString().GetDampUp() + read.GetRodString().GetDampDown(), 0.2)
        << "the damping survives a round trip";
    EXPECT_EQ(read.GetRodString().GetTaperCount(), 2);
    EXPECT_EQ(read.GetRodString().GetTaperGrade(2), "");
    EXPECT_EQ(read.m_strComment, std::string(28, 'a') + std::string(30, 'b') + "\r\n" + std::string(40, 'b'));

    // A second round trip writes the same lines.
    EXPECT_EQ(CDOSWellFile::Format(read, "Well 7", {}), CDOSWellFile::Format(written, "Well 7", {}));
}

TEST(DOSWellFile, FailuresAreReported)
{
    CWellData well;
    const std::string folder = testsupport::FreshDir("wf-fail");
    EXPECT_EQ(CDOSWellFile::Read(folder + "/missing.wf", well), DOSWellFileResult::OpenFailed);
    // The folder itself exists, but it cannot be read as a well file, and that has to give the
    // same result as a missing file.
    EXPECT_EQ(CDOSWellFile::Read(folder, well), DOSWellFileResult::OpenFailed);
    // The folder in this path does not exist, and writing is expected to fail rather than create
    // it.
    EXPECT_EQ(CDOSWellFile::Write(folder + "/no folder/x.wf", well, "x", {}), DOSWellFileResult::WriteFailed);
}
