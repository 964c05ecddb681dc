/*
 * Turns the converter counts of one acquired signal into volts or millivolts per volt, then into
 * engineering units, and archives the result with the channel's settings. ConvertRawToSignal reads
 * the raw block and picks the volts or ratio formula from the mode flags;
 * ConvertSignalToEngineering then feeds the signal through the calibration, so the two run in that
 * order. m_flags ties this together: the mode setters keep its mode bits consistent, the buffer
 * setters mark which buffers exist, and Clone and Serialize follow those marks. A ratio channel
 * may read another channel's signal, which must be filled first.
 */
#include "model/test/CChannel.h"

#include "framework/CLogFile.h"
#include "model/test/CIirFilter.h"
#include "model/test/CXData.h"
#include "platform/core/archive/CArchive.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_SERIAL(CChannel, CObject, 1)

CChannel::CChannel()
{
    Init();
}

CChannel::CChannel(int32_t number, const std::string& name)
{
    // Init clears the name and sets the number to -1, so it has to run before both are assigned. A
    // number outside 0..15 is refused by SetId and the channel stays at -1.
    Init();
    m_name = name;
    SetId(number);
}

// Defined here because the header only forward-declares CXData and CIirFilter, and unique_ptr
// needs the complete types to delete them. The excitation channel is a plain pointer and is not
// deleted.
CChannel::~CChannel() = default;

void CChannel::Init()
{
    m_raw.reset();
    m_signal.reset();
    m_engineering.reset();
    m_name.clear();
    m_label.clear();
    m_flags = 0;
    m_excitationChannel = nullptr;
    m_excitationChannelNumber = 0;
    m_fixedExcitation = kDefaultExcitation;
    m_channelNumber = -1;
    m_gain = 1.0;
    m_voltsPerCount = kDefaultVoltsPerCount;
    m_ratioFactor = kDefaultVoltsPerCount;
    m_sampleRate = 1.0;
    m_engUnits.clear();
    m_filterActive = 0;
    m_filter.reset();
    m_preferEngineering = 1;
    m_fallbackLogged = false;
    // Sets the volts bit in the flags zeroed above, so a fresh channel has flags 0x0001, and also
    // resets the signal units to "V", which no other line here does.
    SetVoltsMode();
    ResetCalibration();
}

int CChannel::SetId(int32_t number)
{
    if (number < 0 || number > kMaxId)
        return 0;
    m_channelNumber = number;
    return 1;
}

void CChannel::ResetCalibration()
{
    m_coefficients.fill(0.0);
    m_calOffset = 0.0;
    m_calScale = 1.0;
}

std::unique_ptr<CChannel> CChannel::Clone() const
{
    // An unnumbered channel (-1) clones correctly too: SetId refuses the -1, and Init has already
    // left that value in place.
    auto copy = std::make_unique<CChannel>(m_channelNumber, m_name);
    copy->m_label = m_label;
    copy->m_flags = m_flags;
    copy->m_gain = m_gain;
    copy->m_voltsPerCount = m_voltsPerCount;
    copy->m_signalUnits = m_signalUnits;
    copy->m_sampleRate = m_sampleRate;
    copy->m_engUnits = m_engUnits;
    copy->m_coefficients = m_coefficients;
    copy->m_calOffset = m_calOffset;
    copy->m_calScale = m_calScale;
    // The flag alone is not enough, since SetSignalData raises it even for a null buffer; the
    // pointer is tested before it is followed.
    if ((m_flags & kHasSignal) && m_signal)
        copy->m_signal = m_signal->Clone();
    if ((m_flags & kHasEngineering) && m_engineering)
        copy->m_engineering = m_engineering->Clone();
    return copy;
}

// ---------------------------------------------------------------------------------------
// Buffers

