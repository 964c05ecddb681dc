/*
 * Shows the workspace's groups and wells in a tree and the chosen well's data set files in a list,
 * whose details a background scan reads. A tree selection stops the scan, refills m_Files and the
 * list with placeholder rows and starts the scan again; its messages fill the rows in, and the
 * last one sorts them and selects a row. Rows hold pointers into m_Files, so the scan must be
 * stopped and the rows cleared before the records go. While m_bListReady is 0, selection changes
 * are ignored. Derived dialogs supply the action and react through hooks.
 */
#include "selection/datasets/CBaseDataSetDlg.h"

#include "selection/datasets/CFileAttrib.h"
#include "selection/datasets/DataSetImages.h"

#include "app/session/CDataSet_Mgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "platform/core/BuildStamp.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/sys/files/PathUtil.h"
#include "platform/ui/dialogs/MessageBoxService.h"

#include <QApplication>
#include <QGuiApplication>
#include <QStyle>
#include <QTreeWidget>

#include <algorithm>

namespace {

constexpr char kUnreadDescription[] = "...";
constexpr char kZeroLengthQuestion[] = "File %s has 0 length!\nWould you like to delete file?";
constexpr char kReadOnlyMessage[] = "Can not delete file, it has a read only attribute.\n";
constexpr char kWellLabel[] = "Available Data Sets for: ";

CWS_Mgr* Workspace()
{
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    return session ? session->GetWS_Mgr() : nullptr;
}

CDataSet_Mgr* DataSets()
{
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    return session ? session->GetDataSet_Mgr() : nullptr;
}

// The name up to its first '.'.
std::string Stem(const std::string& name)
{
    // "WELL.D01.tmp" gives "WELL". Without a '.' find returns npos and the whole name is kept; a
    // name that starts with '.' gives an empty text, which AddWells skips.
    return name.substr(0, name.find('.'));
}

// Shows the wait cursor while a list is rebuilt.
class WaitCursor {
public:
    // Qt keeps override cursors on a stack, so each set needs exactly one restore. The destructor
    // supplies it, and copying is barred because a copy would restore twice.
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

CBaseDataSetDlg::CBaseDataSetDlg(int templateId, CWnd* parent) : CBaseDataSetDlg(MakeTemplate(templateId), parent)
{
}

// The template is moved into CDialog first, so its number is read back through Template(). 165 is
// COpenDataSetDlg's IDD and marks the open dialog.
CBaseDataSetDlg::CBaseDataSetDlg(DialogTemplate dialogTemplate, CWnd* parent)
    : CDialog(std::move(dialogTemplate), parent), m_bOpenDialog(Template().id == 165 ? 1 : 0)
{
}

CBaseDataSetDlg::~CBaseDataSetDlg()
{
    // The scan works on m_Files and posts to this window, so it stops before either is torn down.
    m_Scan.Stop(TRUE);
    // The image lists go before the window that draws them.
    if (m_List.IsWindow()) {
        m_List.SetImageList(nullptr, LVSIL_SMALL);
        m_List.SetImageList(nullptr, LVSIL_STATE);
    }
    if (m_Tree.IsWindow())
        m_Tree.SetImageList(nullptr, TVSIL_NORMAL);
}

DialogTemplate CBaseDataSetDlg::MakeTemplate(int templateId)
{
    const bool open = templateId == 165;
    DialogTemplate t;
    t.id = templateId;
    t.caption = open ? "Open Data Set File" : "Delete Data Set File(s)";
    t.cx = 470;
    t.cy = 236;
    const DWORD treeStyle = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_TABSTOP;
    const DWORD listStyle = LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL | WS_TABSTOP;
    t.items = {
        {IDC_GROUP_TREE, DialogItemKind::GroupBox,
         open ? "[Alt &1]  Base Well File" : "[Alt &1]  Groups And Well Files", 0, 7, 5, 130, 192},
        {IDC_TREE, DialogItemKind::TreeView, "", treeStyle, 12, 17, 120, 174},
        {IDC_GROUP_LIST, DialogItemKind::GroupBox, "[Alt &2]  Data Sets for Given Base Well File", 0, 142, 5, 321, 192},
        {IDC_LIST, DialogItemKind::ListView, "", listStyle, 147, 17, 311, 152},
        {IDC_PROGRESS, DialogItemKind::Static, "", 0, 147, 172, 311, 4},
        {IDC_PATH, DialogItemKind::Static, "DOS File Name", 0, 147, 180, 311, 10},
        {IDC_SHOW_SHOTS, DialogItemKind::CheckBox,
         open ? "&Show Individual Transient Acoustic Hard Shot Files" : "&Show Pressure Transient Data Sets", 0, 7,
         201, 260, 10},
    };
    if (open) {
        // 3486 must equal COpenDataSetDlg::IDC_TRANSFER, which that class's OnCommand waits for.
        t.items.push_back({3486, DialogItemKind::PushButton, "File &Transfer...", 0, 7, 216, 70, 14});
        t.items.push_back({IDC_ACTION, DialogItemKind::PushButton, "&Open", BS_DEFPUSHBUTTON, 338, 216, 60, 14});
        t.items.push_back({IDCANCEL, DialogItemKind::PushButton, "Cancel", 0, 403, 216, 60, 14});
    } else {
        t.items.push_back({IDC_ACTION, DialogItemKind::PushButton, "&Delete Data Set", 0, 328, 216, 70, 14});
        // Done, not Delete, is the default button here, so the default key press leaves the dialog
        // instead of removing files.
        t.items.push_back({IDCANCEL, DialogItemKind::PushButton, "Do&ne", BS_DEFPUSHBUTTON, 403, 216, 60, 14});
    }
    return t;
}

void CBaseDataSetDlg::SetGroupAndWell(const std::string& group, const std::string& well)
{
    m_strGroup = group;
    m_strWell = well;
}

INT_PTR CBaseDataSetDlg::DoModal()
{
    const INT_PTR result = CDialog::DoModal();
    // The scan never outlives the window it reports to.
    m_Scan.Stop(TRUE);
    return result;
}

BOOL CBaseDataSetDlg::OnInitDialog()
{
    m_List.SubclassDlgItem(IDC_LIST, this);
    if (IsOpenDialog())
        m_List.SetSelectMode(1);
    CDialog::OnInitDialog();

    CWS_Mgr* ws = Workspace();
    m_bShowShotFiles = ws ? ws->GetShowDravFiles() : 0;
    m_bListReady = 1;

    m_Images.Create(datasetimages::TreeStrip(), datasetimages::kImageSize, 0, datasetimages::kMask);
    m_StateImages.Create(datasetimages::StateStrip(), datasetimages::kImageSize, 0, datasetimages::kMask);
    m_List.SetImageList(&m_Images, LVSIL_SMALL);
    m_List.SetImageList(&m_StateImages, LVSIL_STATE);
    m_Progress.SubclassDlgItem(IDC_PROGRESS, this);
    const int width = m_List.GetClientRect().Width();
    const int scrollBar = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The shares add up to 1.00 and the last column gives up the scroll bar's width, so the
    // columns fit beside it: a width of 500 and a bar of 16 give 190, 25, 90 and 179, together
    // 484.
    m_List.InsertColumn(0, "Date/Time", static_cast<int>(width * 0.38));
    m_List.InsertColumn(1, "*", static_cast<int>(width * 0.05));
    m_List.InsertColumn(2, "Test Data", static_cast<int>(width * 0.18));
    m_List.InsertColumn(3, "Description", static_cast<int>(width * 0.39) - scrollBar);
    SetCaptions();

    if (m_bUseTree) {
        m_Tree.SubclassDlgItem(IDC_TREE, this);
        m_Tree.SetImageList(&m_Images, TVSIL_NORMAL);
        CDataSet_Mgr* dataSets = DataSets();
        // With the tree on, the session's group and well replace whatever SetGroupAndWell set
        // earlier.
        m_strGroup = ws ? ws->GetGroup() : std::string();
        m_strWell = dataSets ? dataSets->GetDisplayName() : std::string();
        FillTree();
        m_ShowShotFiles.SubclassDlgItem(IDC_SHOW_SHOTS, this);
        m_ShowShotFiles.SetCheck(m_bShowShotFiles ? BST_CHECKED : BST_UNCHECKED);
    }
    if (m_bScanEnabled)
        m_Scan.Setup(&m_Files, this, WM_SCAN_PROGRESS, WM_SCAN_STATUS, WM_SCAN_DONE);

    if (!m_bUseTree) {
        // Without a tree the list comes from the group and well given to SetGroupAndWell, which
        // must be called before DoModal.
        FillDataSetList();
        if (m_bScanEnabled)
            StartScan();
        SetDlgItemText(IDC_WELL_LABEL, kWellLabel + m_strWell);
        return TRUE;
    }
    // Selecting the well's tree item lists it and starts the scan. The list is filled here
    // only when that does not happen, so a question about an empty file comes once.
    const int listingsBefore = m_nListings;
    SelectTreeItem(m_strGroup, m_strWell, TRUE);
    if (m_nListings == listingsBefore) {
        FillDataSetList();
        if (m_bScanEnabled)
            StartScan();
    }
    return TRUE;
}

void CBaseDataSetDlg::StartScan()
{
    m_Scan.Start();
}

BOOL CBaseDataSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_ACTION:
            DoAction();
            return TRUE;
        case IDC_SHOW_SHOTS:
            OnShowShotFiles();
            return TRUE;
        default:
            break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

LRESULT CBaseDataSetDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NOTIFY:
        return OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
    case WM_SCAN_PROGRESS:
    case WM_SCAN_STATUS:
    case WM_SCAN_DONE: {
        // A message of a scan that has been replaced speaks of records that are gone.
        if (wParam != m_Scan.GetScanNumber())
            return 0;
        LRESULT result = 0;
        if (message == WM_SCAN_PROGRESS)
            result = OnScanProgress(wParam, lParam);
        else if (message == WM_SCAN_DONE)
            result = OnScanDone(wParam, lParam);
        // The hook runs after the handler, so a derived dialog sees the list already brought up to
        // date. WM_SCAN_STATUS has no handler here and reaches just the hook.
        OnScanMessage(message);
        return result;
    }
    default:
        return CDialog::WindowProc(message, wParam, lParam);
    }
}

