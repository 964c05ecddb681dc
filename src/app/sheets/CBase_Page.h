#pragma once
// The base of every page of a step's sheet. Its template is found by id among the program's
// dialog templates. A page commits the field that has the focus before it is left (a value
// that fails validation keeps the page in front), tells its sheet to mark its tab and
// remembers itself as the page in front of the current (mode, step) when it becomes active,
// offers "Pg Dwn >" and "< Pg Up" buttons and opens the help file at its context id.
#include "platform/ui/dialogs/CPropertyPage.h"
#include "platform/ui/controls/CToolTipCtrl.h"

struct DialogTemplate;
class CBasePropertySheet;

class CBase_Page : public CPropertyPage {
public:
    static constexpr const char* kHelpFile = "KOVHelp.chm";
    static constexpr int kDefaultTemplate = 122;
    enum : int { IDC_PAGE_DOWN = 1091, IDC_PAGE_UP = 1085, IDC_PAGE_HELP = 3013 };

    // captionId: a string-table text shown on the tab in place of the template's caption.
    CBase_Page(int templateId, UINT captionId);
    CBase_Page();

    // Opens the help at this page's context id.
    virtual void ShowHelp();
    // Enables (nonzero) or disables both page buttons.
    void EnableNavButtons(int enable);
    // Handles what is waiting for the windows, count times, without waiting; long loops call
    // it to keep the windows responsive.
    static void PumpMessages(int count);

    int GetTemplateId() const { return m_nTemplateId; }
    const std::string& GetTabTitle() const { return m_strTabTitle; }
    int GetHelpContextId() const { return m_nHelpContextId; }
    void SetHelpContextId(int id) { m_nHelpContextId = id; }
    int GetToolTipCount() const { return m_nToolTipCount; }
    CToolTipCtrl& GetToolTip() { return m_ToolTip; }
    CBasePropertySheet* GetBaseSheet() const;

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    BOOL PreTranslateMessage(MSG* msg) override;

    // Puts "< Pg Up", "?" and "Pg Dwn >" on a row at y of a page template t.cx wide: the first
    // margin from the left, the help button in the middle, the last margin from the right.
    static void AddNavButtons(DialogTemplate& t, int y, int margin = 7);

    // Adds the templates of the bases (121 and 122) to the program's templates.
    static void RegisterTemplates();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    CToolTipCtrl m_ToolTip;
    std::string m_strTabTitle;
    int m_nHelpContextId = 0;
    int m_nToolTipCount = 0;
    int m_nTemplateId;

private:
    friend class CBasePropertySheet;
};
