#pragma once
// The window over a recorded channel that the analysis pages show, all in samples: its
// length, start and end, the record's length, the smallest window (a second of samples), the
// X-axis range text in seconds with its limits, and the scroll bar over the record.
#include "platform/ui/windows/WinDefs.h"

#include <string>

class CScrollBar;

class CGdaRecordWindow {
public:
    enum class LengthResult { Accepted, Invalid, OutOfRange };
    // Scroll requests, as the scroll bar sends them.
    enum class Scroll { LineLeft, LineRight, PageLeft, PageRight, ThumbPosition, ThumbTrack, Left, Right, EndScroll };

    static constexpr const char* kInvalidText = "Invalid Value Entered!";
    static constexpr const char* kOutOfRangeText = "Value out of ranger! Please enter a value between %.2f and %.2f";

    // One sample, limits of a second, the text "1", the scroll bar off.
    void Reset();
    // The record's sample count: the whole record unless zoomed, when only the record
    // length and the limits follow. Nothing changes without a positive rate.
    void UpdateLengths(int count, double rate);
    // A typed range in seconds: refused when it holds a letter or a sign other than digits,
    // blanks and the decimal point, or reads as 0; out of the limits, refused with the limits
    // in outOfRangeMessage.
    LengthResult SetLengthText(const std::string& text, double rate, std::string* outOfRangeMessage = nullptr);
    // The range edit's text committed: as SetLengthText, a refusal told in a message box.
    [[nodiscard]] LengthResult CommitLengthText(const std::string& text, double rate);
    // The whole record again.
    void FullTrace(double rate);
    // Moves the scroll position; true when the window moved (at the end of a scroll).
    bool OnScroll(Scroll request, int position = 0);
    // A WM_HSCROLL from the bar as a request and its thumb position; false for any other
    // message.
    [[nodiscard]] static bool FromMessage(UINT message, WPARAM wParam, LPARAM lParam, const CScrollBar& bar,
                                          Scroll& request, int& position);
    // The bar shows the scroll range, the position and whether the window can scroll.
    void ShowOn(CScrollBar& bar) const;

    int GetLength() const { return m_nLength; }
    int GetStart() const { return m_nStart; }
    int GetEnd() const { return m_nEnd; }
    int GetRecordLength() const { return m_nRecord; }
    int GetSmallest() const { return m_nSmallest; }
    bool IsZoomed() const { return m_bZoomed; }
    const std::string& GetText() const { return m_strText; }
    double GetLower() const { return m_dLower; }
    double GetUpper() const { return m_dUpper; }
    int GetScrollPos() const { return m_nScrollPos; }
    int GetScrollMax() const { return m_nScrollMax; }
    bool IsScrollEnabled() const { return m_bScrollEnabled; }
    void EndZoom() { m_bZoomed = false; }

private:
    void KeepInRecord();

    int m_nLength = 1;
    int m_nStart = 0;
    int m_nEnd = 1;
    int m_nRecord = 1;
    int m_nSmallest = 1;
    bool m_bZoomed = false;
    std::string m_strText = "1";
    double m_dLower = 1.0;
    double m_dUpper = 1.0;
    int m_nScrollPos = 0;
    int m_nScrollMax = 1;
    bool m_bScrollEnabled = false;
};
