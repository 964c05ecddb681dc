#pragma once
// A batch configuration of the data export (".bcf"): the column choice of all six classes,
// then optionally the output settings ("[Append]", "[Delimiter]", "[ExportFilePath]", one
// value line each). Lines end in CR LF and are read whole, however long. The output
// settings are kept once: writing them again replaces the ones there.
#include <optional>
#include <string>
#include <vector>

class CDataExportMgr;

struct BatchOutputSettings {
    int append = 0;
    std::string delimiter = ",";
    std::string outputPath;
};

class CBatchConfigFile {
public:
    static constexpr const char* kMarker = "[BatchExportConfiguration]";
    static constexpr int kClassCount = 6;

    // The text of the configuration: every class's columns as they stand, then the output
    // settings when given.
    static std::string Format(CDataExportMgr& config, const std::optional<BatchOutputSettings>& output = {});
    // Reads the text into the configuration (every column of a listed key takes its flag
    // and position) and returns the output settings when the text holds them. Without the
    // marker on the first line nothing changes. False when the marker is missing.
    static bool Parse(const std::string& text, CDataExportMgr& config, std::optional<BatchOutputSettings>& output);
    // The text with its output settings replaced by these (the column part kept as it is).
    static std::string WithOutput(const std::string& text, const BatchOutputSettings& output);

    // The lines of a text (LF or CR LF), empty ones dropped when asked; a section line's key
    // with every "[" and "]" removed, trimmed.
    static std::vector<std::string> SplitLines(const std::string& text, bool dropEmpty = false);
    static std::string SectionKey(const std::string& line);

    [[nodiscard]] static bool Save(const std::string& path, CDataExportMgr& config);
    // False when the file cannot be read.
    static bool Load(const std::string& path, CDataExportMgr& config, std::optional<BatchOutputSettings>& output);
    // Rewrites the file's output settings; false when it cannot be read or written.
    [[nodiscard]] static bool SetOutput(const std::string& path, const BatchOutputSettings& output);
};
