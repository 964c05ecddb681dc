#include "selection/datasets/CSaveAcquiredDataSetDlg.h"

#include "app/session/CBWF_Mgr.h"
#include "app/session/CDataSet_Mgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "model/test/CDataSet.h"
#include "model/test/CTest.h"
#include "platform/core/datetime/CTime.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/files/PathUtil.h"
#include "platform/ui/dialogs/MessageBoxService.h"
#include "platform/sys/CProgramClock.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

const char kNoWellFileCause[] = "no base well file is open";
const char kNoDataSetFileCause[] = "the data-set file could not be created";

} // namespace

CSaveAcquiredDataSetDlg::CSaveAcquiredDataSetDlg(CWnd* parent) : CDialog(MakeTemplate(), parent)
{
}

DialogTemplate CSaveAcquiredDataSetDlg::MakeTemplate()
{
    DialogTemplate t;
    t.id = IDD;
    t.caption = "SAVE RECORDED TEST DATA?";
    t.cx = 356;
    t.cy = 146;
    t.items = {
        {IDC_TEST_PROMPT, DialogItemKind::Static, "Enter a short description for the recorded Test Data", 0, 10, 8,
         336, 10},
        {IDC_TEST_DESCRIPTION, DialogItemKind::Edit, "", 0, 10, 20, 336, 13},
        {IDC_TARGET_GROUP, DialogItemKind::GroupBox, "", 0, 7, 40, 342, 78},
        {IDC_TARGET_PROMPT, DialogItemKind::Static,
         "The recorded Test Data will be saved to the current Data Set which is stored in the following file:", 0,
         14, 47, 330, 18},
        // Up to three lines: a long workspace path breaks after a separator and keeps the file
        // and time in sight.
        {IDC_TARGET, DialogItemKind::Static, "", 0, 14, 66, 330, 26},
        {IDC_DATASET_LABEL, DialogItemKind::Static, "Description:", 0, 14, 96, 44, 10},
        {IDC_DATASET_DESCRIPTION, DialogItemKind::Edit, "", 0, 60, 94, 284, 13},
        {IDOK, DialogItemKind::PushButton, "&Save", BS_DEFPUSHBUTTON, 110, 124, 56, 15},
        {IDCANCEL, DialogItemKind::PushButton, "&Cancel", 0, 190, 124, 56, 15},
    };
    return t;
}

INT_PTR CSaveAcquiredDataSetDlg::DoModal()
{
    m_outcome = Outcome::Declined;
    CDialog::DoModal();
    switch (m_outcome) {
    case Outcome::Saved:
    case Outcome::NoTest:
        return IDOK;
    case Outcome::NotSaved:
        return kNotSaved;
    case Outcome::Declined:
        break;
    }
    return IDCANCEL;
}

std::string CSaveAcquiredDataSetDlg::TargetText()
{
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    CDataSet_Mgr* dataSets = session->GetDataSet_Mgr();
    if (dataSets->GetDataSet())
        return dataSets->GetFileName() + ", " + dataSets->GetCreationTimeText();
    CWS_Mgr* ws = session->GetWS_Mgr();
    const std::string next =
        dataSets->NextFreeFileName(ws->GetWorkSpace(), ws->GetGroup(), session->GetBWF_Mgr()->GetFileName());
    return path::Join(path::Join(ws->GetWorkSpace(), ws->GetGroup()), next) + "  " +
           CProgramClock::NowTime().Format("[%m/%d/%y - %H:%M]");
}

BOOL CSaveAcquiredDataSetDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_TestDescription.SubclassDlgItem(IDC_TEST_DESCRIPTION, this);
    m_DataSetDescription.SubclassDlgItem(IDC_DATASET_DESCRIPTION, this);
    CDataSet* dataSet = CSession_Mgr::GetSession_Mgr()->GetDataSet();
    if (m_pTest) {
        m_TestDescription.SetWindowText(m_pTest->GetDescription());
        if (dataSet) {
            m_DataSetDescription.SetWindowText(dataSet->GetDescription());
            m_DataSetDescription.LimitText(kDataSetDescriptionLimit);
        }
    }
    SetDlgItemText(IDC_TARGET, TargetText());
    PlaceByMainWindow();
    return TRUE;
}

