#pragma once
// Opens a stored data set in recall mode. A left click in the list chooses one row to open
// (open mode); a right click lets several rows be chosen for a file transfer instead
// (transfer mode), and then "&Open" refuses until a left click returns to open mode.
// DoModal returns IDOK once an open was tried (successful or reported), IDCANCEL otherwise.
//
// Files leave the workspace from here: "File &Transfer..." copies, zips or mails the rows
// chosen with the right button, and a right click on a well offers the same four actions for
// files ticked in the file choice. A popup transfer waits behind the loading note until the
// scan of the well's list has ended.
#include "selection/datasets/CBaseDataSetDlg.h"
#include "selection/datasets/CLoadingDlg.h"

#include <memory>
#include <string>
#include <vector>

class COpenDataSetDlg : public CBaseDataSetDlg {
public:
    enum : int { IDD = 165, IDC_TRANSFER = 3486 };
    // The tree popup's commands, in menu order.
    enum : UINT { ID_SAVE_FILES = 32848, ID_SAVE_ZIP = 32849, ID_EMAIL_FILES = 32850, ID_EMAIL_ZIP = 32851 };
    static constexpr char kAllTransient[] =
        "All data sets are transcient. To transfer you must view transcient data sets.";

    explicit COpenDataSetDlg(CWnd* parent = nullptr);

    int IsTransferMode() const { return m_bTransferMode; }
    // The group folder and well of the tree item last right-clicked.
    const std::string& GetTransferFolder() const { return m_strTransferFolder; }
    const std::string& GetTransferWell() const { return m_strTransferWell; }

    // Transfers of the rows chosen in the list, in list order: the same four actions on the
    // rows' files (a zip archive is named after the current row's file).
    void SaveSelected();
    void ZipAndSaveSelected();
    void EmailSelected();
    void ZipAndEmailSelected();
    // Runs the popup command waiting for the scan: the file choice, then its transfer.
    void StartTransfer();
    bool IsTransferWaiting() const { return m_bTransferWaiting; }
    CLoadingDlg* GetLoadingDlg() const { return m_pLoading.get(); }

    // Tree transfers of the names (relative to the folder): a folder is chosen, then the
    // files are copied into it, or packed there into "<first name less its extension>.zip".
    // A cancelled choice writes nothing; a file is never copied onto itself.
    void SaveFiles(const std::string& folder, const std::vector<std::string>& names);
    void ZipAndSaveFiles(const std::string& folder, const std::vector<std::string>& names);
    // The archive name of tree files: the first name up to its last '.', then ".zip".
    static std::string ArchiveNameOf(const std::string& firstName);

    // Mail transfers: the files, or one archive of them, go to the desktop's mail client as
    // attachments of a new message the operator completes there. The archive is packed in a
    // private folder of the runtime folder and left for the client, which may read it after
    // the hand-over; RemoveMailFolders, at the program's start and end, takes such folders
    // away: this instance's, and those of instances that ended without doing so.
    void EmailFiles(const std::string& folder, const std::vector<std::string>& names);
    void ZipAndEmailFiles(const std::string& folder, const std::vector<std::string>& names);
    static void RemoveMailFolders();

    struct MailAttachment {
        std::string path;   // full path of the file
        std::string name;   // the name the recipient sees
    };
    // Hands the attachments to the mail program ("xdg-email", found in PATH, unless set);
    // every failure is one message box. True when the program took the files.
    bool SendMail(const std::vector<MailAttachment>& attachments);
    void SetMailProgram(const std::string& program) { m_strMailProgram = program; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnSelectionChanged() override;
    void DoAction() override;
    void OnListClick(bool right) override;
    void OnTreeClick(bool right) override;

    void OnScanMessage(UINT message) override;

    // The checks before a chosen row is acted on: a row chosen with the left button, its
    // file read by the scan, and, for a data set a later build wrote, the operator's Yes.
    // The row, or -1 when the dialog stays (every refusal told).
    int CheckChosenRow();

    // "File &Transfer...": the action for the rows chosen with the right button.
    virtual void OnFileTransfer();

private:
    struct TransferFile {
        std::string path;    // full path
        std::string name;    // the name at the target and in the archive
        std::string shown;   // how a failure to zip it names it
    };
    // The chosen target folder; empty when the choice was cancelled.
    std::string ChooseSaveFolder();
    std::vector<TransferFile> SelectedFiles() const;
    static std::vector<TransferFile> FilesIn(const std::string& folder, const std::vector<std::string>& names);
    // The archive name of the chosen rows: the current row's file name up to its last '.'.
    std::string SelectedArchiveName() const;
    void CopyFiles(const std::string& target, const std::vector<TransferFile>& files);
    // Packs the files into the archive; true when it was written and closed.
    static bool ZipFiles(const std::string& archive, const std::vector<TransferFile>& files);
    void ZipAndSave(const std::string& archiveName, const std::vector<TransferFile>& files);
    void MailFiles(const std::vector<TransferFile>& files);
    void ZipAndMail(const std::string& archiveName, const std::vector<TransferFile>& files);
    // A right click in the tree: the item under the cursor is selected, and a well item
    // offers the transfer popup.
    void OnTreeRightClick();
    void OnTransferPopup();
    void OnPopupCommand(UINT command);
    void EndWait();

    int m_bTransferMode = 0;
    std::string m_strTransferFolder;
    std::string m_strTransferWell;
    std::string m_strMailProgram = "xdg-email";
    UINT m_nPendingCommand = 0;
    bool m_bTransferWaiting = false;
    std::unique_ptr<CLoadingDlg> m_pLoading;
};
