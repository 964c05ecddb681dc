#pragma once
// The fixed column choice of the Word Report: a batch configuration text held by the
// program (49 well-record values, 42 dynamometer, 3 valve and 12 acoustic ones, 106 in all).
#include <string>

class CDataExportMgr;

class CWordReportConfig {
public:
    static constexpr int kChosenCount = 106;

    // The built-in text, in the layout of a batch configuration file with "\n" line ends.
    static const std::string& GetText();
    // Applies the text: every column of every class is cleared first, so nothing the text
    // does not choose stays chosen and the report's "#" positions hold; the listed chosen
    // columns then take the positions 0, 1, ... of their class in the text's order.
    static void Apply(CDataExportMgr& config);
};
