/*
 * Opens the chosen data set, or passes files on as copies, a zip archive or mail attachments. A
 * transfer starts in one of two ways: the button takes the list's selected rows, while a right
 * click on a well in the tree shows a popup whose command may wait for the file scan and then asks
 * which files to take. Both end in the same copy, zip and mail helpers. The popup's well, folder
 * and command are kept in members until StartTransfer checks that the list still shows that well.
 */
#include "selection/datasets/COpenDataSetDlg.h"

#include "selection/datasets/CFileAttrib.h"
#include "selection/transfer/CXFerDlg.h"
#include "selection/transfer/CXFerSelectDlg.h"
#include "selection/transfer/CZipper.h"

#include "app/session/CDataSet_Mgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "app/dialogs/CFolderDlg.h"
#include "platform/core/BuildStamp.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/CProcess.h"
#include "platform/sys/sync/CSyncObject.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/sys/files/PathUtil.h"
#include "platform/ui/windows/CMenu.h"
#include "platform/ui/dialogs/MessageBoxService.h"

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <unistd.h>

namespace {

// The texts held as std::string get a file name appended with +. kZipSaved is a format and needs
// its one %s for the archive path.
const std::string kSaveFailed = "Failed to save file: ";
const char kZipCreateFailed[] = "Failed to create zip";
const std::string kZipAddFailed = "Failed to add file to zip: ";
const char kZipCloseFailed[] = "Failed to close the created zip";
const char kZipSaved[] = "The zip archive was saved:\n%s";
const char kNoTempFolder[] = "Unable to create temp folder";

// What the mail program's failures are reported as: the texts of the mail results "not sent"
// (2), "attachment not found" (11) and "attachment could not be opened" (12).
constexpr char kMailFailed[] = "One or more unspecified errors occurred. No message was sent.";
constexpr char kAttachmentMissing[] = "The specified attachment was not found. No message was sent.";
constexpr char kAttachmentUnreadable[] =
    "The specified attachment could not be opened. No message was sent.";
// xdg-email's own exit statuses for a missing file and a file it may not read.
constexpr int kMailStatusNoFile = 2;
constexpr int kMailStatusNoPermission = 5;
// How long the window waits for the mail program to take the files; a program still running
// then has them (some stay until the compose window closes) and is left to itself.
constexpr uint32_t kMailHandOverMs = 15000;

// Private folders of zip-and-mail archives carry the process id, so the program's end finds
// its own and never another instance's.
std::string MailFolderPrefix()
{
    // The dash behind the number closes it: without it the prefix of process 12 would also match
    // the folders of process 123.
    return text::Format("brindlemark-mail-%d-", static_cast<int>(::getpid()));
}

constexpr char kNothingChosen[] = "You do not currently have any files selected.";
constexpr char kNotOpenMode[] = "You are not currently in open file mode.";
constexpr char kChooseOne[] = "Select a file with your left mouse button to open.";
constexpr char kOnlyOne[] = "You may only select one file to open.";
// Takes three texts in this order: the data set's time, the build that saved it and the running
// build. CheckChosenRow passes them so.
constexpr char kNewerBuild[] =
    "NOTE:\r\nThis DataSet, [ %s ], has been modified by a newer version of KOV.\r\n"
    "It is possible the current version of KOV may not be able to read the DataSet.\r\n"
    "Do you wish to attempt to OPEN the DataSet anyway?\r\n\r\n"
    "KOV [build %s] - version created the DataSet.\r\n"
    "KOV [build %s] - version attempting to open/read the DataSet.";

constexpr char kNotTransferMode[] = "You are not currently in file transfer mode.";
constexpr char kChooseSeveral[] = "Select files with your right mouse button to transfer.";
constexpr char kShiftOrCtrl[] = "Select multiple files with the shift or ctrl keys.";

void ShowLines(const char* first)
{
    AfxMessageBox(text::Format("%s\n%s\n%s", first, kChooseOne, kOnlyOne));
}

void ShowTransferLines(const char* first)
{
    AfxMessageBox(text::Format("%s\n%s\n%s", first, kChooseSeveral, kShiftOrCtrl));
}

} // namespace

