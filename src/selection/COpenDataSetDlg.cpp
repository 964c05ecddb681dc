/*
 * Opens the data set chosen in the list, and copies or packs well files into a folder the user
 * picks. The base dialog runs the tree, the list and the background scan; the overrides here
 * follow the clicks and keep m_bTransferMode, which DoAction checks before it opens anything.
 * DoAction then closes the session's data set, hands group, file name, number and date text to the
 * managers and has the session open the file. SaveFiles and ZipAndSaveFiles work apart from the
 * list, on a folder and names given to them.
 */
#include "selection/COpenDataSetDlg.h"

#include "selection/CFileAttrib.h"
#include "selection/CZipper.h"

#include "app/session/CDataSet_Mgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "app/dialogs/CFolderDlg.h"
#include "platform/core/BuildStamp.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/FileUtil.h"
#include "platform/sys/PathUtil.h"
#include "platform/ui/MessageBoxService.h"

#include <filesystem>
#include <system_error>

namespace {

const std::string kSaveFailed = "Failed to save file: ";
const char kZipCreateFailed[] = "Failed to create zip";
const std::string kZipAddFailed = "Failed to add file to zip: ";
const char kZipCloseFailed[] = "Failed to close the created zip";

constexpr char kNothingChosen[] = "You do not currently have any files selected.";
constexpr char kNotOpenMode[] = "You are not currently in open file mode.";
constexpr char kChooseOne[] = "Select a file with your left mouse button to open.";
constexpr char kOnlyOne[] = "You may only select one file to open.";
// Filled in this order: the data set's time, the build date stored for it, this program's build
// date. DoAction must pass the three in the same order.
constexpr char kNewerBuild[] =
    "NOTE:\r\nThis DataSet, [ %s ], has been modified by a newer version of KOV.\r\n"
    "It is possible the current version of KOV may not be able to read the DataSet.\r\n"
    "Do you wish to attempt to OPEN the DataSet anyway?\r\n\r\n"
    "KOV [build %s] - version created the DataSet.\r\n"
    "KOV [build %s] - version attempting to open/read the DataSet.";

void ShowLines(const char* first)
{
    AfxMessageBox(text::Format("%s\n%s\n%s", first, kChooseOne, kOnlyOne));
}

} // namespace

COpenDataSetDlg::COpenDataSetDlg(CWnd* parent) : CBaseDataSetDlg(IDD, parent)
{
}

BOOL COpenDataSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The base class handles the action button and the shot-file box but not this button, so it is
    // taken here; everything else goes on to the base.
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_TRANSFER) {
        OnFileTransfer();
        return TRUE;
    }
    return CBaseDataSetDlg::OnCommand(wParam, lParam);
}

void COpenDataSetDlg::OnSelectionChanged()
{
    // The list's style decides here: with LVS_SINGLESEL set one row can be chosen and the mode is
    // open, without it several can and the mode is transfer.
    m_bTransferMode = (GetList().GetStyle() & LVS_SINGLESEL) ? 0 : 1;
}

void COpenDataSetDlg::OnListClick(bool right)
{
    m_bTransferMode = right ? 1 : 0;
}

void COpenDataSetDlg::OnTreeClick(bool right)
{
    if (!right) {
        GetList().ModifyStyle(0, LVS_SINGLESEL);
        return;
    }
    // The right-clicked item need not be the selected one, so it is found from the click point. A
    // group item has no parent and leaves both texts empty; a well item fills them, except that
    // the folder stays empty when the group name is unsafe for a path or there is no session.
    HTREEITEM item = GetTree().HitTest(GetTree().GetLastClickPoint());
    m_strTransferFolder.clear();
    m_strTransferWell.clear();
    if (HTREEITEM parent = item ? GetTree().GetParentItem(item) : nullptr) {
        CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
        const std::string group = GetTree().GetItemText(parent);
        if (session && path::IsSafeName(group))
            m_strTransferFolder = path::Join(session->GetWS_Mgr()->GetWorkSpace(), group);
        m_strTransferWell = GetTree().GetItemText(item);
    }
    OnTransferPopup();
}

