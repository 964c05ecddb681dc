/*
 * Keeps a list control, the open data set and the session's current test of one module in step.
 * Activating the page names the module to the session and refills the list; the refill ends in
 * SelectCurrentTest, which marks a row and hands over to OnTestSelected, where the selection
 * becomes the session's current test. Operator clicks arrive through WindowProc and OnListNotify
 * and end in the same OnTestSelected. Rows refer to tests by data set index, so the list must be
 * refilled whenever the data set's tests change. m_bFilling separates the page's own row changes
 * from those of the operator.
 */
#include "selection/selecttest/CBase_SelectTests_Page.h"

#include "selection/dialogs/CEditTestDescDlg.h"
#include "selection/datasets/DataSetImages.h"
#include "selection/selecttest/SelectTestTemplates.h"

#include "app/session/CMode_Mgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/shell/CMainFrame.h"
#include "app/sheets/CBasePropertySheet.h"
#include "model/test/CAcqSet.h"
#include "model/test/CDataSet.h"
#include "model/test/CTest.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/dialogs/MessageBoxService.h"
#include "platform/ui/resources/StringTable.h"

#include <QTreeWidget>

namespace {

CSession_Mgr* Session()
{
    return CSession_Mgr::GetSession_Mgr();
}

// The base class is constructed before the constructor body runs, so the registration is tucked
// into the base's argument. That way the templates are in the tables before CBase_Page receives
// the id.
int TemplateAfterResources(int templateId)
{
    CBase_SelectTests_Page::RegisterResources();
    return templateId;
}

} // namespace

void CBase_SelectTests_Page::RegisterResources()
{
    selecttesttemplates::Register();
}

CBase_SelectTests_Page::CBase_SelectTests_Page(int templateId, UINT captionId, std::string moduleKey,
                                               std::vector<std::string> subTypes, int helpContext)
    : CBase_Page(TemplateAfterResources(templateId), captionId), m_strModule(std::move(moduleKey)),
      m_SubTypes(std::move(subTypes))
{
    m_nHelpContextId = helpContext;
}

// Members are destroyed in reverse order of declaration, so both image lists die while m_TestList
// still exists. Detaching them keeps the control from drawing with destroyed lists. The window
// test covers a page whose dialog was never created.
CBase_SelectTests_Page::~CBase_SelectTests_Page()
{
    // The image lists go before the list that draws them.
    if (m_TestList.IsWindow()) {
        m_TestList.SetImageList(nullptr, LVSIL_SMALL);
        m_TestList.SetImageList(nullptr, LVSIL_STATE);
    }
}

CDataSet* CBase_SelectTests_Page::OpenDataSet()
{
    return Session() ? Session()->GetDataSet() : nullptr;
}

void CBase_SelectTests_Page::SaveOpenDataSet()
{
    // A failed save is reported by the session; the test stays changed in memory.
    if (Session())
        (void)Session()->SaveDataSet();
}

int CBase_SelectTests_Page::CurrentMode()
{
    CMode_Mgr* modes = Session() ? Session()->GetMode_Mgr() : nullptr;
    return modes ? modes->GetMode() : CMode_Mgr::kRecallMode;
}

CTest* CBase_SelectTests_Page::CurrentTest() const
{
    return Session() ? Session()->GetTest(m_strModule) : nullptr;
}

void CBase_SelectTests_Page::PostStep(int step) const
{
    if (CBasePropertySheet* sheet = GetBaseSheet())
        sheet->GetHost().mainWindow.PostMessage(CBasePropertySheet::kStepMessage, 0, step);
}

