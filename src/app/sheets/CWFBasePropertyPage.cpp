/*
 * Shows the data guide's needs on the page in front and handles saving and control clean-up for
 * the pages derived from it. On activation the page tells the sheet its name, and the sheet then
 * answers id queries for that name. Labels are restyled once on activation and restored on
 * leaving, while frames are painted anew at each repaint. Both work from ids queried at that
 * moment, so the sheet's active name must be this page's whenever they run.
 */
#include "app/sheets/CWFBasePropertyPage.h"

#include "app/session/CSession_Mgr.h"
#include "app/sheets/CWFBasePropertySheet.h"
#include "framework/controls/CControlManager.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"

#include <QPainter>
#include <QPalette>

namespace {

constexpr COLORREF kGuideRed = RGB(255, 0, 0);

// A one-pixel frame along the rectangle's inside edge.
void Frame(CDC& dc, const CRect& r, const CBrush& brush)
{
    // Right and bottom are exclusive, hence the minus one to keep the last row and column inside
    // the rectangle.
    dc.FillRect(CRect{r.left, r.top, r.right, r.top + 1}, &brush);
    dc.FillRect(CRect{r.left, r.bottom - 1, r.right, r.bottom}, &brush);
    dc.FillRect(CRect{r.left, r.top, r.left + 1, r.bottom}, &brush);
    dc.FillRect(CRect{r.right - 1, r.top, r.right, r.bottom}, &brush);
}

}  // namespace

CWFBasePropertyPage::CWFBasePropertyPage(int templateId, UINT captionId) : CBase_Page(templateId, captionId) {}

// The same call is made at WM_DESTROY, so for a page whose window went first this is a repeat.
CWFBasePropertyPage::~CWFBasePropertyPage()
{
    CControlManager::DeleteControlsOf(this);
}

CWFBasePropertySheet* CWFBasePropertyPage::GetWFSheet() const
{
    return dynamic_cast<CWFBasePropertySheet*>(GetParentSheet());
}

// The fonts are taken before the base class initialises the page. Without a widget m_bFonts stays
// false, and the label operations then do nothing.
BOOL CWFBasePropertyPage::OnInitDialog()
{
    if (QWidget* widget = GetWidget()) {
        m_normalFont = widget->font();
        m_semiboldFont = m_normalFont;
        m_semiboldFont.setWeight(static_cast<QFont::Weight>(kSemiboldWeight));
        m_bFonts = true;
    }
    return CBase_Page::OnInitDialog();
}

BOOL CWFBasePropertyPage::OnSetActive()
{
    const BOOL result = CBase_Page::OnSetActive();
    CWFBasePropertySheet* sheet = GetWFSheet();
    // The name must be set before the labels are highlighted and the tabs updated: the ids are
    // collected for the sheet's active name, which until now was that of the page left.
    if (sheet)
        sheet->SetActivePageName(m_strPageName);
    HighlightGuideLabels();
    if (sheet)
        sheet->UpdateGuideTabs();
    if (QWidget* widget = GetWidget())
        widget->update();  // the frames follow the page's needs of this moment
    return result;
}

BOOL CWFBasePropertyPage::OnKillActive()
{
    // Collects the ids again to find the labels to restore, so it has to run before the next page
    // puts its own name in the sheet.
    ClearGuideLabels();
    return CBase_Page::OnKillActive();
}

std::vector<int> CWFBasePropertyPage::GuideEditIds() const
{
    std::vector<int> ids;
    if (CWFBasePropertySheet* sheet = GetWFSheet())
        sheet->GetGuideEditIds(ids);
    return ids;
}

std::vector<int> CWFBasePropertyPage::GuideLabelIds() const
{
    std::vector<int> ids;
    if (CWFBasePropertySheet* sheet = GetWFSheet())
        sheet->GetGuideLabelIds(ids);
    return ids;
}

void CWFBasePropertyPage::HighlightGuideEdits(CDC& dc)
{
    QWidget* page = GetWidget();
    if (!page)
        return;
    CBrush red;
    red.CreateSolidBrush(kGuideRed);
    for (int id : GuideEditIds()) {
        // Zero means no control, and an id absent from this page's template is passed over too.
        CWnd* control = id ? GetDlgItem(id) : nullptr;
        if (!control || !control->GetWidget())
            continue;
        const QWidget* widget = control->GetWidget();
        // Mapping to the page, not the direct parent, keeps the frame right for nested controls.
        // An edit at (100, 50) sized 80 by 20 gives the rectangle 98, 48, 182, 72.
        const QPoint topLeft = widget->mapTo(page, QPoint(0, 0));
        const CRect r{topLeft.x() - kFrameGap, topLeft.y() - kFrameGap, topLeft.x() + widget->width() + kFrameGap,
                      topLeft.y() + widget->height() + kFrameGap};
        Frame(dc, r, red);
    }
}

void CWFBasePropertyPage::HighlightGuideLabels()
{
    if (!m_bFonts)
        return;
    for (int id : GuideLabelIds()) {
        CWnd* label = id ? GetDlgItem(id) : nullptr;
        QWidget* widget = label ? label->GetWidget() : nullptr;
        if (!widget)
            continue;
        widget->setFont(m_semiboldFont);
        QPalette palette = widget->palette();
        // Both roles are set because plain labels draw their text with WindowText and button-like
        // widgets with ButtonText.
        palette.setColor(QPalette::WindowText, QColor(255, 0, 0));
        palette.setColor(QPalette::ButtonText, QColor(255, 0, 0));
        widget->setPalette(palette);
        widget->update();
    }
}

void CWFBasePropertyPage::ClearGuideLabels()
{
    if (!m_bFonts)
        return;
    for (int id : GuideLabelIds()) {
        CWnd* label = id ? GetDlgItem(id) : nullptr;
        QWidget* widget = label ? label->GetWidget() : nullptr;
        if (!widget)
            continue;
        widget->setFont(m_normalFont);
        widget->setPalette(QPalette());  // the colours of the page again
        widget->update();
    }
}

bool CWFBasePropertyPage::OnPaint(QPainter& painter)
{
    CDC dc(&painter);
    HighlightGuideEdits(dc);
    return true;
}

void CWFBasePropertyPage::OnSave()
{
    if (CSession_Mgr* session = CSession_Mgr::GetSession_Mgr())
        (void)session->SaveDataSetWithProgress();  // a failure is shown by the session
}

BOOL CWFBasePropertyPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Only a click is taken; other notifications of the button go on to the base class.
    if (LOWORD(wParam) == IDC_SAVE && HIWORD(wParam) == BN_CLICKED) {
        OnSave();
        return TRUE;
    }
    return CBase_Page::OnCommand(wParam, lParam);
}

LRESULT CWFBasePropertyPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Bound controls go before the base class handles the message.
    if (message == WM_DESTROY)
        CControlManager::DeleteControlsOf(this);
    return CBase_Page::WindowProc(message, wParam, lParam);
}
