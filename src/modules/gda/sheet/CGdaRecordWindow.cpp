/*
 * Keeps a window of samples, from start up to but not including end, inside a record and converts
 * between typed seconds, samples and scroll steps. UpdateLengths comes first, since it sets the
 * record length, the upper limit and the smallest window that SetLengthText checks against. An
 * accepted length also sets the scroll range, and OnScroll turns a scroll position back into a
 * start sample. KeepInRecord restores the bounds after a change of length, start or record. No
 * rate is stored, so callers must pass the same channel's rate each time.
 */
#include "modules/gda/sheet/CGdaRecordWindow.h"

#include "platform/core/TextUtil.h"
#include "platform/ui/controls/CScrollBar.h"
#include "platform/ui/dialogs/MessageBoxService.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// The minus sign is among these, so a negative number is refused as invalid before the limits are
// checked.
constexpr const char* kRefusedSigns = "!#$%^&*()_+-={}[]|'<>?,~@`\"";

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::string Seconds(double seconds)
{
    return text::Format("%.2f", seconds);
}

} // namespace

void CGdaRecordWindow::Reset()
{
    m_nLength = m_nEnd = m_nRecord = m_nSmallest = 1;
    m_nStart = 0;
    m_bZoomed = false;
    m_strText = std::string(1, '1');
    m_dLower = m_dUpper = 1.0;
    m_nScrollPos = 0;
    m_nScrollMax = 1;
    m_bScrollEnabled = false;
}

void CGdaRecordWindow::UpdateLengths(int count, double rate)
{
    // Written as a negation so that a NaN rate is turned away along with zero and negative ones.
    if (!(rate > 0.0))
        return;
    m_nRecord = std::max(count, 0);
    if (!m_bZoomed) {
        m_nLength = m_nEnd = m_nRecord;
        m_nStart = 0;
        m_strText = Seconds(m_nRecord / rate);
    } else {
        KeepInRecord();
    }
    m_dUpper = m_nRecord / rate;
    // A rate of 250.5 gives 250 samples; a rate below 1 gives 0, which SetLengthText raises to 1.
    m_nSmallest = static_cast<int>(std::floor(rate));
}

// Cuts the length to the record first, then slides the window left by whatever sticks out. With a
// record of 1000, length 400 and start 800, the end would be 1200, so start becomes 600 and end
// 1000.
void CGdaRecordWindow::KeepInRecord()
{
    m_nLength = std::min(m_nLength, m_nRecord);
    m_nEnd = m_nStart + m_nLength;
    if (m_nEnd > m_nRecord) {
        m_nStart = std::max(0, m_nStart - (m_nEnd - m_nRecord));
        m_nEnd = m_nStart + m_nLength;
    }
}

CGdaRecordWindow::LengthResult CGdaRecordWindow::SetLengthText(const std::string& typed, double rate,
                                                               std::string* outOfRangeMessage)
{
    const std::string text = Trimmed(typed);
    for (char c : text) {
        // Refusing letters also keeps out forms atof would accept, such as 1e3, inf and nan. The
        // cast is needed because isalpha is undefined for negative char values.
        if (std::isalpha(static_cast<unsigned char>(c)) || std::strchr(kRefusedSigns, c))
            return LengthResult::Invalid;
    }
    const double value = std::atof(text.c_str());
    // Blank text and text without digits read as 0 and end here too.
    if (value == 0.0 || !std::isfinite(value))
        return LengthResult::Invalid;
    if (value < m_dLower || value > m_dUpper) {
        if (outOfRangeMessage)
            *outOfRangeMessage = text::Format(kOutOfRangeText, m_dLower, m_dUpper);
        return LengthResult::OutOfRange;
    }
    // 2.5 seconds at 100 samples a second make 250 samples.
    const int wanted = static_cast<int>(std::floor(value * rate));
    m_nLength = std::max(std::min(wanted, m_nRecord), m_nSmallest);
    m_nLength = std::max(m_nLength, 1);
    KeepInRecord();
    // An empty record has an upper limit of 0, so no value gets this far with one and the divisor
    // is at least 1. A record of 1000 with length 300 gives positions 0 to 3.
    m_nScrollMax = m_nRecord / m_nLength;
    m_nScrollPos = std::min(m_nScrollPos, m_nScrollMax);
    m_bScrollEnabled = m_nLength < m_nRecord;
    m_strText = text;
    m_bZoomed = true;
    return LengthResult::Accepted;
}

CGdaRecordWindow::LengthResult CGdaRecordWindow::CommitLengthText(const std::string& typed, double rate)
{
    std::string outOfRange;
    const LengthResult result = SetLengthText(typed, rate, &outOfRange);
    if (result == LengthResult::Invalid)
        AfxMessageBox(kInvalidText, MB_OK);
    else if (result == LengthResult::OutOfRange)
        AfxMessageBox(outOfRange, MB_OK);
    return result;
}

void CGdaRecordWindow::FullTrace(double rate)
{
    m_nLength = m_nEnd = m_nRecord;
    m_nStart = 0;
    m_bZoomed = false;
    m_strText = rate > 0.0 ? Seconds(m_nRecord / rate) : "0.00";
    m_nScrollPos = 0;
    m_nScrollMax = 1;
    m_bScrollEnabled = false;
}

bool CGdaRecordWindow::OnScroll(Scroll request, int position)
{
    int pos = m_nScrollPos;
    switch (request) {
    case Scroll::LineLeft: pos -= 1; break;
    case Scroll::LineRight: pos += 1; break;
    case Scroll::PageLeft: pos -= 1; break;
    case Scroll::PageRight: pos += 1; break;
    case Scroll::ThumbPosition:
    case Scroll::ThumbTrack: pos = position; break;
    case Scroll::Left: pos = 0; break;
    case Scroll::Right: pos = m_nScrollMax; break;
    case Scroll::EndScroll: break;
    }
    m_nScrollPos = std::clamp(pos, 0, m_nScrollMax);
    if (request != Scroll::EndScroll)
        return false;
    // One scroll step is a whole window. With a record of 1000 and length 300, position 3 starts
    // at 900 and KeepInRecord pulls it back to 700, so the last position shows a full window
    // ending at the record's end.
    m_nStart = m_nScrollPos * m_nLength;
    KeepInRecord();
    return true;
}

bool CGdaRecordWindow::FromMessage(UINT message, WPARAM wParam, LPARAM lParam, const CScrollBar& bar,
                                   Scroll& request, int& position)
{
    const UINT code = LOWORD(wParam);
    // The code check also keeps the index into kByCode within its nine entries.
    if (message != WM_HSCROLL || reinterpret_cast<const CScrollBar*>(lParam) != &bar || code > SB_ENDSCROLL)
        return false;
    // In the order of the notification codes.
    static constexpr Scroll kByCode[] = {Scroll::LineLeft,  Scroll::LineRight,     Scroll::PageLeft,
                                         Scroll::PageRight, Scroll::ThumbPosition, Scroll::ThumbTrack,
                                         Scroll::Left,      Scroll::Right,         Scroll::EndScroll};
    request = kByCode[code];
    position = static_cast<int>(HIWORD(wParam));
    return true;
}

void CGdaRecordWindow::ShowOn(CScrollBar& bar) const
{
    if (!bar.IsWindow())
        return;
    bar.SetScrollRange(0, m_nScrollMax);
    bar.SetScrollPos(m_nScrollPos);
    bar.EnableWindow(m_bScrollEnabled ? TRUE : FALSE);
}
