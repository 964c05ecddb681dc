/*
 * Docks a dialog built from a template at the side of a QMainWindow. Create nests the dialog in a
 * host widget inside the dock, and OnCommand passes commands on to the frame kept there.
 */
#include "platform/ui/dialogs/CDialogBar.h"

#include <QDockWidget>
#include <QMainWindow>

CDialogBar::~CDialogBar() = default;

BOOL CDialogBar::Create(CWnd* frame, UINT barId, bool right)
{
    auto* window = frame ? qobject_cast<QMainWindow*>(frame->GetWidget()) : nullptr;
    if (!window)
        return FALSE;
    m_frame = frame;
    m_barId = barId;
    m_dock = new QDockWidget(window);
    // Qt's saved window layouts find docks by object name, so it must be unique and stable: bar 5
    // with template 120 is "bar5_120".
    m_dock->setObjectName(QString("bar%1_%2").arg(barId).arg(Template().id));
    m_dock->setTitleBarWidget(new QWidget(m_dock)); // a bar has no caption
    m_dock->setFeatures(QDockWidget::DockWidgetMovable);
    m_dock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    auto* host = new QWidget(m_dock);
    BuildChild(frame, host);
    if (QWidget* built = GetWidget()) {
        // No layout manages the dialog, so the host must reserve its size.
        host->setMinimumSize(built->size());
        built->move(0, 0);
    }
    m_dock->setWidget(host);
    window->addDockWidget(right ? Qt::RightDockWidgetArea : Qt::LeftDockWidgetArea, m_dock);
    return TRUE;
}

void CDialogBar::ShowBar(bool show)
{
    if (m_dock)
        m_dock->setVisible(show);
}

bool CDialogBar::IsBarVisible() const
{
    // Asks whether the bar itself was hidden, so it can be true before the frame is shown.
    return m_dock && !m_dock->isHidden();
}

BOOL CDialogBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (m_frame)
        m_frame->SendMessage(WM_COMMAND, wParam, lParam);
    return TRUE;
}