LRESULT CBaseDataSetDlg::OnNotify(const NMHDR& header)
{
    if (header.idFrom == IDC_LIST) {
        switch (header.code) {
        case NM_DBLCLK:
            DoAction();
            break;
        case NM_CLICK:
        case NM_RCLICK:
            OnListClick(header.code == NM_RCLICK);
            break;
        case LVN_ITEMCHANGED:
            OnItemChanged(reinterpret_cast<const NMLISTVIEW&>(header));
            break;
        // A refill empties m_Order and SortList fills it, so for a list with files equal sizes
        // mean that the sorting has taken place.
        case LVN_COLUMNCLICK:
            // Sorting needs every record's time: while the scan runs the rows follow the files.
            if (reinterpret_cast<const NMLISTVIEW&>(header).iSubItem == 0 &&
                static_cast<int>(m_Order.size()) == m_nFileCount) {
                m_bAscending = !m_bAscending;
                SortList(m_bAscending);
            }
            break;
        default:
            break;
        }
        return 0;
    }
    if (header.idFrom == IDC_TREE && m_bUseTree) {
        switch (header.code) {
        case TVN_SELCHANGED:
            OnTreeSelectionChanged();
            break;
        case TVN_GETDISPINFO: {
            auto& info = const_cast<NMTVDISPINFO&>(reinterpret_cast<const NMTVDISPINFO&>(header));
            // Groups carry item data 0 and wells 1. A group's folder picture depends on whether it
            // is expanded, so it is asked for here instead of being stored; the answer goes back
            // through the notification's own structure, hence the cast.
            if (m_Tree.GetItemData(info.item.hItem) == 0) {
                const int image = (info.item.state & TVIS_EXPANDED) ? kImageFolderOpen : kImageFolderClosed;
                info.item.iImage = image;
                info.item.iSelectedImage = image;
            }
            break;
        }
        case NM_CLICK:
        case NM_RCLICK:
            OnTreeClick(header.code == NM_RCLICK);
            break;
        default:
            break;
        }
    }
    return 0;
}

