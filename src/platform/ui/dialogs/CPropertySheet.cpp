/*
 * Runs a set of pages on a Qt dialog made of a tab bar, a stack of slots and an optional row of
 * buttons. Build makes this frame with one empty slot per page, and Activate brings a page to the
 * front, having CreatePage fill its slot when the page has no window yet. The page list, the slot
 * list, the tabs and the stack share one index, so they must change together. Button presses
 * arrive in OnCommand, which consults the pages through Apply, Cancel or Wizard before EndDialog
 * records a result. Build has to run before OnInitDialog, because Activate refuses to work without
 * a window.
 */
#include "platform/ui/dialogs/CPropertySheet.h"

#include "platform/ui/controls/CButton.h"
#include "platform/ui/dialogs/CPropertyPage.h"
#include "platform/ui/resources/StringTable.h"
#include "platform/ui/dialogs/UiScript.h"

#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

// A wizard's title bar names the page in front; the sheet's own caption stands only for a
// page without one.
void ShowWizardTitle(CPropertySheet& sheet)
{
    // A tabbed sheet, or one without a window yet, gives null here and keeps the title it has.
    CPropertyPage* page = sheet.IsWizard() && sheet.IsWindow() ? sheet.GetActivePage() : nullptr;
    if (!page)
        return;
    const std::string caption = page->GetCaption();
    sheet.GetWidget()->setWindowTitle(QString::fromStdString(caption.empty() ? sheet.GetTitle() : caption));
}

} // namespace

CPropertySheet::CPropertySheet(const std::string& caption, CWnd* parent, UINT selectPage)
    : m_caption(caption), m_parent(parent), m_startPage(selectPage)
{
}

CPropertySheet::CPropertySheet(UINT captionId, CWnd* parent, UINT selectPage)
    : CPropertySheet(StringTable::Load(captionId), parent, selectPage)
{
}

// Deletes no page, but clears each back pointer so that a page living longer does not point at a
// destroyed sheet. The list holds raw pointers, so a page still listed here must still exist.
CPropertySheet::~CPropertySheet()
{
    m_buttons.clear();
    for (CPropertyPage* page : m_pages)
        page->m_sheet = nullptr;
}

CPropertyPage* CPropertySheet::GetPage(int index) const
{
    if (index < 0 || index >= GetPageCount())
        return nullptr;
    return m_pages[static_cast<size_t>(index)];
}

// Gives -1 for a page that is not listed, null included; GetPage, SetActivePage and RemovePage all
// turn that index down.
int CPropertySheet::GetPageIndex(const CPropertyPage* page) const
{
    for (int i = 0; i < GetPageCount(); ++i) {
        if (m_pages[static_cast<size_t>(i)] == page)
            return i;
    }
    return -1;
}

// With a window this is -1 while no page is in front. Without one the start page is returned
// unchecked, so it can lie past the end; GetPage then gives null.
int CPropertySheet::GetActiveIndex() const
{
    return IsWindow() ? m_active : static_cast<int>(m_startPage);
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    return GetPage(GetActiveIndex());
}

void CPropertySheet::AddPage(CPropertyPage* page)
{
    // Refusing a page that is already listed keeps every page at one index, which GetPageIndex
    // relies on.
    if (!page || GetPageIndex(page) >= 0)
        return;
    page->m_sheet = this;
    m_pages.push_back(page);
    // Keeps m_slots as long as m_pages. The entry stays null until AddSlot puts a widget in it.
    m_slots.emplace_back();
    if (IsWindow()) {
        AddSlot(page);
        // The first page of an open but empty sheet comes to the front at once; there is no page
        // to ask.
        if (m_active < 0)
            Activate(0, false);
    }
}

void CPropertySheet::RemovePage(CPropertyPage* page)
{
    RemovePage(GetPageIndex(page));
}

