#pragma once
// One acquired signal of an acquisition set: the hardware channel, the factors that turn
// converter counts into volts or into millivolts per volt of bridge excitation, a quadratic
// calibration to engineering units, up to three sample buffers (raw counts, the signal, the
// engineering values) and an optional recursive filter applied as samples arrive.
#include "platform/core/CObject.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class CIirFilter;
class CXData;

class CChannel : public CObject {
    DECLARE_SERIAL(CChannel)

public:
    // Flags.
    static constexpr uint32_t kVoltsMode = 0x0001;
    static constexpr uint32_t kRatioMode = 0x0002;
    static constexpr uint32_t kFixedExcitation = 0x0004;
    // A serial instrument sends this channel as two frames: a pulse count, or the difference
    // of two readings. The two exclude each other.
    static constexpr uint32_t kCounterChannel = 0x0008;
    static constexpr uint32_t kDifferenceChannel = 0x0010;
    static constexpr uint32_t kHasSignal = 0x0020;
    static constexpr uint32_t kHasEngineering = 0x0040;
    static constexpr uint32_t kUseEngUnits = 0x2000;

    static constexpr int kCoefficients = 20;
    static constexpr int kMaxId = 15;
    static constexpr double kDefaultVoltsPerCount = 4.770701e-6;
    static constexpr double kDefaultExcitation = 8.5;

    CChannel();
    CChannel(int32_t number, const std::string& name);
    ~CChannel() override;
    CChannel(const CChannel&) = delete;
    CChannel& operator=(const CChannel&) = delete;

    void Init();
    // 0..15 is stored and gives 1; any other number is refused (0) and nothing changes.
    int SetId(int32_t number);
    int32_t GetId() const { return m_channelNumber; }
    void ResetCalibration();
    // A copy of the settings and calibration, with copies of the signal and engineering
    // buffers; ratio factor, excitation settings, raw counts and filter are not copied.
    std::unique_ptr<CChannel> Clone() const;

    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    const std::string& GetLabel() const { return m_label; }
    void SetLabel(const std::string& label) { m_label = label; }
    const std::string& GetSignalUnits() const { return m_signalUnits; }
    void SetSignalUnits(const std::string& units) { m_signalUnits = units; }
    const std::string& GetEngUnits() const { return m_engUnits; }
    void SetEngUnits(const std::string& units) { m_engUnits = units; }

    // Buffers. The channel owns them; the setters delete the buffer they replace.
    CXData* CreateSignalData(int32_t count, uint32_t kind, uint32_t mode);
    CXData* CreateEngineeringData(int32_t count, uint32_t kind, uint32_t mode);
    void SetSignalData(std::unique_ptr<CXData> buffer);
    void SetEngineeringData(std::unique_ptr<CXData> buffer);
    // Raw 32-bit counts filled by the importers of older instrument files.
    void SetRawData(std::unique_ptr<CXData> buffer);
    CXData* GetRawData() const { return m_raw.get(); }
    CXData* GetSignalData() const { return m_signal.get(); }
    CXData* GetEngineeringData() const { return m_engineering.get(); }

    // Reads of the buffers; 0 or null when the buffer is missing.
    int32_t GetSignalAvailable() const;
    int32_t GetEngineeringAvailable() const;
    int32_t ReadSignal(double* destination, int32_t count);
    int32_t ReadEngineering(double* destination, int32_t count);
    int32_t GetSignalSection(double* destination, int32_t start, int32_t count, bool toEnd);
    int32_t GetEngineeringSection(double* destination, int32_t start, int32_t count, bool toEnd);
    int32_t GetSignalSectionFloat(float* destination, int32_t start, int32_t count, bool toEnd);
    int32_t GetEngineeringSectionFloat(float* destination, int32_t start, int32_t count, bool toEnd);
    void* GetRawBuffer() const;
    void* GetSignalBuffer() const;
    void* GetEngineeringBuffer() const;
    int32_t GetRawCount() const;
    int32_t GetSignalCount() const;
    int32_t GetEngineeringCount() const;