// ---- the tree ----

void CBaseDataSetDlg::FillTree()
{
    m_Tree.DeleteAllItems();
    CWS_Mgr* ws = Workspace();
    if (!ws)
        return;
    const std::string workspace = ws->GetWorkSpace();
    for (const std::string& group : files::ListFolders(workspace, "*")) {
        // The folder name becomes both an item text and a part of a path, so names that are too
        // long or unsafe are left out.
        if (group.size() > kMaxItemText || !path::IsSafeName(group))
            continue;
        HTREEITEM item = m_Tree.InsertItem(group, I_IMAGECALLBACK, I_IMAGECALLBACK, TVI_ROOT, TVI_SORT);
        m_Tree.SetItemData(item, 0);
        AddWells(item, path::Join(workspace, group));
    }
}

// The first pass takes wells with a base well file, the second wells known just by their other
// files. With a base well file A and data sets of a, B and b, the tree shows A and a single item
// for B and b, since a matches A without regard to case.
void CBaseDataSetDlg::AddWells(HTREEITEM groupItem, const std::string& groupFolder)
{
    std::vector<std::string> wellFiles;
    for (const std::string& name : files::ListFiles(groupFolder, "*.bwf")) {
        const std::string well = Stem(name);
        if (well.empty() || well.size() > kMaxItemText)
            continue;
        wellFiles.push_back(well);
        HTREEITEM item = m_Tree.InsertItem(well, kImageWellFile, kImageWellFileSelected, groupItem, TVI_SORT);
        m_Tree.SetItemData(item, 1);
    }
    std::vector<std::string> dataSetWells;
    for (const std::string& name : files::ListFiles(groupFolder, "*")) {
        const int kind = CFileAttribArray::GetFileKind(name);
        if (kind == CFileAttribArray::kOther || kind == CFileAttribArray::kBaseWellFile)
            continue;
        const std::string well = Stem(name);
        if (well.empty() || well.size() > kMaxItemText)
            continue;
        const bool hasWellFile = std::any_of(wellFiles.begin(), wellFiles.end(),
                                             [&](const std::string& w) { return text::EqualsNoCase(w, well); });
        if (!hasWellFile)
            dataSetWells.push_back(well);
    }
    // One item per well name, whatever the letter case of its files.
    std::stable_sort(dataSetWells.begin(), dataSetWells.end(),
                     [](const std::string& a, const std::string& b) { return text::CompareNoCase(a, b) < 0; });
    // unique drops just neighbouring equals, so the sort must come first and use a case-blind
    // comparison too. Being stable, it keeps the spelling that was listed first.
    dataSetWells.erase(std::unique(dataSetWells.begin(), dataSetWells.end(),
                                   [](const std::string& a, const std::string& b) { return text::EqualsNoCase(a, b); }),
                       dataSetWells.end());
    for (const std::string& well : dataSetWells) {
        HTREEITEM item = m_Tree.InsertItem(well, kImageDataSetWell, kImageDataSetWellSelected, groupItem, TVI_SORT);
        m_Tree.SetItemData(item, 1);
    }
}

