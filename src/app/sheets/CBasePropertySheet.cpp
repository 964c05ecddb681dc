/*
 * Runs a tabbed sheet whose pages are held twice: in the base class's page list and in the
 * m_pPages record, which also owns them. Adding and deleting change both together, so a slot
 * number serves as a page index too. Keys go from PreTranslateMessage through the accelerator
 * table to OnCommand, which turns pages itself and posts step, mode and print requests to the
 * host's main window. The tab images are set up in OnInitDialog, and CBase_Page::OnSetActive calls
 * MarkActiveTab to move the marker.
 */
#include "app/sheets/CBasePropertySheet.h"

#include "app/sheets/CBase_Page.h"

#include <QPainter>

#include <mutex>

namespace {

enum : WORD {
    ID_ACQUIRE_MODE = 32771, ID_RECALL_MODE = 32772, ID_STEP_FIRST = 32790, ID_STEP_LAST = 32794,
    ID_PREV_PAGE = 32806, ID_NEXT_PAGE = 32807, ID_CONTEXT_HELP = 32819, ID_FILE_PRINT = 57607,
};

// Fills the strip in TabBitmap and is the mask colour in SetTabImages; the two must agree or the
// background shows.
constexpr QRgb kMagenta = qRgb(255, 0, 255);

} // namespace

void CBasePropertySheet::RegisterAccelerators()
{
    std::vector<ACCEL> keys{
        {FVIRTKEY | FALT, 'A', ID_ACQUIRE_MODE},
        {FVIRTKEY | FALT, 'R', ID_RECALL_MODE},
        {FVIRTKEY | FCONTROL, 'P', ID_FILE_PRINT},
        {FVIRTKEY, VK_F1, ID_CONTEXT_HELP},
        {FVIRTKEY, VK_PRIOR, ID_PREV_PAGE},
        {FVIRTKEY, VK_NEXT, ID_NEXT_PAGE},
    };
    // k = 0 gives F2 the command 32790, ID_STEP_FIRST; k = 4 gives F6 32794, ID_STEP_LAST.
    for (WORD k = 0; k < 7; ++k) // F2 to F8
        keys.push_back({FVIRTKEY, static_cast<WORD>(VK_F2 + k), static_cast<WORD>(32790 + k)});
    // Gives 32797 to 32805, ending just below ID_PREV_PAGE.
    for (WORD k = 0; k < 9; ++k) // Ctrl+1 to Ctrl+9
        keys.push_back({FVIRTKEY | FCONTROL, static_cast<WORD>('1' + k), static_cast<WORD>(32797 + k)});
    AcceleratorTable::Add(kAcceleratorTable, std::move(keys));
}

QImage CBasePropertySheet::TabBitmap()
{
    // Three images side by side, 12 pixels each: x 0 to 11 stays plain, 12 to 23 takes the green
    // arrow, 24 to 35 the red one.
    QImage strip(36, 12, QImage::Format_RGB32);
    strip.fill(kMagenta);
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0, 90, 0));
    p.setBrush(QColor(0, 160, 0));
    const QPointF arrow[] = {{14.5, 1.5}, {22.5, 6}, {14.5, 10.5}};
    p.drawPolygon(arrow, 3);
    // 2: a red arrow pointing down, for a page that holds a field the user asked to be shown.
    p.setPen(QColor(150, 0, 0));
    p.setBrush(QColor(255, 0, 0));
    const QPointF down[] = {{25.5, 2.5}, {34.5, 2.5}, {30, 10.5}};
    p.drawPolygon(down, 3);
    return strip;
}

CBasePropertySheet::CBasePropertySheet(UINT captionId, CWnd* parent, UINT selectPage)
    : CPropertySheet(captionId, parent, selectPage)
{
    EnableStackedTabs(TRUE);
}

CBasePropertySheet::CBasePropertySheet(const std::string& caption, CWnd* parent, UINT selectPage)
    : CPropertySheet(caption, parent, selectPage)
{
    EnableStackedTabs(TRUE);
}