BOOL CBase_SelectTests_Page::OnInitDialog()
{
    // The list must be attached to its control before the image lists and columns below can reach
    // it.
    m_TestList.SubclassDlgItem(IDC_TEST_LIST, this);
    CBase_Page::OnInitDialog();
    m_Images.Create(datasetimages::TreeStrip(), datasetimages::kImageSize, 0, datasetimages::kMask);
    m_StateImages.Create(datasetimages::StateStrip(), datasetimages::kImageSize, 0, datasetimages::kMask);
    m_TestList.SetImageList(&m_Images, LVSIL_SMALL);
    m_TestList.SetImageList(&m_StateImages, LVSIL_STATE);
    InsertTestListColumns();
    return TRUE;
}

void CBase_SelectTests_Page::InsertTestListColumns()
{
    const int w = m_TestList.GetClientRect().Width();
    const int time = static_cast<int>(w * 0.2);
    const int serial = static_cast<int>(w * 0.15);
    m_TestList.InsertColumn(0, "Date/Time", time);
    m_TestList.InsertColumn(1, "Test Type", static_cast<int>(w * 0.15));
    m_TestList.InsertColumn(2, "Status", static_cast<int>(w * 0.1));
    m_TestList.InsertColumn(3, "Serial No.", serial);
    m_TestList.InsertColumn(4, "Description", w - time - serial);
}

BOOL CBase_SelectTests_Page::OnSetActive()
{
    const BOOL result = CBase_Page::OnSetActive();
    if (Session())
        Session()->SetModule(m_strModule.c_str());
    // The refill settles which test is current, so it comes before the acquire button is updated
    // and before ShowPageNote, whose overrides may look at the selection.
    RefreshTestList();
    EnableTestButtons();
    if (GetWidget())
        if (auto* frame = dynamic_cast<CMainFrame*>(CWnd::FromWidget(GetWidget()->window())))
            frame->UpdateAcquireButton();
    ShowPageNote();
    return result;
}

void CBase_SelectTests_Page::EnableTestButtons()
{
    const BOOL selected = m_TestList.IsWindow() && m_TestList.GetSelectedCount() > 0;
    for (int id : {IDC_EDIT_DESC, IDC_DELETE, IDC_ACQ_INFO})
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(selected);
}

// A test without a first acquisition set is left out of the list, as is one that belongs to
// another module.
bool CBase_SelectTests_Page::IsListed(const CTest* test) const
{
    return test && test->GetType() == m_strModule && test->GetAcqSet(0);
}

void CBase_SelectTests_Page::RefreshTestList()
{
    if (!m_TestList.IsWindow())
        return;
    m_bFilling = true;
    m_TestList.DeleteAllItems();
    if (OpenDataSet()) {
        if (m_Order == ListingOrder::BySubType && !m_SubTypes.empty())
            FillTestListBySubType();
        else
            FillTestList();
    }
    // The flag is lowered before the selection step because SelectCurrentTest raises and lowers it
    // itself.
    m_bFilling = false;
    SelectCurrentTest();
}

// Makes one pass over the data set for each sub-type, so rows follow the order of m_SubTypes and
// keep data set order within a group. With DYNA before VALVE, tests 0 VALVE, 1 DYNA, 2 VALVE give
// rows for 1, 0, 2. A test whose sub-type is not in m_SubTypes gets no row here, though
// FillTestList would show it.
void CBase_SelectTests_Page::FillTestListBySubType()
{
    CDataSet* ds = OpenDataSet();
    if (!ds)
        return;
    for (const std::string& subType : m_SubTypes)
        for (int i = 0; i < ds->GetTestCount(); ++i)
            if (const CTest* test = ds->GetTest(i); IsListed(test) && test->GetSubType() == subType)
                AddRow(i, *test);
}

void CBase_SelectTests_Page::FillTestList()
{
    CDataSet* ds = OpenDataSet();
    if (!ds)
        return;
    for (int i = 0; i < ds->GetTestCount(); ++i)
        if (const CTest* test = ds->GetTest(i); IsListed(test))
            AddRow(i, *test);
}

void CBase_SelectTests_Page::AddRow(int index, const CTest& test)
{
    InsertTestRow(m_TestList.GetItemCount(), index, test, true);
}