void CPropertySheet::RemovePage(int index)
{
    CPropertyPage* page = GetPage(index);
    if (!page)
        return;
    const auto at = static_cast<size_t>(index);
    // The page's window sits inside its slot, so it is destroyed through the page before the slot
    // is deleted below.
    page->DestroyWindow();
    page->m_sheet = nullptr;
    if (QTabBar* bar = m_tabs.TabBar()) {
        // Removing a tab can make QTabBar select another and emit currentChanged. Unblocked, that
        // would reach TabPicked while the lists still hold the old page.
        const QSignalBlocker block(bar);
        bar->removeTab(index);
    }
    // Deleting the widget also takes it out of the stack. Before the sheet is built the pointer is
    // null and the delete does nothing.
    delete m_slots[at].data();
    m_pages.erase(m_pages.begin() + index);
    m_slots.erase(m_slots.begin() + index);
    if (!IsWindow()) {
        // Keeps the start page in range: with three pages and start page 2, removing one leaves
        // two pages, so the start page becomes 1.
        if (static_cast<int>(m_startPage) >= GetPageCount() && m_startPage > 0)
            --m_startPage;
        return;
    }
    if (index == m_active) {
        // Without this reset Activate would take the neighbour, which may now have the same index,
        // for the page already in front and do nothing. With three pages, removing page 1
        // activates the new page 1, and removing page 2 activates min(2, 1) = 1.
        m_active = -1;
        if (GetPageCount() > 0)
            Activate(std::min(index, GetPageCount() - 1), false);
    } else if (index < m_active) {
        // The page in front stays the same and only its index drops by one, so no page is asked or
        // told.
        --m_active;
        ShowIndex(m_active);
    }
}

BOOL CPropertySheet::SetActivePage(int index)
{
    if (index < 0 || index >= GetPageCount())
        return FALSE;
    if (!IsWindow()) {
        // Only stored for now; OnInitDialog reads it when the sheet opens.
        m_startPage = static_cast<UINT>(index);
        return TRUE;
    }
    return Activate(index, true);
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* page)
{
    return SetActivePage(GetPageIndex(page));
}

void CPropertySheet::SetTitle(const std::string& caption)
{
    m_caption = caption;
    if (IsWindow())
        GetWidget()->setWindowTitle(QString::fromStdString(caption));
    // Has to follow the line that sets the sheet's caption, so that in a wizard the caption of the
    // page in front wins.
    ShowWizardTitle(*this);
}

void CPropertySheet::EnableStackedTabs(BOOL stacked)
{
    m_stacked = stacked ? TRUE : FALSE;
    if (QTabBar* bar = m_tabs.TabBar())
        bar->setUsesScrollButtons(!m_stacked);
}

void CPropertySheet::Build(CWnd* parent, bool child, bool buttons)
{
    // A sheet can be built again after an earlier run: the old buttons and window go first, and
    // the slots are nulled before AddSlot fills them anew.
    m_buttons.clear();
    if (IsWindow())
        DestroyWindow();
    for (QPointer<QWidget>& slot : m_slots)
        slot = nullptr;
    m_active = -1;
    m_ended = false;
    m_result = IDCANCEL;
    // A null parent keeps the one given to the constructor.
    if (parent)
        m_parent = parent;
    auto* dialog = new QDialog(m_parent ? m_parent->GetWidget() : nullptr);
    // Qt::Widget drops the window flag a QDialog starts with, so the sheet is embedded in its
    // parent instead of floating on its own.
    if (child)
        dialog->setWindowFlags(Qt::Widget);
    dialog->setWindowTitle(QString::fromStdString(m_caption));
    Own(dialog);

    auto* column = new QVBoxLayout(dialog);
    auto* bar = new QTabBar(dialog);
    bar->setExpanding(false);
    bar->setDrawBase(true);
    bar->setUsesScrollButtons(!m_stacked);
    // A wizard's tab bar is hidden but still filled, so the index handling is the same in both
    // modes.
    bar->setVisible(!m_wizard);
    m_tabs.Attach(bar);
    // Naming the dialog as context ends the connection when that dialog is destroyed, so a rebuilt
    // sheet gets no signals from an old bar.
    QObject::connect(bar, &QTabBar::currentChanged, dialog, [this](int index) { TabPicked(index); });
    column->addWidget(bar);
    m_stack = new QStackedWidget(dialog);
    column->addWidget(m_stack, 1);
    for (CPropertyPage* page : m_pages)
        AddSlot(page);

    if (buttons) {
        auto* row = new QHBoxLayout;
        row->addStretch();
        auto add = [&](int id, const char* text) {
            auto* push = new QPushButton(QString::fromUtf8(text), dialog);
            // Push buttons in a QDialog are auto-default unless told otherwise; this keeps Enter
            // from pressing one of them that way.
            push->setAutoDefault(false);
            auto wnd = std::make_unique<CButton>();
            wnd->Attach(push, id);
            m_buttons.push_back(std::move(wnd));
            row->addWidget(push);
        };
        if (m_wizard) {
            add(ID_WIZBACK, "< &Back");
            add(ID_WIZNEXT, "&Next >");
            add(ID_WIZFINISH, "Finish");
            add(IDCANCEL, "Cancel");
        } else {
            add(IDOK, "OK");
            add(IDCANCEL, "Cancel");
            add(ID_APPLY_NOW, "&Apply");
        }
        column->addLayout(row);
    }
    // Comes after the buttons are made, since it looks them up in m_buttons to set their state.
    UpdateButtons();
}