CXData* CChannel::CreateSignalData(int32_t count, uint32_t kind, uint32_t mode)
{
    auto buffer = std::make_unique<CXData>(count, kind, mode);
    buffer->SetPersistent();
    // Taken before the move, which empties the local pointer. The channel owns the buffer, so the
    // result is valid only until the signal buffer is replaced or reset.
    CXData* result = buffer.get();
    SetSignalData(std::move(buffer));
    return result;
}

CXData* CChannel::CreateEngineeringData(int32_t count, uint32_t kind, uint32_t mode)
{
    // With a count of 0 the buffer is default-constructed, and kind and mode are ignored.
    auto buffer = count != 0 ? std::make_unique<CXData>(count, kind, mode) : std::make_unique<CXData>();
    CXData* result = buffer.get();
    SetEngineeringData(std::move(buffer));
    return result;
}

void CChannel::SetSignalData(std::unique_ptr<CXData> buffer)
{
    m_signal = std::move(buffer);
    // The flag goes up even when the buffer is null; Serialize then writes an empty record for it.
    m_flags |= kHasSignal;
}

void CChannel::SetEngineeringData(std::unique_ptr<CXData> buffer)
{
    m_engineering = std::move(buffer);
    m_flags |= kHasEngineering;
}

void CChannel::SetRawData(std::unique_ptr<CXData> buffer)
{
    // No flag marks the raw block, and neither Clone nor Serialize carries it: raw counts last
    // only as long as this object.
    m_raw = std::move(buffer);
}

int32_t CChannel::GetSignalAvailable() const
{
    return m_signal ? m_signal->GetAvailableCount() : 0;
}

int32_t CChannel::GetEngineeringAvailable() const
{
    return m_engineering ? m_engineering->GetAvailableCount() : 0;
}

int32_t CChannel::ReadSignal(double* destination, int32_t count)
{
    return m_signal ? m_signal->GetDoubles(destination, count) : 0;
}

int32_t CChannel::ReadEngineering(double* destination, int32_t count)
{
    return m_engineering ? m_engineering->GetDoubles(destination, count) : 0;
}

int32_t CChannel::GetSignalSection(double* destination, int32_t start, int32_t count, bool toEnd)
{
    return m_signal ? m_signal->GetDataSection(destination, start, count, toEnd) : 0;
}

int32_t CChannel::GetEngineeringSection(double* destination, int32_t start, int32_t count, bool toEnd)
{
    return m_engineering ? m_engineering->GetDataSection(destination, start, count, toEnd) : 0;
}

int32_t CChannel::GetSignalSectionFloat(float* destination, int32_t start, int32_t count, bool toEnd)
{
    return m_signal ? m_signal->GetDataSectionFloat(destination, start, count, toEnd) : 0;
}

int32_t CChannel::GetEngineeringSectionFloat(float* destination, int32_t start, int32_t count, bool toEnd)
{
    return m_engineering ? m_engineering->GetDataSectionFloat(destination, start, count, toEnd) : 0;
}

void* CChannel::GetRawBuffer() const
{
    // The pointer is untyped, so the caller has to know the element type. ConvertRawToSignal
    // treats this block as 32-bit integers and leaves doubles in the signal buffer.
    return m_raw ? m_raw->GetDataPointer() : nullptr;
}

void* CChannel::GetSignalBuffer() const
{
    return m_signal ? m_signal->GetDataPointer() : nullptr;
}

void* CChannel::GetEngineeringBuffer() const
{
    return m_engineering ? m_engineering->GetDataPointer() : nullptr;
}

int32_t CChannel::GetRawCount() const
{
    return m_raw ? m_raw->GetElementCount() : 0;
}

int32_t CChannel::GetSignalCount() const
{
    return m_signal ? m_signal->GetElementCount() : 0;
}

int32_t CChannel::GetEngineeringCount() const
{
    return m_engineering ? m_engineering->GetElementCount() : 0;
}

// ---------------------------------------------------------------------------------------
// Conversion settings