// Finds group and well without regard to case and does nothing when the group is missing. An empty
// well selects the group item itself; with select FALSE a found well just has its group expanded.
// A missing well leaves the selection as it was, which OnInitDialog notices by its listing
// counter.
void CBaseDataSetDlg::SelectTreeItem(const std::string& group, const std::string& well, BOOL select)
{
    if (!m_bUseTree || group.empty())
        return;
    HTREEITEM groupItem = m_Tree.GetRootItem();
    while (groupItem && !text::EqualsNoCase(m_Tree.GetItemText(groupItem), group))
        groupItem = m_Tree.GetNextSiblingItem(groupItem);
    if (!groupItem)
        return;
    m_Tree.Expand(groupItem, TVE_EXPAND);
    if (well.empty()) {
        m_Tree.SelectItem(groupItem);
        return;
    }
    for (HTREEITEM item = m_Tree.GetChildItem(groupItem); item; item = m_Tree.GetNextSiblingItem(item)) {
        if (text::EqualsNoCase(m_Tree.GetItemText(item), well)) {
            if (select) {
                m_Tree.SelectItem(item);
                m_Tree.EnsureVisible(item);
            }
            return;
        }
    }
}

// Returns 0 with both names empty when nothing is selected. A top-level item is a group and leaves
// the well empty, so the listing that follows has no rows.
int CBaseDataSetDlg::ReadTreeSelection()
{
    m_strGroup.clear();
    m_strWell.clear();
    HTREEITEM item = m_Tree.GetSelectedItem();
    if (!item)
        return 0;
    if (HTREEITEM parent = m_Tree.GetParentItem(item)) {
        m_strGroup = m_Tree.GetItemText(parent);
        m_strWell = m_Tree.GetItemText(item);
    } else {
        m_strGroup = m_Tree.GetItemText(item);
    }
    return 1;
}

