/*
 * Lists a well's files with check boxes and turns the ticked rows into names for a transfer. Init
 * has to come before DoModal, since OnInitDialog fills the list from the records it passes. Row i
 * shows record i, and OnOK depends on this when it asks RelativeName for the name of each ticked
 * row. The names are kept in m_Chosen, where they can be read after the dialog has closed.
 */
#include "selection/transfer/CXFerSelectDlg.h"

#include "selection/datasets/CBaseDataSetDlg.h"
#include "selection/datasets/CFileAttribArray.h"
#include "selection/datasets/DataSetImages.h"

#include "platform/sys/files/FileUtil.h"
#include "platform/sys/files/PathUtil.h"
#include "platform/ui/dialogs/MessageBoxService.h"

#include <QApplication>
#include <QStyle>

CXFerSelectDlg::CXFerSelectDlg(CWnd* parent) : CDialog(MakeTemplate(), parent)
{
}

CXFerSelectDlg::~CXFerSelectDlg()
{
    // The control refers to m_Images, so it is detached before the members are destroyed. A dialog
    // that was never shown has no list window to detach.
    if (m_List.GetSafeHwnd())
        m_List.SetImageList(nullptr, LVSIL_SMALL);
}

DialogTemplate CXFerSelectDlg::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "File Transfer Selection";
    t.cx = 220;
    t.cy = 200;
    t.items = {
        {IDC_INCLUDE_BWF, K::CheckBox, "Include Base Well File", 0, 7, 7, 150, 10},
        {IDC_LIST, K::ListView, "", LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL | WS_TABSTOP, 7, 21, 206, 132},
        {IDC_SELECT_ALL, K::PushButton, "Select All", 0, 7, 158, 60, 14},
        {IDC_CLEAR_ALL, K::PushButton, "Clear All", 0, 72, 158, 60, 14},
        {IDOK, K::PushButton, "OK", BS_DEFPUSHBUTTON, 102, 179, 50, 14},
        {IDCANCEL, K::PushButton, "Cancel", 0, 163, 179, 50, 14},
    };
    return t;
}

void CXFerSelectDlg::Init(const CFileAttribArray* files, const std::string& folder, const std::string& well)
{
    m_pFiles = files;
    m_strFolder = folder;
    m_strWell = well;
}

BOOL CXFerSelectDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The well name is tested first, because an empty one would look for a file called just
    // ".bwf".
    const bool hasWellFile = !m_strWell.empty() && files::Exists(path::Join(m_strFolder, BaseWellFileName()));
    if (CWnd* include = GetDlgItem(IDC_INCLUDE_BWF))
        include->EnableWindow(hasWellFile ? TRUE : FALSE);
    // Without a well file the box is disabled and also unchecked, so OnOK leaves the file out.
    CheckDlgButton(IDC_INCLUDE_BWF, hasWellFile ? BST_CHECKED : BST_UNCHECKED);

    // The control has to be attached to m_List before the styles, images, column and rows are set
    // through it.
    m_List.SubclassDlgItem(IDC_LIST, this);
    m_List.SetExtendedStyle(m_List.GetExtendedStyle() | LVS_EX_CHECKBOXES);
    m_Images.Create(datasetimages::TreeStrip(), datasetimages::kImageSize, 0, datasetimages::kMask);
    m_List.SetImageList(&m_Images, LVSIL_SMALL);
    // The column leaves room for a vertical scroll bar, so a long list does not need a horizontal
    // one as well.
    const int scrollBar = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    m_List.InsertColumn(0, "Data Files", m_List.GetClientRect().Width() - scrollBar);
    const int count = m_pFiles ? static_cast<int>(m_pFiles->GetSize()) : 0;
    for (int i = 0; i < count; ++i) {
        const int kind = m_pFiles->GetKind(i);
        // Both kinds of shot share one image; other records show the data-set image.
        const bool shot = kind == CFileAttribArray::kTransientShot || kind == CFileAttribArray::kTrackingShot;
        m_List.InsertItem(i, m_pFiles->GetTime(i).Format(CBaseDataSetDlg::kRowTimeFormat),
                          shot ? CBaseDataSetDlg::kImageShot : CBaseDataSetDlg::kImageDataSet);
    }
    return TRUE;
}

BOOL CXFerSelectDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Only clicks on the two tick buttons are used up here; other commands, OK and Cancel among
    // them, go on to the base class.
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_SELECT_ALL: CheckAll(TRUE); return TRUE;
        case IDC_CLEAR_ALL: CheckAll(FALSE); return TRUE;
        default: break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CXFerSelectDlg::CheckAll(BOOL check)
{
    for (int i = 0; i < m_List.GetItemCount(); ++i)
        m_List.SetCheck(i, check);
}

// Needs the records from Init. Without them the list has no rows, so OnOK does not get here.
std::string CXFerSelectDlg::RelativeName(int index) const
{
    const std::string full = m_pFiles->GetPath(index);
    // The separator belongs to the prefix, so the folder /d/North does not match /d/North2/a.dat,
    // while /d/North/a.dat gives a.dat. The size test rules out an empty name.
    const std::string prefix = path::WithSeparator(m_strFolder);
    if (full.size() > prefix.size() && full.compare(0, prefix.size(), prefix) == 0)
        return full.substr(prefix.size());
    // Listed from elsewhere: the file itself, by its name.
    return path::FileName(full);
}

void CXFerSelectDlg::OnOK()
{
    // Cleared first, because OK can be pressed again after a refused attempt.
    m_Chosen.clear();
    for (int i = 0; i < m_List.GetItemCount(); ++i)
        if (m_List.GetCheck(i))
            m_Chosen.push_back(RelativeName(i));
    if (IsDlgButtonChecked(IDC_INCLUDE_BWF) == BST_CHECKED)
        m_Chosen.push_back(BaseWellFileName());
    // Returning before CDialog::OnOK keeps the dialog open, so the user can still tick something
    // or cancel.
    if (m_Chosen.empty()) {
        AfxMessageBox(kNothingChosen, MB_OK);
        return;
    }
    CDialog::OnOK();
}