void CChannel::SetVoltsMode()
{
    m_excitationChannelNumber = 0;
    // Volts mode excludes both ratio bits; for example flags 0x0026 (ratio, fixed excitation, has
    // signal) become 0x0021. The buffer and frame bits are kept.
    m_flags = (m_flags & ~(kRatioMode | kFixedExcitation)) | kVoltsMode;
    m_signalUnits = "V";
}

void CChannel::SetMeasuredExcitation(int32_t number)
{
    m_excitationChannelNumber = 0;
    // A number that no channel can carry puts the channel back in volts mode instead of leaving it
    // in ratio mode without a source.
    if (number < 0 || number > kMaxId) {
        SetVoltsMode();
        return;
    }
    m_flags = (m_flags & ~(kVoltsMode | kFixedExcitation)) | kRatioMode;
    // Only the number is recorded. The pointer that ConvertRawToSignal follows is set separately
    // through SetExcitationChannel, and until then the conversion uses the fixed excitation.
    m_excitationChannelNumber = number;
    m_signalUnits = "mV/V";
}

void CChannel::SetExcitation(double volts)
{
    m_excitationChannelNumber = 0;
    m_flags = (m_flags & ~kVoltsMode) | kRatioMode | kFixedExcitation;
    m_fixedExcitation = volts;
    m_signalUnits = "mV/V";
}

void CChannel::SetDifferenceChannel(bool on)
{
    // Switching on also clears the counter bit, so the two never stand together: 0x0009 becomes
    // 0x0011. Switching off touches only its own bit.
    m_flags = on ? (m_flags | kDifferenceChannel) & ~kCounterChannel : m_flags & ~kDifferenceChannel;
}

void CChannel::SetCounterChannel(bool on)
{
    m_flags = on ? (m_flags | kCounterChannel) & ~kDifferenceChannel : m_flags & ~kCounterChannel;
}

void CChannel::SetUseEngUnits(bool on)
{
    m_flags = on ? m_flags | kUseEngUnits : m_flags & ~kUseEngUnits;
}

int CChannel::SetCoefficient(int index, double value)
{
    if (index < 0 || index >= kCoefficients)
        return 0;
    m_coefficients[static_cast<size_t>(index)] = value;
    return 1;
}

double CChannel::GetCoefficient(int index) const
{
    if (index < 0 || index >= kCoefficients)
        return 0.0;
    return m_coefficients[static_cast<size_t>(index)];
}

// ---------------------------------------------------------------------------------------
// Filter

int CChannel::SetFilter(const std::string& band, int order, double sampleRate, double lowCutoff,
                        double highCutoff)
{
    // A new filter object is made for each setup, so nothing from samples filtered earlier carries
    // over into the new design.
    m_filter = std::make_unique<CIirFilter>();
    const int result = m_filter->Setup(band, order, sampleRate, lowCutoff, highCutoff);
    // A refused design would only pass the samples through: the channel is then unfiltered.
    m_filterActive = result ? 1 : 0;
    return result;
}

int CChannel::Filter(const double* source, int n, double* destination)
{
    // Depends on the filter object alone; m_filterActive is not consulted here, so a caller that
    // wants to honour it asks IsFilterActive first.
    if (m_filter)
        return m_filter->Filter(source, n, destination);
    // memmove allows the two ranges to overlap; when they are the same buffer there is nothing to
    // copy.
    if (n > 0 && source != destination)
        std::memmove(destination, source, static_cast<size_t>(n) * sizeof(double));
    return 0;
}

// ---------------------------------------------------------------------------------------
// Conversions

void CChannel::CountsToVolts(const int32_t* counts, int32_t n, double* out) const
{
    // The count is promoted to double before the multiplication, so large counts cannot overflow.
    // With the default factor and a gain of 2, 1,000,000 counts give 1000000 * 4.770701e-6 / 2 =
    // about 2.385 V.
    for (int32_t i = 0; i < n; ++i)
        out[i] = counts[i] * m_voltsPerCount / m_gain;
}

