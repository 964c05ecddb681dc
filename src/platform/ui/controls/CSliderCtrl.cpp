/*
 * Reports the moves of a QSlider to the parent as scroll messages. Wire connects the slider's
 * signals to Notify, and Scroll sends its line, page and end codes through those same signals by
 * triggering the Qt action. Unlike a scroll bar, the slider moves by itself, and the parent hears
 * of it before the value follows, so GetPos reads the slider position. m_quiet silences the action
 * handler during the program's own changes, and m_dragging holds back the end code until the thumb
 * is released.
 */
#include "platform/ui/controls/CSliderCtrl.h"

#include <QObject>
#include <QSlider>
#include <QWidget>

#include <algorithm>

BOOL CSliderCtrl::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id)
{
    m_vertical = (style & TBS_VERT) != 0;
    auto* slider = new QSlider(m_vertical ? Qt::Vertical : Qt::Horizontal, parent ? parent->GetWidget() : nullptr);
    slider->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    slider->setTickPosition((style & TBS_NOTICKS) ? QSlider::NoTicks : QSlider::TicksBelow);
    Own(slider, static_cast<int>(id));
    slider->setVisible((style & WS_VISIBLE) != 0);
    slider->setEnabled((style & WS_DISABLED) == 0);
    Wire(slider);
    return TRUE;
}

BOOL CSliderCtrl::CreateInPlaceOf(CWnd* parent, int placeholderId, DWORD style)
{
    CWnd* place = parent ? parent->GetDlgItem(placeholderId) : nullptr;
    if (!place || GetWidget())
        return FALSE;
    // The frame's rectangle is in screen coordinates, while Create wants the parent's client
    // coordinates. A frame at 130, 80 in a parent whose client area starts at 100, 50 gives a
    // slider at 30, 30.
    const CRect r = place->GetWindowRect();
    const CPoint origin = parent->ClientToScreen({0, 0});
    place->ShowWindow(SW_HIDE);
    return Create(style, CRect{r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y}, parent,
                  static_cast<UINT>(placeholderId));
}

QSlider* CSliderCtrl::Slider() const { return qobject_cast<QSlider*>(GetWidget()); }

void CSliderCtrl::Wire(QSlider* slider)
{
    slider->setTracking(true);
    QObject::connect(slider, &QSlider::actionTriggered, [this](int action) {
        if (m_quiet)
            return;
        QSlider* s = Slider();
        // The position the action is about to give (Qt reports it before the move).
        const int to = s ? s->sliderPosition() : 0;
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd: Notify(TB_LINEDOWN, to); break;
        case QAbstractSlider::SliderSingleStepSub: Notify(TB_LINEUP, to); break;
        case QAbstractSlider::SliderPageStepAdd: Notify(TB_PAGEDOWN, to); break;
        case QAbstractSlider::SliderPageStepSub: Notify(TB_PAGEUP, to); break;
        case QAbstractSlider::SliderToMinimum: Notify(TB_TOP, to); break;
        case QAbstractSlider::SliderToMaximum: Notify(TB_BOTTOM, to); break;
        // The drag goes on after this, so the end code is left to sliderReleased.
        case QAbstractSlider::SliderMove: Notify(TB_THUMBTRACK, to); return;
        default: return;
        }
        // An action that comes while the thumb is held gets no end code of its own; the release
        // sends one for the whole drag.
        if (!m_dragging)
            Notify(TB_ENDTRACK, to);
    });
    QObject::connect(slider, &QSlider::sliderPressed, [this] { m_dragging = true; });
    QObject::connect(slider, &QSlider::sliderReleased, [this] {
        m_dragging = false;
        const int at = GetPos();
        Notify(TB_THUMBPOSITION, at);
        Notify(TB_ENDTRACK, at);
    });
}

void CSliderCtrl::Notify(UINT code, int position)
{
    CWnd* parent = GetParent();
    if (!parent)
        return;
    const bool thumb = code == TB_THUMBTRACK || code == TB_THUMBPOSITION;
    parent->SendMessage(m_vertical ? WM_VSCROLL : WM_HSCROLL,
                        MAKEWPARAM(code, thumb ? static_cast<unsigned>(position) : 0u), reinterpret_cast<LPARAM>(this));
}