    // Conversion settings.
    void SetVoltsMode();
    void SetMeasuredExcitation(int32_t number);
    void SetExcitation(double volts);
    void SetExcitationChannel(CChannel* channel) { m_excitationChannel = channel; }
    CChannel* GetExcitationChannel() const { return m_excitationChannel; }
    int32_t GetExcitationChannelNumber() const { return m_excitationChannelNumber; }
    double GetExcitation() const { return m_fixedExcitation; }
    void SetDifferenceChannel(bool on);
    void SetCounterChannel(bool on);
    void SetUseEngUnits(bool on);
    void SetGain(double gain) { m_gain = gain; }
    void SetVoltsPerCount(double v) { m_voltsPerCount = v; }
    void SetRatioFactor(double v) { m_ratioFactor = v; }
    void SetSampleRate(double rate) { m_sampleRate = rate; }
    double GetGain() const { return m_gain; }
    double GetVoltsPerCount() const { return m_voltsPerCount; }
    double GetRatioFactor() const { return m_ratioFactor; }
    double GetSampleRate() const { return m_sampleRate; }
    uint32_t GetFlags() const { return m_flags; }
    bool IsRatioMode() const { return (m_flags & kRatioMode) != 0; }
    bool IsFixedExcitation() const { return (m_flags & kFixedExcitation) != 0; }
    bool IsUseEngUnits() const { return (m_flags & kUseEngUnits) != 0; }

    // Calibration.
    int SetCoefficient(int index, double value);
    double GetCoefficient(int index) const;
    void SetCalOffset(double offset) { m_calOffset = offset; }
    void SetCalScale(double scale) { m_calScale = scale; }
    double GetCalOffset() const { return m_calOffset; }
    double GetCalScale() const { return m_calScale; }

    // Exporters take the engineering buffer when this is set and the buffer exists.
    void SetPreferEngineering(int on) { m_preferEngineering = on; }
    int GetPreferEngineering() const { return m_preferEngineering; }

    // Filter: a new filter set up with the arguments; filter active when the setup succeeds.
    int SetFilter(const std::string& band, int order, double sampleRate, double lowCutoff,
                  double highCutoff);
    CIirFilter* GetFilter() const { return m_filter.get(); }
    int IsFilterActive() const { return m_filterActive; }
    void SetFilterActive(int on) { m_filterActive = on; }
    // Runs the filter over n samples (source and destination may be the same); without a
    // filter the samples pass through unchanged and the result is 0.
    int Filter(const double* source, int n, double* destination);

    // Conversions.
    void CountsToVolts(const int32_t* counts, int32_t n, double* out) const;
    // Millivolts per volt of excitation. A missing or empty excitation, or a zero one, falls
    // back to the fixed excitation (and says so in the log), so a lost excitation channel
    // never divides by zero or reads past its buffer.
    void CountsToRatio(const double* excitation, int32_t excitationCount, const int32_t* counts,
                       int32_t n, double* out);
    void ConvertRawToSignal();
    void ApplyCalibration(const double* source, double* destination, int32_t n) const;
    void ConvertSignalToEngineering();

    // The channel's record inside the acquisition set (version 1), with the signal and
    // engineering buffer records following untagged when their flags are set.
    void Serialize(CArchive& ar) override;

private:
    void LogExcitationFallback(const char* why);

    std::unique_ptr<CXData> m_raw;
    std::unique_ptr<CXData> m_signal;
    std::unique_ptr<CXData> m_engineering;
    std::string m_name;
    std::string m_label;
    uint32_t m_flags = 0;
    CChannel* m_excitationChannel = nullptr;
    int32_t m_excitationChannelNumber = 0;
    double m_fixedExcitation = kDefaultExcitation;
    int32_t m_channelNumber = -1;
    double m_gain = 1.0;
    double m_voltsPerCount = kDefaultVoltsPerCount;
    double m_ratioFactor = kDefaultVoltsPerCount;
    double m_sampleRate = 1.0;
    std::string m_signalUnits;
    std::string m_engUnits;
    std::array<double, kCoefficients> m_coefficients{};
    double m_calOffset = 0.0;
    double m_calScale = 1.0;
    int m_filterActive = 0;
    std::unique_ptr<CIirFilter> m_filter;
    int m_preferEngineering = 1;
    // A fallback is logged when it starts, not for every block while it lasts.
    bool m_fallbackLogged = false;
};
