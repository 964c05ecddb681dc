#pragma once
// The record of one transducer (load cell, polished-rod transducer, pressure transducer with
// its bridge thermistor, or the acoustic microphone and gas gun): its calibration, its field
// zero, the serial-number conventions that tell its kind and range, and the pressure and
// temperature equations a field zero is measured with.
#include "platform/core/CObject.h"
#include "platform/core/datetime/CTime.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class CChannel;

class CSensor : public CObject {
    DECLARE_SERIAL(CSensor)

public:
    static constexpr int kCoefficients = 20;
    static constexpr uint32_t kVersion = 5;
    // The bridge temperature given for a reading outside the thermistor's range.
    static constexpr double kNoBridgeTemperature = 70.123456789;

    CSensor();
    CSensor(const char* serialNumber, const char* typeKey);
    CSensor(const std::string& serialNumber, const std::string& typeKey)
        : CSensor(serialNumber.c_str(), typeKey.c_str())
    {
    }
    CSensor(const CSensor&) = delete;
    CSensor& operator=(const CSensor&) = delete;

    void Reset();
    // A copy of every member but the field-zero sample rate (the series, a pressure
    // transducer's rating, goes with it).
    std::unique_ptr<CSensor> Clone() const;

    // The "not set" date, 1980-01-01 01:01:01 local time.
    static CTime NotSetDate();
    // Whether a stored date is the "not set" date as written in some time zone: the moment
    // reads 1980-01-01 01:01:01 in the local zone or under a zone offset a whole number of
    // quarter hours from UTC, so a file written elsewhere reads the same.
    static bool IsNotSetDate(const CTime& date);

    // Texts are stored trimmed; a null text leaves them empty.
    void SetSerialNumber(const char* text);
    void SetSerialNumber(const std::string& text) { SetSerialNumber(text.c_str()); }
    void SetGunSerialNo(const char* text);
    void SetGunSerialNo(const std::string& text) { SetGunSerialNo(text.c_str()); }
    int SetType(const char* text);
    int SetType(const std::string& text) { return SetType(text.c_str()); }
    const std::string& GetSerialNumber() const { return m_serialNumber; }
    const std::string& GetGunSerialNo() const { return m_gunSerialNo; }
    const std::string& GetType() const { return m_typeKey; }

    int SetCoefficient(int index, double value);
    // The coefficient, or the missing mark outside 0..19.
    double GetCoefficient(int index) const;

    // Returns the previous value.
    double SetZeroOffset(double value);
    // 0 when the zero offset is missing.
    double GetZeroOffset() const;

    void SetCalibrationDate(const CTime& date) { m_calibrationDate = date; }
    const CTime& GetCalibrationDate() const { return m_calibrationDate; }
    // " " for a date that is not set (1985 or earlier); else the date with the format, or
    // "%m/%d/%y" without one.
    std::string FormatCalibrationDate(const char* format = nullptr) const;
    std::string FormatZeroDate(const char* format = nullptr) const;

    int32_t GetSeries() const { return m_series; }
    void SetSeries(int32_t series) { m_series = series; }
    // A pressure transducer's rating in whole psig, kept in the record's series field.
    int32_t GetPressureRating() const { return m_series; }
    void SetPressureRating(int32_t psig) { m_series = psig; }

    // The field zero.
    void SetFieldZeroFlag(int32_t flag) { m_fieldZeroFlag = flag; }
    void SetFieldZeroOffset(double offset) { m_fieldZeroOffset = offset; }
    void SetFieldZeroSampleRate(double rate) { m_fieldZeroSampleRate = rate; }
    void SetFieldZeroDate(const CTime& date) { m_fieldZeroDate = date; }
    void SetFieldZeroSecondValue(double value) { m_fieldZeroSecondValue = value; }
    int32_t GetFieldZeroFlag() const { return m_fieldZeroFlag; }
    double GetFieldZeroOffset() const { return m_fieldZeroOffset; }
    double GetFieldZeroSampleRate() const { return m_fieldZeroSampleRate; }
    const CTime& GetFieldZeroDate() const { return m_fieldZeroDate; }
    double GetFieldZeroSecondValue() const { return m_fieldZeroSecondValue; }

    void SetStatusWord(uint32_t status) { m_statusWord = status; }
    uint32_t GetStatusWord() const { return m_statusWord; }

    // The gas gun: 1 implosion, 0 explosion.
    void SetImplosionPulse() { m_gunPulse = 1; }
    void SetExplosionPulse() { m_gunPulse = 0; }
    bool IsExplosionPulse() const { return m_gunPulse == 0; }
    bool IsImplosionPulse() const { return m_gunPulse == 1; }
    int32_t GetGunPulse() const { return m_gunPulse; }

    // Serial-number rules.
    bool IsPRTSensor() const;
    bool IsLoadSensorSerial() const;
    bool HasSerialNumber() const { return !m_serialNumber.empty(); }
    int32_t GetRatedPressure() const;
    int32_t GetRangeClass() const;

    // Coefficient checks: every index below count whose bit is set in flags is present.
    bool CheckCoefficients(uint32_t flags, int count) const;
    bool HasCoefficients() const;
    bool HasThreeCoefficients() const;
    bool HasSixCoefficients() const;
    bool IsCalibrated() const;

    // Degrees Fahrenheit from the thermistor bridge reading.
    static double CalcBridgeTemperature(double x);
    double CalcPressure(double x) const;
    double CalcPressureTempCompA(double x, double t, double& temperature) const;
    double CalcPressureTempCompB(double x, double t, double& temperature) const;
    // The mean pressure (less the zero offset) and bridge temperature over the last n unread
    // signal samples of the channels, which the reads consume. 1 on success; 0 with no
    // pressure samples, or, for the temperature-compensated classes 3 and 6, no temperature
    // samples; the outputs are then the missing mark.
    int CalcZeroOffset(CChannel* pressure, CChannel* temperature, int32_t n, double& pressureOut,
                       double& temperatureOut) const;
    // The standard transducer range for a value.
    int32_t GetStandardRange(double x) const;

    // The sensor record (version 5; versions 1 to 4 load).
    void Serialize(CArchive& ar) override;

private:
    std::string FormatDate(const CTime& date, const char* format) const;

    std::string m_serialNumber;
    std::string m_typeKey;
    std::array<double, kCoefficients> m_coefficients{};
    double m_zeroOffset = 0.0;
    CTime m_calibrationDate;
    int32_t m_series = 0;
    int32_t m_fieldZeroFlag = 0;
    double m_fieldZeroOffset = 0.0;
    double m_fieldZeroSampleRate = 0.0;
    CTime m_fieldZeroDate;
    double m_fieldZeroSecondValue = 0.0;
    uint32_t m_statusWord = 0;
    int32_t m_gunPulse = 0;
    std::string m_gunSerialNo;
};
