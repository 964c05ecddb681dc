/*
 * Gives a page of a property sheet its default answers, which let the sheet move, apply, finish or
 * cancel freely. Changes and the OK and Cancel commands are passed to the sheet in m_sheet, and
 * skipped while the page has none.
 */
#include "platform/ui/dialogs/CPropertyPage.h"

#include "platform/ui/dialogs/CPropertySheet.h"
#include "platform/ui/resources/StringTable.h"

CPropertyPage::CPropertyPage(DialogTemplate dialogTemplate, UINT captionId)
    : CDialog(std::move(dialogTemplate)), m_captionId(captionId)
{
}

CPropertyPage::~CPropertyPage()
{
    if (m_sheet)
        m_sheet->RemovePage(this);
}

std::string CPropertyPage::GetCaption() const
{
    // An id of 0 or one missing from the string table falls back to the template's caption.
    if (m_captionId && StringTable::Contains(m_captionId))
        return StringTable::Load(m_captionId);
    return Template().caption;
}

void CPropertyPage::SetModified(BOOL changed)
{
    m_modified = changed ? TRUE : FALSE;
    if (m_sheet)
        m_sheet->PageModified();
}

BOOL CPropertyPage::OnSetActive()
{
    // A page whose window isn't built yet refuses to become active.
    return IsWindow() ? TRUE : FALSE;
}

BOOL CPropertyPage::OnKillActive()
{
    return TRUE;
}

BOOL CPropertyPage::OnApply()
{
    OnOK();
    return TRUE;
}

BOOL CPropertyPage::OnQueryCancel()
{
    return TRUE;
}

LRESULT CPropertyPage::OnWizardBack()
{
    return 0;
}

LRESULT CPropertyPage::OnWizardNext()
{
    return 0;
}

BOOL CPropertyPage::OnWizardFinish()
{
    return TRUE;
}

BOOL CPropertyPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && (id == IDOK || id == IDCANCEL)) {
        if (m_sheet)
            m_sheet->SendMessage(WM_COMMAND, wParam, lParam);
        // Handled even without a sheet, so CDialog never sees these two ids.
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}
