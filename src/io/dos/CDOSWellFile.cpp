/*
 * Turns a well record into 80 numbered text lines and fills a record from such lines. Lines that
 * map to one record field go through the table kRecordLines in both directions; lines that need a
 * default, a limit, a conversion or the pump and rod objects are handled one by one in Format and
 * Parse. The line number is the sole key to a value, so an empty value still takes its line and no
 * value may contain a line break. Write and Read wrap the two conversions with the file access.
 */
#include "io/dos/CDOSWellFile.h"

#include "io/dos/CDOSTextLines.h"

#include "model/well/CWellData.h"
#include "model/MissingValue.h"
#include "platform/core/datetime/COleDateTime.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/files/FileUtil.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace {

constexpr int32_t kMissingInt = CDataInfo::kMissingInt;
constexpr int kTapers = 5;
constexpr size_t kCommentPart = 60;
constexpr const char* kEol = "\r\n";

bool Present(double v)
{
    return v != kMissingValue;
}

// Looks a record field up by its key name, so a misspelt key in the table stops the program at the
// first Format or Parse rather than losing a line silently.
const CWellData::Field& FieldOf(const char* key)
{
    const CWellData::Field* field = CWellData::FindField(key);
    // Every key below is one of the record's own; a missing one is a programming error.
    if (!field)
        std::abort();
    return *field;
}

// A text as one line: a line break inside it would shift every line after it, so each CR and
// LF becomes a blank.
std::string OneLine(std::string text)
{
    std::replace(text.begin(), text.end(), '\r', ' ');
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// A missing value becomes an empty text, which Parse reads back as missing; a 0 would come back as
// a real value.
std::string Number(double v, const char* format = "%.3f")
{
    return Present(v) ? text::Format(format, v) : std::string();
}

std::string Integer(int32_t v)
{
    return v == kMissingInt ? std::string() : text::Format("%d", v);
}

// Callers test for the missing mark first, since a clamped mark could pass for a measured
// pressure. -20 becomes -14.7 and 20000 becomes 14000.
double Limited(double v)
{
    return std::clamp(v, -14.7, 14000.0);
}

// A part of the comment for lines 79 and 80: the first CR LF in it removed.
std::string CommentPart(const std::string& comment, size_t from)
{
    if (from >= comment.size())
        return {};
    std::string part = comment.substr(from, kCommentPart);
    // The erased pair shortens the part; it is not refilled to 60 characters. If the cut falls
    // between CR and LF, neither part holds the pair, and OneLine turns each half into a blank.
    if (const size_t br = part.find("\r\n"); br != std::string::npos)
        part.erase(br, 2);
    return OneLine(part);
}

// Line 7: the stored date text as "%m/%d/%y"; a text that is no date is kept as it stands.
std::string ProducingDate(const std::string& stored)
{
    // The two blanks are trimmed on reading, so a record without a date gets an empty date back.
    if (text::Trim(stored).empty())
        return "  ";
    COleDateTime date;
    if (date.ParseDateTime(stored))
        return date.Format("%m/%d/%y");
    return OneLine(stored);
}

// The file's lines; no more than the record holds are read.
class Lines : public CDOSTextLines {
public:
    explicit Lines(std::string_view text) : CDOSTextLines(text, CDOSWellFile::kLineCount) {}
};

// The lines that are one field of the well record, read and written alike.
struct RecordLine {
    int line;
    const char* key;
    // A row whose field is a Double needs a format here, because FormatField passes it on
    // unchecked. The field's own kind, not this pointer, decides how the line is converted.
    const char* format;  // numbers; nullptr for texts and integers
};

constexpr RecordLine kRecordLines[] = {
    {2, "CONAME", nullptr},
    {3, "ENGINEER", nullptr},
    {4, "m_pdoStaticBHP", "%.0f"},
    {5, "m_pdoStaticBHPMethod", nullptr},
    {6, "m_pdoProducingBHP", "%.0f"},
    {9, "m_pdoAnchorDepth", "%.0f"},
    {10, "m_pdoPumpDepth", "%.0f"},
    {11, "m_pdoMotorRating", "%.1f"},
    {12, "m_pdoFullLoadAmps", "%.1f"},
    {15, "m_pdoSG_Water", "%.2f"},
    {16, "m_pdoOilAPI", "%.1f"},
    {18, "m_pdoCsgOD", "%.2f"},
    {19, "m_pdoTbgOD", "%.2f"},
    {20, "m_pdoBOPD", "%.1f"},
    {21, "m_pdoBWPD", "%.1f"},
    {22, "m_pdoMCF", "%.1f"},
    {26, "m_pdoSurfaceTemp", "%.1f"},
    {27, "m_pdoBHTemp", "%.1f"},
    {28, "m_pdoRunTime", "%.1f"},
    {41, "LEASE", nullptr},
    {49, "m_pdoVoltage", "%.0f"},
    {50, "m_pdoPowerCostConsumption", "%.2f"},
    {52, "m_pdoPlungerDia", "%.2f"},
    {71, "m_pdoMotorComment", nullptr},
    {73, "m_pdoHerz", nullptr},
    {74, "m_pdoPhase", nullptr},
};

// Covers the table rows of Format; ParseField is its counterpart and switches on the same kinds,
// so a new kind has to be added to both.
std::string FormatField(const CWellData& well, const RecordLine& r)
{
    const CWellData::Field& f = FieldOf(r.key);
    switch (f.kind) {
    case CWellData::FieldKind::Double:
        return Number(well.*f.pDouble, r.format);
    case CWellData::FieldKind::Int:
        return Integer(well.*f.pInt);
    case CWellData::FieldKind::Text:
        return OneLine(well.*f.pText);
    default:
        return {};
    }
}

void ParseField(CWellData& well, const RecordLine& r, const Lines& in)
{
    const CWellData::Field& f = FieldOf(r.key);
    switch (f.kind) {
    case CWellData::FieldKind::Double:
        well.*f.pDouble = in.Number(r.line);
        break;
    case CWellData::FieldKind::Int:
        well.*f.pInt = in.Integer(r.line);
        break;
    case CWellData::FieldKind::Text:
        well.*f.pText = in.Text(r.line);
        break;
    default:
        break;
    }
}

} // namespace