void CPropertySheet::AddSlot(CPropertyPage* page)
{
    // The page must already be in m_pages with an entry in m_slots; an index of -1 would become a
    // huge one here.
    const auto at = static_cast<size_t>(GetPageIndex(page));
    auto* slot = new QWidget;
    auto* layout = new QVBoxLayout(slot);
    layout->setContentsMargins(0, 0, 0, 0);
    m_slots[at] = slot;
    m_stack->addWidget(slot);
    // The sheet is as large as its largest page, built or not.
    const CRect size = page->MapDialogRect({0, 0, page->Template().cx, page->Template().cy});
    // The minimum only grows: pages of 300 by 200 and 250 by 240 together give 300 by 240.
    // Removing a page does not shrink it.
    m_stack->setMinimumSize(std::max(m_stack->minimumWidth(), size.Width()),
                            std::max(m_stack->minimumHeight(), size.Height()));
    if (QTabBar* bar = m_tabs.TabBar()) {
        // The first tab added to an empty bar becomes current and emits currentChanged, which
        // would activate the page too early.
        const QSignalBlocker block(bar);
        bar->addTab(QString::fromStdString(page->GetCaption()));
        if (m_active >= 0)
            bar->setCurrentIndex(m_active);
    }
}

// Does nothing for a page that has a window, so coming back to a page does not run its
// OnInitDialog again. The page is placed in its slot before OnInitDialog and shown after it.
void CPropertySheet::CreatePage(int index)
{
    CPropertyPage* page = GetPage(index);
    if (!page || page->IsWindow())
        return;
    QWidget* slot = m_slots[static_cast<size_t>(index)];
    page->BuildChild(this, slot);
    slot->layout()->addWidget(page->GetWidget());
    slot->layout()->setAlignment(page->GetWidget(), Qt::AlignLeft | Qt::AlignTop);
    page->OnInitDialog();
    page->GetWidget()->show();
}

// Moves the tab bar and the stack without telling any page. The signal is blocked so that the
// change does not come back through TabPicked.
void CPropertySheet::ShowIndex(int index)
{
    if (QTabBar* bar = m_tabs.TabBar()) {
        const QSignalBlocker block(bar);
        bar->setCurrentIndex(index);
    }
    if (m_stack && index >= 0)
        m_stack->setCurrentIndex(index);
}

BOOL CPropertySheet::Activate(int index, bool askCurrent)
{
    if (index < 0 || index >= GetPageCount() || !IsWindow())
        return FALSE;
    // Choosing the page already in front succeeds without any callback.
    if (index == m_active)
        return TRUE;
    if (askCurrent && m_active >= 0 && !GetPage(m_active)->OnKillActive()) {
        // When the user clicked a tab, the bar has already moved to it, so a refusal has to put it
        // back on the old page.
        ShowIndex(m_active);
        return FALSE;
    }
    // The order matters: the window must exist before the page is shown, and m_active must be set
    // before ShowWizardTitle and OnSetActive, so that a page asking for the active page finds
    // itself.
    CreatePage(index);
    m_active = index;
    ShowIndex(index);
    ShowWizardTitle(*this);
    GetPage(index)->OnSetActive();
    return TRUE;
}

void CPropertySheet::TabPicked(int index)
{
    // QTabBar reports -1 when it has no current tab; that is no page to go to.
    if (index >= 0 && index != m_active)
        Activate(index, true);
}

