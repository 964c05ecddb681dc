#pragma once
// What the acquire-mode pages of the pressure-transient and liquid-level-tracking tests share
// over the select-test list page: the manager's session test (a new one when it holds none),
// the data set's first test of the module listed and handed to the manager so that the next
// Start continues it, "Select Data Set..." to continue the test of another data set (with a
// warning when it began two days ago or more), and a delete after which the manager makes a
// new session test.
#include "selection/selecttest/CBase_SelectTests_Page.h"

#include "app/session/CSession_Mgr.h"
#include "app/shell/CMainFrame.h"
#include "model/test/CAcqSet.h"
#include "model/test/CDataSet.h"
#include "model/test/CTest.h"
#include "platform/core/datetime/COleDateTime.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/CProgramClock.h"
#include "platform/ui/dialogs/MessageBoxService.h"
#include "platform/ui/resources/StringTable.h"
#include "selection/dialogs/CAcqInfoDlg.h"

#include <QWidget>

#include <cmath>
#include <string>

template <class Manager, class AppendDialog>
class CSeriesNewTestPage : public CBase_SelectTests_Page {
public:
    enum : int { IDC_APPEND = 3062 };
    static constexpr const char* kWarningTail =
        "This warning message is a precautionary check shown for tests more than 2 days old.\n\nIt is to help avoid "
        "appending to the wrong ";

    CSeriesNewTestPage(int templateId, UINT captionId, std::string moduleKey, std::string storedValue,
                       int helpContext)
        : CBase_SelectTests_Page(templateId, captionId, std::move(moduleKey), {}, helpContext),
          m_strStoredValue(std::move(storedValue))
    {
    }

    // Whole days since the start, the span moved half a second away from zero and cut toward
    // zero; negative when the start is not valid.
    static int DaysSince(const COleDateTime& start, const COleDateTime& now)
    {
        if (start.GetStatus() != COleDateTime::valid)
            return -1;
        const double days = now.GetValue() - start.GetValue();
        return static_cast<int>(std::trunc(days + std::copysign(0.5 / 86400.0, days)));
    }

    void RefreshTestList() override
    {
        if (!GetTestList().IsWindow())
            return;
        CListCtrl& list = GetTestList();
        m_bFilling = true;
        list.DeleteAllItems();
        CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
        CDataSet* ds = session ? session->GetDataSet() : nullptr;
        Manager* manager = GetManager();
        for (int i = 0; ds && i < ds->GetTestCount(); ++i) {
            CTest* test = ds->GetTest(i);
            if (!test || test->GetType() != GetModuleKey() || !test->GetAcqSet(0))
                continue;
            InsertTestRow(0, i, *test, true);
            list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            list.SetItemState(0, INDEXTOSTATEIMAGEMASK(2), LVIS_STATEIMAGEMASK);
            if (manager && manager->GetSessionTest() != test)
                manager->AttachTest(test);
            session->SetTest(GetModuleKey(), test);
            OnTestAdopted(*test);
            break;
        }
        m_bFilling = false;
        // A delete took the data set's test: the manager starts a new one.
        if (manager && !manager->GetSessionTest())
            AdoptSessionTest();
        EnableTestButtons();
        if (session)
            session->UpdateTitle();
    }
    void ShowAcquisitionInfo() override
    {
        CAcqInfoDlg dlg(this);
        dlg.SetTest(CurrentTest());
        (void)dlg.DoModal();
    }
    void OnDeletingTest(CTest& test) override
    {
        Manager* manager = GetManager();
        if (manager && manager->GetSessionTest() == &test)
            manager->ReleaseTest();
    }
    BOOL OnSetActive() override
    {
        const BOOL result = CBase_SelectTests_Page::OnSetActive();
        OnActivated();
        return result;
    }

    // Continues the test of another data set of the well.
    void OnAppend()
    {
        AppendDialog dlg(this);
        if (dlg.DoModal() != IDOK)
            return;
        Manager* manager = GetManager();
        if (manager) {
            manager->SetPaused(1);
            manager->ReleaseTest();
        }
        RefreshTestList();
        UpdateAcquireButton();
        OnAppended();
        const COleDateTime start = manager ? manager->GetTestStartTime() : COleDateTime();
        const int days = DaysSince(start, CProgramClock::Now());
        if (days >= 2)
            AfxMessageBox(text::Format(WarningHead(), static_cast<double>(days), start.Format("%m/%d/%y").c_str()) +
                              kWarningTail + WarningTestName(),
                          MB_OK | MB_ICONWARNING);
    }

protected:
    virtual Manager* GetManager() const = 0;
    virtual const char* WarningHead() const = 0;
    virtual const char* WarningTestName() const = 0;
    virtual void OnTestAdopted(CTest&) {}
    virtual void OnActivated() {}
    virtual void OnAppended() {}

    BOOL OnInitDialog() override
    {
        CBase_SelectTests_Page::OnInitDialog();
        if (CSession_Mgr* session = CSession_Mgr::GetSession_Mgr())
            session->SetValue(GetModuleKey(), m_strStoredValue);
        Manager* manager = GetManager();
        if (manager && !manager->GetSessionTest())
            AdoptSessionTest();
        else if (manager)
            if (CSession_Mgr* session = CSession_Mgr::GetSession_Mgr())
                session->SetTest(GetModuleKey(), manager->GetSessionTest());
        return TRUE;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_APPEND) {
            OnAppend();
            return TRUE;
        }
        return CBase_SelectTests_Page::OnCommand(wParam, lParam);
    }
    void UpdateAcquireButton()
    {
        if (GetWidget())
            if (auto* frame = dynamic_cast<CMainFrame*>(CWnd::FromWidget(GetWidget()->window())))
                frame->UpdateAcquireButton();
    }

private:
    void AdoptSessionTest()
    {
        Manager* manager = GetManager();
        CTest* test = manager ? manager->CreateSessionTest() : nullptr;
        if (CSession_Mgr* session = CSession_Mgr::GetSession_Mgr(); session && test)
            session->SetTest(GetModuleKey(), test);
    }

    std::string m_strStoredValue;
};
