#pragma once
// Opens a stored data set in recall mode. A left click in the list chooses one row to open
// (open mode); a right click lets several rows be chosen for a file transfer instead
// (transfer mode), and then "&Open" refuses until a left click returns to open mode.
// DoModal returns IDOK once an open was tried (successful or reported), IDCANCEL otherwise.
//
// The file-transfer button and the tree's transfer popup call OnFileTransfer and
// OnTransferPopup, and every scan message OnScanMessage: the file transfer fills them in (with
// the pending popup command and the loading note while a transfer waits for the list).
#include "selection/CBaseDataSetDlg.h"

#include <string>
#include <vector>

class COpenDataSetDlg : public CBaseDataSetDlg {
public:
    enum : int { IDD = 165, IDC_TRANSFER = 3486 };

    explicit COpenDataSetDlg(CWnd* parent = nullptr);

    int IsTransferMode() const { return m_bTransferMode; }
    // The group folder and well of the tree item last right-clicked.
    const std::string& GetTransferFolder() const { return m_strTransferFolder; }
    const std::string& GetTransferWell() const { return m_strTransferWell; }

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
    // the hand-over; RemoveMailFolders, at the program's end, takes such folders away.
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

    // File transfer of the chosen rows, and the tree's transfer popup.
    virtual void OnFileTransfer() {}
    virtual void OnTransferPopup() {}

private:
    // The chosen target folder; empty when the choice was cancelled.
    std::string ChooseSaveFolder();

    int m_bTransferMode = 0;
    std::string m_strTransferFolder;
    std::string m_strTransferWell;
    std::string m_strMailProgram = "xdg-email";
};