CBasePropertySheet::~CBasePropertySheet()
{
    // The tab control lets go of the image list before the list is freed, and the window goes
    // before the pages it shows.
    GetTabControl()->SetImageList(nullptr);
    DestroyWindow();
    m_pImageList.reset();
    for (int slot = 0; slot < m_nPages; ++slot) {
        CBase_Page* page = m_pPages[static_cast<size_t>(slot)];
        m_pPages[static_cast<size_t>(slot)] = nullptr;
        delete page; // leaves the page list as it goes
    }
    m_nPages = 0;
}

int CBasePropertySheet::CurrentMode() const
{
    return m_host.getMode ? m_host.getMode() : 0;
}

int CBasePropertySheet::CurrentStep(int mode) const
{
    return m_host.getStep ? m_host.getStep(mode) : 0;
}

// A page becomes the sheet's to delete only when 1 is returned; a refused page stays with the
// caller.
int CBasePropertySheet::AddPage(CBase_Page* page)
{
    // The record holds 50 pages; a further page is refused rather than lost from it.
    if (!page || m_nPages >= kMaxPages || GetPageIndex(page) >= 0)
        return 0;
    m_pPages[static_cast<size_t>(m_nPages)] = page;
    CPropertySheet::AddPage(page);
    ++m_nPages;
    return 1;
}

CBase_Page* CBasePropertySheet::GetRecordedPage(int slot) const
{
    if (slot < 0 || slot >= kMaxPages)
        return nullptr;
    return m_pPages[static_cast<size_t>(slot)];
}

void CBasePropertySheet::DeleteSlot(int slot)
{
    // Callers must have checked that the slot holds a page. The pointer is kept here because the
    // shift overwrites the slot, and the page leaves the base class's list before it is deleted.
    CBase_Page* page = m_pPages[static_cast<size_t>(slot)];
    // Later slots move up, so the record stays in step with the sheet's page list and every
    // recorded page is deleted with the sheet.
    for (int i = slot; i + 1 < kMaxPages; ++i)
        m_pPages[static_cast<size_t>(i)] = m_pPages[static_cast<size_t>(i + 1)];
    m_pPages[kMaxPages - 1] = nullptr;
    --m_nPages;
    CPropertySheet::RemovePage(page);
    delete page;
}

void CBasePropertySheet::RemovePagesAfter(int keep)
{
    // Going from the end keeps the shift in DeleteSlot from moving slots still to be visited: with
    // 4 pages and keep 1, slots 3, 2 and 1 go.
    for (int slot = m_nPages - 1; slot >= keep; --slot) {
        if (m_pPages[static_cast<size_t>(slot)])
            DeleteSlot(slot);
    }
    if (m_nPages > keep)
        m_nPages = keep;
}

void CBasePropertySheet::RemoveLastPage()
{
    if (m_nPages > 0 && m_pPages[static_cast<size_t>(m_nPages - 1)])
        DeleteSlot(m_nPages - 1);
}

void CBasePropertySheet::RemovePageAt(int index)
{
    if (index >= 0 && index < kMaxPages && index < m_nPages && m_pPages[static_cast<size_t>(index)])
        DeleteSlot(index);
}

std::string CBasePropertySheet::TabText(const std::string& text)
{
    // The tab text buffer holds 79 characters; a longer text is cut there.
    const QString t = QString::fromStdString(text);
    // The length counts QString's UTF-16 units, not the bytes of the UTF-8 text.
    return t.size() > kTabTextMax ? t.left(kTabTextMax).toStdString() : text;
}

void CBasePropertySheet::SetPageTitle(int index, const std::string& title)
{
    auto* page = dynamic_cast<CBase_Page*>(GetPage(index));
    if (!page)
        return;
    GetTabControl()->SetItemText(index, TabText(title));
    // An empty title clears the tab but is not stored, so a later SetTabImages uses the earlier
    // title or the caption.
    if (!title.empty())
        page->m_strTabTitle = title;
}

void CBasePropertySheet::SetPageTitleOf(CBase_Page* page, const std::string& title)
{
    for (int i = 0; i < m_nPages; ++i) {
        // The test of page keeps null from matching an empty slot.
        if (m_pPages[static_cast<size_t>(i)] == page && page) {
            SetPageTitle(i, title);
            return;
        }
    }
}