void CBaseDataSetDlg::OnTreeSelectionChanged()
{
    m_Scan.Stop(TRUE);
    ReadTreeSelection();
    FillDataSetList();
    if (m_bScanEnabled)
        StartScan();
}

void CBaseDataSetDlg::OnShowShotFiles()
{
    const int checked = m_ShowShotFiles.GetCheck() == BST_CHECKED ? 1 : 0;
    if (checked == m_bShowShotFiles)
        return;
    m_bShowShotFiles = checked;
    if (CWS_Mgr* ws = Workspace())
        ws->SetShowDravFiles(m_bShowShotFiles);
    FillDataSetList();
    if (m_bScanEnabled)
        StartScan();
}

// ---- the list ----

int CBaseDataSetDlg::FillDataSetList()
{
    // The records are rebuilt: no worker may be reading them.
    m_Scan.Stop(TRUE);
    // OnInitDialog compares this counter to learn whether the tree selection has already caused a
    // listing.
    ++m_nListings;
    // Rows go before records, because each row's item data points at its record.
    m_List.DeleteAllItems();
    m_nCurrentRow = -1;
    m_nFileCount = 0;
    m_Files.RemoveAllFiles();
    m_Order.clear();
    m_Progress.SetPos(0);
    SetDlgItemText(IDC_PATH, "");

    CWS_Mgr* ws = Workspace();
    // Both names become part of a path or a file pattern, so an empty or unsafe one lists nothing.
    if (ws && !m_strGroup.empty() && !m_strWell.empty() && path::IsSafeName(m_strGroup) &&
        path::IsSafeName(m_strWell)) {
        const std::string folder = path::Join(ws->GetWorkSpace(), m_strGroup);
        for (const std::string& name : files::ListFiles(folder, m_strWell + ".*")) {
            if (name.size() >= 3 && name.compare(name.size() - 3, 3, CDataSet_Mgr::kBackupSuffix) == 0)
                continue;
            const std::string fullPath = path::Join(folder, name);
            const int kind = CFileAttribArray::GetFileKind(fullPath);
            if (kind == CFileAttribArray::kOther || kind == CFileAttribArray::kBaseWellFile)
                continue;
            if ((kind == CFileAttribArray::kTransientShot || kind == CFileAttribArray::kTrackingShot) &&
                !m_bShowShotFiles)
                continue;
            const int64_t size = files::Size(fullPath);
            if (size < 0)
                continue;  // gone since the folder was read
            // An empty file is not listed, whether it is deleted or kept. The size is taken again
            // after the question because the file may have been filled meanwhile, and then it is
            // listed like the others.
            if (size == 0) {
                OfferDeleteEmpty(fullPath, name);
                if (files::Size(fullPath) <= 0)
                    continue;
            }
            const int index = m_Files.AddFile(fullPath, name, CFileAttrib::kUnreadSignature);
            if (index < 0)
                continue;
            // Rows are appended in the order the files are added; OnScanProgress relies on row n
            // showing record n until the sort.
            const int row = m_List.InsertItem(m_List.GetItemCount(), kLoadingText, 0);
            SetRowPlaceholder(row, *m_Files.GetEntry(index));
            m_List.SetItemState(row, INDEXTOSTATEIMAGEMASK(kStateUnchosen), LVIS_STATEIMAGEMASK);
        }
    }
    // Selection changes are ignored from here until SortList turns the flag on again, since the
    // rows do not yet have their final records.
    m_bListReady = 0;
    m_nFileCount = m_Files.GetSize();
    m_Progress.SetRange(0, m_nFileCount);
    return m_nFileCount;
}

