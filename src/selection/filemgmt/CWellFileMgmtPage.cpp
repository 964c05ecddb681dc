/*
 * Drives the buttons for base well files and mirrors the session's state in the labels. OnCommand
 * routes a click to its handler; New and Open run a dialog and, on IDOK, meet in ShowNewRecord,
 * which updates the labels, clears the module and asks for the sheet again. New, Open and Close
 * first ask BackgroundKeepsRunning and give up if it returns true; Save and Delete do not ask.
 */
#include "selection/filemgmt/CWellFileMgmtPage.h"

#include "selection/wellfile/CDeleteWellFileDlg.h"
#include "selection/wellfile/CNewWellFileDlg.h"
#include "selection/wellfile/COpenWellFileDlg.h"
#include "selection/filemgmt/FileMgmtTexts.h"

#include "app/session/CBWF_Mgr.h"
#include "app/session/CSession_Mgr.h"
#include "platform/ui/resources/StringTable.h"

namespace {

// Base Wellfile is step 1 of acquire mode; its sheet opens on page 1 ("General") after a new
// record and on page 0 after Close.
constexpr int kStep = 1;

// The id passes through this function so that Register has run before the base constructor uses
// it.
int RegisteredTemplate()
{
    filemgmt::Register();
    return CWellFileMgmtPage::IDD;
}

} // namespace

CWellFileMgmtPage::CWellFileMgmtPage() : CWFBasePropertyPage(RegisteredTemplate(), filemgmt::IDS_TAB_FILE_MGMT)
{
    m_nHelpContextId = kHelpContext;
}

BOOL CWellFileMgmtPage::OnInitDialog()
{
    CWFBasePropertyPage::OnInitDialog();
    m_Group.SubclassDlgItem(IDC_GROUP, this);
    m_Well.SubclassDlgItem(IDC_WELL, this);
    filemgmt::SetHelpTexts(*this, {{filemgmt::IDC_HELP_NEW, filemgmt::IDS_HELP_NEW_WELL_FILE},
                                   {filemgmt::IDC_HELP_OPEN, filemgmt::IDS_HELP_OPEN_WELL_FILE},
                                   {filemgmt::IDC_HELP_SAVE, filemgmt::IDS_HELP_SAVE_WELL_FILE},
                                   {filemgmt::IDC_HELP_CLOSE, filemgmt::IDS_HELP_CLOSE},
                                   {filemgmt::IDC_HELP_DELETE, filemgmt::IDS_HELP_DELETE_WELL_FILE}});
    UpdateLabels();
    return TRUE;
}

void CWellFileMgmtPage::UpdateLabels()
{
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    const CBWF_Mgr* wellFiles = session ? session->GetBWF_Mgr() : nullptr;
    // A manager without a loaded record counts as nothing open: the file name is then not read,
    // and the IDS_NO_WELL text takes its place.
    const bool loaded = wellFiles && wellFiles->HasWellData();
    m_Well.SetWindowText(loaded ? wellFiles->GetFileName() : StringTable::Load(filemgmt::IDS_NO_WELL));
    filemgmt::UpdateCommonLabels(*this, m_Group, {IDC_SAVE, IDC_CLOSE}, loaded);
}

BOOL CWellFileMgmtPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A true result from RunButton ends the handling here; other commands go on to the base class.
    if (filemgmt::RunButton(*this, wParam, {{IDC_NEW, [this] { OnNew(); }},
                                            {IDC_OPEN, [this] { OnOpen(); }},
                                            {IDC_SAVE, [this] { OnSave(); }},
                                            {IDC_CLOSE, [this] { OnClose(); }},
                                            {IDC_DELETE, [this] { OnDelete(); }}}))
        return TRUE;
    return CWFBasePropertyPage::OnCommand(wParam, lParam);
}

void CWellFileMgmtPage::ShowNewRecord()
{
    UpdateLabels();
    if (CSession_Mgr* session = CSession_Mgr::GetSession_Mgr())
        session->ClearModule();
    // CWellFileSheet adds the well-data pages behind this one only while a record is loaded, so
    // page 1 needs that record. Call this only after a dialog has returned IDOK.
    filemgmt::RebuildSheet(*this, kStep, 1);
}

void CWellFileMgmtPage::OnNew()
{
    if (filemgmt::BackgroundKeepsRunning())
        return;
    CNewWellFileDlg dlg(this);
    if (dlg.DoModal() == IDOK)
        ShowNewRecord();
}

void CWellFileMgmtPage::OnOpen()
{
    if (filemgmt::BackgroundKeepsRunning())
        return;
    COpenWellFileDlg dlg(this);
    if (dlg.DoModal() == IDOK)
        ShowNewRecord();
}

void CWellFileMgmtPage::OnSave()
{
    // A failed save is shown by the session, which keeps the changes.
    if (CSession_Mgr* session = CSession_Mgr::GetSession_Mgr())
        (void)session->SaveWellFile();
}

void CWellFileMgmtPage::OnClose()
{
    if (filemgmt::BackgroundKeepsRunning())
        return;
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    // A modified record whose save failed stays open, and so does the sheet.
    if (session && session->CloseAll()) {
        session->ClearModule();
        filemgmt::RebuildSheet(*this, kStep, 0);
    }
    // Also reached after a failed close, when the labels are simply read again. As it can follow
    // RebuildSheet, the page has to survive that call.
    UpdateLabels();
}

void CWellFileMgmtPage::OnDelete()
{
    CDeleteWellFileDlg dlg(this);
    // The result is not used: this handler leaves the labels and the sheet's pages as they were.
    dlg.DoModal();
}