COpenDataSetDlg::COpenDataSetDlg(CWnd* parent) : CBaseDataSetDlg(IDD, parent)
{
}

// Finishes the transfer button here, but still passes popup commands on to the base class after
// acting on them. The range test needs ID_SAVE_FILES to be the lowest and ID_EMAIL_ZIP the highest
// of the popup ids; StartTransfer relies on the same range.
BOOL COpenDataSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_TRANSFER) {
        OnFileTransfer();
        return TRUE;
    }
    // A popup command arrives with notification code 0 and no control.
    const UINT command = LOWORD(wParam);
    if (HIWORD(wParam) == 0 && lParam == 0 && command >= ID_SAVE_FILES && command <= ID_EMAIL_ZIP)
        OnPopupCommand(command);
    return CBaseDataSetDlg::OnCommand(wParam, lParam);
}

void COpenDataSetDlg::OnSelectionChanged()
{
    // A single-selection list means open mode (0), a multiple-selection list means transfer mode
    // (1).
    m_bTransferMode = (GetList().GetStyle() & LVS_SINGLESEL) ? 0 : 1;
}

void COpenDataSetDlg::OnListClick(bool right)
{
    m_bTransferMode = right ? 1 : 0;
}

void COpenDataSetDlg::OnTreeClick(bool right)
{
    // A left or right click in the tree puts the list back to single selection, so the next
    // selection change sets open mode.
    GetList().ModifyStyle(0, LVS_SINGLESEL);
    if (right)
        OnTreeRightClick();
}

void COpenDataSetDlg::OnTreeRightClick()
{
    CTreeCtrl& tree = GetTree();
    HTREEITEM item = tree.HitTest(tree.GetLastClickPoint());
    if (!item)
        return;
    // The well comes into the list and its scan starts.
    tree.SelectItem(item);
    // An item without a parent, or with children, is not taken for a well and gets no popup,
    // though it has been selected by then.
    HTREEITEM parent = tree.GetParentItem(item);
    if (!parent || tree.ItemHasChildren(item))
        return;
    // The folder stays empty when there is no session or path::IsSafeName refuses the group's
    // name. StartTransfer then finds no match and drops the command.
    m_strTransferFolder.clear();
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    const std::string group = tree.GetItemText(parent);
    if (session && path::IsSafeName(group))
        m_strTransferFolder = path::Join(session->GetWS_Mgr()->GetWorkSpace(), group);
    m_strTransferWell = tree.GetItemText(item);
    OnTransferPopup();
}

