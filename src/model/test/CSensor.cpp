/*
 * Holds one sensor's identity, calibration coefficients and zero offsets, converts raw readings
 * into pressure and bridge temperature, and archives the record. The serial number steers much of
 * this: the number after its first two characters gives the range class, which decides what
 * coefficients IsCalibrated demands and what equation CalcZeroOffset averages. kMissing and
 * kMissingInt mark values that were not supplied, and a fixed 1980 date marks a date that was not
 * set. Serialize writes the newest layout and also reads the older ones, whose absent fields
 * mostly keep what the object already held.
 */
#include "model/test/CSensor.h"

#include "framework/datainfo/CDataInfo.h"
#include "model/test/CChannel.h"
#include "model/test/CDriverInfoSource.h"
#include "platform/core/archive/CArchive.h"
#include "platform/core/TextUtil.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

// The schema number here is separate from kVersion, the layout version that Serialize writes and
// checks itself.
IMPLEMENT_SERIAL(CSensor, CObject, 1)

namespace {

constexpr double kMissing = CDataInfo::kMissingDouble;
constexpr int32_t kMissingInt = CDataInfo::kMissingInt;

bool StartsWithNoCase(const std::string& s, const char* prefix)
{
    const std::string_view p(prefix);
    return s.size() >= p.size() && text::EqualsNoCase(std::string_view(s).substr(0, p.size()), p);
}

// 1980-01-01 01:01:01 UTC, as seconds since 1970.
constexpr int64_t kNotSetUtc = 315536461;

} // namespace

CSensor::CSensor()
{
    Reset();
}

CSensor::CSensor(const char* serialNumber, const char* typeKey)
{
    Reset();
    SetSerialNumber(serialNumber);
    SetType(typeKey);
}

CTime CSensor::NotSetDate()
{
    return CTime(1980, 1, 1, 1, 1, 1);
}

bool CSensor::IsNotSetDate(const CTime& date)
{
    // Catches a date made in the zone now in force. One written in another zone shows other local
    // fields, so it is recognised below by its distance from the UTC instant.
    if (date.GetYear() == 1980 && date.GetMonth() == 1 && date.GetDay() == 1 && date.GetHour() == 1 &&
        date.GetMinute() == 1 && date.GetSecond() == 1)
        return true;
    // Written as local time under an offset of -12 h to +14 h from UTC.
    const int64_t d = kNotSetUtc - date.GetTime();
    // Zone offsets are taken as whole quarter hours. A writer at UTC+1 stored 315532861, so d is
    // 3600 and matches; a date 10 seconds away from that does not.
    return d % 900 == 0 && d >= -12 * 3600 && d <= 14 * 3600;
}

void CSensor::Reset()
{
    // Both constructors start here, so a new object loaded from an older record has these defaults
    // in the fields that record lacks.
    m_serialNumber.clear();
    m_typeKey.clear();
    m_coefficients.fill(kMissing);
    m_zeroOffset = 0.0;
    m_calibrationDate = NotSetDate();
    m_series = kMissingInt;
    m_fieldZeroFlag = 0;
    m_fieldZeroOffset = 0.0;
    m_fieldZeroSampleRate = kMissing;
    m_fieldZeroDate = NotSetDate();
    m_fieldZeroSecondValue = 0.0;
    m_statusWord = 0;
    m_gunPulse = kMissingInt;
    m_gunSerialNo.clear();
}

std::unique_ptr<CSensor> CSensor::Clone() const
{
    auto copy = std::make_unique<CSensor>();
    copy->m_serialNumber = m_serialNumber;
    copy->m_typeKey = m_typeKey;
    copy->m_coefficients = m_coefficients;
    copy->m_zeroOffset = m_zeroOffset;
    copy->m_calibrationDate = m_calibrationDate;
    // The series field holds a pressure transducer's rating: the copy a test keeps needs it.
    copy->m_series = m_series;
    copy->m_fieldZeroFlag = m_fieldZeroFlag;
    copy->m_fieldZeroOffset = m_fieldZeroOffset;
    copy->m_fieldZeroDate = m_fieldZeroDate;
    copy->m_fieldZeroSecondValue = m_fieldZeroSecondValue;
    copy->m_statusWord = m_statusWord;
    copy->m_gunPulse = m_gunPulse;
    copy->m_gunSerialNo = m_gunSerialNo;
    return copy;
}

