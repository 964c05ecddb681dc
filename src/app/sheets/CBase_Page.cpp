/*
 * Finds a page's dialog template, then ties the page to its sheet while it is shown. The
 * constructor looks the template up by id, registering the two base templates first. On activation
 * the page reads mode and step from the sheet, has its tab marked and reports its index to the
 * host; on leaving, it commits the focused control before the base class is asked. The page
 * buttons call the sheet's NextPage and PrevPage, which wrap round at the ends.
 */
#include "app/sheets/CBase_Page.h"

#include "app/sheets/CBasePropertySheet.h"
#include "framework/controls/CControlManager.h"
#include "platform/ui/resources/DialogResources.h"
#include "platform/ui/desktop/HtmlHelp.h"

#include <mutex>

namespace {

enum : int { IDC_MESSAGE_TEXT = 2394, IDC_MESSAGE_HEADING = 2423 };

DialogTemplate BasePageTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = 121;
    t.caption = "Base Page";
    t.cx = 300;
    t.cy = 200;
    t.items = {{IDC_MESSAGE_HEADING, K::Static, "", 0, 7, 7, 286, 10},
               {IDC_MESSAGE_TEXT, K::Edit, "", ES_MULTILINE | ES_READONLY, 7, 20, 286, 155}};
    // The row takes y 181 to 195 in a page 200 high, below the edit field that ends at 175.
    CBase_Page::AddNavButtons(t, 181);
    return t;
}

DialogTemplate PlainPageTemplate()
{
    DialogTemplate t;
    t.id = CBase_Page::kDefaultTemplate;
    t.cx = 300;
    t.cy = 200;
    CBase_Page::AddNavButtons(t, 181);
    return t;
}

// An unknown id yields a template with only that id set, so construction goes on.
DialogTemplate TemplateById(int id)
{
    CBase_Page::RegisterTemplates();
    if (std::optional<DialogTemplate> found = DialogResources::Find(id))
        return *found;
    DialogTemplate none;
    none.id = id;
    return none;
}

} // namespace

void CBase_Page::AddNavButtons(DialogTemplate& t, int y, int margin)
{
    using K = DialogItemKind;
    // With t.cx 300 and margin 7 the buttons start at 7, 140 and 243; t.cx must be set before the
    // call.
    t.items.push_back({IDC_PAGE_UP, K::PushButton, "< Pg Up", 0, margin, y, 50, 14});
    t.items.push_back({IDC_PAGE_HELP, K::PushButton, "?", 0, t.cx / 2 - 10, y, 20, 14});
    t.items.push_back({IDC_PAGE_DOWN, K::PushButton, "Pg Dwn >", 0, t.cx - margin - 50, y, 50, 14});
}

void CBase_Page::RegisterTemplates()
{
    static std::once_flag done;
    std::call_once(done, [] {
        DialogResources::Add(BasePageTemplate());
        DialogResources::Add(PlainPageTemplate());
    });
}

CBase_Page::CBase_Page(int templateId, UINT captionId)
    : CPropertyPage(TemplateById(templateId), captionId), m_nTemplateId(templateId)
{
}

CBase_Page::CBase_Page() : CBase_Page(kDefaultTemplate, 0)
{
}

CBasePropertySheet* CBase_Page::GetBaseSheet() const
{
    return dynamic_cast<CBasePropertySheet*>(GetParentSheet());
}

void CBase_Page::ShowHelp()
{
    ShowHelpPage(this, kHelpFile, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(m_nHelpContextId));
}

void CBase_Page::EnableNavButtons(int enable)
{
    for (int id : {IDC_PAGE_DOWN, IDC_PAGE_UP}) {
        // A template without these buttons is left alone.
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(enable ? TRUE : FALSE);
    }
}

void CBase_Page::PumpMessages(int count)
{
    PumpWaitingMessages(count);
}

BOOL CBase_Page::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_nToolTipCount = 0;
    m_ToolTip.Create(this);
    m_ToolTip.Activate(FALSE);
    return TRUE;
}

BOOL CBase_Page::PreTranslateMessage(MSG* msg)
{
    // The tooltip sees the message before the base class can consume it.
    m_ToolTip.RelayEvent(msg);
    return CPropertyPage::PreTranslateMessage(msg);
}

BOOL CBase_Page::OnSetActive()
{
    const BOOL result = CPropertyPage::OnSetActive();
    // A refused activation leaves the marker and the remembered page as they were.
    if (result) {
        if (CBasePropertySheet* sheet = GetBaseSheet()) {
            const int mode = sheet->CurrentMode();
            const int step = sheet->CurrentStep(mode);
            const int index = sheet->GetActiveIndex();
            sheet->MarkActiveTab();
            if (sheet->GetHost().setActivePage)
                sheet->GetHost().setActivePage(mode, step, index);
        }
    }
    // The help button is hidden on each activation; F1 still reaches ShowHelp through the sheet.
    if (CWnd* help = GetDlgItem(IDC_PAGE_HELP))
        help->ShowWindow(SW_HIDE);
    return result;
}

BOOL CBase_Page::OnKillActive()
{
    if (!CControlManager::CommitFocusControl(1, 1))
        return FALSE;
    return CPropertyPage::OnKillActive();
}

BOOL CBase_Page::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_PAGE_DOWN:
            if (CBasePropertySheet* sheet = GetBaseSheet())
                sheet->NextPage();
            // Taken as handled even when the page has no such sheet.
            return TRUE;
        case IDC_PAGE_UP:
            if (CBasePropertySheet* sheet = GetBaseSheet())
                sheet->PrevPage();
            return TRUE;
        case IDC_PAGE_HELP:
            ShowHelp();
            return TRUE;
        default:
            break;
        }
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}