// Returns a list row, not a record index, and -1 when nothing may be opened.
int COpenDataSetDlg::CheckChosenRow()
{
    CListCtrl& list = GetList();
    if (list.GetSelectedCount() == 0) {
        ShowLines(kNothingChosen);
        return -1;
    }
    if (m_bTransferMode) {
        ShowLines(kNotOpenMode);
        return -1;
    }
    const int row = list.GetNextItem(-1, LVNI_SELECTED);
    // The display order exists once the scan has ended; until then nothing opens.
    const std::vector<int32_t>& order = GetDisplayOrder();
    if (row < 0 || row >= static_cast<int>(order.size()))
        return -1;
    // The order maps a row to its record: with an order of 2, 0, 1 the top row shows record 2.
    const int index = order[static_cast<size_t>(row)];
    const CFileAttribArray& files = GetFiles();
    // IsRead has to come before GetBuildDate, because the scan thread may write the stamp until
    // the flag is set. An unread record, such as a damaged file, skips the question.
    if (files.GetEntry(index) && files.IsRead(index) && IsNewerBuild(files.GetBuildDate(index))) {
        const std::string question =
            text::Format(kNewerBuild, files.GetTime(index).Format(kRowTimeFormat).c_str(),
                         files.GetBuildDate(index).Format(kRowTimeFormat).c_str(),
                         GetBuildDateTime().Format(kRowTimeFormat).c_str());
        // No is the default button, and an answer other than Yes cancels the opening.
        if (AfxMessageBox(question, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
            return -1;
    }
    return row;
}

void COpenDataSetDlg::DoAction()
{
    // The check runs before anything is closed, so a refused choice leaves the present data set
    // open.
    const int row = CheckChosenRow();
    if (row < 0)
        return;
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    if (!session)
        return;
    session->CloseDataSet();
    // OpenDataSet takes no arguments, so the group, file name, file index and created text have to
    // be in the managers before it is called.
    session->GetWS_Mgr()->SetGroup(GetGroup());
    const std::string created = GetList().GetItemText(row, 0);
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
    // Cuts at the last dot only: "A.B.001" gives "A.B.zip", and a name without a dot just gets
    // ".zip" added.
    const size_t dot = firstName.rfind('.');
    return (dot == std::string::npos ? firstName : firstName.substr(0, dot)) + ".zip";
}

std::string COpenDataSetDlg::ChooseSaveFolder()
{
    CFolderDlg chooser("Select Save Location", "", 0, this);
    // An empty result stands for a cancelled choice, and the callers test for it.
    if (chooser.DoModal() != IDOK)
        return {};
    return chooser.GetFolderPath();
}

std::vector<COpenDataSetDlg::TransferFile> COpenDataSetDlg::SelectedFiles() const
{
    std::vector<TransferFile> chosen;
    // The cast is there because GetList is not const; the list is only read here.
    auto& list = const_cast<COpenDataSetDlg*>(this)->GetList();
    // The search starts before the first row, and each hit is the start of the next search until
    // -1 comes back. A selected row without a record is passed over.
    for (int row = list.GetNextItem(-1, LVNI_SELECTED); row != -1; row = list.GetNextItem(row, LVNI_SELECTED))
        if (const CFileAttrib* record = GetRowRecord(row))
            chosen.push_back({record->m_strPath, path::FileName(record->m_strPath), record->m_strPath});
    return chosen;
}

std::vector<COpenDataSetDlg::TransferFile> COpenDataSetDlg::FilesIn(const std::string& folder,
                                                                    const std::vector<std::string>& names)
{
    std::vector<TransferFile> files;
    // The joined path is the source, the last part of the name becomes the target name, and the
    // name as given appears in zip error texts.
    for (const std::string& name : names)
        files.push_back({path::Join(folder, name), path::FileName(name), name});
    return files;
}

std::string COpenDataSetDlg::SelectedArchiveName() const
{
    const CFileAttrib* record = GetRowRecord(GetCurrentRow());
    return ArchiveNameOf(path::FileName(record ? record->m_strPath : std::string()));
}

void COpenDataSetDlg::CopyFiles(const std::string& target, const std::vector<TransferFile>& files)
{
    for (const TransferFile& file : files) {
        const std::string to = path::Join(target, file.name);
        // However the folders are spelled, a file is never copied onto itself.
        std::error_code ec;
        // A target that does not exist yet gives false through the error code instead of an
        // exception, so the copy goes ahead.
        if (std::filesystem::equivalent(file.path, to, ec))
            continue;
        // A failed copy is reported and the loop goes on with the next file.
        if (!files::Copy(file.path, to, false))
            AfxMessageBox(kSaveFailed + file.name, MB_OK);
    }
}

// Returns whether the archive was created and closed, not whether every file is in it: a file that
// cannot be added is reported and the loop goes on.
bool COpenDataSetDlg::ZipFiles(const std::string& archive, const std::vector<TransferFile>& files)
{
    CZipper zip;
    if (!zip.Open(archive)) {
        AfxMessageBox(kZipCreateFailed, MB_OK);
        return false;
    }
    for (const TransferFile& file : files)
        if (!zip.AddFile(file.path, true))
            AfxMessageBox(kZipAddFailed + file.shown, MB_OK);
    // A failed close counts as no archive: ZipAndSave then shows no success text and ZipAndMail
    // sends nothing.
    if (!zip.Close()) {
        AfxMessageBox(kZipCloseFailed, MB_OK);
        return false;
    }
    return true;
}

void COpenDataSetDlg::ZipAndSave(const std::string& archiveName, const std::vector<TransferFile>& files)
{
    const std::string target = ChooseSaveFolder();
    // A cancelled folder choice or an empty file list ends here, before any archive is created.
    if (target.empty() || files.empty())
        return;
    const std::string archive = path::Join(target, archiveName);
    if (ZipFiles(archive, files))
        AfxMessageBox(text::Format(kZipSaved, archive.c_str()), MB_OK | MB_ICONINFORMATION);
}

// The files are attached from where they lie, so there is nothing to clean up afterwards. SendMail
// reports its own failures, which is why its result is dropped.
void COpenDataSetDlg::MailFiles(const std::vector<TransferFile>& files)
{
    std::vector<MailAttachment> attachments;
    for (const TransferFile& file : files)
        attachments.push_back({file.path, file.name});
    (void)SendMail(attachments);
}

void COpenDataSetDlg::ZipAndMail(const std::string& archiveName, const std::vector<TransferFile>& files)
{
    // mkdtemp replaces the six X in place to make a unique name and creates the folder for this
    // user alone, so the pattern must be a writable string that ends in them. The runtime folder
    // is put in front with a plain +, so its text has to end in a separator.
    std::string pattern = files::RuntimeFolder() + MailFolderPrefix() + "XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        AfxMessageBox(kNoTempFolder, MB_OK);
        return;
    }
    const std::string mailFolder = pattern;
    const std::string archive = path::Join(mailFolder, archiveName);
    // Each && stops at the first failure, so nothing is mailed without a closed archive. An empty
    // file list, a failed zip and a failed hand-over all leave this false.
    const bool sent = !files.empty() && ZipFiles(archive, files) && SendMail({{archive, archiveName}});
    // The mail client may read the archive after the hand-over: a sent archive stays until
    // the program ends; one nobody took goes now.
    if (!sent) {
        // The error code keeps a failed removal from throwing; RemoveMailFolders can still find
        // the folder by its prefix.
        std::error_code ec;
        std::filesystem::remove_all(mailFolder, ec);
    }
}

void COpenDataSetDlg::SaveSelected()
{
    const std::string target = ChooseSaveFolder();
    if (!target.empty())
        CopyFiles(target, SelectedFiles());
}

void COpenDataSetDlg::ZipAndSaveSelected()
{
    ZipAndSave(SelectedArchiveName(), SelectedFiles());
}

void COpenDataSetDlg::EmailSelected()
{
    MailFiles(SelectedFiles());
}

void COpenDataSetDlg::ZipAndEmailSelected()
{
    ZipAndMail(SelectedArchiveName(), SelectedFiles());
}

void COpenDataSetDlg::SaveFiles(const std::string& folder, const std::vector<std::string>& names)
{
    // With nothing chosen the user is not asked for a folder.
    if (names.empty())
        return;
    const std::string target = ChooseSaveFolder();
    if (target.empty())
        return;
    std::error_code ec;
    // The group's own folder, however it is spelled: every file is already there.
    if (std::filesystem::equivalent(target, folder, ec))
        return;
    CopyFiles(target, FilesIn(folder, names));
}

void COpenDataSetDlg::ZipAndSaveFiles(const std::string& folder, const std::vector<std::string>& names)
{
    // The test must come before front(), which is undefined on an empty vector. The first chosen
    // file gives the archive its name.
    if (!names.empty())
        ZipAndSave(ArchiveNameOf(names.front()), FilesIn(folder, names));
}

void COpenDataSetDlg::EmailFiles(const std::string& folder, const std::vector<std::string>& names)
{
    if (!names.empty())
        MailFiles(FilesIn(folder, names));
}

void COpenDataSetDlg::ZipAndEmailFiles(const std::string& folder, const std::vector<std::string>& names)
{
    if (!names.empty())
        ZipAndMail(ArchiveNameOf(names.front()), FilesIn(folder, names));
}

void COpenDataSetDlg::OnFileTransfer()
{
    if (GetList().GetSelectedCount() == 0) {
        ShowTransferLines(kNothingChosen);
        return;
    }
    // This mirrors the mode test in CheckChosenRow: a selection made for opening is not
    // transferred, and one made for transfer is not opened.
    if (!m_bTransferMode) {
        ShowTransferLines(kNotTransferMode);
        return;
    }
    CXFerDlg choice;
    if (choice.DoModal() != IDOK)
        return;
    switch (choice.GetAction()) {
    case CXFerDlg::SaveFiles: SaveSelected(); break;
    case CXFerDlg::ZipAndSaveFiles: ZipAndSaveSelected(); break;
    case CXFerDlg::EmailFiles: EmailSelected(); break;
    case CXFerDlg::ZipAndEmailFiles: ZipAndEmailSelected(); break;
    default: break;
    }
}

void COpenDataSetDlg::OnTransferPopup()
{
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, ID_SAVE_FILES, "Save Files");
    menu.AppendMenu(MF_STRING, ID_SAVE_ZIP, "Save Zip");
    menu.AppendMenu(MF_STRING, ID_EMAIL_FILES, "Email Files");
    menu.AppendMenu(MF_STRING, ID_EMAIL_ZIP, "Email Zip");
    // The tree keeps the click in its own coordinates, while the menu needs screen coordinates.
    // The chosen command comes back to this window as a command message, which OnCommand picks up.
    const CPoint at = GetTree().ClientToScreen(GetTree().GetLastClickPoint());
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, at.x, at.y, this);
}