void CSensor::SetSerialNumber(const char* text)
{
    m_serialNumber = text ? text::Trim(text) : std::string();
}

void CSensor::SetGunSerialNo(const char* text)
{
    m_gunSerialNo = text ? text::Trim(text) : std::string();
}

int CSensor::SetType(const char* text)
{
    // Null clears the key and returns 0; an empty string leaves it empty too, but returns 1.
    m_typeKey = text ? text::Trim(text) : std::string();
    return text ? 1 : 0;
}

int CSensor::SetCoefficient(int index, double value)
{
    if (index < 0 || index >= kCoefficients)
        return 0;
    m_coefficients[static_cast<size_t>(index)] = value;
    return 1;
}

double CSensor::GetCoefficient(int index) const
{
    if (index < 0 || index >= kCoefficients)
        return kMissing;
    return m_coefficients[static_cast<size_t>(index)];
}

double CSensor::SetZeroOffset(double value)
{
    // The value returned is the raw field and may be kMissing, which GetZeroOffset would report as
    // 0.
    const double previous = m_zeroOffset;
    m_zeroOffset = value;
    return previous;
}

double CSensor::GetZeroOffset() const
{
    // A missing offset counts as none, so CalcZeroOffset does not subtract the marker from a
    // pressure.
    return m_zeroOffset == kMissing ? 0.0 : m_zeroOffset;
}

std::string CSensor::FormatDate(const CTime& date, const char* format) const
{
    // The year limit also blanks the 1980 not-set date, whatever zone it is read in.
    if (date.GetTime() <= 0 || date.GetYear() <= 1985)
        return " ";
    return date.Format(format ? format : "%m/%d/%y");
}

std::string CSensor::FormatCalibrationDate(const char* format) const
{
    return FormatDate(m_calibrationDate, format);
}

std::string CSensor::FormatZeroDate(const char* format) const
{
    return FormatDate(m_fieldZeroDate, format);
}

// ---------------------------------------------------------------------------------------
// Serial-number rules

bool CSensor::IsPRTSensor() const
{
    return StartsWithNoCase(m_serialNumber, "PR");
}

bool CSensor::IsLoadSensorSerial() const
{
    if (m_serialNumber.empty())
        return false;
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF.
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(m_serialNumber[0])));
    return c == 'R' || c == 'W';
}

int32_t CSensor::GetRatedPressure() const
{
    // Only a "PT" prefix carries a rating; GetStandardRange sees 0 for other serial numbers.
    if (!StartsWithNoCase(m_serialNumber, "PT"))
        return 0;
    return text::LeadingInt(std::string_view(m_serialNumber).substr(2));
}

int32_t CSensor::GetRangeClass() const
{
    // Unlike GetRatedPressure, this skips the first two characters without checking them. The size
    // test keeps substr from throwing on shorter text. Numbers up to 999 give class 1, 1000 to
    // 2999 class 2, 3000 to 5999 class 3, and 6000 upwards class 6.
    const int32_t n = m_serialNumber.size() > 2 ? text::LeadingInt(std::string_view(m_serialNumber).substr(2)) : 0;
    if (n <= 0)
        return kMissingInt;
    if (n < 1000)
        return 1;
    if (n < 3000)
        return 2;
    if (n > 5999)
        return 6;
    return 3;
}

// ---------------------------------------------------------------------------------------
// Coefficient checks

bool CSensor::CheckCoefficients(uint32_t flags, int count) const
{
    // Bit i of flags demands coefficient i; bits at or above count are ignored.
    for (int i = 0; i < count && i < kCoefficients; ++i) {
        if ((flags & (1u << i)) && m_coefficients[static_cast<size_t>(i)] == kMissing)
            return false;
    }
    return true;
}

bool CSensor::HasCoefficients() const
{
    if (!HasSerialNumber())
        return false;
    // Coefficients 1 and 5 are needed in either case, and 0 as well unless the serial number
    // starts with "PR": the mask is 0x23, or 0x22 for those.
    uint32_t needed = (1u << 1) | (1u << 5);
    if (!IsPRTSensor())
        needed |= 1u;
    return CheckCoefficients(needed, 6);
}