void COpenDataSetDlg::DoAction()
{
    CListCtrl& list = GetList();
    if (list.GetSelectedCount() == 0) {
        ShowLines(kNothingChosen);
        return;
    }
    if (m_bTransferMode) {
        ShowLines(kNotOpenMode);
        return;
    }
    const int row = list.GetNextItem(-1, LVNI_SELECTED);
    // The display order exists once the scan has ended; until then nothing opens.
    const std::vector<int32_t>& order = GetDisplayOrder();
    if (row < 0 || row >= static_cast<int>(order.size()))
        return;
    // Sorting changes which record a row shows, not the record's index: with the order {2, 0, 1},
    // row 0 stands for record 2.
    const int index = order[static_cast<size_t>(row)];
    const CFileAttribArray& files = GetFiles();
    // A record the scan has not read yet is opened without this question. No is the default
    // button.
    if (files.GetEntry(index) && files.IsRead(index) && IsNewerBuild(files.GetBuildDate(index))) {
        const std::string question =
            text::Format(kNewerBuild, files.GetTime(index).Format(kRowTimeFormat).c_str(),
                         files.GetBuildDate(index).Format(kRowTimeFormat).c_str(),
                         GetBuildDateTime().Format(kRowTimeFormat).c_str());
        if (AfxMessageBox(question, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
            return;
    }
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    if (!session)
        return;
    // Closed before the group and file name change, so the closing still works with the old ones.
    session->CloseDataSet();
    session->GetWS_Mgr()->SetGroup(GetGroup());
    const std::string created = list.GetItemText(row, 0);
    const CFileAttrib* record = GetRowRecord(row);
    CDataSet_Mgr* dataSets = session->GetDataSet_Mgr();
    dataSets->SetFileName(record ? record->m_strFileName : std::string());
    dataSets->SetFileIndex(record ? record->m_nNumber : -1);
    dataSets->SetCreatedText(created);
    if (!session->OpenDataSet())
        AfxMessageBox(CSession_Mgr::IDS_OPEN_DATASET_FAILED, MB_OK);
    EndDialog(IDOK);
}

// ---- file transfer ----

std::string COpenDataSetDlg::ArchiveNameOf(const std::string& firstName)
{
    // "WELL.A.D01" gives "WELL.A.zip", and "WELL", which has no '.', gives "WELL.zip".
    const size_t dot = firstName.rfind('.');
    return (dot == std::string::npos ? firstName : firstName.substr(0, dot)) + ".zip";
}

std::string COpenDataSetDlg::ChooseSaveFolder()
{
    CFolderDlg chooser("Select Save Location", "", 0, this);
    if (chooser.DoModal() != IDOK)
        return {};
    return chooser.GetFolderPath();
}

void COpenDataSetDlg::SaveFiles(const std::string& folder, const std::vector<std::string>& names)
{
    if (names.empty())
        return;
    const std::string target = ChooseSaveFolder();
    if (target.empty())
        return;
    std::error_code ec;
    // The group's own folder, however it is spelled: every file is already there.
    if (std::filesystem::equivalent(target, folder, ec))
        return;
    for (const std::string& name : names) {
        const std::string from = path::Join(folder, name);
        const std::string to = path::Join(target, name);
        // With an error code, equivalent returns false instead of throwing, for instance when the
        // target file does not exist yet, and the copying goes on. A failed copy is reported and
        // the next name is tried.
        if (std::filesystem::equivalent(from, to, ec))
            continue;
        if (!files::Copy(from, to, false))
            AfxMessageBox(kSaveFailed + name, MB_OK);
    }
}

void COpenDataSetDlg::ZipAndSaveFiles(const std::string& folder, const std::vector<std::string>& names)
{
    if (names.empty())
        return;
    const std::string target = ChooseSaveFolder();
    if (target.empty())
        return;
    CZipper zip;
    if (!zip.Open(path::Join(target, ArchiveNameOf(names.front())))) {
        AfxMessageBox(kZipCreateFailed, MB_OK);
        return;
    }
    // A file that cannot be added is reported and the rest are still packed; Close runs in either
    // case.
    for (const std::string& name : names)
        if (!zip.AddFile(path::Join(folder, name), true))
            AfxMessageBox(kZipAddFailed + name, MB_OK);
    if (!zip.Close())
        AfxMessageBox(kZipCloseFailed, MB_OK);
}