void COpenDataSetDlg::OnPopupCommand(UINT command)
{
    // Stored first, because the transfer may start only later, from OnScanMessage.
    m_nPendingCommand = command;
    // The well's list is still being read: the transfer starts when the scan has ended, so
    // the file choice lists every record as read.
    if (GetProgressBar().GetPos() > 0 || GetDisplayOrder().size() != static_cast<size_t>(GetFileCount())) {
        // With 40 files listed and no display order yet, 0 differs from 40 and the command waits.
        // An empty list compares 0 with 0 and goes straight on if the bar stands at 0.
        m_pLoading = std::make_unique<CLoadingDlg>();
        // The note is not modal, so control returns at once and the scan's messages keep arriving;
        // OnScanMessage carries on from there.
        if (m_pLoading->Create()) {
            m_pLoading->SetRangeAndPos(GetProgressBar().GetPos(), GetFileCount());
            m_bTransferWaiting = true;
            return;
        }
        m_pLoading.reset();
    }
    m_bTransferWaiting = false;
    StartTransfer();
}

void COpenDataSetDlg::EndWait()
{
    // The window is destroyed before its object is released. Without a note only the waiting flag
    // is cleared.
    if (m_pLoading) {
        m_pLoading->DestroyWindow();
        m_pLoading.reset();
    }
    m_bTransferWaiting = false;
}

