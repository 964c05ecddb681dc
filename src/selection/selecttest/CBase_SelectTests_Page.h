#pragma once
// The list page of one module's tests in the open data set: the operator picks the test to
// analyse, edits its description, deletes it or asks how it was acquired. Rows are grouped by
// the page's sub-types until a click on any header but "Date/Time" lists them in the data
// set's order (a click on "Date/Time" groups them again). The session's current test of the
// module always follows the selected row. Each row's item data is the test's index in the
// open data set.
#include "app/sheets/CBase_Page.h"
#include "platform/ui/lists/CImageList.h"
#include "platform/ui/lists/CListCtrl.h"

#include <string>
#include <vector>

class CDataSet;
class CTest;
struct NMHDR;

class CBase_SelectTests_Page : public CBase_Page {
public:
    enum : int {
        IDC_TEST_LIST = 2170, IDC_EDIT_DESC = 2449, IDC_DELETE = 2635, IDC_ACQ_INFO = 3237,
    };
    enum : UINT { IDS_UNDEFINED = 1595, IDS_DELETE_QUESTION = 1691 };
    enum class ListingOrder : int { BySubType = 0, DataSetOrder = 1 };
    static constexpr char kListTimeFormat[] = "%m/%d/%y %H:%M:%S";
    static constexpr char kActiveText[] = "** Active!";
    static constexpr char kBusyText[] = "NOTE: Unable to delete.  Back ground acquisition in progress.";

    CBase_SelectTests_Page(int templateId, UINT captionId, std::string moduleKey, std::vector<std::string> subTypes,
                           int helpContext);
    ~CBase_SelectTests_Page() override;

    BOOL OnSetActive() override;

    // The slots the pages of the modules override.
    virtual void GoToNextStep() {}
    virtual void ShowPageNote() {}
    virtual void EnableTestButtons();
    virtual void ShowAcquisitionInfo() {}
    virtual void OnTestSelected();
    virtual void SelectCurrentTest();
    virtual void OnTestCommand(int argument) { (void)argument; }
    // The test is about to be deleted from the data set: whoever still holds it lets go.
    virtual void OnDeletingTest(CTest& test) { (void)test; }
    virtual void RefreshTestList();
    virtual void FillTestListBySubType();
    virtual void FillTestList();
    virtual void SetTestListItem(int row, int column, const std::string& text, int image, DWORD_PTR itemData);
    virtual void InsertTestListColumns();

    void EditDescription();
    void DeleteTest();

    const std::string& GetModuleKey() const { return m_strModule; }
    const std::vector<std::string>& GetSubTypes() const { return m_SubTypes; }
    ListingOrder GetListingOrder() const { return m_Order; }
    CListCtrl& GetTestList() { return m_TestList; }
    // The module's current test in the session, or null.
    CTest* CurrentTest() const;
    // Posts "go to this step" to the main window of the sheet.
    void PostStep(int step) const;
    // 0 acquire, 1 recall (recall without a session).
    static int CurrentMode();

    // Adds the templates and texts of the select-test pages to the program's tables.
    static void RegisterResources();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void OnListNotify(const NMHDR& header);
    void OnColumnClick(int column);
    bool IsListed(const CTest* test) const;
    void AddRow(int index, const CTest& test);
    static CDataSet* OpenDataSet();
    static void SaveOpenDataSet();

    CListCtrl m_TestList;
    std::string m_strModule;
    std::vector<std::string> m_SubTypes;
    CImageList m_Images;
    CImageList m_StateImages;
    ListingOrder m_Order = ListingOrder::BySubType;

protected:
    // The test's five columns in a row inserted at `row`, the test's index as its item data;
    // the status column tells a background acquisition when asked.
    void InsertTestRow(int row, int index, const CTest& test, bool showActive);
    // Set while the page itself fills and marks rows (not the operator's selection).
    bool m_bFilling = false;
};
