/*
 * Decodes one DOS field file from bytes into the counts, values and header fields of a
 * CDOSDataFile. Read loads the file and hands its bytes to ReadBytes, which clears the object,
 * picks the layout by kind and turns the reader's true or false into Ok or ShortFile. The binary
 * readers share one Cursor, so their reads must follow the layout's order exactly; the power file
 * is split into lines instead. A reader that runs out of data keeps what it has and records the
 * reason through ShortFile.
 */
#include "io/dos/CDOSDataFile.h"
#include "io/dos/CDOSTextLines.h"

#include "framework/datainfo/CDataInfo.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/ui/dialogs/MessageBoxService.h"
#include "platform/ui/resources/StringTable.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>
#include <regex>

namespace {

constexpr int kText20 = 20;

// Registers the message-box texts once per process, however many files fail to open. OpenFile
// calls it just before showing a box, so the text identifier has its string by then.
void AddStrings()
{
    static std::once_flag added;
    std::call_once(added, [] {
        StringTable::AddMissing({
            {CDOSDataFile::kIdsOpenBinaryFailed, "OpenFile_Binary:\nWas not able to open the file"},
            {CDOSDataFile::kIdsOpenTextFailed, "OpenFile_ASCII:\nWas not able to open the file"},
        });
    });
}

// A fixed-size text field: ended at its first NUL (or its last byte), trailing blanks removed.
std::string FieldText(std::span<const uint8_t> field)
{
    const auto nul = std::find(field.begin(), field.end(), uint8_t{0});
    std::string text(field.begin(), nul);
    CDOSDataFile::TrimRight(text);
    return text;
}

std::string_view SkipBlanks(std::string_view s)
{
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r' || s[i] == '\n' || s[i] == '\v' || s[i] == '\f'))
        ++i;
    return s.substr(i);
}

// Reads a number at the start of s (after white space and a "+"), in no locale; one out of
// range takes what outOfRange gives for the text. Returns false when there is none; s moves
// past it.
template <typename T, typename OutOfRange>
bool TakeNumber(std::string_view& s, T& value, OutOfRange outOfRange)
{
    s = SkipBlanks(s);
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    // from_chars accepts neither leading white space nor a plus sign, which is why both are
    // removed first. When the number is out of range it leaves value untouched, so outOfRange must
    // supply one.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec == std::errc::invalid_argument)
        return false;
    // s still starts at the number here, so outOfRange can look at its sign; moving s first would
    // hide the minus.
    if (ec == std::errc::result_out_of_range)
        value = outOfRange(s);
    s.remove_prefix(static_cast<size_t>(end - s.data()));
    return true;
}

// Reads a decimal number as "%f" does; one out of range reads 0.
bool TakeDouble(std::string_view& s, double& value)
{
    return TakeNumber(s, value, [](std::string_view) { return 0.0; });
}

// Reads a decimal integer as "%d" does, clamped to the int range.
bool TakeInt(std::string_view& s, int64_t& value)
{
    // Two limits apply: 99999999999 fits 64 bits and is clamped afterwards to 2147483647, while a
    // number too long even for 64 bits takes lo or hi by its sign.
    constexpr int64_t lo = std::numeric_limits<int>::min();
    constexpr int64_t hi = std::numeric_limits<int>::max();
    if (!TakeNumber(s, value, [](std::string_view t) { return !t.empty() && t.front() == '-' ? lo : hi; }))
        return false;
    value = std::clamp(value, lo, hi);
    return true;
}

} // namespace