void CBasePropertySheet::LoadAccelerators(UINT tableId)
{
    if (tableId == 0)
        return;
    static std::once_flag registered;
    if (tableId == kAcceleratorTable)
        std::call_once(registered, [] {
            // The table is built only if the program has none under this id yet, and at most once
            // for all sheets.
            if (!AcceleratorTable::Load(kAcceleratorTable))
                RegisterAccelerators();
        });
    m_hAccel = AcceleratorTable::Load(tableId);
}

void CBasePropertySheet::SetTabImages()
{
    CTabCtrl* tabs = GetTabControl();
    // Detach first: replacing m_pImageList frees the old list, which the tab control would still
    // point to.
    tabs->SetImageList(nullptr);
    m_pImageList = std::make_unique<CImageList>();
    m_pImageList->Create(TabBitmap(), 12, 1, kMagenta);
    tabs->SetImageList(m_pImageList.get());
    for (int i = 0; i < m_nPages && i < GetPageCount(); ++i) {
        CBase_Page* page = m_pPages[static_cast<size_t>(i)];
        if (!page)
            continue;
        const std::string& title = page->m_strTabTitle;
        tabs->SetItemText(i, TabText(title.empty() ? page->GetCaption() : title));
        tabs->SetItemImage(i, i == static_cast<int>(GetStartPage()) ? 1 : 0);
    }
}

void CBasePropertySheet::MarkActiveTab()
{
    CTabCtrl* tabs = GetTabControl();
    for (int i = 0; i < m_nPages; ++i)
        tabs->SetItemImage(i, 0);
    tabs->SetItemImage(GetActiveIndex(), 1);
}

int CBasePropertySheet::NextPage()
{
    const int count = GetPageCount();
    if (count > 0)
        SetActivePage((GetActiveIndex() + 1) % count);
    return 1;
}

int CBasePropertySheet::PrevPage()
{
    // Adding count before the remainder keeps it from going negative: from page 0 of 3, (0 + 3 -
    // 1) % 3 is 2, the last page.
    const int count = GetPageCount();
    if (count > 0)
        SetActivePage((GetActiveIndex() + count - 1) % count);
    return 1;
}

BOOL CBasePropertySheet::OnInitDialog()
{
    LoadAccelerators(kAcceleratorTable);
    const BOOL result = CPropertySheet::OnInitDialog();
    SetTabImages();
    return result;
}

BOOL CBasePropertySheet::PreTranslateMessage(MSG* msg)
{
    // A key found in the table ends here, before the base class's handling.
    if (m_hAccel && TranslateAccelerator(this, m_hAccel, msg))
        return TRUE;
    return CPropertySheet::PreTranslateMessage(msg);
}

BOOL CBasePropertySheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const WORD command = LOWORD(wParam);
    const WindowHandle& frame = m_host.mainWindow;
    if (command == ID_FILE_PRINT) {
        frame.PostMessage(kPrintMessage, 0, 0);
        return TRUE;
    }
    // F4 sends 32792, so the value posted is 2.
    if (command >= ID_STEP_FIRST && command <= ID_STEP_LAST) {
        frame.PostMessage(kStepMessage, 0, static_cast<LPARAM>(command - ID_STEP_FIRST));
        return TRUE;
    }
    if (command == ID_ACQUIRE_MODE || command == ID_RECALL_MODE) {
        const int wanted = command == ID_ACQUIRE_MODE ? 0 : 1;
        // Choosing the mode already set posts nothing.
        if (CurrentMode() != wanted)
            frame.PostMessage(kModeMessage, 0, wanted);
        return TRUE;
    }
    switch (command) {
    case ID_PREV_PAGE: PrevPage(); return TRUE;
    case ID_NEXT_PAGE: NextPage(); return TRUE;
    case ID_CONTEXT_HELP:
        if (auto* page = dynamic_cast<CBase_Page*>(GetActivePage()))
            page->ShowHelp();
        return TRUE;
    default:
        return CPropertySheet::OnCommand(wParam, lParam);
    }
}
