#pragma once
// The view window of a plunger-lift analysis page over an interval of the record (the whole
// record, or one interval of the cycle): its first sample and width, and the page's scroll bar
// scale (0 to 32766, 32767 per interval) over it. The scale arithmetic runs in 64 bits (an
// eight-hour record at 30 samples a second times 32767 does not fit in 32), and every window
// the pages set is kept inside the interval at its width.
#include <cstdint>

class PLiftViewWindow {
public:
    static constexpr int kScale = 32767;
    static constexpr int kScrollMax = kScale - 1;

    // The interval [origin, origin + length) of the record the window moves in.
    void SetInterval(int origin, int length);
    int GetOrigin() const { return m_nOrigin; }
    int GetLength() const { return m_nLength; }
    int GetIntervalEnd() const { return m_nOrigin + m_nLength; }

    // The width is kept from 1 to the interval length, the start inside the interval.
    void Set(int start, int width);
    void SetWidth(int width) { Set(m_nStart, width); }
    void SetStart(int start) { Set(start, m_nWidth); }
    // The whole interval.
    void Full() { Set(m_nOrigin, m_nLength); }
    // Centred on the sample; a half width reaching before the interval puts the window at its
    // start, one reaching past its end puts it at the end.
    void CentreOn(int sample);

    int GetStart() const { return m_nStart; }
    int GetWidth() const { return m_nWidth; }
    int GetEnd() const { return m_nStart + m_nWidth; }

    // floor(width x 32767 / length); the whole bar while there is no interval.
    int PageSize() const;
    // floor((start - origin) x 32767 / length).
    int Position() const;
    // (int)(width x 0.1 x 32767 / length).
    int LineStep() const;
    // The start for a bar position: origin + (int)(position x length / 32767), inside.
    void MoveToPosition(int position);
    // The bar position after a scroll code (SB_LINELEFT .. SB_RIGHT; the thumb codes take
    // `thumb`), kept from 0 to 32766; any other code leaves it.
    int Scrolled(int code, int position, int thumb) const;

private:
    int m_nOrigin = 0, m_nLength = 0;
    int m_nStart = 0, m_nWidth = 0;
};