void CChannel::LogExcitationFallback(const char* why)
{
    if (m_fallbackLogged)
        return;
    m_fallbackLogged = true;
    CLogFile::GetLogFile().Print(LogLevel::Fatal, "Channel %s: %s, using the fixed excitation %g V\n", m_name.c_str(),
                                 why, m_fixedExcitation);
}

void CChannel::CountsToRatio(const double* excitation, int32_t excitationCount, const int32_t* counts,
                             int32_t n, double* out)
{
    // Millivolts per count, before the division by the excitation. With the default factor and
    // gain 1 this is 0.004770701; at 8.5 V, 1000 counts come to about 0.561 mV/V.
    const double b = m_ratioFactor * 1000.0 / m_gain;
    bool perSample = false;
    double single = m_fixedExcitation;
    bool fellBack = false;
    // Chooses the divisor. Fixed mode keeps m_fixedExcitation and ignores the samples passed in.
    // Otherwise more than two samples, exactly as many as counts, are paired one to one; any other
    // length uses the first sample for the whole block. So 500 counts with 500 samples divide
    // point by point, while 500 counts with 100 samples all divide by sample 0.
    if (!(m_flags & kFixedExcitation)) {
        if (!excitation || excitationCount <= 0) {
            LogExcitationFallback("no excitation samples");
            fellBack = true;
        } else if (excitationCount > 2 && excitationCount == n) {
            perSample = true;
        } else if (excitation[0] != 0.0) {
            single = excitation[0];
        } else {
            LogExcitationFallback("zero excitation");
            fellBack = true;
        }
    }

    if (!perSample) {
        const double factor = b / single;
        for (int32_t i = 0; i < n; ++i)
            out[i] = counts[i] * factor;
    } else {
        for (int32_t i = 0; i < n; ++i) {
            double e = excitation[i];
            // Replaces just this sample's divisor; neighbours with a nonzero excitation still use
            // their own.
            if (e == 0.0) {
                LogExcitationFallback("zero excitation");
                fellBack = true;
                e = m_fixedExcitation;
            }
            out[i] = counts[i] * b / e;
        }
    }
    // A block without a fallback re-arms the log, so the next loss of excitation is reported
    // again.
    if (!fellBack)
        m_fallbackLogged = false;
}

void CChannel::ConvertRawToSignal()
{
    // The smaller of the two sizes bounds the read, and a partial count at the end is dropped: 10
    // bytes give n = 2.
    if (!m_raw || !m_raw->GetDataPointer())
        return;
    // The raw block holds 32-bit counts whatever kind it was given.
    const int32_t n = static_cast<int32_t>(std::min(m_raw->GetByteCount(), m_raw->GetCapacityBytes()) / 4);
    if (!m_signal)
        SetSignalData(std::make_unique<CXData>());
    if (!m_signal->Allocate(n, CXData::kDouble))
        return;
    m_signal->SetPersistent();
    // Both pointers are fetched after Allocate, so that out addresses the block just sized for n
    // doubles.
    const auto* counts = static_cast<const int32_t*>(m_raw->GetDataPointer());
    auto* out = static_cast<double*>(m_signal->GetDataPointer());
    if (!(m_flags & kRatioMode)) {
        CountsToVolts(counts, n, out);
    } else if (m_flags & kFixedExcitation) {
        CountsToRatio(&m_fixedExcitation, 1, counts, n, out);
    } else {
        // The excitation channel holds its signal in volts already.
        const CXData* source = m_excitationChannel ? m_excitationChannel->GetSignalData() : nullptr;
        // Anything but doubles would be misread through the cast below, so such a source is passed
        // on as null with length 0, which makes CountsToRatio fall back to the fixed excitation.
        const bool usable = source && source->GetDataPointer() && source->GetKind() == CXData::kDouble;
        CountsToRatio(usable ? static_cast<const double*>(source->GetDataPointer()) : nullptr,
                      usable ? source->GetElementCount() : 0, counts, n, out);
    }
    m_signal->SetCount(n);
}

