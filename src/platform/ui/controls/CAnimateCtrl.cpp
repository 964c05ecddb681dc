#include "platform/ui/controls/CAnimateCtrl.h"

#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <map>

namespace {
std::map<UINT, AnimationClip>& Clips()
{
    static std::map<UINT, AnimationClip> clips;
    return clips;
}
} // namespace

CAnimateCtrl::CAnimateCtrl()
    : m_timer(new QTimer)
{
    QObject::connect(m_timer, &QTimer::timeout, [this] { Step(); });
}

CAnimateCtrl::~CAnimateCtrl()
{
    delete m_timer;
}

void CAnimateCtrl::AddClip(UINT id, AnimationClip clip)
{
    Clips()[id] = std::move(clip);
}

BOOL CAnimateCtrl::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id)
{
    auto* widget = new QWidget(parent ? parent->GetWidget() : nullptr);
    widget->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    Own(widget, static_cast<int>(id));
    ModifyStyle(~DWORD{0}, style & ~(WS_VISIBLE | WS_DISABLED));
    widget->setVisible(style & WS_VISIBLE);
    return TRUE;
}

BOOL CAnimateCtrl::Open(UINT clipId)
{
    Stop();
    const auto it = Clips().find(clipId);
    m_open = it != Clips().end() && it->second.frameCount > 0 && it->second.draw;
    m_clip = m_open ? it->second : AnimationClip{};
    m_frame = 0;
    Invalidate();
    return m_open;
}

void CAnimateCtrl::Close()
{
    Stop();
    m_open = false;
    m_clip = {};
    Invalidate();
}

BOOL CAnimateCtrl::Play(UINT from, UINT to, UINT repeat)
{
    if (!m_open)
        return FALSE;
    const int last = m_clip.frameCount - 1;
    m_from = std::min(static_cast<int>(std::min(from, UINT{0xFFFF})), last);
    m_to = to == ACS_LASTFRAME ? last : std::min(static_cast<int>(to), last);
    if (m_to < m_from)
        return FALSE;
    m_repeatsLeft = repeat;
    m_frame = m_from;
    Invalidate();
    if (repeat != 0)
        m_timer->start(std::max(1, m_clip.frameMs));
    return TRUE;
}

BOOL CAnimateCtrl::Stop()
{
    m_timer->stop();
    return TRUE;
}

bool CAnimateCtrl::IsPlaying() const
{
    return m_timer->isActive();
}

void CAnimateCtrl::Step()
{
    if (m_frame < m_to) {
        ++m_frame;
    } else {
        if (m_repeatsLeft != ACS_REPEATFOREVER && --m_repeatsLeft == 0) {
            Stop();
            return;
        }
        m_frame = m_from;
    }
    Invalidate();
}

bool CAnimateCtrl::OnPaint(QPainter& painter)
{
    if (!m_open)
        return true;
    QRect area(0, 0, GetClientRect().Width(), GetClientRect().Height());
    painter.setRenderHint(QPainter::Antialiasing);
    m_clip.draw(painter, area, m_frame);
    return true;
}
