/*
 * Runs the buttons for data sets and keeps the labels in step with the session. OnCommand maps
 * each button id to a handler, and the handlers leave the real work to dialogs or to CSession_Mgr.
 * UpdateLabels then reads the state again from the managers, as the page holds no copy of it, and
 * RebuildSheet is called when a data set was opened or closed. A missing session counts as no open
 * data set.
 */
#include "selection/filemgmt/CDataSetMgmtPage.h"

#include "selection/datasets/CDeleteDataSetDlg.h"
#include "selection/datasets/COpenDataSetDlg.h"
#include "selection/filemgmt/FileMgmtTexts.h"

#include "app/session/CDataSet_Mgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/sheets/CBasePropertySheet.h"
#include "platform/ui/resources/StringTable.h"

namespace {

// Data File is step 0 of recall mode; its sheet opens on page 1 ("General") after Open and on
// page 0 after Close.
constexpr int kStep = 0;

// Called in the base initialiser, so that Register has run before the base constructor receives
// the dialog id.
int RegisteredTemplate()
{
    filemgmt::Register();
    return CDataSetMgmtPage::IDD;
}

} // namespace

CDataSetMgmtPage::CDataSetMgmtPage() : CWFBasePropertyPage(RegisteredTemplate(), filemgmt::IDS_TAB_FILE_MGMT)
{
    m_nHelpContextId = kHelpContext;
}

BOOL CDataSetMgmtPage::OnInitDialog()
{
    CWFBasePropertyPage::OnInitDialog();
    m_Group.SubclassDlgItem(IDC_GROUP, this);
    m_Well.SubclassDlgItem(IDC_WELL, this);
    m_Created.SubclassDlgItem(IDC_CREATED, this);
    filemgmt::SetHelpTexts(*this, {{filemgmt::IDC_HELP_OPEN, filemgmt::IDS_HELP_OPEN_DATA_SET},
                                   {filemgmt::IDC_HELP_SAVE, filemgmt::IDS_HELP_SAVE_DATA_SET},
                                   {filemgmt::IDC_HELP_CLOSE, filemgmt::IDS_HELP_CLOSE},
                                   {filemgmt::IDC_HELP_DELETE, filemgmt::IDS_HELP_DELETE_DATA_SET}});
    // Comes after the three controls are attached, since UpdateLabels writes through them.
    UpdateLabels();
    return TRUE;
}

void CDataSetMgmtPage::UpdateLabels()
{
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    const CDataSet_Mgr* dataSets = session ? session->GetDataSet_Mgr() : nullptr;
    const bool open = dataSets && dataSets->GetDataSet();
    m_Well.SetWindowText(open ? dataSets->GetDisplayName() : StringTable::Load(filemgmt::IDS_NO_WELL));
    m_Created.SetWindowText(open ? dataSets->GetCreatedText() : std::string(" "));
    filemgmt::UpdateCommonLabels(*this, m_Group, {IDC_SAVE, IDC_CLOSE}, open);
}

BOOL CDataSetMgmtPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (filemgmt::RunButton(*this, wParam, {{IDC_OPEN, [this] { OnOpen(); }},
                                            {IDC_SAVE, [this] { OnSave(); }},
                                            {IDC_CLOSE, [this] { OnClose(); }},
                                            {IDC_DELETE, [this] { OnDelete(); }}}))
        return TRUE;
    return CWFBasePropertyPage::OnCommand(wParam, lParam);
}

void CDataSetMgmtPage::OnOpen()
{
    COpenDataSetDlg dlg(this);
    if (dlg.DoModal() != IDOK)
        return;
    UpdateLabels();
    if (CSession_Mgr* session = CSession_Mgr::GetSession_Mgr())
        session->ClearModule();
    filemgmt::RebuildSheet(*this, kStep, 1);
}

void CDataSetMgmtPage::OnSave()
{
    if (CSession_Mgr* session = CSession_Mgr::GetSession_Mgr())
        (void)session->SaveDataSetWithProgress();
}

void CDataSetMgmtPage::OnClose()
{
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    // A modified data set whose save failed stays open, and so does the sheet.
    if (session && session->CloseDataSet())
        filemgmt::RebuildSheet(*this, kStep, 0);
    // Runs on success and failure alike. After a successful close it still touches this page, so
    // RebuildSheet must not destroy the page before returning.
    UpdateLabels();
}

void CDataSetMgmtPage::OnDelete()
{
    CDeleteDataSetDlg dlg(this);
    dlg.DoModal();
    if (!dlg.WasOpenDataSetDeleted())
        return;
    // The pages after the first edit the well record of the data set just deleted, so they are
    // removed here. This page is the first one and stays, which is why its labels can still be
    // updated.
    if (CBasePropertySheet* sheet = GetBaseSheet())
        sheet->RemovePagesAfterFirst();
    UpdateLabels();
}
