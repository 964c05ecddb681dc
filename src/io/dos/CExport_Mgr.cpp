/*
 * Builds export files from the session's tests and well data and writes them to the export folder.
 * The Format functions turn their arguments into a complete file image in memory, some returning
 * an empty string when the data is lacking; the Export functions fetch the objects from the
 * session, refuse with a message when something is absent, and pass the image to WriteFile. Binary
 * images are put together with Image, text images with WriteLine and its relatives. One manager
 * object is shared through g_pExport_Mgr, and the folder and file name must be set before an
 * export.
 */
#include "io/dos/CExport_Mgr.h"

#include "app/session/CSession_Mgr.h"
#include "io/dos/CDOSWellFile.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CDataSet.h"
#include "model/well/CRodString.h"
#include "model/test/CSensor.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "model/MissingValue.h"
#include "modules/acoustic/analysis/CQFTestAnalysis.h"
#include "modules/dynamometer/analysis/CCBETestAnalysis.h"
#include "modules/dynamometer/analysis/CDynTestAnalysis.h"
#include "modules/dynamometer/analysis/cards/CStrokeAnalysis.h"
#include "modules/dynamometer/analysis/CValveTestAnalysis.h"
#include "modules/dynamometer/graphs/stroke/PlotChannels.h"
#include "modules/dynamometer/power/analysis/CPwrTestAnalysis.h"
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/files/CProfileFile.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/sys/files/PathUtil.h"
#include "platform/ui/dialogs/MessageBoxService.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>

namespace {

// The one shared manager, owned here. It is null before CreateExport_Mgr and after
// DeleteExport_Mgr, so callers of GetExport_Mgr have to expect null.
CExport_Mgr* g_pExport_Mgr = nullptr;

constexpr const char* kEol = "\r\n";

std::string DefaultFolder()
{
    const char* home = std::getenv("HOME");
    return path::WithSeparator(home && *home ? home : "/");
}

// Stricter than a comparison with the missing mark: infinities and NaN count as absent too, and so
// do not reach a file as text.
bool Present(double v)
{
    return v != kMissingValue && std::isfinite(v);
}

// Little-endian fields appended to a file image.
class Image {
public:
    // Shifting makes the byte order independent of the machine: 0x01020304 is stored as 04 03 02
    // 01.
    void U32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            m_bytes.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
    }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    // Stores the bit pattern of the float; a plain conversion to an integer would drop the
    // fraction.
    void F32(float v) { U32(std::bit_cast<uint32_t>(v)); }
    void I16(int16_t v)
    {
        const auto u = static_cast<uint16_t>(v);
        m_bytes.push_back(static_cast<char>(u & 0xFF));
        m_bytes.push_back(static_cast<char>(u >> 8));
    }
    void Text(const std::string& s) { m_bytes += s; }
    void Blanks(size_t n) { m_bytes.append(n, ' '); }
    // Moves the bytes out, so it must be the last call on an image.
    std::string Take() { return std::move(m_bytes); }

private:
    std::string m_bytes;
};

// Up to n values of a channel's signal (or engineering) buffer, as doubles.
std::vector<double> Values(CChannel* channel, bool engineering, int n)
{
    std::vector<double> v;
    if (!channel || n <= 0)
        return v;
    // The buffer is sized for the request, then cut to the number of values the channel reports.
    // The clamp keeps a negative or oversized report from reaching resize.
    v.assign(static_cast<size_t>(n), 0.0);
    const int got = engineering ? channel->GetEngineeringSection(v.data(), 0, n, true)
                                : channel->GetSignalSection(v.data(), 0, n, true);
    v.resize(static_cast<size_t>(std::clamp(got, 0, n)));
    return v;
}

int SignalCount(CChannel* channel)
{
    return channel ? std::max(0, channel->GetSignalCount()) : 0;
}

// Minimum and maximum of the first values; both 0 for none.
std::pair<float, float> Extremes(const std::vector<double>& v)
{
    if (v.empty())
        return {0.0f, 0.0f};
    const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    return {static_cast<float>(*lo), static_cast<float>(*hi)};
}