void CSaveAcquiredDataSetDlg::PlaceByMainWindow()
{
    QWidget* self = GetWidget();
    CWnd* parent = GetParent();
    QWidget* main = parent && parent->GetWidget() ? parent->GetWidget()->window() : nullptr;
    if (!self || !main || main == self)
        return;
    // In the main window's lower right corner, whichever page or sheet inside it opened the
    // dialog: its right edge 20 px left of the main window's, its bottom 20 px above. A main
    // window reaching past the screen's work area would carry the dialog off the screen, so
    // the dialog is kept inside that area.
    const QRect frame = main->frameGeometry();
    // The size the dialog will show at (its layout may ask for more than the template's),
    // with the window frame the desktop gives the main window, as it is not shown yet.
    self->resize(self->size().expandedTo(self->minimumSizeHint()));
    const QSize size = self->size() + (frame.size() - main->geometry().size());
    QRect placed(QPoint(frame.right() - kCornerGap - size.width() + 1, frame.bottom() - kCornerGap - size.height() + 1),
                 size);
    if (const QScreen* screen = main->screen()) {
        const QRect area = screen->availableGeometry();
        placed.moveRight(std::min(placed.right(), area.right()));
        placed.moveBottom(std::min(placed.bottom(), area.bottom()));
        placed.moveLeft(std::max(placed.left(), area.left()));
        placed.moveTop(std::max(placed.top(), area.top()));
    }
    self->move(placed.topLeft());
}

CSaveAcquiredDataSetDlg::Outcome CSaveAcquiredDataSetDlg::Save()
{
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    if (!m_pTest)
        return Outcome::NoTest;
    m_pTest->SetDescription(m_TestDescription.GetWindowText());
    // A new data set needs the base well file it is numbered after and whose record it keeps.
    if (!session->GetDataSet() && session->GetBWF_Mgr()->GetFileName().empty()) {
        AfxMessageBox(text::Format(CSession_Mgr::kSaveFailedFormat, "the recorded test", kNoWellFileCause),
                      MB_OK | MB_ICONEXCLAMATION);
        return Outcome::NotSaved;
    }
    session->NewDataSet(false);
    CDataSet* dataSet = session->GetDataSet();
    if (!dataSet || session->GetDataSet_Mgr()->GetFileName().empty()) {
        AfxMessageBox(text::Format(CSession_Mgr::kSaveFailedFormat, "the recorded test", kNoDataSetFileCause),
                      MB_OK | MB_ICONEXCLAMATION);
        session->UpdateTitle();
        return Outcome::NotSaved;
    }
    // The session shows a failed write itself; the test then goes back to the caller alone,
    // and the module's earlier test stays mapped.
    CTest* const mapped = session->GetTest(m_strModuleKey);
    const bool saved = session->AddTest(m_strModuleKey, m_pTest) == 1;
    if (!saved) {
        if (dataSet->FindTestIndex(m_pTest) >= 0)
            dataSet->RemoveTest(m_pTest);
        if (mapped && mapped != m_pTest)
            session->SetTest(m_strModuleKey, mapped);
        else
            session->RemoveTest(m_strModuleKey);
    }
    session->UpdateTitle();
    // Kept in memory: the data set's next save writes it.
    if (CDataSet* now = session->GetDataSet())
        now->SetDescription(m_DataSetDescription.GetWindowText());
    return saved ? Outcome::Saved : Outcome::NotSaved;
}

void CSaveAcquiredDataSetDlg::OnOK()
{
    m_outcome = Save();
    EndDialog(IDOK);
}

void CSaveAcquiredDataSetDlg::OnCancel()
{
    m_outcome = Outcome::Declined;
    CDialog::OnCancel();
}