bool CSensor::HasThreeCoefficients() const
{
    return CheckCoefficients(0x7, 3);
}

bool CSensor::HasSixCoefficients() const
{
    return CheckCoefficients(0x3F, 6);
}

bool CSensor::IsCalibrated() const
{
    // Follows the equations CalcZeroOffset picks: classes 1 and 2 use the quadratic with three
    // coefficients, classes 3 and 6 a temperature-compensated form with six. A serial number
    // without a class is never calibrated.
    switch (GetRangeClass()) {
    case 1:
    case 2: return HasThreeCoefficients();
    case 3:
    case 6: return HasSixCoefficients();
    default: return false;
    }
}

// ---------------------------------------------------------------------------------------
// Equations

double CSensor::CalcBridgeTemperature(double x)
{
    // The upper limit keeps the divisor below positive: at 24.354, a is about 49899.6, just under
    // 49900. Past it the logarithm would have no valid argument.
    if (x <= 0.0 || x > 24.354)
        return kNoBridgeTemperature;
    const double a = x * (x * 2009.0 / 1000.0 + 2000.0);
    const double r = a * 49900.0 / (49900.0 - a);
    const double l = std::log(r);
    // This has the form of the Steinhart-Hart thermistor equation and yields kelvin; the return
    // converts to Fahrenheit, so 298.15 K gives 77.
    const double kelvin = 1.0 / (1.589481696e-7 * l * l * l + 0.00023846493 * l + 0.001033484426);
    return (kelvin - 273.15) * 1.8 + 32.0;
}

double CSensor::CalcPressure(double x) const
{
    const auto& c = m_coefficients;
    return c[0] + c[1] * x + c[2] * x * x;
}

double CSensor::CalcPressureTempCompA(double x, double t, double& temperature) const
{
    const auto& c = m_coefficients;
    temperature = CalcBridgeTemperature(t);
    const double T = temperature;
    // The temperature terms are a quadratic in T / 100: at 70 degrees, c[4] is weighted by 0.7 and
    // c[5] by 0.49.
    return c[0] + c[1] * x + c[2] * x * x + c[3] + c[4] * T / 100.0 + c[5] * T * T / 10000.0;
}

double CSensor::CalcPressureTempCompB(double x, double t, double& temperature) const
{
    const auto& c = m_coefficients;
    // The polynomial takes the raw reading t, while the correction below takes the converted
    // temperature. That correction vanishes at 70 degrees, leaving h. c[1] must not be 0, since it
    // is divided by before it is multiplied back.
    const double h = c[0] + c[1] * x + c[2] * x * x + c[3] * t + c[4] * t * t;
    temperature = CalcBridgeTemperature(t);
    return h - ((h - c[1]) * (temperature - 70.0) / 140.0 / (2.0 * c[1])) * c[1] * c[5];
}

int CSensor::CalcZeroOffset(CChannel* pressure, CChannel* temperature, int32_t n, double& pressureOut,
                            double& temperatureOut) const
{
    // Set before the checks, so a return of 0 leaves both results marked missing.
    pressureOut = kMissing;
    temperatureOut = kMissing;
    int32_t end = pressure ? pressure->GetSignalAvailable() : 0;
    if (end <= 0 || n <= 0)
        return 0;
    const int32_t rangeClass = GetRangeClass();
    const bool compensated = rangeClass == 3 || rangeClass == 6;
    if (compensated) {
        // These classes cannot be worked out without the bridge temperature.
        const int32_t t = temperature ? temperature->GetSignalAvailable() : 0;
        if (t <= 0)
            return 0;
        // Pressure and temperature are paired by index, so only the length both channels have can
        // be used.
        end = std::min(end, t);
    }

    std::vector<double> p(static_cast<size_t>(end) + 5, 0.0);
    std::vector<double> t(static_cast<size_t>(end) + 5, 0.0);
    pressure->ReadSignal(p.data(), end);
    if (temperature)
        temperature->ReadSignal(t.data(), end);

    // Averages the newest n samples: with 1000 available and n = 250, it starts at 750. A larger n
    // takes all of them.
    const int32_t start = n < end ? end - n : 0;
    double pSum = 0.0;
    double tSum = 0.0;
    for (int32_t i = start; i < end; ++i) {
        const size_t k = static_cast<size_t>(i);
        double T = 0.0;
        if (compensated && rangeClass == 3) {
            pSum += CalcPressureTempCompB(p[k], t[k], T);
            tSum += T;
        } else if (compensated) {
            pSum += CalcPressureTempCompA(p[k], t[k], T);
            tSum += T;
        } else {
            pSum += CalcPressure(p[k]);
        }
    }
    // The mean of what was summed, which is fewer than n when fewer samples were there.
    const double summed = end - start;
    // The offset already stored is taken off, so the result is what remains relative to it.
    pressureOut = pSum / summed - GetZeroOffset();
    // Without compensation nothing is added to tSum, so this gives 0 and not kMissing.
    temperatureOut = tSum / summed;
    return 1;
}