std::string CDOSWellFile::Format(CWellData& well, const std::string& wellName, const DOSWellFileExtras& extras)
{
    // Slot 0 stays unused so that an index equals its line number. Slots that nothing fills are
    // written as empty lines.
    std::array<std::string, kLineCount + 1> line;  // 1-based
    for (const RecordLine& r : kRecordLines)
        line[r.line] = FormatField(well, r);
    const CBeamPump& pump = well.GetBeamPump();
    const CRodString& rods = well.GetRodString();

    line[1] = OneLine(wellName);
    line[7] = ProducingDate(well.m_pdoProducingBHPDate);
    // A missing, zero or negative depth is written as 0, so it reads back as 0 and not as missing.
    line[8] = text::Format("%.0f", Present(well.m_pdoDatumDepth) && well.m_pdoDatumDepth > 0 ? well.m_pdoDatumDepth : 0.0);
    line[17] = text::Format("%.2f", well.GetAvgJointLength());
    if (Present(well.m_pdoCsgPressure))
        well.m_pdoCsgPressure = Limited(well.m_pdoCsgPressure);
    line[23] = text::Format("%.1f", Present(well.m_pdoCsgPressure) ? well.m_pdoCsgPressure : 0.0);
    line[42] = text::Format("%.0f", pump.GetCounterbalanceEffect());
    line[44] = OneLine(pump.GetManufacturer());
    line[45] = OneLine(pump.GetApiDesignation());
    std::string unitRecord;
    pump.FormatUnitRecord(unitRecord);
    line[46] = OneLine(unitRecord);
    line[47] = pump.IsClockwise() ? "CW" : "CCW";
    const double stroke = pump.GetStrokeLength();
    line[48] = Number(stroke, "%.2f");
    // The DOS software halves the value on reading, so the sum of the two factors goes here.
    line[51] = text::Format("%.3f", rods.GetDampUp() + rods.GetDampDown());
    line[53] = text::Format("%.1f", Present(well.m_pdoTbgPressure) ? Limited(well.m_pdoTbgPressure) : 0.0);
    // Taper i takes three lines from 54 + 3i: the first uses 54 to 56, the fifth 66 to 68. An
    // invalid taper leaves its three lines empty.
    for (int i = 0; i < kTapers; ++i) {
        if (!rods.IsTaperValid(i))
            continue;
        double length = 0, diameter = 0;
        std::string grade;
        rods.GetTaper(i, length, diameter, grade);
        line[54 + 3 * i] = Number(length, "%.0f");
        line[55 + 3 * i] = Number(diameter, "%.2f");
        line[56 + 3 * i] = OneLine(grade);
    }
    line[69] = pump.IsMarkII() ? "M" : "C";
    line[70] = Present(stroke) ? text::Format("%.1f", stroke / 2.0) : std::string();
    if (extras.strokesPerMinute)
        line[72] = Number(*extras.strokesPerMinute, "%.1f");
    line[75] = Integer(pump.GetCBEMethod());
    // Without the test the line stays empty; with a test whose level was not computed it reads
    // "0.000".
    if (extras.gasFreeLevel)
        line[78] = text::Format("%.3f", Present(*extras.gasFreeLevel) ? *extras.gasFreeLevel : 0.0);
    line[79] = CommentPart(well.m_strComment, 0);
    line[80] = CommentPart(well.m_strComment, kCommentPart);

    std::string out;
    // Empty slots get their line end too, which keeps the later lines at their numbers.
    for (int n = 1; n <= kLineCount; ++n)
        out += line[n] + kEol;
    return out;
}