BOOL CPropertySheet::OnInitDialog()
{
    if (GetPageCount() > 0) {
        // A start page past the end opens the first page instead.
        const int start = static_cast<int>(m_startPage) < GetPageCount() ? static_cast<int>(m_startPage) : 0;
        Activate(start, false);
    }
    return TRUE;
}

INT_PTR CPropertySheet::DoModal()
{
    m_modal = true;
    Build(m_parent, false, true);
    static_cast<QDialog*>(GetWidget())->setModal(true);
    OnInitDialog();
    // A script takes the place of the modal loop. With no handler queued nothing runs, and the
    // sheet closes as cancelled below.
    if (UiScript* script = UiScript::Active()) {
        if (UiScript::SheetHandler handler = script->TakeSheet(m_caption))
            handler(*this);
    } else if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        // A page may already have called EndDialog while the sheet was opening; exec would then
        // show the dialog again and wait for a second answer.
        qWarning("modal sheet \"%s\" without a script", m_caption.c_str());
    } else if (!m_ended) {
        static_cast<QDialog*>(GetWidget())->exec();
    }
    // Leaving the loop or the script handler without a result counts as Cancel. The pages are not
    // asked, as they would be in Cancel.
    if (!m_ended)
        EndDialog(IDCANCEL);
    m_buttons.clear();
    DestroyWindow();
    m_active = -1;
    m_modal = false;
    return m_result;
}

BOOL CPropertySheet::Create(CWnd* parent, DWORD style)
{
    // Tells EndDialog that there is no modal loop to leave.
    m_modal = false;
    Build(parent, (style & WS_CHILD) != 0, m_wizard);
    OnInitDialog();
    GetWidget()->show();
    return TRUE;
}

void CPropertySheet::EndDialog(int result)
{
    m_result = result;
    m_ended = true;
    // Only a modal sheet is closed here, since done makes exec return. Otherwise the result and
    // m_ended are set and the window stays, for the owner to read HasEnded.
    if (m_modal) {
        if (auto* dialog = qobject_cast<QDialog*>(GetWidget()))
            dialog->done(result);
    }
}

bool CPropertySheet::Apply()
{
    if (m_active >= 0 && !GetPage(m_active)->OnKillActive())
        return false;
    for (int i = 0; i < GetPageCount(); ++i) {
        CPropertyPage* page = GetPage(i);
        // A page without a window is skipped. The first refusal stops the loop with that page in
        // front, but the pages before it have already applied.
        if (page->IsWindow() && !page->OnApply()) {
            Activate(i, false);
            return false;
        }
    }
    // The marks go only once every built page has agreed, so after a refusal Apply stays enabled
    // for the modified pages.
    for (CPropertyPage* page : m_pages)
        page->m_modified = FALSE;
    UpdateButtons();
    return true;
}

void CPropertySheet::Cancel()
{
    if (m_active >= 0 && !GetPage(m_active)->OnQueryCancel())
        return;
    for (CPropertyPage* page : m_pages) {
        if (page->IsWindow())
            page->OnCancel();
    }
    EndDialog(IDCANCEL);
}

int CPropertySheet::IndexOfTemplate(int templateId) const
{
    for (int i = 0; i < GetPageCount(); ++i) {
        if (GetPage(i)->Template().id == templateId)
            return i;
    }
    return -1;
}

