#pragma once
// A text file of the DOS field software read line by line as that software read it: each
// line read whole, then cut to 199 characters (at a NUL if sooner), its line end (LF or
// CR LF) and trailing blanks removed; a line past the end of the file reads as empty. A text
// value also loses its leading blanks; an empty line is a value never entered (the missing
// mark for numbers, 0x80000001 for integers).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CDOSTextLines {
public:
    static constexpr size_t kMaxLineLength = 199;

    // Reads at most maxLines lines (0: all of them).
    explicit CDOSTextLines(std::string_view text, size_t maxLines = 0);
    // The text's lines as they stand, without their LF or CR LF (the last may lack its LF);
    // at most maxLines (0: all of them).
    static std::vector<std::string_view> SplitLines(std::string_view text, size_t maxLines = 0);

    size_t Count() const { return m_lines.size(); }
    // Line n (1-based), trailing blanks removed.
    const std::string& Raw(int n) const;
    std::string Text(int n) const;
    double Number(int n) const;
    int32_t Integer(int n) const;

private:
    std::vector<std::string> m_lines;
};
