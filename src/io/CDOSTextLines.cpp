/*
 * Splits a text into trimmed lines once, in the constructor, then answers by line number counted
 * from 1. The other readers go through Raw, so a number out of range reads as an empty line, which
 * Number and Integer turn into their missing values.
 */
#include "io/CDOSTextLines.h"

#include "model/MissingValue.h"
#include "platform/core/TextUtil.h"

#include <algorithm>

CDOSTextLines::CDOSTextLines(std::string_view text, size_t maxLines)
{
    size_t start = 0;
    // A limit of 0 means no limit. A final newline adds no empty line: A, newline, B, newline
    // gives two lines.
    while (start < text.size() && (maxLines == 0 || m_lines.size() < maxLines)) {
        size_t end = text.find('\n', start);
        const size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // Without a NUL, find gives npos and the minimum is kMaxLineLength.
        line = line.substr(0, std::min(line.find('\0'), kMaxLineLength));
        m_lines.push_back(text::TrimRight(line));
        start = next;
    }
}

const std::string& CDOSTextLines::Raw(int n) const
{
    // Static, because a reference to it is returned.
    static const std::string empty;
    return n >= 1 && static_cast<size_t>(n) <= m_lines.size() ? m_lines[static_cast<size_t>(n - 1)] : empty;
}

std::string CDOSTextLines::Text(int n) const
{
    return text::TrimLeft(Raw(n));
}

double CDOSTextLines::Number(int n) const
{
    const std::string& s = Raw(n);
    return s.empty() ? kMissingValue : text::LeadingDouble(s);
}

int32_t CDOSTextLines::Integer(int n) const
{
    const std::string& s = Raw(n);
    return s.empty() ? CDataInfo::kMissingInt : text::LeadingInt(s);
}