// The 134-byte header shared by the dynamometer, valve and counterbalance files.
void Header(Image& out, CWellData* well, CSensor* sensor, int marker, CDataSet* dataSet)
{
    // The tag's ninth byte is a blank.
    std::string tag = "0100 KOV";
    // Padded by hand because Text20 would put a NUL after the eighth character.
    tag.resize(20, ' ');
    out.Text(tag);
    out.Text(CExport_Mgr::Text20(well ? well->m_strWellName : std::string()));
    const double stroke = well ? well->GetBeamPump().GetStrokeLength() : kMissingValue;
    // A stroke never entered is the single-precision missing mark: negative infinity.
    out.F32(Present(stroke) ? static_cast<float>(stroke) : -std::numeric_limits<float>::infinity());
    out.Text(CExport_Mgr::Text20(sensor ? sensor->GetSerialNumber() : std::string()));
    for (int i = 0; i < 6; ++i) {
        const double c = sensor ? sensor->GetCoefficient(i) : 0.0;
        out.F32(Present(c) ? static_cast<float>(c) : 0.0f);
    }
    // The field is a signed 16-bit number, so the marker is limited before the cast; a larger one
    // would wrap around.
    out.I16(static_cast<int16_t>(std::clamp(marker, 0, 32767)));
    // Without a data set the present time stands in for the creation time.
    const CTime created = dataSet ? dataSet->GetCreationTime() : CTime::GetCurrentTime();
    out.Text(CExport_Mgr::Text20(created.Format("%m-%d-%Y")));
    out.Text(CExport_Mgr::Text20(created.Format("%H:%M")));
    out.F32(CExport_Mgr::kCountScale);
}

float ZeroOffset(CSensor* sensor)
{
    if (!sensor)
        return 0.0f;
    const double offset = sensor->GetZeroOffset();
    // The offset changes its sign for a PRT sensor and is taken as it stands for others.
    return static_cast<float>(sensor->IsPRTSensor() ? -offset : offset);
}

// Text whose lines end in a line feed, with DOS line ends.
std::string CrLf(const std::string& lines)
{
    std::string out;
    out.reserve(lines.size() + lines.size() / 16);
    for (char c : lines) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// A load in thousands of pounds as pounds; a value never entered stays so.
double Thousands(double klbs)
{
    return Present(klbs) ? klbs * 1000.0 : kMissingValue;
}

// A text value for one line: a line break inside it would shift the lines after it.
std::string OneLine(std::string s)
{
    std::replace(s.begin(), s.end(), '\r', ' ');
    std::replace(s.begin(), s.end(), '\n', ' ');
    return s;
}

CSession_Mgr* Session()
{
    return CSession_Mgr::GetSession_Mgr();
}

// Null without a session as well as without the test. A test that is found therefore proves that a
// session exists, and later code relies on this when it calls Session() without a check.
CTest* SessionTest(const char* key)
{
    return Session() ? Session()->GetTest(key) : nullptr;
}

// Null for no test, no analysis or an analysis of another type, so callers need one check for all
// three.
CDynTestAnalysis* DynAnalysis(CTest* test)
{
    return test ? dynamic_cast<CDynTestAnalysis*>(test->GetTestAnalysis()) : nullptr;
}

} // namespace

CExport_Mgr::CExport_Mgr() = default;

CExport_Mgr::~CExport_Mgr() = default;

// A second call returns the object that is already there, with its path and file name kept.
CExport_Mgr* CExport_Mgr::CreateExport_Mgr()
{
    if (!g_pExport_Mgr)
        g_pExport_Mgr = new CExport_Mgr();
    return g_pExport_Mgr;
}

void CExport_Mgr::DeleteExport_Mgr()
{
    delete g_pExport_Mgr;
    g_pExport_Mgr = nullptr;
}

CExport_Mgr* CExport_Mgr::GetExport_Mgr()
{
    return g_pExport_Mgr;
}

// Writes the path back at once, so a profile without the key gets the default folder stored. A
// failed save is ignored; the path in memory is set either way.
void CExport_Mgr::LoadSettings(CProfileFile& profile)
{
    SetExportPath(profile.GetProfileString(kSection, kPathKey, DefaultFolder()));
    (void)SaveSettings(profile);
}

bool CExport_Mgr::SaveSettings(CProfileFile& profile) const
{
    return profile.WriteProfileString(kSection, kPathKey, m_strExportPath);
}

void CExport_Mgr::SetExportPath(const std::string& folder)
{
    // An empty folder keeps the former path. The closing separator is a rule others build on:
    // ExportValve appends the file name directly.
    if (!folder.empty())
        m_strExportPath = path::WithSeparator(folder);
}