void COpenDataSetDlg::OnScanMessage(UINT message)
{
    // Scans that no popup command waits for are ignored here.
    if (!m_bTransferWaiting)
        return;
    switch (message) {
    case WM_SCAN_PROGRESS:
        if (m_pLoading)
            m_pLoading->SetProgress(GetProgressBar().GetPos());
        break;
    case WM_SCAN_DONE:
        // The wait has to end first: StartTransfer opens modal dialogs that go on handling
        // messages, and with the flag cleared a further scan message cannot start a second
        // transfer.
        EndWait();
        StartTransfer();
        break;
    case WM_SCAN_STATUS:
        // Here the wait ends without a transfer; the next popup choice replaces the stored
        // command.
        EndWait();
        break;
    default:
        break;
    }
}

void COpenDataSetDlg::StartTransfer()
{
    const UINT command = m_nPendingCommand;
    if (command < ID_SAVE_FILES || command > ID_EMAIL_ZIP)
        return;
    // Cleared before the dialogs open, so the same command cannot run twice.
    m_nPendingCommand = 0;
    // While the loading note stood another well may have been listed: its records are not
    // the clicked well's.
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    // Both folder texts come from joining the workspace and a group name in the same way, so a
    // plain comparison is enough. A mismatch drops the command without a message.
    if (!session || GetWell() != m_strTransferWell ||
        path::Join(session->GetWS_Mgr()->GetWorkSpace(), GetGroup()) != m_strTransferFolder)
        return;
    // A base well file has no record, because AddFile refuses it, so it is looked up on disk: for
    // folder "/data/G" and well "W" that is "/data/G/W.bwf". With that file alone there is still
    // something to choose.
    const bool hasWellFile = !m_strTransferWell.empty() && !m_strTransferFolder.empty() &&
                             files::Exists(path::Join(m_strTransferFolder, m_strTransferWell + ".bwf"));
    if (GetFiles().GetSize() == 0 && !hasWellFile) {
        AfxMessageBox(kAllTransient, MB_OK);
        return;
    }
    CXFerSelectDlg choice;
    choice.Init(&GetFiles(), m_strTransferFolder, m_strTransferWell);
    if (choice.DoModal() != IDOK)
        return;
    // The names may come back empty; each of the four functions below then returns without doing
    // anything.
    std::vector<std::string> names;
    choice.GetFiles(names);
    const std::string& folder = choice.GetFolder();
    switch (command) {
    case ID_SAVE_FILES: SaveFiles(folder, names); break;
    case ID_SAVE_ZIP: ZipAndSaveFiles(folder, names); break;
    case ID_EMAIL_FILES: EmailFiles(folder, names); break;
    case ID_EMAIL_ZIP: ZipAndEmailFiles(folder, names); break;
    default: break;
    }
}