// The file stays when the answer is no or when it is read-only. The outcome is not returned, so
// the caller measures the file again.
void CBaseDataSetDlg::OfferDeleteEmpty(const std::string& path, const std::string& name)
{
    if (AfxMessageBox(text::Format(kZeroLengthQuestion, name.c_str()), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (files::IsReadOnly(path)) {
        AfxMessageBox(kReadOnlyMessage, MB_OK);
        return;
    }
    // The file may have been written to while the question was up.
    if (files::Size(path) == 0)
        files::Delete(path);
}

void CBaseDataSetDlg::SetRowPlaceholder(int row, const CFileAttrib& record)
{
    const int image = record.m_nKind == CFileAttribArray::kDataSet ? kImageDataSet : kImageShot;
    // The row's item data is the record's address. GetRowRecord reads it back, so row and record
    // stay matched after sorting.
    m_List.SetItem(row, 0, LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM, kLoadingText, image, 0, 0,
                   reinterpret_cast<LPARAM>(&record));
    m_List.SetItemText(row, 1, "");
    m_List.SetItemText(row, 2, CFileAttrib::kUnreadSignature);
    m_List.SetItemText(row, 3, kUnreadDescription);
}

std::string CBaseDataSetDlg::RowTime(const CFileAttrib& record)
{
    return record.m_Time.Format(kRowTimeFormat);
}

bool CBaseDataSetDlg::IsNewerBuild(const COleDateTime& stamp)
{
    // An invalid date on either side counts as not newer, as does an equal one, so such a data set
    // gets no "*" and opens without the question.
    const COleDateTime own = GetBuildDateTime();
    return stamp.GetStatus() == COleDateTime::valid && own.GetStatus() == COleDateTime::valid && own < stamp;
}

void CBaseDataSetDlg::SetRowFromRecord(int row, const CFileAttrib& record)
{
    const int image = record.m_nKind == CFileAttribArray::kDataSet ? kImageDataSet : kImageShot;
    m_List.SetItem(row, 0, LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM, RowTime(record), image, 0, 0,
                   reinterpret_cast<LPARAM>(&record));
    m_List.SetItemText(row, 1, IsNewerBuild(record.m_BuildStamp) ? "*" : "");
    m_List.SetItemText(row, 2, record.m_strSignature);
    m_List.SetItemText(row, 3, record.m_strDescription);
}

CFileAttrib* CBaseDataSetDlg::GetRowRecord(int row) const
{
    // Row -1, meaning no selection, gives null. The pointer leads into m_Files and must not be
    // kept past the next refill.
    if (row < 0 || row >= m_List.GetItemCount())
        return nullptr;
    return reinterpret_cast<CFileAttrib*>(m_List.GetItemData(row));
}

LRESULT CBaseDataSetDlg::OnScanProgress(WPARAM, LPARAM lParam)
{
    m_Progress.OffsetPos(3);
    // Long lists just move the bar; their rows keep the placeholders until the sort at the end.
    if (m_nFileCount > kLiveRefreshLimit)
        return 0;
    const int reached = static_cast<int>(lParam);
    // The first and last reports look at all rows, the others up to the reported one: of 40 files,
    // 1 or 40 gives the limit 40, and 12 gives 12. The loop still stops at the first unread
    // record, so no row is filled from a record the scan has not finished.
    const int limit = (reached <= 1 || reached >= m_nFileCount) ? m_nFileCount : reached;
    // A refresh is due anyway: the progress already queued adds nothing.
    RemovePostedMessages(WM_SCAN_PROGRESS, 10);
    m_List.SetRedraw(FALSE);
    int row = 0;
    for (; row < limit && m_Files.IsRead(row); ++row) {
        SetRowFromRecord(row, *m_Files.GetEntry(row));
        m_Progress.SetPos(row);
    }
    m_List.SetRedraw(TRUE);
    m_List.EnsureVisible(std::min(row, m_List.GetItemCount() - 1));
    return 0;
}

LRESULT CBaseDataSetDlg::OnScanDone(WPARAM, LPARAM)
{
    m_Progress.SetPos(m_nFileCount);
    SortList(TRUE);
    m_Progress.SetPos(0);
    return 0;
}

void CBaseDataSetDlg::SortList(BOOL ascending)
{
    WaitCursor wait;
    m_Order.clear();
    // Inserts each index before the first one whose time is not earlier (ascending) or not later
    // (descending). Times 5, 3, 5 give the order 1, 2, 0 ascending and 2, 0, 1 descending: among
    // equal times the higher index comes first. The records stay in place in m_Files.
    for (int j = 0; j < m_Files.GetSize(); ++j) {
        const CTime tj = m_Files.GetTime(j);
        auto at = std::find_if(m_Order.begin(), m_Order.end(), [&](int32_t i) {
            const CTime ti = m_Files.GetTime(i);
            return ascending ? ti >= tj : ti <= tj;
        });
        m_Order.insert(at, j);
    }
    m_List.SetRedraw(FALSE);
    // The rows are not moved; each gets the record that belongs there now, with its picture and
    // pointer. A record still unread shows the placeholder.
    for (int row = 0; row < static_cast<int>(m_Order.size()) && row < m_List.GetItemCount(); ++row) {
        const CFileAttrib& record = *m_Files.GetEntry(m_Order[static_cast<size_t>(row)]);
        if (record.IsRead())
            SetRowFromRecord(row, record);
        else
            SetRowPlaceholder(row, record);
    }
    m_List.SetRedraw(TRUE);
    // Must be set before the call: SelectCurrentDataSet restores the value it finds, and
    // UpdateSelectionDisplay returns at once while it is 0.
    m_bListReady = 1;
    SelectCurrentDataSet();
}

void CBaseDataSetDlg::SelectCurrentDataSet()
{
    if (m_strGroup.empty() || m_strWell.empty())
        return;
    const int count = m_List.GetItemCount();
    int row = count == 0 ? -1 : (m_bAscending ? count - 1 : 0);
    CDataSet_Mgr* dataSets = DataSets();
    CWS_Mgr* ws = Workspace();
    // When the session's file belongs to the listed group and well, its own row is wanted and the
    // default row is dropped; if it is not in the list, nothing is selected.
    if (dataSets && ws && dataSets->GetFileIndex() >= 0 && Stem(dataSets->GetFileName()) == m_strWell &&
        ws->GetGroup() == m_strGroup) {
        row = -1;
        for (int i = 0; i < count; ++i) {
            const CFileAttrib* record = GetRowRecord(i);
            // A shot trace's number is its shot, not a data set's.
            if (record && record->m_nKind == CFileAttribArray::kDataSet &&
                record->m_nNumber == dataSets->GetFileIndex()) {
                row = i;
                break;
            }
        }
    }
    // Off while rows are changed, so OnItemChanged does not answer each step;
    // UpdateSelectionDisplay then does the work once.
    const int wasReady = m_bListReady;
    m_bListReady = 0;
    m_List.SetItemState(-1, 0, LVIS_SELECTED);
    if (row >= 0) {
        m_List.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_List.SetSelectionMark(row);
        m_List.EnsureVisible(row);
    }
    m_bListReady = wasReady;
    UpdateSelectionDisplay();
}

UINT CBaseDataSetDlg::ChosenStateImage() const
{
    return IsOpenDialog() && !(m_List.GetStyle() & LVS_SINGLESEL) ? kStateChosenOfSeveral : kStateChosen;
}

void CBaseDataSetDlg::SetRowStateImage(int row)
{
    // UpdateSelectionDisplay may pass -1 when there is no current row.
    if (row < 0 || row >= m_List.GetItemCount())
        return;
    const UINT image = m_List.GetItemState(row, LVIS_SELECTED) ? ChosenStateImage() : kStateUnchosen;
    m_List.SetItemState(row, INDEXTOSTATEIMAGEMASK(image), LVIS_STATEIMAGEMASK);
}

void CBaseDataSetDlg::UpdateSelectionDisplay()
{
    if (!m_bListReady)
        return;
    m_bListReady = 0;
    // The former current row may have lost its selection, so its picture is redone before the
    // selected rows are walked. m_nCurrentRow and the path end up at the last selected row, the
    // one with the highest number.
    SetRowStateImage(m_nCurrentRow);
    m_nCurrentRow = -1;
    SetDlgItemText(IDC_PATH, "");
    for (int row = m_List.GetNextItem(-1, LVNI_SELECTED); row != -1; row = m_List.GetNextItem(row, LVNI_SELECTED)) {
        SetRowStateImage(row);
        m_nCurrentRow = row;
        if (const CFileAttrib* record = GetRowRecord(row))
            SetDlgItemText(IDC_PATH, record->m_strPath);
    }
    m_bListReady = 1;
    OnSelectionChanged();
}

void CBaseDataSetDlg::OnItemChanged(const NMLISTVIEW& info)
{
    if (!m_bListReady || !(info.uChanged & LVIF_STATE))
        return;
    if (!((info.uOldState ^ info.uNewState) & LVIS_SELECTED))
        return;  // a picture or the focus changed, not the choice
    const int row = info.iItem;
    m_bListReady = 0;
    SetRowStateImage(row);
    const bool selected = (info.uNewState & LVIS_SELECTED) != 0;
    // m_nCurrentRow is the highest selected row. With 2 and 5 selected it is 5; selecting 3 leaves
    // it, and deselecting 5 searches again and finds 3, or keeps -1 when nothing is left.
    if (row == m_nCurrentRow && !selected) {
        m_nCurrentRow = -1;
        for (int i = m_List.GetNextItem(-1, LVNI_SELECTED); i != -1; i = m_List.GetNextItem(i, LVNI_SELECTED))
            m_nCurrentRow = i;
    } else if (selected && row > m_nCurrentRow) {
        m_nCurrentRow = row;
    }
    const CFileAttrib* record = GetRowRecord(m_nCurrentRow);
    SetDlgItemText(IDC_PATH, record ? record->m_strPath : std::string());
    if (selected)
        m_List.EnsureVisible(row);
    m_List.RedrawItems(0, m_List.GetItemCount() - 1);
    m_bListReady = 1;
    // The hook comes last, when the pictures, path and current row agree with the selection;
    // derived dialogs set their button or mode in it.
    OnSelectionChanged();
}
