// Times of the plunger-lift screens: a sample index as text in the operator's time unit, and a
// typed text back as a sample index.
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"

#include "platform/core/TextUtil.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

std::string Trim(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    // A blank text must leave here: substr with a start of npos throws.
    if (first == std::string::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Time texts read and write a point whatever the operator's numeric locale.
std::string Printf(const char* format, double v)
{
    return text::Format(format, v);
}

// The argument's type picks the overload, so the format has to match it: %ld here, a floating
// format for the double one. A plain int converts equally well to either and would not compile,
// hence the casts to long at the calls.
std::string Printf(const char* format, long v)
{
    char text[64];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

// The leading integer of a text (0 when it has none), as the C library reads it.
long LeadingInteger(const std::string& text)
{
    return std::strtol(text.c_str(), nullptr, 10);
}

// The next field between the separators ": /." from pos on. A field counts when it is not
// empty and reads as a non-zero integer or begins with "0".
bool NextTimeField(const std::string& text, size_t& pos, long& value)
{
    constexpr const char* kSeparators = ": /.";
    while (pos < text.size()) {
        // With no separator left, find_first_of gives npos, and the minimum makes the field run to
        // the end of the text.
        const size_t end = std::min(text.find_first_of(kSeparators, pos), text.size());
        const std::string token = Trim(text.substr(pos, end - pos));
        // The position moves past the separator before the field is judged, so the next call
        // starts on the following field.
        pos = end < text.size() ? end + 1 : end;
        // Empty fields are skipped, not counted: "1::2" yields 1 and then 2.
        if (token.empty())
            continue;
        value = LeadingInteger(token);
        // A zero from strtol may mean "no number", so the first character decides: "00" counts as
        // a field, "x" does not.
        return value != 0 || token[0] == '0';
    }
    return false;
}

// Truncated toward zero, kept inside the int range.
int ToIndex(double value)
{
    // Casting NaN, an infinity or a value beyond the int range to int is undefined, so these are
    // dealt with before the cast.
    if (!std::isfinite(value))
        return 0;
    value = std::trunc(value);
    if (value > 2147483647.0)
        return 2147483647;
    if (value < -2147483647.0)
        return -2147483647;
    return static_cast<int>(value);
}

// Whole days are dropped: 90061 seconds is 25 h 1 min 1 s and gives "01:01:01".
std::string FormatSpan(long seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", (seconds / 3600) % 24, (seconds / 60) % 60, seconds % 60);
    return text;
}

} // namespace

void CPLiftTestAnalysis::SetTimeUnit(int unit)
{
    // A unit outside the range is ignored and the current one stays.
    if (unit >= kHms && unit <= kClock)
        m_nTimeUnit = unit;
}

std::string CPLiftTestAnalysis::FormatTime(int index, bool timeOfDay) const
{
    // Index -1 stands for "no time" and shows as a blank; anything lower is an error text.
    if (index < -1)
        return "ERR!";
    if (index == -1)
        return " ";
    const double r = GetSampleRate();
    switch (m_nTimeUnit) {
    case kHms: {
        // Each part is taken from the samples the larger part left over. At 10 samples a second,
        // index 36615 gives 1 hour and leaves 615, then 1 minute and leaves 15, then 1 second and
        // leaves 5, which is 50 hundredths: "01:01:01.50".
        long rest = index;
        std::string text;
        if (rest / r < 3600.0) {
            text += "00:";
        } else {
            text += Printf("%02ld:", static_cast<long>(rest / (3600.0 * r)));
            // The floor of 1 keeps the remainder from dividing by zero when a very low rate
            // truncates to no whole sample.
            rest %= std::max(1L, static_cast<long>(3600.0 * r));
        }
        if (rest / r < 60.0) {
            text += "00:";
        } else {
            text += Printf("%02ld:", static_cast<long>(rest / (60.0 * r)));
            rest %= std::max(1L, static_cast<long>(60.0 * r));
        }
        if (rest / r < 1.0) {
            text += "00";
        } else {
            text += Printf("%02ld", static_cast<long>(rest / r));
            rest %= std::max(1L, static_cast<long>(r));
        }
        return text + Printf(".%02ld", static_cast<long>(rest / (r / 100.0)));
    }
    case kHours: return Printf("%6.4f", index / (3600.0 * r));
    case kMinutes: return Printf("%5.3f", index / (60.0 * r));
    case kSeconds: return Printf("%4.2f", index / r);
    case kPoints: return Printf("%ld", static_cast<long>(index));
    case kClock: {
        // Whole seconds only; the hundredths come from the samples left in the last second. At 30
        // samples a second, index 95 is 3 seconds and 5 samples, 16.67 hundredths cut to ".16".
        const long seconds = static_cast<long>(index / r);
        std::string text = timeOfDay ? (GetTestStartTime() + CTimeSpan(seconds)).Format("%H:%M:%S") : FormatSpan(seconds);
        const long whole = std::max(1L, static_cast<long>(r));
        return text + Printf(".%02ld", static_cast<long>((index % whole) / r * 100.0));
    }
    default: return {};
    }
}

// Does not validate: a text without a readable number gives index 0, the same as a real zero.
int CPLiftTestAnalysis::ParseTime(const std::string& input) const
{
    const std::string text = Trim(input);
    const double r = GetSampleRate();
    switch (m_nTimeUnit) {
    case kHms: {
        double hours = 0.0, minutes = 0.0, seconds = 0.0;
        // A text without a colon is seconds alone; with one colon it is hours and minutes, so
        // "1:30" is an hour and a half.
        const size_t first = text.find(':');
        if (first == std::string::npos) {
            seconds = std::trunc(text::LeadingDouble(text));
        } else {
            hours = static_cast<double>(LeadingInteger(text.substr(0, first)));
            const std::string rest = text.substr(first + 1);
            const size_t second = rest.find(':');
            minutes = static_cast<double>(LeadingInteger(rest.substr(0, second)));
            if (second != std::string::npos)
                seconds = std::trunc(text::LeadingDouble(rest.substr(second + 1)));
        }
        int index = 0;
        if (hours != 0.0)
            index += ToIndex(hours * 3600.0 * r);
        if (minutes != 0.0)
            index += ToIndex(minutes * 60.0 * r);
        if (seconds != 0.0)
            index += ToIndex(seconds * r);
        return index;
    }
    case kHours:
    case kMinutes:
    case kSeconds: {
        const double value = text::LeadingDouble(text);
        // Written as a negation so that NaN gives 0 too, along with zero and negative values.
        if (!(value > 0.0))
            return 0;
        const double scale = m_nTimeUnit == kHours ? 3600.0 * r : m_nTimeUnit == kMinutes ? 60.0 * r : r;
        return ToIndex(value * scale);
    }
    case kPoints: return static_cast<int>(LeadingInteger(text));
    case kClock: {
        // The position is carried across the four calls; fewer than four readable fields give 0.
        // "00:00:03.16" at 30 samples a second is 94.8 samples, rounded back to 95. The fields
        // count from sample 0, as in the span form of FormatTime.
        size_t pos = 0;
        long fields[4] = {};
        for (long& field : fields)
            if (!NextTimeField(text, pos, field))
                return 0;
        // To the nearest sample: the text keeps whole hundredths, which at most rates fall
        // between samples, and truncating would lose a sample on the way back.
        return ToIndex(std::round((fields[0] * 3600.0 + fields[1] * 60.0 + fields[2] + fields[3] / 100.0) * r));
    }
    default: return 0;
    }
}

bool CPLiftTestAnalysis::IsValidTime(const std::string& input) const
{
    const std::string text = Trim(input);
    constexpr const char* kRefused = "!@#$%^&*()_+-={}[]|'\"<>?,~`";
    // The signs are refused, so no negative time passes, and so are exponent letters and a decimal
    // comma. The cast matters because isalpha is undefined for a negative char.
    for (const char c : text)
        if (std::isalpha(static_cast<unsigned char>(c)) || std::strchr(kRefused, c))
            return false;
    switch (m_nTimeUnit) {
    case kHms: {
        std::string rest = text;
        for (char separator : {':', ':', '.'}) {
            // The search starts at the second character, so an empty field between separators
            // fails: "1::2.3" is refused. All three separators are required in this order, which
            // is stricter than ParseTime.
            const size_t at = rest.find(separator, 1);
            if (rest.empty() || at == std::string::npos)
                return false;
            rest = rest.substr(at + 1);
        }
        return true;
    }
    case kHours:
    case kMinutes:
    case kSeconds: {
        const bool number = !text.empty() && (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '.');
        const double value = text::LeadingDouble(text);
        // Zero is refused, as it is for points below.
        return number && value != 0.0 && std::isfinite(value);
    }
    case kPoints: return LeadingInteger(text) != 0;
    case kClock: {
        size_t pos = 0;
        long field = 0;
        // Uses the same field reader as ParseTime, so a text accepted here has the four fields
        // that one needs.
        for (int i = 0; i < 4; ++i)
            if (!NextTimeField(text, pos, field))
                return false;
        return true;
    }
    default: return false;
    }
}

std::string CPLiftTestAnalysis::GetTimeUnitName() const
{
    switch (m_nTimeUnit) {
    case kHms:
    case kClock: return "hh:mm:ss.ss";
    case kHours: return "hours";
    case kMinutes: return "minutes";
    case kSeconds: return "seconds";
    case kPoints: return "points";
    default: return "NA";
    }
}

CTimeSpan CPLiftTestAnalysis::IndexToTimeSpan(int index) const
{
    if (index <= 0)
        return CTimeSpan(0);
    // Part of a second is cut off.
    return CTimeSpan(static_cast<int64_t>(index / GetSampleRate()));
}

int CPLiftTestAnalysis::GetAxisDecimals(double a, double b)
{
    const double span = std::fabs(b - a);
    // An empty or unreadable span has no decimals to choose; one does no harm.
    if (!(span > 0.0) || !std::isfinite(span) || span >= 1.0)
        return 1;
    // Enough decimals to show a span below one: 0.05 has a logarithm of about -1.3, which rounds
    // up to 2 decimals, and 0.25 gives 1.
    return static_cast<int>(std::ceil(std::fabs(std::log10(span))));
}

int CPLiftTestAnalysis::GetStepSize(int choice)
{
    return CAnnotation::StepSize(choice);
}
