/*
 * Turns the actions of a QScrollBar into messages to the parent and leaves the bar's place to the
 * parent's answer. Create wires the bar's signals to Notify; the setters of range, page and
 * position end in Apply, which gives the bar its values. m_min, m_max and m_page hold the
 * program's own numbers, because the bar's maximum is only the limit. m_quiet is set while the
 * control moves the bar itself, and the handlers then report nothing.
 */
#include "platform/ui/controls/CScrollBar.h"

#include <QObject>
#include <QScrollBar>

#include <algorithm>
#include <cstdint>

BOOL CScrollBar::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id)
{
    m_vertical = (style & SBS_VERT) != 0;
    auto* bar = new QScrollBar(m_vertical ? Qt::Vertical : Qt::Horizontal, parent ? parent->GetWidget() : nullptr);
    bar->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    bar->setSingleStep(1);
    bar->setPageStep(1);
    // Read from the bar only here: once Apply has run, its maximum is the limit and no longer the
    // end of the range.
    m_min = bar->minimum();
    m_max = bar->maximum();
    m_page = 0;
    Own(bar, static_cast<int>(id));
    bar->setVisible((style & WS_VISIBLE) != 0);
    bar->setEnabled((style & WS_DISABLED) == 0);
    bar->setTracking(true);
    QObject::connect(bar, &QAbstractSlider::actionTriggered, [this](int action) {
        QScrollBar* b = Bar();
        if (m_quiet || !b)
            return;
        // The bar stays where the parent puts it: the action's own move is taken back first.
        const int at = b->value();
        // Qt has already moved the slider position but not yet the value, so this is where the
        // thumb was dragged to. It must be read before the position is put back.
        const int to = b->sliderPosition();
        m_quiet = true;
        b->setSliderPosition(at);
        m_quiet = false;
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd: Notify(SB_LINERIGHT, 0); break;
        case QAbstractSlider::SliderSingleStepSub: Notify(SB_LINELEFT, 0); break;
        case QAbstractSlider::SliderPageStepAdd: Notify(SB_PAGERIGHT, 0); break;
        case QAbstractSlider::SliderPageStepSub: Notify(SB_PAGELEFT, 0); break;
        case QAbstractSlider::SliderToMinimum: Notify(SB_LEFT, 0); break;
        case QAbstractSlider::SliderToMaximum: Notify(SB_RIGHT, 0); break;
        // A drag is still going on, so no SB_ENDSCROLL follows; sliderReleased sends it.
        case QAbstractSlider::SliderMove: Notify(SB_THUMBTRACK, to); return;
        default: return;
        }
        Notify(SB_ENDSCROLL, 0);
    });
    QObject::connect(bar, &QAbstractSlider::sliderReleased, [this] {
        QScrollBar* b = Bar();
        if (!b || m_quiet)
            return;
        Notify(SB_THUMBPOSITION, b->sliderPosition());
        Notify(SB_ENDSCROLL, 0);
    });
    return TRUE;
}

QScrollBar* CScrollBar::Bar() const { return qobject_cast<QScrollBar*>(GetWidget()); }

void CScrollBar::Notify(UINT code, int position)
{
    CWnd* parent = GetParent();
    if (!parent)
        return;
    const bool thumb = code == SB_THUMBTRACK || code == SB_THUMBPOSITION;
    parent->SendMessage(m_vertical ? WM_VSCROLL : WM_HSCROLL,
                        MAKEWPARAM(code, thumb ? static_cast<unsigned>(position) : 0u), reinterpret_cast<LPARAM>(this));
}

int CScrollBar::GetScrollLimit() const
{
    // With a range of 0 to 99 and a page of 10 the limit is 90, where the last page shows 90 to
    // 99. Pages 0 and 1 both give the full maximum.
    return m_max - std::max(static_cast<int>(m_page) - 1, 0);
}

void CScrollBar::Apply(int position)
{
    QScrollBar* b = Bar();
    if (!b)
        return;
    m_quiet = true;
    // The range goes first, because Qt would cut the new value to the old one.
    b->setRange(m_min, GetScrollLimit());
    b->setPageStep(std::max(static_cast<int>(m_page), 1));
    b->setValue(std::clamp(position, m_min, GetScrollLimit()));
    m_quiet = false;
}

void CScrollBar::SetScrollRange(int minimum, int maximum, BOOL)
{
    SCROLLINFO info;
    info.fMask = SIF_RANGE;
    info.nMin = minimum;
    info.nMax = maximum;
    SetScrollInfo(&info);
}

void CScrollBar::GetScrollRange(int* minimum, int* maximum) const
{
    if (minimum)
        *minimum = m_min;
    if (maximum)
        *maximum = m_max;
}

int CScrollBar::SetScrollPos(int position, BOOL)
{
    const int old = GetScrollPos();
    Apply(position);
    return old;
}

int CScrollBar::GetScrollPos() const { return Bar() ? Bar()->value() : 0; }

BOOL CScrollBar::SetScrollInfo(LPSCROLLINFO info, BOOL)
{
    if (!info || !Bar())
        return FALSE;
    if (info->fMask & SIF_RANGE) {
        m_min = info->nMin;
        m_max = std::max(info->nMin, info->nMax);
    }
    if (info->fMask & SIF_PAGE)
        m_page = info->nPage;
    // The page never exceeds the range, whichever of the two changed.
    const auto whole = static_cast<int64_t>(m_max) - m_min + 1;
    // Counted in 64 bits, as the size of a wide int range does not fit in 32. On 0 to 4 a page of
    // 10 becomes 5, and the limit 0.
    m_page = static_cast<UINT>(std::min<int64_t>(m_page, whole));
    // Without SIF_POS the present position is applied again, so a lower limit pulls it back: on 0
    // to 99 at 90, a page of 20 moves it to 80.
    Apply((info->fMask & SIF_POS) ? info->nPos : GetScrollPos());
    return TRUE;
}

BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO info, UINT mask) const
{
    QScrollBar* b = Bar();
    if (!info || !b)
        return FALSE;
    info->fMask = mask;
    if (mask & SIF_RANGE) {
        info->nMin = m_min;
        info->nMax = m_max;
    }
    if (mask & SIF_PAGE)
        info->nPage = m_page;
    if (mask & SIF_POS)
        info->nPos = b->value();
    if (mask & SIF_TRACKPOS)
        info->nTrackPos = b->sliderPosition();
    return TRUE;
}

void CScrollBar::Scroll(UINT code, int position)
{
    if (!Bar())
        return;
    // The bar is not touched here; it moves only if the parent sets a position in reply.
    Notify(code, position);
    Notify(SB_ENDSCROLL, 0);
}