void COpenDataSetDlg::RemoveMailFolders()
{
    // Ours, and those of instances that ended without removing theirs (killed, or lost with
    // the machine); a running instance's archives stay for its mail client.
    const std::string runtime = files::RuntimeFolder();
    const std::string prefix = "brindlemark-mail-";
    for (const std::string& name : files::ListFolders(runtime, prefix + "*")) {
        // The text behind the prefix begins with the process id, so "1234-ab12cd" gives 1234.
        const int pid = static_cast<int>(text::LeadingDouble(name.substr(prefix.size())));
        const bool ours = name.rfind(MailFolderPrefix(), 0) == 0;
        // Signal 0 sends nothing and only tests whether the process exists. ESRCH alone means that
        // it has ended, while EPERM would mean that it runs under another user. The test for a
        // positive id is needed because kill takes 0 and negative numbers as process groups.
        const bool ended = pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH;
        if (!ours && !ended)
            continue;
        std::error_code ec;
        std::filesystem::remove_all(path::Join(runtime, name), ec);
    }
}

// Checks every attachment before the program starts, so one bad file means that nothing is sent.
// Returns false only after a message has told the user why.
bool COpenDataSetDlg::SendMail(const std::vector<MailAttachment>& attachments)
{
    std::vector<std::string> arguments;
    for (const MailAttachment& attachment : attachments) {
        std::error_code ec;
        // A full path: a name beginning with '-' can never pass for an option.
        const std::filesystem::path file = std::filesystem::absolute(attachment.path, ec);
        if (ec || !std::filesystem::exists(file, ec)) {
            AfxMessageBox(kAttachmentMissing, MB_OK);
            return false;
        }
        // The trial open finds a file that may not be read. A folder passes the existence test
        // above but is turned away here.
        if (!std::filesystem::is_regular_file(file, ec) || !std::ifstream(file, std::ios::binary)) {
            AfxMessageBox(kAttachmentUnreadable, MB_OK);
            return false;
        }
        // Each file gets its own option in front of its path, so two files make four arguments.
        arguments.push_back("--attach");
        arguments.push_back(file.string());
    }
    CProcess mailer;
    if (!mailer.Start(m_strMailProgram, arguments)) {
        AfxMessageBox("Unable to send: failed to load " + m_strMailProgram, MB_OK);
        return false;
    }
    int status = 0;
    // A program still running after the wait, or one whose exit code cannot be had, counts as
    // having taken the files. ZipAndMail then keeps the archive, which may still be read.
    if (mailer.Wait(kMailHandOverMs) != WAIT_OBJECT_0 || !mailer.GetExitCode(status))
        return true;
    if (status == 0)
        return true;
    // Statuses 2 and 5 have their own texts; another nonzero status, such as 3, gets the general
    // one.
    if (status == kMailStatusNoFile)
        AfxMessageBox(kAttachmentMissing, MB_OK);
    else if (status == kMailStatusNoPermission)
        AfxMessageBox(kAttachmentUnreadable, MB_OK);
    else
        AfxMessageBox(kMailFailed, MB_OK);
    return false;
}
