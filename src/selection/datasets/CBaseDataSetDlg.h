#pragma once
// The data-set chooser every dialog that picks a stored data set is built on: a tree of the
// workspace's groups and their wells on the left and, on the right, the list of the chosen
// well's data-set files. The list is first filled with the file names (rows read "Loading
// dataset..."), then a scan reads each file's header in the background and the rows follow
// it; when the scan ends the list is sorted by time and the open data set's row is selected.
//
// A subclass acts on the chosen row in DoAction, may give its items their texts in
// SetCaptions, and follows the selection in OnSelectionChanged. Dialogs that show one well
// only clear use-tree and set the group and well before the dialog opens.
#include "selection/datasets/CFAThread.h"
#include "selection/datasets/CFileAttribArray.h"

#include "app/controls/CNewList.h"
#include "app/controls/CThinProgressCtrl.h"
#include "platform/ui/controls/CButton.h"
#include "platform/ui/dialogs/CDialog.h"
#include "platform/ui/lists/CImageList.h"
#include "platform/ui/lists/CTreeCtrl.h"

#include <cstdint>
#include <string>
#include <vector>

class CFileAttrib;

class CBaseDataSetDlg : public CDialog {
public:
    enum : int {
        IDC_GROUP_TREE = 1732, IDC_GROUP_LIST = 1743, IDC_TREE = 1746, IDC_LIST = 1801,
        IDC_WELL_LABEL = 1836, IDC_ACTION = 2225, IDC_PATH = 2448, IDC_SHOW_SHOTS = 3090,
        IDC_PROGRESS = 3091,
    };
    enum : UINT {
        WM_SCAN_PROGRESS = WM_USER + 500, WM_SCAN_STATUS = WM_USER + 501, WM_SCAN_DONE = WM_USER + 502,
    };
    // With more files than this the rows are set once, when the scan ends.
    static constexpr int kLiveRefreshLimit = 60;
    static constexpr char kLoadingText[] = "Loading dataset...";
    static constexpr char kRowTimeFormat[] = "%m/%d/%Y  %H:%M:%S";
    // Tree and list items hold at most this many characters: longer names are not listed.
    static constexpr size_t kMaxItemText = 99;
    // Row images and tree images (see DataSetImages.h).
    enum : int {
        kImageDataSet = 0, kImageFolderOpen = 2, kImageFolderClosed = 3, kImageWellFileSelected = 4,
        kImageWellFile = 5, kImageDataSetWellSelected = 6, kImageDataSetWell = 7, kImageShot = 8,
    };
    enum : UINT { kStateUnchosen = 1, kStateChosen = 2, kStateChosenOfSeveral = 3 };

    // The template by its number: 165 (open) or 168 (delete); a subclass with a template of
    // its own passes it whole.
    CBaseDataSetDlg(int templateId, CWnd* parent);
    CBaseDataSetDlg(DialogTemplate dialogTemplate, CWnd* parent);
    ~CBaseDataSetDlg() override;  // stops the scan before the records go

    INT_PTR DoModal() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Before the dialog opens: the dialogs of one well list that well without a tree.
    void SetUseTree(int useTree) { m_bUseTree = useTree; }
    void SetGroupAndWell(const std::string& group, const std::string& well);

    int FillDataSetList();
    void SelectCurrentDataSet();
    int ReadTreeSelection();
    void SelectTreeItem(const std::string& group, const std::string& well, BOOL select);
    void SortList(BOOL ascending);
    LRESULT OnScanProgress(WPARAM wParam, LPARAM lParam);
    LRESULT OnScanDone(WPARAM wParam, LPARAM lParam);

    // What the dialog holds, for its subclasses and for tests.
    const std::string& GetGroup() const { return m_strGroup; }
    const std::string& GetWell() const { return m_strWell; }
    CNewList& GetList() { return m_List; }
    CTreeCtrl& GetTree() { return m_Tree; }
    CThinProgressCtrl& GetProgressBar() { return m_Progress; }
    CFAThread& GetScan() { return m_Scan; }
    const CFileAttribArray& GetFiles() const { return m_Files; }
    const std::vector<int32_t>& GetDisplayOrder() const { return m_Order; }
    int IsListReady() const { return m_bListReady; }
    int IsAscending() const { return m_bAscending; }
    int GetCurrentRow() const { return m_nCurrentRow; }
    int GetFileCount() const { return m_nFileCount; }
    // The record a row shows (the row's item data), or null.
    CFileAttrib* GetRowRecord(int row) const;
    // The placeholder texts of a row not read yet, or the record's texts.
    static std::string RowTime(const CFileAttrib& record);
    static bool IsNewerBuild(const COleDateTime& stamp);

    static DialogTemplate MakeTemplate(int templateId);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    virtual void OnSelectionChanged() {}
    virtual void SetCaptions() {}
    virtual void DoAction() {}
    // Notifications of the tree and the list, after the base's own handling.
    virtual void OnListClick(bool right) { (void)right; }
    virtual void OnTreeClick(bool right) { (void)right; }
    // The scan messages, after the base's own handling.
    virtual void OnScanMessage(UINT message) { (void)message; }

    bool IsOpenDialog() const { return m_bOpenDialog != 0; }
    // From SetCaptions: shot-trace files are not listed in this dialog.
    void ClearShowShotFiles() { m_bShowShotFiles = 0; }
    int IsScanEnabled() const { return m_bScanEnabled; }
    void StartScan();
    void UpdateSelectionDisplay();

private:
    void FillTree();
    void AddWells(HTREEITEM groupItem, const std::string& groupFolder);
    LRESULT OnNotify(const NMHDR& header);
    void OnItemChanged(const NMLISTVIEW& info);
    void OnTreeSelectionChanged();
    void OnShowShotFiles();
    void SetRowFromRecord(int row, const CFileAttrib& record);
    void SetRowPlaceholder(int row, const CFileAttrib& record);
    void SetRowStateImage(int row);
    UINT ChosenStateImage() const;
    // Asks about a file of length 0, which is never listed, and deletes it on Yes.
    void OfferDeleteEmpty(const std::string& path, const std::string& name);

    CNewList m_List;
    CTreeCtrl m_Tree;
    CButton m_ShowShotFiles;
    CImageList m_Images;
    CImageList m_StateImages;
    CThinProgressCtrl m_Progress;
    std::string m_strGroup;
    std::string m_strWell;
    CFAThread m_Scan;
    CFileAttribArray m_Files;
    std::vector<int32_t> m_Order;
    int m_bUseTree = 1;
    int m_bScanEnabled = 1;
    int m_bAscending = 1;
    int m_bListReady = 1;
    int m_bShowShotFiles = 0;
    int m_nCurrentRow = -1;
    int m_nFileCount = 0;
    int m_bOpenDialog = 0;
    int m_nListings = 0;  // how often the list was filled
};