void CChannel::ApplyCalibration(const double* source, double* destination, int32_t n) const
{
    // Only the first three of the stored coefficients enter the formula. With c0 = 1, c1 = 2, c2 =
    // 0, offset 1 and scale 10, a sample of 3 gives (1 + 2 * 3 - 1) * 10 = 60. After
    // ResetCalibration the coefficients are 0, so finite samples come out as 0.
    const double c0 = m_coefficients[0];
    const double c1 = m_coefficients[1];
    const double c2 = m_coefficients[2];
    for (int32_t i = 0; i < n; ++i) {
        const double x = source[i];
        double v = c0;
        // Skipping a zero term also keeps an infinite or NaN sample from spoiling the sum, because
        // 0 times either is NaN.
        if (c1 != 0.0)
            v += c1 * x;
        if (c2 != 0.0)
            v += c2 * x * x;
        destination[i] = (v - m_calOffset) * m_calScale;
    }
}

void CChannel::ConvertSignalToEngineering()
{
    // The calibration reads the signal as doubles; any other kind would be read past its end.
    if (!m_signal || !m_signal->GetDataPointer() || m_signal->GetKind() != CXData::kDouble)
        return;
    const int32_t n = m_signal->GetElementCount();
    if (!m_engineering)
        SetEngineeringData(std::make_unique<CXData>());
    if (!m_engineering->Allocate(n, CXData::kDouble))
        return;
    ApplyCalibration(static_cast<const double*>(m_signal->GetDataPointer()),
                     static_cast<double*>(m_engineering->GetDataPointer()), n);
    m_engineering->SetCount(n);
}

// ---------------------------------------------------------------------------------------
// Archive record

void CChannel::Serialize(CArchive& ar)
{
    constexpr uint32_t kVersion = 1;
    if (ar.IsStoring()) {
        // Reading below follows exactly this order, and the flags written here tell the reader
        // which buffer records come after the calibration. A changed layout needs a new version
        // number, since the reader accepts no other than kVersion.
        ar << kVersion << m_name << m_label << m_flags << m_channelNumber << m_gain << m_voltsPerCount
           << m_signalUnits << m_sampleRate << m_engUnits;
        ar.WriteNumbers(m_coefficients.data(), m_coefficients.size());
        ar << m_calOffset << m_calScale;
        // A flag without its buffer still gets a record, so the file stays readable.
        if (m_flags & kHasSignal) {
            if (m_signal)
                m_signal->Serialize(ar);
            else
                CXData().Serialize(ar);
        }
        if (m_flags & kHasEngineering) {
            if (m_engineering)
                m_engineering->Serialize(ar);
            else
                CXData().Serialize(ar);
        }
        return;
    }

    uint32_t version = 0;
    ar >> version;
    if (version != kVersion)
        throw CArchiveException(CArchiveException::badSchema, ar.GetFileName());
    ar >> m_name >> m_label >> m_flags >> m_channelNumber >> m_gain >> m_voltsPerCount >> m_signalUnits
        >> m_sampleRate >> m_engUnits;
    ar.ReadNumbers(m_coefficients.data(), m_coefficients.size());
    ar >> m_calOffset >> m_calScale;
    // Buffers from before the load are dropped first, so a record without a signal or engineering
    // flag cannot leave old samples behind.
    m_signal.reset();
    m_engineering.reset();
    if (m_flags & kHasSignal) {
        // Read into a local buffer first: if the archive throws midway, the half-read buffer is
        // freed and m_signal stays null.
        auto buffer = std::make_unique<CXData>();
        buffer->Serialize(ar);
        m_signal = std::move(buffer);
    }
    if (m_flags & kHasEngineering) {
        auto buffer = std::make_unique<CXData>();
        buffer->Serialize(ar);
        m_engineering = std::move(buffer);
    }
}
