/*
 * Drives a QProgressBar whose position stays inside its range. SetRange, SetPos and StepIt clamp
 * the value and then call Paint, which repaints a visible bar without waiting for the event loop.
 * Before Create there is no bar: the getters and moves return 0, and SetRange does nothing.
 */
#include "platform/ui/controls/CProgressCtrl.h"

#include <QProgressBar>

#include <algorithm>

BOOL CProgressCtrl::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id)
{
    auto* bar = new QProgressBar(parent ? parent->GetWidget() : nullptr);
    bar->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    Own(bar, static_cast<int>(id));
    bar->setVisible((style & WS_VISIBLE) != 0);
    bar->setEnabled((style & WS_DISABLED) == 0);
    return TRUE;
}

QProgressBar* CProgressCtrl::Bar() const { return qobject_cast<QProgressBar*>(GetWidget()); }

void CProgressCtrl::Paint() const
{
    if (QProgressBar* bar = Bar(); bar && bar->isVisible())
        bar->repaint();
}

void CProgressCtrl::SetRange(int lower, int upper)
{
    if (QProgressBar* bar = Bar()) {
        bar->setRange(lower, std::max(lower, upper));
        // Qt resets a bar whose value falls outside the new range and leaves it just below the
        // minimum, so the clamp then puts it at the lower end.
        bar->setValue(std::clamp(bar->value(), bar->minimum(), bar->maximum()));
        Paint();
    }
}

void CProgressCtrl::GetRange(int& lower, int& upper) const
{
    const QProgressBar* bar = Bar();
    lower = bar ? bar->minimum() : 0;
    upper = bar ? bar->maximum() : 0;
}

int CProgressCtrl::SetPos(int position)
{
    QProgressBar* bar = Bar();
    if (!bar)
        return 0;
    const int previous = bar->value();
    bar->setValue(std::clamp(position, bar->minimum(), bar->maximum()));
    Paint();
    return previous;
}

int CProgressCtrl::GetPos() const { return Bar() ? Bar()->value() : 0; }

int CProgressCtrl::SetStep(int step)
{
    const int previous = m_step;
    m_step = step;
    return previous;
}

int CProgressCtrl::StepIt()
{
    QProgressBar* bar = Bar();
    if (!bar)
        return 0;
    const int previous = bar->value();
    int next = previous + m_step;
    // The overshoot carries over: on 0 to 100 with step 10, 95 gives 105 and wraps to 5. Exactly
    // 100 is not past the end and stays.
    if (next > bar->maximum())
        next = bar->minimum() + (next - bar->maximum());
    bar->setValue(std::clamp(next, bar->minimum(), bar->maximum()));
    Paint();
    return previous;
}
