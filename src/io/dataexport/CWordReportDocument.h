#pragma once
// The Word Report's document: the program's logo, then one table per data set of the
// built-in columns (caption and value), written as an OpenDocument text that the desktop's
// word processor opens. The summary file stays beside it for users' own merge documents.
#include <memory>
#include <string>
#include <vector>

class QTextDocument;

struct WordReportRow {
    std::string well;  // the well ID, or the data set's place in the workspace
    std::string date;
    std::vector<std::string> values;  // one per caption; empty when there was none
};

class CWordReportDocument {
public:
    static constexpr const char* kDocumentName = "KOVSummary.odt";
    static constexpr const char* kTitle = "Well Test Summary";

    // A missing or unreadable logo leaves the picture out.
    static std::unique_ptr<QTextDocument> Build(const std::string& logoPath, const std::vector<std::string>& captions,
                                                const std::vector<WordReportRow>& rows);
    // False when the file could not be written.
    [[nodiscard]] static bool Write(const std::string& path, const std::string& logoPath,
                                    const std::vector<std::string>& captions, const std::vector<WordReportRow>& rows);
};