void CBase_SelectTests_Page::InsertTestRow(int row, int index, const CTest& test, bool showActive)
{
    // Column 0 has to come first: it creates the row that the other four calls write into.
    SetTestListItem(row, 0, test.FormatTime(kListTimeFormat), 0, static_cast<DWORD_PTR>(index));
    SetTestListItem(row, 1, test.GetSubType(), -1, 0);
    SetTestListItem(row, 2, showActive && test.GetBkgndAcqFlag() ? kActiveText : " ", -1, 0);
    const CAcqSet* set = test.GetAcqSet(0);
    const std::string serial = set && set->GetSensor() ? set->GetSensorSerial() : StringTable::Load(IDS_UNDEFINED);
    SetTestListItem(row, 3, serial, -1, 0);
    SetTestListItem(row, 4, test.GetDescription(), -1, 0);
}

// Column 0 inserts a new row, while any other column sets text in an existing one and ignores
// image and itemData. A negative image inserts the row without an icon.
void CBase_SelectTests_Page::SetTestListItem(int row, int column, const std::string& text, int image,
                                             DWORD_PTR itemData)
{
    if (column == 0) {
        const int at = image >= 0 ? m_TestList.InsertItem(row, text, image) : m_TestList.InsertItem(row, text);
        m_TestList.SetItemData(at, itemData);
        // State images count from 1, and 0 means none: image 1 marks an unselected row, image 2 a
        // selected one.
        m_TestList.SetItemState(at, INDEXTOSTATEIMAGEMASK(1), LVIS_STATEIMAGEMASK);
        return;
    }
    m_TestList.SetItemText(row, column, text);
}

void CBase_SelectTests_Page::SelectCurrentTest()
{
    if (!m_TestList.IsWindow())
        return;
    // Without a current test the last row is chosen; for an empty list this gives -1, which
    // selects nothing.
    int row = m_TestList.GetItemCount() - 1;
    CDataSet* ds = OpenDataSet();
    if (CTest* current = CurrentTest(); current && ds) {
        const int index = ds->FindTestIndex(current);
        // A current test that has no row leaves -1 here, so the loop below deselects each row and
        // OnTestSelected then removes the test from the session.
        row = -1;
        for (int i = 0; i < m_TestList.GetItemCount(); ++i)
            if (static_cast<int>(m_TestList.GetItemData(i)) == index)
                row = i;
    }
    // Each state change sends a notification. Without the flag, OnTestSelected would run halfway
    // through the marking and replace the current test too early; instead it is called once at the
    // end.
    m_bFilling = true;
    for (int i = 0; i < m_TestList.GetItemCount(); ++i)
        m_TestList.SetItemState(i, i == row ? (LVIS_SELECTED | LVIS_FOCUSED) : 0, LVIS_SELECTED | LVIS_FOCUSED);
    m_bFilling = false;
    OnTestSelected();
}

// The session's test is removed first, so an empty selection leaves the module without one. If
// several rows are selected, each is set in turn and the lowest row comes last. The title is
// refreshed after that, when the new test is in place.
void CBase_SelectTests_Page::OnTestSelected()
{
    CSession_Mgr* session = Session();
    if (session)
        session->RemoveTest(m_strModule);
    CDataSet* ds = OpenDataSet();
    m_bFilling = true;
    for (int i = 0; i < m_TestList.GetItemCount(); ++i) {
        const bool selected = (m_TestList.GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED) != 0;
        m_TestList.SetItemState(i, INDEXTOSTATEIMAGEMASK(selected ? 2 : 1), LVIS_STATEIMAGEMASK);
        if (!selected)
            continue;
        if (session && ds)
            if (CTest* test = ds->GetTest(static_cast<int>(m_TestList.GetItemData(i))))
                session->SetTest(m_strModule, test);
        m_TestList.EnsureVisible(i);
    }
    m_bFilling = false;
    EnableTestButtons();
    if (session)
        session->UpdateTitle();
}

