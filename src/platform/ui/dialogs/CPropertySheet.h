#pragma once
// A property sheet: pages behind a row of tabs, or, in wizard mode, one page at a time with
// Back, Next and Finish. The sheet keeps the page list (the pages stay their owner's) and
// builds a page's window the first time it comes to the front.
//
// Moving to another page asks the page in front first (OnKillActive): when it refuses, it
// stays in front, also when the user picked another tab. Then the new page is told
// (OnSetActive). OK and Apply ask the page in front, then every page built so far
// (OnApply); Cancel asks the page in front (OnQueryCancel). A wizard's Back and Next ask the
// page in front where to go; Finish ends the sheet with ID_WIZFINISH when the page agrees.
//
// DoModal runs the sheet as a dialog with its buttons (a UiScript's sheet handler stands in
// for the modal loop in tests); Create makes it a window (a child with WS_CHILD), without
// buttons unless it is a wizard.
#include "platform/ui/controls/CTabCtrl.h"

#include <QPointer>

#include <memory>
#include <vector>

class CButton;
class CPropertyPage;
class QStackedWidget;

class CPropertySheet : public CWnd {
public:
    // selectPage: the index of the page to open with.
    explicit CPropertySheet(const std::string& caption, CWnd* parent = nullptr, UINT selectPage = 0);
    // The caption is the string-table text with that id.
    explicit CPropertySheet(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);
    ~CPropertySheet() override;

    std::string GetClassName() const override { return "#32770"; }

    void AddPage(CPropertyPage* page);
    // Takes the page out of the list and destroys its window; the page object is left alone.
    // When it was in front, its neighbour comes to the front.
    void RemovePage(CPropertyPage* page);
    void RemovePage(int index);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    // Null for an index out of range.
    CPropertyPage* GetPage(int index) const;
    int GetPageIndex(const CPropertyPage* page) const;
    // Before the window exists: the page it will open with.
    int GetActiveIndex() const;
    CPropertyPage* GetActivePage() const;
    // FALSE when the index is out of range or the page in front refused to be left. Before
    // the window exists it chooses the page to open with.
    BOOL SetActivePage(int index);
    BOOL SetActivePage(CPropertyPage* page);
    UINT GetStartPage() const { return m_startPage; }

    CTabCtrl* GetTabControl() { return &m_tabs; }
    void SetTitle(const std::string& caption);
    std::string GetTitle() const { return m_caption; }
    // Tabs in several rows instead of one scrolling row; the default.
    void EnableStackedTabs(BOOL stacked);
    BOOL IsStackedTabs() const { return m_stacked; }

    void SetWizardMode() { m_wizard = true; }
    bool IsWizard() const { return m_wizard; }
    // PSWIZB_BACK, PSWIZB_NEXT, PSWIZB_FINISH (Finish in place of Next), PSWIZB_DISABLEDFINISH.
    void SetWizardButtons(DWORD flags);
    DWORD GetWizardButtons() const { return m_wizardButtons; }
    // A wizard's last word: Finish shows with this text, enabled, and Back and Next go until
    // SetWizardButtons is called again.
    void SetFinishText(const std::string& text);
    const std::string& GetFinishText() const { return m_finishText; }
    // Acts as if the button had been clicked (PSBTN_*). FALSE for an unknown button or one
    // that is shown disabled.
    BOOL PressButton(int button);
    // TRUE while Apply can be pressed (a page is marked modified).
    BOOL IsApplyEnabled() const;

    virtual INT_PTR DoModal();
    BOOL Create(CWnd* parent = nullptr, DWORD style = 0);
    void EndDialog(int result);
    bool HasEnded() const { return m_ended; }
    int Result() const { return m_result; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // After the window and its tabs exist: brings the page to open with to the front.
    virtual BOOL OnInitDialog();
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    friend class CPropertyPage;
    void Build(CWnd* parent, bool child, bool buttons);
    void AddSlot(CPropertyPage* page);
    void CreatePage(int index);
    BOOL Activate(int index, bool askCurrent);
    void ShowIndex(int index);
    void TabPicked(int index);
    bool Apply();
    void Cancel();
    void Wizard(bool forward);
    int IndexOfTemplate(int templateId) const;
    void PageModified();
    void UpdateButtons();
    CButton* Button(int id) const;

    std::string m_caption;
    CWnd* m_parent;
    UINT m_startPage;
    std::vector<CPropertyPage*> m_pages;
    std::vector<QPointer<QWidget>> m_slots;
    int m_active = -1;
    bool m_wizard = false;
    BOOL m_stacked = TRUE;
    DWORD m_wizardButtons = PSWIZB_BACK | PSWIZB_NEXT;
    std::string m_finishText;
    bool m_modal = false;
    bool m_ended = false;
    int m_result = IDCANCEL;
    CTabCtrl m_tabs;
    QPointer<QStackedWidget> m_stack;
    std::vector<std::unique_ptr<CButton>> m_buttons;
};
