/*
 * Lists the data sets of the chosen wells and, on Next, loads each listed one to learn which test
 * kinds it holds. Activation walks the selection tree, marks the data sets of those wells as
 * selected and keeps one row of keys per list line. Next works from these rows, not from the list
 * control, and sets the found flags in the batch printer that the pages of report parts read to
 * enable their boxes. Each activation rebuilds the rows, so a change made after going Back is
 * taken up.
 */
#include "io/report/CReportPage3.h"

#include <QFontMetrics>
#include <QWidget>

#include <algorithm>

#include "app/session/CDataSet_Mgr.h"
#include "io/batchprint/CBatchPrint_Mgr.h"
#include "io/report/CReportData.h"
#include "io/report/CReportSheet.h"
#include "model/test/CDataSet.h"
#include "platform/ui/lists/CListCtrl.h"

CReportPage3::CReportPage3() : CReportPageBase(MakeTemplate()) {}

DialogTemplate CReportPage3::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Datasets Selected";
    t.cx = 320;
    t.cy = 200;
    t.items = {
        {IDC_PROMPT, K::Static, "List of datasets to include in report:", 0, 8, 6, 304, 12},
        {IDC_LIST, K::ListView, "", LVS_REPORT, 8, 22, 304, 170},
    };
    return t;
}

BOOL CReportPage3::OnSetActive()
{
    SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
    auto* list = static_cast<CListCtrl*>(GetDlgItem(IDC_LIST));
    list->DeleteAllItems();
    if (!m_bColumns) { // the three columns stay as they are made the first time
        const int w = list->GetClientRect().Width() - kScrollBarWidth;
        // The date column is as wide as its title and a date with its time ("03/07/26 - 16:00",
        // with room for seconds); the group and the well share the rest.
        const QFontMetrics metrics(list->GetWidget()->font());
        // Capped at half the width, so that the other two columns keep room.
        const int date = std::min(w / 2, std::max(metrics.horizontalAdvance("DataSet Analysis Date"),
                                                  metrics.horizontalAdvance("00/00/00 - 00:00:00")) +
                                             3 * metrics.averageCharWidth());
        // With w = 401 and date = 150 the group gets 251 / 2 = 125 and the well 401 - 150 - 125 =
        // 126, so the odd unit is not lost.
        list->InsertColumn(0, "Group", (w - date) / 2);
        list->InsertColumn(1, "Well", w - date - (w - date) / 2);
        list->InsertColumn(2, "DataSet Analysis Date", date);
        m_bColumns = true;
    }
    m_Rows.clear();
    for (const CBaseRptEntry* group : Data().m_Root.GetChildren(true)) {
        for (const CBaseRptEntry* well : group->GetChildren(true)) {
            // Starts with the data sets already chosen; the others are selected below and follow
            // them in the list.
            std::vector<CBaseRptEntry*> dataSets = well->GetChildren(true);
            for (CBaseRptEntry* unchosen : well->GetChildren(false)) {
                unchosen->m_bSelected = true;
                dataSets.push_back(unchosen);
            }
            for (const CBaseRptEntry* dataSet : dataSets) {
                const int row = list->InsertItem(list->GetItemCount(), group->m_strLabel);
                list->SetItemText(row, 1, well->m_strKey);
                list->SetItemText(row, 2, dataSet->m_strLabel);
                // The keys are kept, not the labels shown, because the loader is given them as
                // group and file name.
                m_Rows.push_back({group->m_strKey, dataSet->m_strKey});
            }
        }
    }
    return CReportPageBase::OnSetActive();
}

LRESULT CReportPage3::OnWizardNext()
{
    CReportSheet::Context& c = Sheet()->GetContext();
    if (c.batch) {
        CBatchPrint_Mgr& batch = *c.batch;
        // Comes before the flags are set, so the reset cannot undo what this pass finds.
        batch.Reset();
        // The order must match kGroups, since g indexes both arrays.
        int* const found[CBatchPrint_Mgr::kGroupCount] = {&batch.m_bHasDyna, &batch.m_bHasValve, &batch.m_bHasCBE,
                                                          &batch.m_bHasPower, &batch.m_bHasAcoustic};
        for (const Row& row : m_Rows) {
            const std::unique_ptr<CDataSet> dataSet =
                c.dataSets ? c.dataSets->LoadDataSet(c.workspace, row.group, row.fileName) : nullptr;
            // A data set that does not load is passed over and sets no flag.
            if (!dataSet)
                continue;
            for (int g = 0; g < CBatchPrint_Mgr::kGroupCount; ++g)
                if (dataSet->FindTest(CBatchPrint_Mgr::kGroups[g].type, CBatchPrint_Mgr::kGroups[g].subType))
                    *found[g] = 1;
        }
    }
    return CReportPageBase::OnWizardNext();
}
