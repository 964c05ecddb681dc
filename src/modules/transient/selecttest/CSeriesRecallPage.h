#pragma once
// What the recall pages of the pressure-transient and liquid-level-tracking tests share over
// the select-test list page: the data set's test of the module listed (the last of several on
// top), made the session's current test and attached to the module's manager, which loads
// its selected shot; before a delete the manager lets go of the test.
#include "selection/selecttest/CBase_SelectTests_Page.h"

#include "app/session/CSession_Mgr.h"
#include "model/test/CAcqSet.h"
#include "model/test/CDataSet.h"
#include "model/test/CTest.h"
#include "platform/ui/resources/StringTable.h"
#include "selection/dialogs/CAcqInfoDlg.h"

#include <string>
#include <vector>

template <class Manager>
class CSeriesRecallPage : public CBase_SelectTests_Page {
public:
    CSeriesRecallPage(int templateId, UINT captionId, std::string moduleKey, int helpContext)
        : CBase_SelectTests_Page(templateId, captionId, std::move(moduleKey), {}, helpContext)
    {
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
        for (int i = 0; ds && i < ds->GetTestCount(); ++i) {
            CTest* test = ds->GetTest(i);
            if (!test || test->GetType() != GetModuleKey() || !test->GetAcqSet(0))
                continue;
            InsertTestRow(0, i, *test, false);
            for (int row = 0; row < list.GetItemCount(); ++row) {
                list.SetItemState(row, row == 0 ? (LVIS_SELECTED | LVIS_FOCUSED) : 0, LVIS_SELECTED | LVIS_FOCUSED);
                list.SetItemState(row, INDEXTOSTATEIMAGEMASK(row == 0 ? 2 : 1), LVIS_STATEIMAGEMASK);
            }
            if (Manager* manager = GetManager())
                manager->AttachTest(test);
            session->SetTest(GetModuleKey(), test);
            OnTestAttached();
        }
        m_bFilling = false;
        EnableTestButtons();
        if (session)
            session->UpdateTitle();
    }
    void ShowAcquisitionInfo() override
    {
        CTest* test = CurrentTest();
        if (!test)
            return;
        CAcqInfoDlg dlg(this);
        dlg.SetTest(test);
        (void)dlg.DoModal();
    }
    void OnDeletingTest(CTest& test) override
    {
        Manager* manager = GetManager();
        if (manager && manager->GetSessionTest() == &test)
            manager->ReleaseTest();
    }

protected:
    virtual Manager* GetManager() const = 0;
    // After the manager took the listed test (the information block of the pressure transient).
    virtual void OnTestAttached() {}
};
