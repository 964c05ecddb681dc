#pragma once
// The DOS well file (".wf"): a well's description as 80 lines of one value each, in the fixed
// order the DOS field software reads and writes. Format turns a well record into those lines;
// Parse fills a fresh well record from them. Lines are written ending in CR LF, as the DOS
// software's own text-mode writer stored them; either ending reads.
#include <optional>
#include <string>
#include <string_view>

class CWellData;

enum class DOSWellFileResult {
    Ok,
    OpenFailed,   // the file could not be read
    WriteFailed,  // the file could not be written; a file already there is unchanged
};

// Values of the session's tests that the file carries beside the well record.
struct DOSWellFileExtras {
    // Average strokes per minute of the data set's first "DYNA" dynamometer test.
    std::optional<double> strokesPerMinute;
    // Gas-free production level of the data set's first "SINGLESHOT" acoustic test (the
    // missing-value mark when it was never computed).
    std::optional<double> gasFreeLevel;
};

class CDOSWellFile {
public:
    static constexpr int kLineCount = 80;
    // Lines are cut to this many characters when read.
    static constexpr size_t kMaxLineLength = 199;

    // The 80 lines of the well. wellName is the first line: the export file's name up to its
    // last ".". Casing pressure outside -14.7 to 14000 psi is limited in the record as well.
    static std::string Format(CWellData& well, const std::string& wellName, const DOSWellFileExtras& extras);
    // Reads the lines into well, which should be fresh: fields the file does not carry keep
    // what the record holds.
    static void Parse(std::string_view text, CWellData& well);

    // Writes the file atomically (a reader never sees half of it).
    [[nodiscard]] static DOSWellFileResult Write(const std::string& path, CWellData& well,
                                                 const std::string& wellName, const DOSWellFileExtras& extras);
    [[nodiscard]] static DOSWellFileResult Read(const std::string& path, CWellData& well);
};
