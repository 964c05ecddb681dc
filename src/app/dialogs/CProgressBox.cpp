/*
 * Keeps a dialog responsive while the caller's own loop does the work. Open creates and shows the
 * box, each step moves the bar and runs the waiting Qt events, and Close destroys it. A Cancel
 * click is handled inside a step, so OnCancel sets a flag and that same step returns false.
 */
#include "app/dialogs/CProgressBox.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QWidget>

CProgressBox::CProgressBox(const std::string& caption, const std::string& text, CWnd* parent)
    : CDialog(MakeTemplate(caption, text), parent), m_owner(parent)
{
}

CProgressBox::~CProgressBox()
{
    Close();
}

DialogTemplate CProgressBox::MakeTemplate(const std::string& caption, const std::string& text)
{
    DialogTemplate t;
    t.id = IDD;
    t.caption = caption;
    t.cx = 220;
    t.cy = 62;
    t.items = {
        {IDC_TEXT, DialogItemKind::Static, text, SS_NOPREFIX, 7, 7, 206, 10},
        {IDCANCEL, DialogItemKind::PushButton, "Cancel", BS_DEFPUSHBUTTON, 85, 40, 50, 14},
    };
    return t;
}

BOOL CProgressBox::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_Bar.Create(WS_CHILD | WS_VISIBLE, MapDialogRect(CRect{7, 21, 213, 31}), this, IDC_BAR);
    return TRUE;
}

BOOL CProgressBox::Open(int total)
{
    // A total of 0 or less becomes 1, so the bar still has a range.
    m_total = total > 0 ? total : 1;
    m_done = 0;
    m_cancelled = false;
    if (!Create(m_owner))
        return FALSE;
    QWidget* w = GetWidget();
    w->hide();  // modality takes effect when the window is shown
    w->setWindowModality(m_owner ? Qt::WindowModal : Qt::ApplicationModal);
    m_Bar.SetRange(0, m_total);
    (void)m_Bar.SetPos(0);
    w->show();
    m_open = true;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return TRUE;
}

bool CProgressBox::Step()
{
    return StepTo(m_done + 1);
}

bool CProgressBox::StepTo(int done)
{
    // Before Open or after a cancel the count stays as it was, so Done keeps the last part
    // reached.
    if (m_open && !m_cancelled) {
        m_done = done;
        (void)m_Bar.SetPos(m_done < m_total ? m_done : m_total);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return !m_cancelled;
}

void CProgressBox::OnCancel()
{
    m_cancelled = true;
    SetDlgItemText(IDC_TEXT, "Cancelling...");
}

void CProgressBox::Close()
{
    if (!m_open)
        return;
    // Cleared before the window goes, so the destructor's Close after an earlier one returns at
    // once.
    m_open = false;
    DestroyWindow();
}