// Clicking the header of the order already in use does nothing. Otherwise m_Order is set before
// the refill, which reads it.
void CBase_SelectTests_Page::OnColumnClick(int column)
{
    const ListingOrder wanted = column == 0 ? ListingOrder::BySubType : ListingOrder::DataSetOrder;
    if (wanted == m_Order)
        return;
    m_Order = wanted;
    RefreshTestList();
}

void CBase_SelectTests_Page::EditDescription()
{
    CTest* test = CurrentTest();
    if (!test)
        return;
    CEditTestDescDlg dlg(this);
    dlg.SetTest(test);
    if (dlg.DoModal() != IDOK)
        return;
    RefreshTestList();
    SaveOpenDataSet();
}

void CBase_SelectTests_Page::DeleteTest()
{
    CTest* test = CurrentTest();
    CDataSet* ds = OpenDataSet();
    if (!test || !ds)
        return;
    // A test still being filled by a background acquisition is refused before the question is
    // asked.
    if (test->GetBkgndAcqFlag()) {
        AfxMessageBox(kBusyText, MB_OK | MB_ICONERROR);
        m_TestList.SetFocus();
        return;
    }
    const std::string question =
        text::Format(StringTable::Load(IDS_DELETE_QUESTION).c_str(), test->FormatTime("%m%d%y %H:%M:%S").c_str(),
                     test->GetSubType().c_str(), test->GetDescription().c_str());
    if (AfxMessageBox(question, MB_YESNO) == IDYES) {
        // The session and any manager forget the test before the data set destroys it.
        OnDeletingTest(*test);
        // The test came from the session through CurrentTest, so the session is known to exist
        // here.
        Session()->RemoveTest(m_strModule);
        ds->DeleteTest(test);
        // Deleting a test can shift the indexes held as item data, so the rows are rebuilt before
        // anything looks up a test through them.
        RefreshTestList();
        SaveOpenDataSet();
    }
    m_TestList.SetFocus();
}

BOOL CBase_SelectTests_Page::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_EDIT_DESC: EditDescription(); return TRUE;
        case IDC_DELETE: DeleteTest(); return TRUE;
        case IDC_ACQ_INFO: ShowAcquisitionInfo(); return TRUE;
        default: break;
        }
    }
    return CBase_Page::OnCommand(wParam, lParam);
}

LRESULT CBase_SelectTests_Page::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Notifications from the test list end here and are not passed to the base class; other
    // messages go on to it.
    if (message == WM_NOTIFY && lParam) {
        const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
        if (header.idFrom == IDC_TEST_LIST) {
            OnListNotify(header);
            return 0;
        }
    }
    return CBase_Page::WindowProc(message, wParam, lParam);
}

void CBase_SelectTests_Page::OnListNotify(const NMHDR& header)
{
    switch (header.code) {
    case NM_CLICK:
        OnTestSelected();
        break;
    case LVN_ITEMCHANGED:
        // Our own state changes while filling and marking rows are not the operator's.
        if (!m_bFilling) {
            const auto& info = reinterpret_cast<const NMLISTVIEW&>(header);
            // The exclusive or keeps the bits that changed. A row that merely gains the focus goes
            // from 0 to LVIS_FOCUSED, leaves the LVIS_SELECTED bit clear and is ignored.
            if ((info.uOldState ^ info.uNewState) & LVIS_SELECTED)
                OnTestSelected();
        }
        break;
    case NM_DBLCLK:
        OnTestSelected();
        // A double click on the empty part of the list leaves no row selected and must not move
        // on.
        if (m_TestList.GetSelectedCount() > 0)
            GoToNextStep();
        break;
    case LVN_COLUMNCLICK:
        OnColumnClick(reinterpret_cast<const NMLISTVIEW&>(header).iSubItem);
        break;
    default:
        break;
    }
}
