#include "platform/ui/CScrollBar.h"

#include <QObject>
#include <QScrollBar>

#include <algorithm>

BOOL CScrollBar::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id)
{
    m_vertical = (style & SBS_VERT) != 0;
    auto* bar = new QScrollBar(m_vertical ? Qt::Vertical : Qt::Horizontal, parent ? parent->GetWidget() : nullptr);
    bar->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    bar->setSingleStep(1);
    bar->setPageStep(1);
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

void CScrollBar::SetScrollRange(int minimum, int maximum, BOOL)
{
    if (QScrollBar* b = Bar()) {
        m_quiet = true;
        b->setRange(minimum, std::max(minimum, maximum));
        m_quiet = false;
    }
}

void CScrollBar::GetScrollRange(int* minimum, int* maximum) const
{
    QScrollBar* b = Bar();
    if (minimum)
        *minimum = b ? b->minimum() : 0;
    if (maximum)
        *maximum = b ? b->maximum() : 0;
}

int CScrollBar::SetScrollPos(int position, BOOL)
{
    QScrollBar* b = Bar();
    if (!b)
        return 0;
    const int old = b->value();
    m_quiet = true;
    b->setValue(std::clamp(position, b->minimum(), b->maximum()));
    m_quiet = false;
    return old;
}

int CScrollBar::GetScrollPos() const { return Bar() ? Bar()->value() : 0; }

void CScrollBar::Scroll(UINT code, int position)
{
    if (!Bar())
        return;
    Notify(code, position);
    Notify(SB_ENDSCROLL, 0);
}