// Little-endian reads over the bytes of one file. Reading past the end yields zeroes and
// marks the cursor short.
class CDOSDataFile::Cursor {
public:
    explicit Cursor(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

    size_t Remaining() const { return m_pos < m_bytes.size() ? m_bytes.size() - m_pos : 0; }
    // Once set, the mark stays set, so a reader can take a whole run of fields and test once at
    // the end.
    bool Short() const { return m_short; }

    void Skip(size_t n)
    {
        if (n > Remaining()) {
            m_short = true;
            m_pos = m_bytes.size();
        } else {
            m_pos += n;
        }
    }
    std::span<const uint8_t> Take(size_t n)
    {
        // A request larger than the rest hands over what is left and moves to the end, so later
        // non-empty reads come back empty. Callers must check the size of the returned span.
        if (n > Remaining()) {
            m_short = true;
            const auto rest = m_bytes.subspan(std::min(m_pos, m_bytes.size()));
            m_pos = m_bytes.size();
            return rest;
        }
        const auto part = m_bytes.subspan(m_pos, n);
        m_pos += n;
        return part;
    }
    uint32_t U32()
    {
        // With one to three bytes left the value is 0, not a partial number, and those bytes are
        // used up.
        const auto b = Take(4);
        if (b.size() < 4)
            return 0;
        return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    float F32() { return std::bit_cast<float>(U32()); }
    int16_t I16()
    {
        const auto b = Take(2);
        if (b.size() < 2)
            return 0;
        return static_cast<int16_t>(uint16_t(b[0]) | uint16_t(b[1]) << 8);
    }
    std::string Text(size_t n) { return FieldText(Take(n)); }

private:
    std::span<const uint8_t> m_bytes;
    size_t m_pos = 0;
    bool m_short = false;
};

CDOSDataFile::CDOSDataFile() : m_deltaTime(CDataInfo::kMissingDouble)
{
    m_dateTime.SetStatus(COleDateTime::invalid);
}

CDOSDataFile::~CDOSDataFile()
{
    Free();
}

// Empties the arrays, so their getters return null until a reader fills them again. The header
// fields are reset separately by ClearHeader, and a new read needs both.
void CDOSDataFile::Free()
{
    m_sampleCount = 0;
    m_loadCounts = {};
    m_accelCounts = {};
    m_current = {};
    m_power = {};
    m_acousticCounts = {};
    m_pressures = {};
}

void CDOSDataFile::ClearHeader()
{
    m_message.clear();
    m_fileTag.clear();
    m_wellName.clear();
    m_sensorSerial.clear();
    m_dateText.clear();
    m_timeText.clear();
    m_strokeLength = 0.0f;
    std::fill(std::begin(m_coefficients), std::end(m_coefficients), 0.0f);
    m_scale = 0.0f;
    m_marker = 0;
    m_dateTime = COleDateTime();
    // The status is set explicitly because callers judge a file by the validity of its date; a
    // layout that never parses one must leave it invalid.
    m_dateTime.SetStatus(COleDateTime::invalid);
    m_acousticVersion = 0;
    m_deltaTime = CDataInfo::kMissingDouble;
    m_polarity = 0;
    m_loadMin = m_loadMax = m_accelMin = m_accelMax = 0.0f;
    m_currentMin = m_currentMax = m_zeroOffset = m_powerMin = m_powerMax = 0.0f;
}

void CDOSDataFile::TrimRight(std::string& text)
{
    size_t end = text.size();
    // Stopping at 1 keeps the first character even if it is a blank: a field of 20 blanks becomes
    // one blank, not an empty text. Only spaces are removed, not tabs.
    while (end > 1 && text[end - 1] == ' ')
        --end;
    text.resize(end);
}

COleDateTime CDOSDataFile::ParseDOSDateTime(const std::string& text)
{
    COleDateTime result;
    result.SetStatus(COleDateTime::invalid);
    // The time is optional as a whole and the seconds within it, so "03-15-1994" followed by
    // blanks still matches. The pattern limits the digits, not their values: "13-45-1994" matches
    // too, and refusing it is left to SetDateTime.
    static const std::regex form(
        R"(^\s*(\d{1,2})[-/](\d{1,2})[-/](\d{4})(?:\s+(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?\s*$)");
    std::smatch m;
    if (!std::regex_match(text, m, form))
        return result;
    // Parts that did not match count as 0, so a date alone means midnight. The pattern allows at
    // most four digits, so stoi cannot overflow.
    const auto number = [&](int i) { return m[i].matched ? std::stoi(m[i].str()) : 0; };
    if (result.SetDateTime(number(3), number(1), number(2), number(4), number(5), number(6)) != 0)
        result.SetStatus(COleDateTime::invalid);
    return result;
}

bool CDOSDataFile::ShortFile(const std::string& what)
{
    if (m_message.empty())
        m_message = "The file ends early: " + what + " missing.";
    return false;
}

bool CDOSDataFile::OpenFile(const std::string& path, std::string& bytes, unsigned failureText)
{
    bytes.clear();
    if (path.empty())
        return false;
    if (files::IsFolder(path) || !files::ReadFile(path, bytes)) {
        AddStrings();
        AfxMessageBox(failureText, MB_OK);
        return false;
    }
    return true;
}

bool CDOSDataFile::OpenFile_Binary(const std::string& path, std::string& bytes)
{
    return OpenFile(path, bytes, kIdsOpenBinaryFailed);
}

bool CDOSDataFile::OpenFile_ASCII(const std::string& path, std::string& bytes)
{
    return OpenFile(path, bytes, kIdsOpenTextFailed);
}

DOSReadResult CDOSDataFile::Read(const std::string& path, DOSFileKind kind)
{
    // Cleared here as well as in ReadBytes, because the early returns below never get that far and
    // would otherwise leave the previous file's values in place.
    Free();
    ClearHeader();
    m_kind = kind;
    const bool text = kind == DOSFileKind::Power;
    // Refuses an unknown kind before the file is touched, so no message box appears for it.
    switch (kind) {
    case DOSFileKind::Dynamometer:
    case DOSFileKind::TravellingValve:
    case DOSFileKind::StandingValve:
    case DOSFileKind::Counterbalance:
    case DOSFileKind::Power:
    case DOSFileKind::Acoustic:
        break;
    default:
        return DOSReadResult::UnknownKind;
    }
    std::string bytes;
    if (!(text ? OpenFile_ASCII(path, bytes) : OpenFile_Binary(path, bytes))) {
        m_message = "The file could not be opened.";
        return DOSReadResult::OpenFailed;
    }
    return ReadBytes(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), kind);
}

DOSReadResult CDOSDataFile::ReadBytes(std::span<const uint8_t> bytes, DOSFileKind kind)
{
    Free();
    ClearHeader();
    m_kind = kind;
    Cursor in(bytes);
    bool whole = false;
    switch (kind) {
    // The && matters: after a short header the body is not read, and its fields keep the values
    // ClearHeader gave them.
    case DOSFileKind::Dynamometer:
        whole = ReadBinaryHeader(in) && ReadDynamometerBody(in);
        break;
    case DOSFileKind::TravellingValve:
    case DOSFileKind::StandingValve:
    case DOSFileKind::Counterbalance:
        whole = ReadBinaryHeader(in) && ReadValveBody(in);
        break;
    case DOSFileKind::Power:
        whole = ReadPowerText(bytes);
        break;
    case DOSFileKind::Acoustic:
        whole = ReadAcousticFile(in);
        break;
    default:
        return DOSReadResult::UnknownKind;
    }
    return whole ? DOSReadResult::Ok : DOSReadResult::ShortFile;
}

// Reads the 134 bytes common to the dynamometer and valve layouts: 20 + 20 + 4 + 20 + 6 × 4 + 2 +
// 20 + 20 + 4. The date is parsed before the length is checked, so a file cut after its time text
// still has a valid date-time.
bool CDOSDataFile::ReadBinaryHeader(Cursor& in)
{
    m_fileTag = in.Text(kText20);
    m_wellName = in.Text(kText20);
    m_strokeLength = in.F32();
    m_sensorSerial = in.Text(kText20);
    for (float& c : m_coefficients)
        c = in.F32();
    m_marker = in.I16();
    m_dateText = in.Text(kText20);
    m_timeText = in.Text(kText20);
    m_scale = in.F32();
    m_dateTime = ParseDOSDateTime(m_dateText + " " + m_timeText);
    return in.Short() ? ShortFile("part of the header") : true;
}

bool CDOSDataFile::ReadDynamometerBody(Cursor& in)
{
    m_loadMin = in.F32();
    m_loadMax = in.F32();
    m_accelMin = in.F32();
    m_accelMax = in.F32();
    m_currentMin = in.F32();
    m_currentMax = in.F32();
    m_zeroOffset = in.F32();
    m_powerMin = in.F32();
    m_powerMax = in.F32();
    // The nine floats take 36 bytes, so the count lies at 134 + 36 + 188 = 358, which is
    // kDynaCountOffset. Changing any read before this point shifts the count and all samples.
    in.Skip(188);
    const int stored = std::max<int>(0, in.I16());
    if (in.Short())
        return ShortFile("the sample count");

    // One record is a load count, an acceleration count and a current, 4 bytes each, interleaved.
    // With 100 samples announced and 1000 bytes left, 1000 / 12 gives 83 held, and the message
    // names 17 of 100 samples.
    constexpr size_t kRecord = 12;
    const bool hasPower = m_powerMax > 1.0f;
    const int held = static_cast<int>(std::min<size_t>(in.Remaining() / kRecord, static_cast<size_t>(stored)));
    m_sampleCount = held;
    // The two extra zeroes also mean the array is not empty when held is 0, so the getter then
    // returns a valid pointer rather than null.
    m_loadCounts.assign(static_cast<size_t>(held) + 2, 0);
    m_accelCounts.assign(static_cast<size_t>(held) + 2, 0);
    m_current.assign(static_cast<size_t>(held) + 2, 0.0);
    for (int i = 0; i < held; ++i) {
        m_loadCounts[i] = in.I32();
        m_accelCounts[i] = in.I32();
        m_current[i] = in.F32();
    }
    if (held < stored)
        return ShortFile(std::to_string(stored - held) + " of " + std::to_string(stored) + " samples");
    // The power values form their own block after all the records, so they can be read only when
    // no record is missing. Without the block m_power stays empty and its getter returns null.
    if (hasPower) {
        m_power.assign(static_cast<size_t>(held) + 2, 0.0);
        const int powerHeld = static_cast<int>(std::min<size_t>(in.Remaining() / 4, static_cast<size_t>(held)));
        for (int i = 0; i < powerHeld; ++i)
            m_power[i] = in.F32() * 0.01;
        // The array already has its full length, so the missing values at its end read as 0.
        if (powerHeld < held)
            return ShortFile(std::to_string(held - powerHeld) + " power values");
    }
    return true;
}

bool CDOSDataFile::ReadValveBody(Cursor& in)
{
    m_loadMin = in.F32();
    m_loadMax = in.F32();
    m_zeroOffset = in.F32();
    // Three floats and this gap put the count at 134 + 12 + 196 = 342, which is kValveCountOffset.
    in.Skip(196);
    const int stored = std::max<int>(0, in.I16());
    if (in.Short())
        return ShortFile("the sample count");
    const int held = static_cast<int>(std::min<size_t>(in.Remaining() / 4, static_cast<size_t>(stored)));
    m_sampleCount = held;
    m_loadCounts.assign(static_cast<size_t>(held) + 2, 0);
    for (int i = 0; i < held; ++i)
        m_loadCounts[i] = in.I32();
    if (held < stored)
        return ShortFile(std::to_string(stored - held) + " of " + std::to_string(stored) + " samples");
    return true;
}

bool CDOSDataFile::ReadPowerText(std::span<const uint8_t> bytes)
{
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::vector<std::string_view> lines = CDOSTextLines::SplitLines(text);
    for (auto& line : lines)
        line = line.substr(0, std::min(line.find('\0'), kMaxLineLength));
    const auto line = [&](size_t i) { return i < lines.size() ? lines[i] : std::string_view(); };
    constexpr size_t kFirstData = 7;
    // Only records the message; the return waits until the header lines that do exist have been
    // stored. Absent lines read as empty through the lambda above.
    if (lines.size() < kFirstData)
        ShortFile("part of the header lines");

    m_fileTag = std::string(line(0));
    TrimRight(m_fileTag);
    m_wellName = std::string(line(1));
    m_dateText = std::string(line(2).substr(0, 24));
    m_timeText = std::string(line(3).substr(0, 24));
    TrimRight(m_dateText);
    TrimRight(m_timeText);
    m_dateTime = ParseDOSDateTime(m_dateText + " " + m_timeText);
    std::string_view countText = line(4);
    int64_t stored = 0;
    if (!TakeInt(countText, stored))
        stored = 0;
    stored = std::max<int64_t>(0, stored);
    // Must come before the subtraction below, which is unsigned and would wrap to a huge number of
    // available lines.
    if (lines.size() < kFirstData)
        return false;

    const size_t available = lines.size() - kFirstData;
    const int held = static_cast<int>(std::min<int64_t>(stored, static_cast<int64_t>(available)));
    m_sampleCount = held;
    m_power.assign(static_cast<size_t>(held) + 2, 0.0);
    m_current.assign(static_cast<size_t>(held) + 2, 0.0);
    for (int i = 0; i < held; ++i) {
        std::string_view data = lines[kFirstData + static_cast<size_t>(i)];
        double power = 0.0, current = 0.0;
        // A line "1250 31.5" gives power 12.5 and current 31.5. If the second number is missing
        // the power is still kept and the current stays 0; a line without any number leaves both
        // at 0.
        if (TakeDouble(data, power) && TakeDouble(data, current)) {
            m_power[i] = power * 0.01;
            m_current[i] = current;
        } else {
            m_power[i] = power * 0.01;
        }
    }
    if (held < stored)
        return ShortFile(std::to_string(stored - held) + " of " + std::to_string(stored) + " samples");
    return true;
}

bool CDOSDataFile::ReadAcousticFile(Cursor& in)
{
    const std::string date = in.Text(10);
    const std::string time = in.Text(8);
    m_dateText = date;
    m_timeText = time;
    const float version = in.F32();
    // Converting a float outside the int range is undefined in C++, so NaN, infinities and huge
    // values become version 0 first. The fraction is dropped.
    m_acousticVersion = std::isfinite(version) && std::fabs(version) < 1e6f ? static_cast<int>(version) : 0;
    // Only version 2 has this 12-byte text field, so it moves everything after it. The number
    // parser also accepts "inf" and "nan", hence the finite check; a refused text leaves the
    // missing-value mark.
    if (m_acousticVersion == 2) {
        const auto field = in.Take(12);
        std::string copy(field.begin(), std::find(field.begin(), field.end(), uint8_t{0}));
        std::string_view view(copy);
        double delta = 0.0;
        if (TakeDouble(view, delta) && std::isfinite(delta))
            m_deltaTime = delta;
    }
    m_polarity = in.I16();
    in.Skip(40);
    bool inRun = true;
    // All 61 slots are read even after the run has ended, because the counts start behind them.
    // The first zero closes the run: 14.5, 15.0, 0, 16.0 keeps two pressures.
    for (int i = 0; i < kMaxPressures; ++i) {
        const float p = in.F32();
        if (in.Short())
            break;
        if (p == 0.0f)
            inRun = false;
        if (inRun)
            m_pressures.push_back(p);
    }
    // Version 2 uses the date alone, so its time is midnight; other versions leave the date-time
    // invalid. This precedes the length check so that a short file keeps its date.
    if (m_acousticVersion == 1)
        m_dateTime = ParseDOSDateTime(date + " " + time);
    else if (m_acousticVersion == 2)
        m_dateTime = ParseDOSDateTime(date);
    if (in.Short())
        return ShortFile("part of the header");

    // This layout stores no count: whatever follows the header is samples, and one to three odd
    // bytes at the end are ignored. The number is reported by GetAcousticCount, while
    // m_sampleCount stays 0.
    const size_t n = in.Remaining() / 4;
    m_acousticCounts.reserve(std::max<size_t>(n, 10000));
    const bool negate = m_polarity == 1;
    for (size_t i = 0; i < n; ++i) {
        const int32_t c = in.I32();
        // Negating the most negative count keeps it (it has no positive twin).
        m_acousticCounts.push_back(negate && c != std::numeric_limits<int32_t>::min() ? -c : c);
    }
    return true;
}