// Reports its own failure, so callers pass the result on without a second message. The folder test
// comes first, so no write is tried on a path that is a folder.
bool CExport_Mgr::WriteFile(const std::string& path, const std::string& bytes, const char* failure)
{
    if (files::IsFolder(path) || !files::WriteFileAtomic(path, bytes)) {
        AfxMessageBox(failure, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

void CExport_Mgr::Refuse(const char* message)
{
    AfxMessageBox(message, MB_OK | MB_ICONINFORMATION);
}

// Returns exactly 20 bytes. "ABC" becomes the three letters, a NUL and 16 blanks; 19 characters
// leave room for the NUL alone; 20 or more are cut and have no NUL, so a reader must not count on
// one.
std::string CExport_Mgr::Text20(const std::string& text)
{
    if (text.size() >= 20)
        return text.substr(0, 20);
    std::string field = text;
    field.push_back('\0');
    field.resize(20, ' ');
    return field;
}

void CExport_Mgr::WriteLine(std::string& file, const std::string& text)
{
    file += text;
    file += kEol;
}

// An absent value still writes its line, left empty, because the position of a line tells what it
// holds. A null or empty format means three decimals.
void CExport_Mgr::WriteNumber(std::string& file, double value, const char* format)
{
    WriteLine(file, Present(value) ? text::Format(format && *format ? format : "%.3f", value) : std::string());
}

// For lines that must hold a number: the fallback replaces an absent value before formatting. An
// absent fallback would still give an empty line.
void CExport_Mgr::WriteNumberOr(std::string& file, double value, double fallback, const char* format)
{
    WriteNumber(file, Present(value) ? value : fallback, format);
}

void CExport_Mgr::WriteInt(std::string& file, int32_t value)
{
    WriteLine(file, value == CDataInfo::kMissingInt ? std::string() : text::Format("%d", value));
}

// A signal of 1.0 gives about 47119.78 and so 47119; -1.0 gives -47119.
int32_t CExport_Mgr::SignalToCount(double signal)
{
    // In the DOS software's order, truncated toward zero.
    const double count = signal * 1.0 / 4.770701e-6 * 0.001 * 27.667 * 8.125;
    if (!std::isfinite(count))
        return 0;
    // Converting a double outside the integer's range is undefined in C++, so the value is limited
    // before the cast.
    return static_cast<int32_t>(std::clamp(count, double(std::numeric_limits<int32_t>::min()),
                                           double(std::numeric_limits<int32_t>::max())));
}

// ---- file images ----

std::string CExport_Mgr::FormatD01(CTest& test, CWellData* well, CDataSet* dataSet)
{
    CAcqSet* set = test.FindAcqSet("DYNA");
    CChannel* load = set ? set->FindChannel("LOAD") : nullptr;
    if (!load)
        return {};
    CChannel* accel = set->FindChannel("ACCEL");
    CChannel* current = set->FindChannel("CURRENT");
    CChannel* power = set->FindChannel("POWER");
    // The load channel sets the number of samples for the other channels too. The count is later
    // stored in 16 signed bits, so kMaxDOSSamples must not exceed 32767.
    const int n = std::min(SignalCount(load), kMaxDOSSamples);
    // Load and acceleration come from the signal buffer because SignalToCount works on signals;
    // current and power are taken in engineering units and stored as floats.
    const std::vector<double> loads = Values(load, false, n);
    const std::vector<double> accels = Values(accel, false, n);
    const std::vector<double> currents = Values(current, true, n);
    const std::vector<double> powers = Values(power, true, n);
    // A channel that is absent or shorter than the load reads 0 past its end, which keeps the
    // records of equal size.
    const auto at = [](const std::vector<double>& v, int i) { return i < static_cast<int>(v.size()) ? v[i] : 0.0; };

    Image out;
    CSensor* sensor = set->GetSensor();
    Header(out, well, sensor, 0, dataSet);
    for (const auto& v : {loads, accels})
        if (auto [lo, hi] = Extremes(v); true) {
            out.F32(lo);
            out.F32(hi);
        }
    const auto [cLo, cHi] = Extremes(currents);
    out.F32(cLo);
    out.F32(cHi);
    // The zero offset stands between the current's extremes and the power's, so this order of
    // calls is part of the format.
    out.F32(ZeroOffset(sensor));
    const auto [pLo, pHi] = Extremes(powers);
    out.F32(pLo);
    out.F32(pHi);
    // After the 134-byte header come 36 bytes of extremes and offset; the padding brings the count
    // to byte 358 and the samples to byte 360.
    out.Blanks(188);
    out.I16(static_cast<int16_t>(n));
    // Load, acceleration and current alternate, 12 bytes a sample. With 1000 samples they take
    // 12000 bytes, and a power block after them another 4000.
    for (int i = 0; i < n; ++i) {
        out.I32(SignalToCount(at(loads, i)));
        out.I32(SignalToCount(at(accels, i)));
        out.F32(static_cast<float>(at(currents, i)));
    }
    // The power block is left out when there is no such channel, so the file is then shorter; the
    // power extremes in front are 0.
    if (power)
        for (int i = 0; i < n; ++i)
            out.F32(static_cast<float>(at(powers, i)));
    return out.Take();
}

// Writes the valve test's load thinned to a lower rate, with the marker converted to the same
// thinned numbering. The result is empty without a load channel.
std::string CExport_Mgr::FormatValve(CTest& test, int marker, CWellData* well, CDataSet* dataSet)
{
    CAcqSet* set = test.FindAcqSet("VALVE");
    CChannel* load = set ? set->FindChannel("LOAD") : nullptr;
    if (!load)
        return {};
    // Five samples a second; a recording slower than that keeps every sample.
    const int step = std::max(1, static_cast<int>(load->GetSampleRate()) / 5);
    const int n = std::min(SignalCount(load), kMaxDOSSamples);
    const std::vector<double> loads = Values(load, false, n);
    Image out;
    CSensor* sensor = set->GetSensor();
    // The marker is a sample index at the full rate, so it is divided like the samples: 125 with
    // step 6 becomes 20.
    Header(out, well, sensor, marker / step, dataSet);
    // The extremes come from the full recording, so a peak between two kept samples still shows in
    // them.
    const auto [lo, hi] = Extremes(loads);
    out.F32(lo);
    out.F32(hi);
    out.F32(ZeroOffset(sensor));
    out.Blanks(196);
    // The incomplete last step is dropped: 100 samples with step 6 give 16, at indices 0 to 90, so
    // the index below stays inside loads.
    const int m = static_cast<int>(loads.size()) / step;
    out.I16(static_cast<int16_t>(m));
    for (int k = 0; k < m; ++k)
        out.I32(SignalToCount(loads[static_cast<size_t>(k * step)]));
    return out.Take();
}

std::string CExport_Mgr::FormatPower(CPwrTestAnalysis& power, CWellData* well, CDataSet* dataSet)
{
    // A stroke's power analysis holds the stroke's samples only.
    const int n = std::max(0, power.GetSampleCount() > 0 ? power.GetSampleCount() : power.GetStrokeSampleCount());
    const double* kw = power.GetPowerSamples();
    const double* amps = power.GetCurrentSamples();
    const CTime created = dataSet ? dataSet->GetCreationTime() : CTime::GetCurrentTime();
    std::string out;
    WriteLine(out, "0100 KOV");
    WriteLine(out, OneLine(text::Trim(well ? well->m_strWellName : std::string())));
    WriteLine(out, created.Format("%m-%d-%Y"));
    WriteLine(out, created.Format("%H:%M"));
    // The count must match the data lines below, so it is 0 when there are no power samples.
    WriteLine(out, text::Format("%d", kw ? n : 0));
    WriteLine(out, text::Format("%d", static_cast<int>(power.GetSampleRate())));
    WriteLine(out, "DATABEGIN");
    if (kw)
        for (int i = 0; i < n; ++i) {
            // Without a current recording the current reads 0.
            const double a = amps ? amps[i] : 0.0;
            // The trip through float limits the printed value to single precision: 1234567.1 comes
            // out as 1234567.125000.
            WriteLine(out, text::Format("%f    %f", static_cast<double>(static_cast<float>(kw[i])),
                                  static_cast<double>(static_cast<float>(a))));
        }
    return out;
}

// Writes one row per sample and one column per requested channel. A name the set does not have
// keeps its heading and an empty column, so the columns stay where the caller asked for them.
// numberFormat must hold one conversion for a double; empty means "%g".
std::string CExport_Mgr::FormatAcqSet(CAcqSet& set, const std::vector<std::string>& channels,
                                      const std::string& delimiter, const std::string& numberFormat, bool timeColumn)
{
    struct Column {
        std::vector<float> values;
    };
    std::vector<Column> columns;
    size_t rows = 0;
    std::string text = timeColumn ? "Time(sec)" : "Sample #";
    for (const std::string& name : channels) {
        text += delimiter + name;
        Column column;
        if (CChannel* channel = set.FindChannel(name)) {
            const bool eng = channel->IsUseEngUnits();
            const int n = eng ? channel->GetEngineeringCount() : channel->GetSignalCount();
            for (double v : Values(channel, eng, n))
                column.values.push_back(static_cast<float>(v));
        }
        rows = std::max(rows, column.values.size());
        columns.push_back(std::move(column));
    }
    text += kEol;
    CChannel* first = set.GetChannel(0);
    // The time column uses the rate of the set's first channel, whichever channels were asked for.
    // At 20 samples a second row 5 reads 0.25; without a positive rate the rows count as seconds.
    const double rate = first && first->GetSampleRate() > 0.0 ? first->GetSampleRate() : 1.0;
    const char* format = numberFormat.empty() ? "%g" : numberFormat.c_str();
    for (size_t k = 0; k < rows; ++k) {
        text += timeColumn ? text::Format("%.2f", static_cast<double>(k) / rate) : text::Format("%d", static_cast<int>(k));
        for (const Column& c : columns) {
            // The delimiter is written even where a shorter channel has run out, so the later
            // columns do not move left.
            text += delimiter;
            if (k < c.values.size())
                text += text::Format(format, static_cast<double>(c.values[k]));
        }
        text += kEol;
    }
    return text;
}

// ---- exports from the session ----

bool CExport_Mgr::ExportWellFile()
{
    CWellData* well = Session() ? Session()->GetWellData() : nullptr;
    if (!well) {
        Refuse(kNoWellData);
        return false;
    }
    // A value stays unset when its test or analysis is absent, and Format then leaves that line
    // empty.
    DOSWellFileExtras extras;
    if (CDataSet* ds = Session()->GetDataSet()) {
        if (CTest* dyna = ds->FindTest("DYNAMOMETER", "DYNA"))
            if (auto* a = dynamic_cast<CDynTestAnalysis*>(dyna->GetCurrentAnalysis()))
                extras.strokesPerMinute = a->GetAverageSpm();
        if (CTest* shot = ds->FindTest("ACCOUSTIC", "SINGLESHOT"))
            if (auto* a = dynamic_cast<CQFTestAnalysis*>(shot->GetCurrentAnalysis()))
                extras.gasFreeLevel = a->m_Pressures.prodGasFreeLevelDepth;
    }
    // Cut at the last dot: "a.b.wf" gives "a.b". Without a dot rfind returns npos and the whole
    // name is kept.
    const std::string name = m_strFileName.substr(0, m_strFileName.rfind('.'));
    const std::string bytes = CDOSWellFile::Format(*well, name, extras);
    return WriteFile(GetExportFilePath(), bytes, kOpenTextFailed);
}

bool CExport_Mgr::ExportD01()
{
    CTest* test = SessionTest("DYNAMOMETER");
    const std::string bytes =
        test ? FormatD01(*test, Session()->GetWellData(), Session()->GetDataSet()) : std::string();
    if (bytes.empty()) {
        Refuse(kNoDynamometerTest);
        return false;
    }
    return WriteFile(GetExportFilePath(), bytes, kOpenDOSFailed);
}

// Writes up to two files, one for a marker that is set, and returns how many were written. The
// names come from the file name and a fixed extension, so the two do not overwrite each other.
int CExport_Mgr::ExportValve()
{
    CTest* test = SessionTest("DYNAMOMETER");
    auto* valve = test ? dynamic_cast<CValveTestAnalysis*>(test->GetTestAnalysis()) : nullptr;
    // Cut at the first dot, unlike the well file's name: "a.b.wf" gives "a" and so "a.T01" and
    // "a.S01".
    const std::string base = m_strFileName.substr(0, m_strFileName.find('.'));
    struct File {
        int marker;
        const char* extension;
    };
    std::vector<File> wanted;
    if (valve) {
        if (valve->GetTravellingValveMarker() != CDataInfo::kMissingInt)
            wanted.push_back({valve->GetTravellingValveMarker(), ".T01"});
        if (valve->GetStandingValveMarker() != CDataInfo::kMissingInt)
            wanted.push_back({valve->GetStandingValveMarker(), ".S01"});
    }
    CAcqSet* set = test && !wanted.empty() ? test->FindAcqSet("VALVE") : nullptr;
    // Checked once before the loop, so that a lacking recording gives a single refusal and not one
    // for each file.
    if (!set || !set->FindChannel("LOAD")) {
        Refuse(kNoValveTest);
        return 0;
    }
    int written = 0;
    for (const File& f : wanted)
        if (WriteValveTest(*test, f.marker, m_strExportPath + base + f.extension))
            ++written;
    AfxMessageBox(text::Format(kValveWritten, written), MB_OK | MB_ICONINFORMATION);
    return written;
}

bool CExport_Mgr::WriteValveTest(CTest& test, int marker, const std::string& path)
{
    CSession_Mgr* session = Session();
    const std::string bytes =
        FormatValve(test, marker, session ? session->GetWellData() : nullptr, session ? session->GetDataSet() : nullptr);
    // An empty image returns false without a message; a failed write has already shown its own.
    return !bytes.empty() && WriteFile(path, bytes, kOpenDOSFailed);
}

// Takes the power either from the current stroke of the dynamometer test or from the separate
// power test. Both ways end in the same analysis type, so one check and one format serve them.
bool CExport_Mgr::ExportPower(bool fromStroke)
{
    CPwrTestAnalysis* power = nullptr;
    if (fromStroke) {
        if (CDynTestAnalysis* dyn = DynAnalysis(SessionTest("DYNAMOMETER")))
            power = dyn->GetCurrentPowerAnalysis();
    } else if (CTest* test = SessionTest("POWER")) {
        power = dynamic_cast<CPwrTestAnalysis*>(test->GetTestAnalysis());
        if (power)
            power->PrepareData(0);
    }
    if (!power || !power->GetPowerSamples()) {
        Refuse(kNoPowerAnalysis);
        return false;
    }
    return WriteFile(GetExportFilePath(), FormatPower(*power, Session()->GetWellData(), Session()->GetDataSet()),
                     kOpenDOSFailed);
}

// Writes the current stroke's card, then the counterbalance, rate, length, valve loads, test time
// and run time, one entry a line. Absent numbers are written as 0 to hold their lines.
bool CExport_Mgr::ExportDyn()
{
    CTest* test = SessionTest("DYNAMOMETER");
    CDynTestAnalysis* dyn = DynAnalysis(test);
    CStrokeAnalysis* stroke = dyn ? dyn->GetCurrentStroke() : nullptr;
    CWellData* well = Session() ? Session()->GetWellData() : nullptr;
    if (!stroke || !well) {
        Refuse(kNoStroke);
        return false;
    }
    CCBETestAnalysis* cbe = nullptr;
    if (CDataSet* ds = test->GetDataSet())
        if (CTest* cbeTest = ds->FindTest("DYNAMOMETER", "CBE"))
            if ((cbe = dynamic_cast<CCBETestAnalysis*>(cbeTest->GetTestAnalysis())))
                cbe->Calculate(1);
    std::string out;
    const std::vector<double>& position = stroke->GetPosition();
    const std::vector<double>& load = stroke->GetLoad();
    // The shorter of the two arrays sets the count, so that a position is not paired with a load
    // that does not exist.
    const int n = static_cast<int>(std::min(position.size(), load.size()));
    WriteInt(out, n);
    for (int i = 0; i < n; ++i)
        WriteLine(out, text::Format("%g, %g", position[i], load[i] * 1000.0));
    // This block is three lines with a measured load and a single "0" without one. Its first line,
    // "1", "-1" or "0", tells a reader which form follows.
    if (cbe && Present(cbe->GetMeasuredLoad())) {
        const int method = well->GetBeamPump().GetCBEMethod();
        WriteLine(out, method == 1 || method == 2 ? "1" : "-1");
        WriteLine(out, text::Format("%.3f", cbe->GetMeasuredLoad() * 1000.0));
        WriteLine(out, "0.5");
    } else {
        WriteLine(out, "0");
    }
    WriteNumberOr(out, stroke->GetSpm(), 0.0, "%.3f");
    // The length is the largest position on the card. It stays missing for an empty card, because
    // max_element may not be dereferenced there, and is then written as 0.
    double length = kMissingValue;
    if (!position.empty())
        length = *std::max_element(position.begin(), position.end());
    WriteNumberOr(out, length, 0.0, "%.3f");
    CValveTestAnalysis* valve = dyn->FindValveTestAnalysis();
    // As with the counterbalance, calculation comes before the two loads are read.
    if (valve)
        valve->Calculate(1);
    WriteNumberOr(out, valve ? Thousands(valve->GetTVMeasuredLoad()) : kMissingValue, 0.0, "%.3f");
    WriteNumberOr(out, valve ? Thousands(valve->GetSVMeasuredLoad()) : kMissingValue, 0.0, "%.3f");
    WriteLine(out, "1");
    WriteLine(out, test->GetTestTime().Format("\"%m-%d-%Y, %H:%M\""));
    const double runTime = well->m_pdoRunTime;
    // Hours a day become a fraction of the day: 18 gives 0.750. The check comes before the
    // division so that a missing run time is still recognised.
    WriteNumberOr(out, Present(runTime) ? runTime / 24.0 : kMissingValue, 0.0, "%.3f");
    return WriteFile(GetExportFilePath(), out, kOpenTextFailed);
}

// Writes the rod tapers, the sample interval, the number of card lines and then the cards of the
// strokes. It returns an empty string when the analysis has no stroke.
std::string CExport_Mgr::FormatPumpCard(CDynTestAnalysis& analysis, const CWellData& well)
{
    if (analysis.GetStrokeCount() < 1)
        return {};
    std::string out;
    const CRodString& rods = well.GetRodString();
    // A taper takes six lines: weight, modulus, area, length, the fixed 0.1 and density. At most
    // ten tapers are written.
    for (int t = 0; t < std::min(rods.GetTaperCount(), 10); ++t) {
        for (double v : {rods.GetTaperWeightPerFoot(t), rods.GetTaperModulus(t), rods.GetTaperArea(t),
                         rods.GetTaperLength(t)})
            WriteNumber(out, v, "%f");
        WriteLine(out, "0.1");
        WriteNumber(out, rods.GetTaperDensity(t), "%f");
    }
    // The interval is the inverse of the rate, 0.033333 for 30 samples a second, and 0 when the
    // rate is not positive.
    if (CStrokeAnalysis* first = analysis.GetStroke(0))
        WriteLine(out, text::Format("%f", first->GetSampleRate() > 0.0 ? 1.0 / first->GetSampleRate() : 0.0));
    // The total stands in front of the cards, so they are collected first. Line feeds are counted
    // before CrLf runs, which adds carriage returns but no lines.
    int total = 0;
    std::string cards;
    for (int s = 0; s < analysis.GetStrokeCount(); ++s)
        if (CStrokeAnalysis* stroke = analysis.GetStroke(s)) {
            const std::string card = stroke->FormatSurfaceCard();
            total += static_cast<int>(std::count(card.begin(), card.end(), '\n'));
            cards += card;
        }
    WriteInt(out, total);
    return out + CrLf(cards);
}

bool CExport_Mgr::ExportPumpCard()
{
    CDynTestAnalysis* dyn = DynAnalysis(SessionTest("DYNAMOMETER"));
    CWellData* well = dyn ? dyn->GetWellData() : nullptr;
    const std::string text = well ? FormatPumpCard(*dyn, *well) : std::string();
    if (text.empty()) {
        Refuse(kNoStroke);
        return false;
    }
    return WriteFile(GetExportFilePath(), text, kOpenTextFailed);
}

bool CExport_Mgr::ExportPumpCardDebug()
{
    CDynTestAnalysis* dyn = DynAnalysis(SessionTest("DYNAMOMETER"));
    CStrokeAnalysis* stroke = dyn ? dyn->GetCurrentStroke() : nullptr;
    if (!stroke) {
        Refuse(kNoStroke);
        return false;
    }
    // The current stroke's card alone, without the tapers, interval and count that ExportPumpCard
    // puts in front.
    return WriteFile(GetExportFilePath(), CrLf(stroke->FormatSurfaceCard()), kOpenTextFailed);
}

bool CExport_Mgr::ExportAcqSet(CAcqSet* set, const std::vector<std::string>& channels, const std::string& delimiter,
                               const std::string& numberFormat, bool timeColumn)
{
    // One known channel is enough; unknown names beside it become empty columns. The set is tested
    // first, so the search does not run on a null set.
    const bool any = set && std::any_of(channels.begin(), channels.end(),
                                        [&](const std::string& c) { return set->FindChannel(c) != nullptr; });
    if (!any) {
        Refuse(kNoChannels);
        return false;
    }
    return WriteFile(path::Join(m_strExportPath, m_strFileName),
                     FormatAcqSet(*set, channels, delimiter, numberFormat, timeColumn), kOpenTextFailed);
}

// Writes the three plotted series side by side: a count, three heading lines, then the samples, so
// 200 samples give 204 lines. An empty result means that there was nothing to plot or that a fetch
// failed.
std::string CExport_Mgr::FormatAnalysisPlots(CDynTestAnalysis& analysis, bool tabs)
{
    const int n = plotchannels::PlotSampleCount(&analysis);
    if (n <= 0)
        return {};
    const CDynTestAnalysis::PlotAxes& axes = analysis.GetPlotAxes();
    // The fetches want destinations cleared over their whole length.
    std::vector<double> x(static_cast<size_t>(n), 0.0), y1(x), y2(x);
    if (!plotchannels::GetPlotHorizontalData(x.data(), &analysis) ||
        !plotchannels::GetPlotChannelData(y1.data(), axes.firstVertical, &analysis) ||
        !plotchannels::GetPlotChannelData(y2.data(), axes.secondVertical, &analysis))
        return {};
    const std::string sep = tabs ? "\t" : ", ";
    // "Polished Rod Load (KLbs)": the name before the last "(" (its blank kept), the unit from it.
    const std::string captions[] = {plotchannels::GetPlotHorizontalAxisName(axes.horizontal),
                                    plotchannels::GetPlotChannelName(axes.firstVertical),
                                    plotchannels::GetPlotChannelName(axes.secondVertical)};
    std::string names, units;
    for (size_t c = 0; c < std::size(captions); ++c) {
        const size_t open = captions[c].rfind('(');
        names += (c ? sep : "") + captions[c].substr(0, open);
        // A caption without a parenthesis goes whole into the names, and its unit stays empty, so
        // both lines keep three entries.
        units += (c ? sep : "") + (open == std::string::npos ? std::string() : captions[c].substr(open));
    }
    std::string out;
    WriteInt(out, n);
    WriteLine(out, "X Axis" + sep + "Y1 Axis" + sep + "Y2 Axis");
    WriteLine(out, names);
    WriteLine(out, units);
    for (size_t i = 0; i < x.size(); ++i)
        WriteLine(out, text::Format("%g", x[i]) + sep + text::Format("%g", y1[i]) + sep + text::Format("%g", y2[i]));
    return out;
}

bool CExport_Mgr::ExportAnalysisPlots(bool tabs)
{
    CDynTestAnalysis* analysis = DynAnalysis(SessionTest("DYNAMOMETER"));
    // Two refusals are kept apart: no stroke at all here, and a stroke whose plots yield no values
    // below.
    if (!analysis || !analysis->GetCurrentStroke()) {
        Refuse(kNoStroke);
        return false;
    }
    const std::string text = FormatAnalysisPlots(*analysis, tabs);
    if (text.empty()) {
        Refuse(kNoPlotValues);
        return false;
    }
    return WriteFile(GetExportFilePath(), text, kOpenTextFailed);
}

bool CExport_Mgr::ExportCollarTable(bool tabs)
{
    CTest* test = SessionTest("PLUNGER_LIFT");
    auto* lift = test ? dynamic_cast<CPLiftTestAnalysis*>(test->GetTestAnalysis()) : nullptr;
    // An empty table is refused here, since FormatCollarTable would still return its heading line.
    if (!lift || lift->GetCollarCount() == 0) {
        Refuse(kNoCollars);
        return false;
    }
    return WriteFile(GetExportFilePath(), FormatCollarTable(*lift, tabs), kOpenTextFailed);
}

std::string CExport_Mgr::FormatCollarTable(const CPLiftTestAnalysis& lift, bool tabs)
{
    const char* sep = tabs ? "\t" : ", ";
    static const char* const kUnits[] = {"H:M:S", "Hours", "Mins", "Secs", "Points", "Clock"};
    // Keeps the index within the six unit names, whatever the analysis returns.
    const int unit = std::clamp(lift.GetTimeUnit(), 0, 5);
    std::string text = std::string("Collar #") + sep + "Time(" + kUnits[unit] + ")" + sep + "Velocity (Ft/Min)" + sep +
                       "Depth(Ft)" + kEol;
    // Labels and times are free text, so a blank replaces what would split a row. A comma is kept
    // in the tab form, where it separates nothing.
    const auto cell = [&](std::string s) {
        // Neither the separator nor a line break may reach a cell.
        for (char& c : s)
            if (c == '\r' || c == '\n' || c == '\t' || (!tabs && c == ','))
                c = ' ';
        return s;
    };
    for (const auto& collar : lift.GetCollars())
        text += cell(collar->GetLabel()) + sep + cell(lift.FormatTime(collar->GetIndex())) + sep +
                text::Format("%g", collar->m_dVelocity) + sep + text::Format("%g", collar->m_dDepth) + kEol;
    return text;
}
