/*
 * Builds the loading note's template in code and keeps its bar up to date while a list is read.
 * Both position setters repaint at once.
 */
#include "selection/datasets/CLoadingDlg.h"

#include <QWidget>

CLoadingDlg::CLoadingDlg(CWnd* parent) : CDialog(MakeTemplate(), parent)
{
}

DialogTemplate CLoadingDlg::MakeTemplate()
{
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Loading";
    t.cx = 150;
    t.cy = 44;
    t.items = {
        {IDC_TEXT, DialogItemKind::Static, "Please wait for files to load.", SS_CENTER, 7, 8, 136, 10},
        {IDC_PROGRESS, DialogItemKind::Static, "", 0, 7, 24, 136, 6},
        {IDOK, DialogItemKind::PushButton, "OK", BS_DEFPUSHBUTTON, 20, 30, 50, 14, true},
        {IDCANCEL, DialogItemKind::PushButton, "Cancel", 0, 80, 30, 50, 14, true},
    };
    return t;
}

BOOL CLoadingDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The template item is a plain static control; subclassing it makes it the progress bar.
    m_Progress.SubclassDlgItem(IDC_PROGRESS, this);
    return TRUE;
}

void CLoadingDlg::SetRangeAndPos(int position, int maximum)
{
    m_Progress.SetRange(0, maximum);
    m_Progress.SetPos(position);
    RepaintNow();
}

void CLoadingDlg::SetProgress(int position)
{
    m_Progress.SetPos(position);
    RepaintNow();
}

void CLoadingDlg::RepaintNow()
{
    // repaint draws immediately, where update would wait for the event loop.
    if (QWidget* w = GetWidget())
        w->repaint();
}
