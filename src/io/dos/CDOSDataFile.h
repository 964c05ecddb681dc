#pragma once
// Reads one test file of the DOS field software into memory: the binary dynamometer (".D01"),
// valve-check (".T01", ".S01") and counterbalance ("C*") files, the power text file (".PWR",
// ".P01") and the binary acoustic shot file ("A*", layout versions 1 to 3). One object per
// file read; the importer turns what it holds into a test.
//
// Counts stored in a file are never trusted: a negative count reads as 0 and a count larger
// than the file can hold is cut to what it holds, so a damaged file costs no more memory than
// its own size. A file shorter than its layout keeps the values read so far and reports
// DOSReadResult::ShortFile with a message naming what is missing.
#include "platform/core/datetime/COleDateTime.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The kinds of file, numbered as the DOS software numbers them.
enum class DOSFileKind : int {
    None = 0,
    Dynamometer = 1,
    TravellingValve = 2,
    StandingValve = 3,
    Counterbalance = 4,
    Power = 5,
    Acoustic = 7,
};

enum class DOSReadResult {
    Ok,
    OpenFailed,   // the file could not be opened (the message box has been shown)
    ShortFile,    // the file ends inside its layout; what was read is kept
    UnknownKind,  // nothing read
};

class CDOSDataFile {
public:
    // Message-box texts (string table).
    static constexpr unsigned kIdsOpenBinaryFailed = 1136;
    static constexpr unsigned kIdsOpenTextFailed = 1138;

    // Binary layout offsets shared by the writers.
    static constexpr int kHeaderSize = 134;
    static constexpr int kDynaCountOffset = 358;
    static constexpr int kValveCountOffset = 342;
    static constexpr int kMaxWrittenSamples = 32766;
    // Lines of the power text file are cut to this many characters.
    static constexpr size_t kMaxLineLength = 199;
    static constexpr int kMaxPressures = 61;

    CDOSDataFile();
    ~CDOSDataFile();
    CDOSDataFile(const CDOSDataFile&) = delete;
    CDOSDataFile& operator=(const CDOSDataFile&) = delete;

    // Frees what a previous read left, then reads the file at path as a file of that kind.
    // The caller judges the contents by the sample count and the date-time's validity; the
    // result says whether the file was whole.
    [[nodiscard]] DOSReadResult Read(const std::string& path, DOSFileKind kind);
    // The same over bytes already in memory (no message box: there is nothing to open).
    [[nodiscard]] DOSReadResult ReadBytes(std::span<const uint8_t> bytes, DOSFileKind kind);

    // Frees every array and zeroes the counts; the header values stay.
    void Free();

    // Removes trailing blanks in place, never the first character.
    static void TrimRight(std::string& text);
    // Parses a DOS date and time as the DOS software wrote them ("%m-%d-%Y", optionally
    // followed by "%H:%M" or "%H:%M:%S"), the same in every locale. Invalid when it does not
    // parse.
    static COleDateTime ParseDOSDateTime(const std::string& text);

    DOSFileKind GetKind() const { return m_kind; }
    // What was wrong with the last file read (empty when it was whole).
    const std::string& GetMessage() const { return m_message; }

    const std::string& GetFileTag() const { return m_fileTag; }
    const std::string& GetWellName() const { return m_wellName; }
    const std::string& GetSensorSerial() const { return m_sensorSerial; }
    const std::string& GetDateText() const { return m_dateText; }
    const std::string& GetTimeText() const { return m_timeText; }
    float GetStrokeLength() const { return m_strokeLength; }
    float GetCoefficient(int i) const { return i >= 0 && i < 6 ? m_coefficients[i] : 0.0f; }
    float GetScale() const { return m_scale; }
    int GetMarker() const { return m_marker; }
    const COleDateTime& GetDateTime() const { return m_dateTime; }

    float GetLoadMin() const { return m_loadMin; }
    float GetLoadMax() const { return m_loadMax; }
    float GetAccelMin() const { return m_accelMin; }
    float GetAccelMax() const { return m_accelMax; }
    float GetCurrentMin() const { return m_currentMin; }
    float GetCurrentMax() const { return m_currentMax; }
    float GetZeroOffset() const { return m_zeroOffset; }
    float GetPowerMin() const { return m_powerMin; }
    float GetPowerMax() const { return m_powerMax; }

    int GetSampleCount() const { return m_sampleCount; }
    // Each array holds the sample count plus two zeroes; null when the file has none.
    const int32_t* GetLoadCounts() const { return Data(m_loadCounts); }
    const int32_t* GetAccelCounts() const { return Data(m_accelCounts); }
    const double* GetCurrentValues() const { return Data(m_current); }
    // Motor power already multiplied by 0.01.
    const double* GetPowerValues() const { return Data(m_power); }

    int GetAcousticVersion() const { return m_acousticVersion; }
    // The missing-value mark until a version-2 file gives it.
    double GetDeltaTime() const { return m_deltaTime; }
    int GetPolarity() const { return m_polarity; }
    int GetAcousticCount() const { return static_cast<int>(m_acousticCounts.size()); }
    const int32_t* GetAcousticCounts() const { return Data(m_acousticCounts); }
    int GetPressureCount() const { return static_cast<int>(m_pressures.size()); }
    const double* GetPressures() const { return Data(m_pressures); }

private:
    class Cursor;

    template <class T>
    static const T* Data(const std::vector<T>& v)
    {
        return v.empty() ? nullptr : v.data();
    }

    // Read the whole file for binary or text reading; an empty path fails silently, a file
    // that cannot be opened shows its message box.
    static bool OpenFile_Binary(const std::string& path, std::string& bytes);
    static bool OpenFile_ASCII(const std::string& path, std::string& bytes);
    static bool OpenFile(const std::string& path, std::string& bytes, unsigned failureText);

    void ClearHeader();
    bool ReadBinaryHeader(Cursor& in);
    bool ReadDynamometerBody(Cursor& in);
    bool ReadValveBody(Cursor& in);
    bool ReadPowerText(std::span<const uint8_t> bytes);
    bool ReadAcousticFile(Cursor& in);
    // Sets the message of a file that ends early; returns false.
    bool ShortFile(const std::string& what);

    DOSFileKind m_kind = DOSFileKind::None;
    std::string m_message;

    std::string m_fileTag;
    std::string m_wellName;
    std::string m_sensorSerial;
    std::string m_dateText;
    std::string m_timeText;
    float m_strokeLength = 0.0f;
    float m_coefficients[6] = {};
    float m_scale = 0.0f;
    int m_marker = 0;
    COleDateTime m_dateTime;

    int m_acousticVersion = 0;
    double m_deltaTime;
    int m_polarity = 0;

    float m_loadMin = 0.0f, m_loadMax = 0.0f;
    float m_accelMin = 0.0f, m_accelMax = 0.0f;
    float m_currentMin = 0.0f, m_currentMax = 0.0f;
    float m_zeroOffset = 0.0f;
    float m_powerMin = 0.0f, m_powerMax = 0.0f;

    int m_sampleCount = 0;
    std::vector<int32_t> m_loadCounts;
    std::vector<int32_t> m_accelCounts;
    std::vector<double> m_current;
    std::vector<double> m_power;
    std::vector<int32_t> m_acousticCounts;
    std::vector<double> m_pressures;
};