void CPropertySheet::Wizard(bool forward)
{
    CPropertyPage* page = GetPage(m_active);
    if (!page)
        return;
    const LRESULT go = forward ? page->OnWizardNext() : page->OnWizardBack();
    if (go == -1)
        return;
    // An answer of 0 means the neighbour and any other value a page's template id. From page 2,
    // Back goes to 1; Next on the last of four pages gives 4, which Activate turns down, as it
    // does the -1 for an unknown template.
    const int target = go == 0 ? m_active + (forward ? 1 : -1) : IndexOfTemplate(static_cast<int>(go));
    Activate(target, true);
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) != BN_CLICKED)
        return CWnd::OnCommand(wParam, lParam);
    const int id = LOWORD(wParam);
    // In a tabbed sheet the wizard's ids mean nothing to the sheet and go on to the base class.
    if (!m_wizard && (id == ID_WIZBACK || id == ID_WIZNEXT || id == ID_WIZFINISH))
        return CWnd::OnCommand(wParam, lParam);
    switch (id) {
    case ID_WIZBACK: Wizard(false); return TRUE;
    case ID_WIZNEXT: Wizard(true); return TRUE;
    case ID_WIZFINISH:
        // Finish asks only OnWizardFinish; neither OnKillActive nor OnApply is called on this
        // path.
        if (CPropertyPage* page = GetPage(m_active); page && page->OnWizardFinish())
            EndDialog(ID_WIZFINISH);
        return TRUE;
    case IDOK:
        if (Apply())
            EndDialog(IDOK);
        return TRUE;
    case ID_APPLY_NOW: Apply(); return TRUE;
    case IDCANCEL: Cancel(); return TRUE;
    default: return CWnd::OnCommand(wParam, lParam);
    }
}

BOOL CPropertySheet::PressButton(int button)
{
    // Indexed by the PSBTN_* value, so the order must follow those constants, with PSBTN_CANCEL
    // last as the upper bound.
    static constexpr int kIds[] = {ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH, IDOK, ID_APPLY_NOW, IDCANCEL};
    if (button < 0 || button > PSBTN_CANCEL || !IsWindow())
        return FALSE;
    const int id = kIds[button];
    // A button that is hidden or disabled cannot be pressed. Where the sheet has no such button at
    // all, the command is still sent.
    if (CButton* b = Button(id); b && (!b->IsWindowEnabled() || !b->IsWindowVisible()))
        return FALSE;
    SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(id), BN_CLICKED), 0);
    return TRUE;
}

BOOL CPropertySheet::IsApplyEnabled() const
{
    for (const CPropertyPage* page : m_pages) {
        if (page->IsModified())
            return TRUE;
    }
    return FALSE;
}

void CPropertySheet::SetWizardButtons(DWORD flags)
{
    m_wizardButtons = flags;
    // While a finish text is set UpdateButtons ignores the flags, so it has to be cleared for them
    // to show.
    m_finishText.clear();
    UpdateButtons();
}

void CPropertySheet::SetFinishText(const std::string& text)
{
    m_finishText = text;
    UpdateButtons();
}

void CPropertySheet::PageModified()
{
    UpdateButtons();
}

// Null when the sheet was built without that button, so callers must check.
CButton* CPropertySheet::Button(int id) const
{
    for (const auto& b : m_buttons) {
        if (b->GetDlgCtrlID() == id)
            return b.get();
    }
    return nullptr;
}

void CPropertySheet::UpdateButtons()
{
    if (CButton* apply = Button(ID_APPLY_NOW))
        apply->EnableWindow(IsApplyEnabled());
    if (!m_finishText.empty()) {
        for (int id : {int{ID_WIZBACK}, int{ID_WIZNEXT}})
            if (CButton* b = Button(id))
                b->ShowWindow(SW_HIDE);
        if (CButton* done = Button(ID_WIZFINISH)) {
            done->SetWindowText(m_finishText);
            done->EnableWindow(TRUE);
            done->ShowWindow(SW_SHOW);
        }
        return;
    }
    // Finish takes the place of Next. PSWIZB_BACK with PSWIZB_DISABLEDFINISH enables Back, hides
    // Next and shows Finish greyed.
    const bool finish = m_wizardButtons & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH);
    if (CButton* back = Button(ID_WIZBACK)) {
        back->EnableWindow((m_wizardButtons & PSWIZB_BACK) != 0);
        back->ShowWindow(SW_SHOW);
    }
    if (CButton* next = Button(ID_WIZNEXT)) {
        next->EnableWindow((m_wizardButtons & PSWIZB_NEXT) != 0);
        next->ShowWindow(finish ? SW_HIDE : SW_SHOW);
    }
    if (CButton* done = Button(ID_WIZFINISH)) {
        done->EnableWindow((m_wizardButtons & PSWIZB_FINISH) != 0);
        done->ShowWindow(finish ? SW_SHOW : SW_HIDE);
    }
}

LRESULT CPropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CLOSE) {
        // Closing the window takes the same way as the Cancel button, so the page in front can
        // refuse. Returning here keeps the base class from handling the close as well.
        SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