void CDOSWellFile::Parse(std::string_view text, CWellData& well)
{
    const Lines in(text);
    for (const RecordLine& r : kRecordLines)
        ParseField(well, r, in);
    well.m_strWellName = in.Text(1);
    well.m_pdoProducingBHPDate = in.Text(7);
    well.m_pdoDatumDepth = in.Number(8);
    well.m_pdoAvgJointLength = in.Number(17);
    well.m_pdoCsgPressure = in.Number(23);
    well.m_pdoDeltaPressure = in.Number(24);
    well.m_pdoDeltaTime = in.Number(25);

    CBeamPump& pump = well.GetBeamPump();
    // An empty line gives 0 here rather than the missing mark that Number would return; the stroke
    // length below is treated the same way.
    pump.SetCBE(in.Raw(42).empty() ? 0.0 : in.Number(42));
    pump.SetManufacturer(in.Text(44));
    pump.SetApiDesignation(in.Text(45));
    pump.ParseUnitRecord(in.Text(46));
    // "CCW" does not start with "CW", so the prefix is enough to tell them apart. An empty or
    // unknown text counts as -1.
    pump.SetRotation(in.Raw(47).starts_with("CW") ? 1 : -1);
    pump.SetStrokeLength(in.Raw(48).empty() ? 0.0 : in.Number(48));

    CRodString& rods = well.GetRodString();
    // An empty line leaves the damping the rod string already has.
    if (const double damping = in.Number(51); Present(damping))
        rods.SetDamping(damping / 2.0, damping / 2.0);
    for (int i = 0; i < kTapers; ++i) {
        // The grade decides whether the taper exists. Raw keeps leading blanks, so a grade that
        // starts with one also means no taper, whatever the length and diameter lines hold.
        const std::string& grade = in.Raw(56 + 3 * i);
        if (grade.empty() || grade.front() == ' ')
            continue;
        rods.SetTaper(i, in.Number(54 + 3 * i), in.Number(55 + 3 * i), text::ToUpper(grade));
    }

    well.m_strComment = in.Text(79);
    if (const std::string rest = in.Text(80); !rest.empty())
        well.m_strComment += "\r\n" + rest;
}

DOSWellFileResult CDOSWellFile::Write(const std::string& path, CWellData& well, const std::string& wellName,
                                      const DOSWellFileExtras& extras)
{
    // Format runs before the file is touched, so its limit on the casing pressure stays in the
    // record even when the write fails.
    return files::WriteFileAtomic(path, Format(well, wellName, extras)) ? DOSWellFileResult::Ok
                                                                         : DOSWellFileResult::WriteFailed;
}

DOSWellFileResult CDOSWellFile::Read(const std::string& path, CWellData& well)
{
    std::string bytes;
    // The record is left untouched when the file cannot be read, since Parse has not run yet.
    if (files::IsFolder(path) || !files::ReadFile(path, bytes))
        return DOSWellFileResult::OpenFailed;
    Parse(bytes, well);
    return DOSWellFileResult::Ok;
}
