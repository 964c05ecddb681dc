/*
 * Cuts a text into lines held as strings and hands them out by 1-based number, as text, double or
 * integer. The constructor splits and trims once. The getters then read through Raw, whose empty
 * string for a number outside the file turns into empty text or the missing mark.
 */
#include "io/dos/CDOSTextLines.h"

#include "model/MissingValue.h"
#include "platform/core/TextUtil.h"

#include <algorithm>

CDOSTextLines::CDOSTextLines(std::string_view text, size_t maxLines)
{
    for (std::string_view line : SplitLines(text, maxLines))
        m_lines.push_back(text::TrimRight(line.substr(0, std::min(line.find('\0'), kMaxLineLength))));
}

// The views point into text, so they are valid no longer than its buffer. A final LF adds no empty
// line after it.
std::vector<std::string_view> CDOSTextLines::SplitLines(std::string_view text, size_t maxLines)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size() && (maxLines == 0 || lines.size() < maxLines)) {
        size_t end = text.find('\n', start);
        const size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        start = next;
    }
    return lines;
}

const std::string& CDOSTextLines::Raw(int n) const
{
    static const std::string empty;
    // n is tested before the subtraction, so 0 and negative numbers give the empty string too.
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
