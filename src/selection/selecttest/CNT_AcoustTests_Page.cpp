/*
 * Binds the shared test list to the ACCOUSTIC module and can replace the list with a tip. The base
 * page calls ShowPageNote at the end of its activation, once the selection is settled.
 */
#include "selection/selecttest/CNT_AcoustTests_Page.h"

#include "selection/dialogs/CAcuClassSensorInfoDlg.h"
#include "selection/selecttest/SelectTestTemplates.h"

#include "app/session/CMode_Mgr.h"
#include "model/test/CTest.h"

#include <QLabel>

CNT_AcoustTests_Page::CNT_AcoustTests_Page(int templateId, UINT captionId)
    : CBase_SelectTests_Page(templateId, captionId, "ACCOUSTIC", {"SINGLESHOT"}, 24)
{
}

CNT_AcoustTests_Page::CNT_AcoustTests_Page() : CNT_AcoustTests_Page(IDD, selecttesttemplates::IDS_TAB_ACOUSTIC)
{
}

// The base selects the last row when the session has no current test, so an empty selection here
// mostly means an empty list. The list is hidden and not shown again by this class.
void CNT_AcoustTests_Page::ShowPageNote()
{
    if (CurrentMode() != CMode_Mgr::kAcquireMode || GetTestList().GetSelectedCount() > 0)
        return;
    CWnd* tip = GetDlgItem(IDC_TIP);
    if (!tip)
        return;
    GetTestList().ShowWindow(SW_HIDE);
    tip->ShowWindow(SW_SHOW);
    if (QWidget* widget = tip->GetWidget()) {
        QFont bold = widget->font();
        bold.setWeight(QFont::Bold);
        widget->setFont(bold);
        // The tip is a paragraph: it wraps inside the list's place, from the top.
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            label->setWordWrap(true);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        }
    }
    tip->SetWindowText(kTipText);
    m_bTipShown = true;
}

void CNT_AcoustTests_Page::GoToNextStep()
{
    PostStep(CurrentMode() == CMode_Mgr::kAcquireMode ? 4 : 2);
}

void CNT_AcoustTests_Page::ShowAcquisitionInfo()
{
    CTest* test = CurrentTest();
    if (!test)
        return;
    CAcuClassSensorInfoDlg dlg(this);
    dlg.SetTest(test);
    // The set is looked up as "SHOT", which differs from the sub-type "SINGLESHOT" used for
    // listing.
    dlg.SetAcqSet(test->FindAcqSet("SHOT"));
    dlg.DoModal();
}
