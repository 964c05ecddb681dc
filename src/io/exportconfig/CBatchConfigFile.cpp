/*
 * Turns the export manager's column choice into batch configuration text and back, and swaps the
 * output settings in such a text without needing the manager. Save and Load wrap Format and Parse
 * in file access, while SetOutput passes a file's text through WithOutput and writes it back. No
 * state is kept here; what is read goes straight into the manager's columns. Format, Parse and
 * ColumnPartLines share one section layout, so a change to it has to be made in all three.
 */
#include "io/exportconfig/CBatchConfigFile.h"
#include "io/dos/CDOSTextLines.h"

#include "io/exportconfig/CDataExportDataDesc.h"
#include "io/exportconfig/CDataExportInfo.h"
#include "io/exportconfig/CDataExportMgr.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/files/FileUtil.h"

#include <algorithm>
#include <vector>

namespace {

constexpr const char* kEol = "\r\n";

// The number of lines the column part takes (marker and six sections); the text's length
// in lines when it is cut short.
size_t ColumnPartLines(const std::vector<std::string>& lines)
{
    // Each section takes a key line, a count line and as many column lines as the count says, so a
    // count of 2 moves i on by 4. A negative count adds nothing, and the final min cuts one that
    // runs past the end.
    size_t i = 1;
    for (int c = 0; c < CBatchConfigFile::kClassCount && i < lines.size(); ++c) {
        ++i;  // the class key
        if (i >= lines.size())
            return lines.size();
        const int32_t count = text::LeadingInt(lines[i++]);
        i += static_cast<size_t>(std::max(count, 0));
    }
    return std::min(i, lines.size());
}

std::string OutputLines(const BatchOutputSettings& output)
{
    return std::string("[Append]") + kEol + text::Format("%d", output.append) + kEol + "[Delimiter]" + kEol +
           output.delimiter + kEol + "[ExportFilePath]" + kEol + output.outputPath + kEol;
}

} // namespace

std::vector<std::string> CBatchConfigFile::SplitLines(const std::string& text, bool dropEmpty)
{
    std::vector<std::string> lines;
    for (std::string_view line : CDOSTextLines::SplitLines(text))
        if (!dropEmpty || !line.empty())
            lines.emplace_back(line);
    return lines;
}

std::string CBatchConfigFile::SectionKey(const std::string& line)
{
    std::string s;
    for (char c : line)
        if (c != '[' && c != ']')
            s += c;
    return text::Trim(s);
}

// Asking for the columns builds those not built yet. Parse steps over kClassCount sections before
// it looks for the output settings, so the manager must hold that many classes for settings
// written here to be found again.
std::string CBatchConfigFile::Format(CDataExportMgr& config, const std::optional<BatchOutputSettings>& output)
{
    std::string text = std::string(kMarker) + kEol;
    for (const auto& info : config.GetClasses()) {
        const auto& columns = info->GetAllColumns();
        text += "[" + info->GetKey() + "]" + kEol + text::Format("%d", static_cast<int>(columns.size())) + kEol;
        for (const auto& c : columns)
            text += text::Format("%s = %d,%d", c->GetKey().c_str(), c->IsAvailable(), c->GetOrder()) + kEol;
    }
    if (output)
        text += OutputLines(*output);
    return text;
}

bool CBatchConfigFile::Parse(const std::string& text, CDataExportMgr& config, std::optional<BatchOutputSettings>& output)
{
    output.reset();
    const std::vector<std::string> lines = CBatchConfigFile::SplitLines(text);
    if (lines.empty() || lines[0].find(kMarker) == std::string::npos)
        return false;
    // Moves the manager's module cursor to the first module; the caller's current module is not
    // restored.
    config.GetFirstModule();
    size_t i = 1;
    int position = CDataExportDataDesc::kNotPlaced;
    for (int c = 0; c < kClassCount && i < lines.size(); ++c) {
        // An unknown key gives a null info, but its column lines are still consumed below, so the
        // next section starts at the right line.
        CDataExportInfo* info = config.FindInfo(CBatchConfigFile::SectionKey(lines[i++]));
        const int32_t count = i < lines.size() ? text::LeadingInt(lines[i++]) : 0;
        for (int32_t k = 0; k < count && i < lines.size(); ++k) {
            const std::string& line = lines[i++];
            const size_t eq = line.find('=');
            if (eq == std::string::npos)
                continue;
            // Two characters cover the blank and the single digit that Format writes: in "name =
            // 0,3" they are " 0".
            const int flag = text::LeadingInt(line.substr(eq + 1, 2));
            if (const size_t comma = line.find(','); comma != std::string::npos)
                position = text::LeadingInt(line.substr(comma + 1));
            if (CDataExportDataDesc* column = info ? info->FindColumn(line.substr(0, eq)) : nullptr) {
                column->SetAvailable(flag);
                column->SetOrder(position);
            }
        }
    }
    // The settings are six lines, three headings each followed by its value, directly after the
    // last section. With fewer lines left, output stays empty and the result is still true.
    if (i + 5 < lines.size() && CBatchConfigFile::SectionKey(lines[i]) == "Append") {
        BatchOutputSettings settings;
        settings.append = text::LeadingInt(text::Trim(lines[i + 1]));
        if (CBatchConfigFile::SectionKey(lines[i + 2]) == "Delimiter")
            settings.delimiter = lines[i + 3];  // only the line end goes: a tab is a tab
        if (CBatchConfigFile::SectionKey(lines[i + 4]) == "ExportFilePath")
            settings.outputPath = text::Trim(lines[i + 5]);
        output = settings;
    }
    return true;
}

std::string CBatchConfigFile::WithOutput(const std::string& text, const BatchOutputSettings& output)
{
    const std::vector<std::string> lines = CBatchConfigFile::SplitLines(text);
    const size_t keep = lines.empty() ? 0 : ColumnPartLines(lines);
    std::string out;
    for (size_t i = 0; i < keep; ++i)
        out += lines[i] + kEol;
    return out + OutputLines(output);
}

bool CBatchConfigFile::Save(const std::string& path, CDataExportMgr& config)
{
    return files::WriteFileAtomic(path, Format(config));
}

bool CBatchConfigFile::Load(const std::string& path, CDataExportMgr& config, std::optional<BatchOutputSettings>& output)
{
    std::string text;
    if (!files::ReadFile(path, text))
        return false;
    // The result of Parse is dropped: a readable file without the marker also gives true, with
    // output empty and the columns unchanged.
    Parse(text, config, output);
    return true;
}

bool CBatchConfigFile::SetOutput(const std::string& path, const BatchOutputSettings& output)
{
    std::string text;
    if (!files::ReadFile(path, text))
        return false;
    return files::WriteFileAtomic(path, WithOutput(text, output));
}