void CSliderCtrl::SetRange(int minimum, int maximum, BOOL)
{
    if (QSlider* s = Slider()) {
        m_quiet = true;
        // A maximum below the minimum is raised to it, so 10 to 5 becomes 10 to 10. This also
        // keeps the bounds in order for the clamps in SetPos and Scroll.
        s->setRange(minimum, std::max(minimum, maximum));
        m_quiet = false;
    }
}

void CSliderCtrl::SetRangeMin(int minimum, BOOL redraw) { SetRange(minimum, GetRangeMax(), redraw); }

// The present minimum wins over a smaller maximum: on 50 to 100, SetRangeMax(20) gives 50 to 50,
// and SetRangeMin(0) after it gives 0 to 50. To move a range down, set the minimum first or use
// SetRange.
void CSliderCtrl::SetRangeMax(int maximum, BOOL redraw) { SetRange(GetRangeMin(), maximum, redraw); }

int CSliderCtrl::GetRangeMin() const { return Slider() ? Slider()->minimum() : 0; }

int CSliderCtrl::GetRangeMax() const { return Slider() ? Slider()->maximum() : 0; }

void CSliderCtrl::GetRange(int& minimum, int& maximum) const
{
    minimum = GetRangeMin();
    maximum = GetRangeMax();
}

void CSliderCtrl::SetPos(int position)
{
    if (QSlider* s = Slider()) {
        m_quiet = true;
        s->setValue(std::clamp(position, s->minimum(), s->maximum()));
        m_quiet = false;
    }
}

// The thumb's place: during a move Qt reports the action before the value follows it.
int CSliderCtrl::GetPos() const { return Slider() ? Slider()->sliderPosition() : 0; }

int CSliderCtrl::SetPageSize(int size)
{
    QSlider* s = Slider();
    const int old = s ? s->pageStep() : 0;
    if (s)
        s->setPageStep(size);
    return old;
}

int CSliderCtrl::GetPageSize() const { return Slider() ? Slider()->pageStep() : 0; }

int CSliderCtrl::SetLineSize(int size)
{
    QSlider* s = Slider();
    const int old = s ? s->singleStep() : 0;
    if (s)
        s->setSingleStep(size);
    return old;
}

int CSliderCtrl::GetLineSize() const { return Slider() ? Slider()->singleStep() : 0; }

void CSliderCtrl::SetTicFreq(int frequency)
{
    // An interval of 0 lets Qt choose the tick distance from the line and page sizes; a negative
    // frequency is treated the same way.
    if (QSlider* s = Slider())
        s->setTickInterval(std::max(0, frequency));
}

void CSliderCtrl::Scroll(UINT code, int position)
{
    QSlider* s = Slider();
    if (!s)
        return;
    switch (code) {
    // The up codes lower the value and the down codes raise it. No Notify is needed for these,
    // since the handler set in Wire answers the action.
    case TB_LINEUP: s->triggerAction(QAbstractSlider::SliderSingleStepSub); return;
    case TB_LINEDOWN: s->triggerAction(QAbstractSlider::SliderSingleStepAdd); return;
    case TB_PAGEUP: s->triggerAction(QAbstractSlider::SliderPageStepSub); return;
    case TB_PAGEDOWN: s->triggerAction(QAbstractSlider::SliderPageStepAdd); return;
    case TB_TOP: s->triggerAction(QAbstractSlider::SliderToMinimum); return;
    case TB_BOTTOM: s->triggerAction(QAbstractSlider::SliderToMaximum); return;
    case TB_THUMBTRACK:
    case TB_THUMBPOSITION: {
        // Qt's actions carry no position, so the thumb codes set the value quietly and report by
        // hand. The parent gets the clamped place: on 0 to 100, a position of 150 is reported as
        // 100.
        m_quiet = true;
        s->setValue(std::clamp(position, s->minimum(), s->maximum()));
        m_quiet = false;
        Notify(code, GetPos());
        Notify(TB_ENDTRACK, GetPos());
        return;
    }
    default: return;
    }
}