int32_t CSensor::GetStandardRange(double x) const
{
    if (x == kMissing)
        return kMissingInt;
    // The range is chosen from twice the value. Any x up to 100, negative ones included, gets 100.
    const double r = 2.0 * x;
    if (r <= 200.0)
        return 100;
    const int32_t rated = GetRatedPressure();
    // Ratings from 1 to 5999 have steps at 300 and 600, while all others, including the 0 of a
    // serial number without "PT", share one at 375. For x = 300, r is 600 and the answer is 600 or
    // 375.
    if (rated >= 1 && rated <= 5999) {
        if (r <= 450.0)
            return 300;
        if (r <= 750.0)
            return 600;
    } else if (r <= 750.0) {
        return 375;
    }
    // A step can be smaller than r: x = 500 gives r = 1000 and a range of 900.
    if (r <= 1200.0)
        return 900;
    if (r <= 1950.0)
        return 1500;
    if (r <= 2700.0)
        return 2400;
    if (r <= 3375.0)
        return 3000;
    if (r <= 3625.0)
        return 3750;
    if (r <= 5500.0)
        return 5000;
    if (r <= 10500.0)
        return 6000;
    return 15000;
}

// ---------------------------------------------------------------------------------------
// Archive record

void CSensor::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The order of these fields is the file format. Loading reads a prefix of it that depends
        // on the version, so a new field belongs at the end, under a higher version.
        ar << kVersion << m_serialNumber << m_typeKey;
        ar.WriteNumbers(m_coefficients.data(), m_coefficients.size());
        ar << m_zeroOffset << m_statusWord << m_calibrationDate << m_gunPulse << m_gunSerialNo << m_series
           << m_fieldZeroFlag << m_fieldZeroOffset << m_fieldZeroDate << m_fieldZeroSecondValue
           << m_fieldZeroSampleRate;
        return;
    }

    uint32_t version = 0;
    ar >> version;
    // A record from a newer program (or a damaged one) would be misread field by field.
    if (version < 1 || version > kVersion)
        throw CArchiveException(CArchiveException::badSchema, ar.GetFileName());
    ar >> m_serialNumber >> m_typeKey;
    ar.ReadNumbers(m_coefficients.data(), m_coefficients.size());
    ar >> m_zeroOffset >> m_statusWord >> m_calibrationDate;
    // A version 1 record stops after the calibration date. Reading on would consume bytes that
    // belong to whatever follows in the archive.
    if (version > 1)
        ar >> m_gunPulse >> m_gunSerialNo;
    if (version > 2)
        ar >> m_series;
    if (version > 3)
        ar >> m_fieldZeroFlag >> m_fieldZeroOffset >> m_fieldZeroDate >> m_fieldZeroSecondValue;
    if (version > 4) {
        ar >> m_fieldZeroSampleRate;
    } else if (IsNotSetDate(m_fieldZeroDate)) {
        // No field zero was taken, so there is no rate to infer. Versions 1 to 3 carry no
        // field-zero date, and a new object still holds the not-set one from Reset and comes here.
        m_fieldZeroSampleRate = kMissing;
    } else {
        // Older records did not keep the rate: it is the rate the configured kind of
        // instrument takes its field zero at.
        m_fieldZeroSampleRate = CDriverInfoSource::ConfiguredDriverName() == "Model K3" ? 250.0 : 30.0;
    }
}
