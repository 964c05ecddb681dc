/*
 * Shows the analyses as clickable pictures and keeps the picked ones in the current well record.
 * The table kPictures and the array m_pictures run in parallel, so one index joins a control, its
 * analysis name and its drawing. Activating the page decides which pictures are shown; a click
 * toggles the analysis in the record, updates the sheet's tabs and repaints. The page itself
 * paints the frames around the child controls, reading the picks from the record each time.
 */
#include "welleditor/guide/CDataGuidePage.h"

#include "app/sheets/CWFBasePropertySheet.h"
#include "model/well/CWellData.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "welleditor/pagekit/CurrentWell.h"
#include "welleditor/guide/DataGuidePictures.h"
#include "welleditor/pagekit/WellPageKit.h"

#include <QPainter>

namespace {

// False for no well; the lift type must match the text exactly.
bool IsRodPump(const CWellData* well)
{
    return well && well->m_strArtLiftType == "Rod Pump";
}

}  // namespace

CDataGuidePage::CDataGuidePage() : CWFBasePropertyPage(kTemplate, kCaption)
{
    m_strPageName = CWFBasePropertySheet::kGeneralPageName;
}

DialogTemplate CDataGuidePage::MakeTemplate()
{
    using namespace wellpage;
    DialogTemplate t = Frame(kTemplate, "Data Guide");
    Item(t, IDC_PROMPT, K::Static, "Analysis Options:", 8, 4, 400, 9);
    Item(t, 0, K::GroupBox, "", 8, 15, kWidth - 16, 2);
    // A step of 105 leaves 7 units between pictures 98 wide: the columns start at 8, 113, 218 and
    // 323.
    constexpr int kW = 98, kH = 79, kStep = 105;
    const struct {
        int id, x, y;
    } places[] = {{1258, 8, 20},  {1260, 8 + kStep, 20}, {1262, 8 + 2 * kStep, 20}, {1264, 8 + 3 * kStep, 20},
                  {1249, 8, 104}, {1251, 8 + kStep, 104}, {1253, 8 + 2 * kStep, 104}, {1256, 8, 188}};
    for (const auto& place : places)
        Item(t, place.id, K::Static, "", place.x, place.y, kW, kH, SS_NOTIFY);
    return t;
}

BOOL CDataGuidePage::OnInitDialog()
{
    CWFBasePropertyPage::OnInitDialog();
    // Ties the control with the id of entry i to m_pictures[i]; the other methods rely on this
    // pairing.
    for (std::size_t i = 0; i < kPictures.size(); ++i)
        m_pictures[i].SubclassDlgItem(kPictures[i].controlId, this);
    return TRUE;
}

CGuidePicture* CDataGuidePage::GetPicture(int controlId)
{
    for (std::size_t i = 0; i < kPictures.size(); ++i)
        if (kPictures[i].controlId == controlId)
            return &m_pictures[i];
    return nullptr;
}

BOOL CDataGuidePage::OnSetActive()
{
    const BOOL result = CWFBasePropertyPage::OnSetActive();
    SetDlgItemText(IDC_PROMPT, kPrompt);
    // Repeated at each activation, since the lift type or the module's visibility may have changed
    // meanwhile.
    PreparePictures();
    return result;
}

void CDataGuidePage::PreparePictures()
{
    const bool drav = CWFBasePropertySheet::DravShown();
    const bool rodPump = IsRodPump(currentwell::Record());
    for (std::size_t i = 0; i < kPictures.size(); ++i) {
        const Picture& p = kPictures[i];
        CGuidePicture& picture = m_pictures[i];
        // Depends on the order of kPictures: entries 0 to 3 are the rod-pump ones. Moving an entry
        // across that border changes when it is hidden.
        const bool rodPumpOnly = i < 4;
        bool shown = true;
        if (IsTransient(p.controlId))
            shown = drav;
        else if (rodPumpOnly)
            shown = rodPump;
        picture.ShowWindow(shown ? SW_SHOW : SW_HIDE);
        // A hidden picture gets an empty metafile, so nothing is drawn for it.
        picture.SetEnhMetaFile(shown ? dataguidepictures::Make(p.resourceId) : CEnhMetaFile());
    }
    // The frames belong to the page, so the page must repaint when pictures appear or vanish.
    Invalidate();
}

CRect CDataGuidePage::PictureRect(int controlId) const
{
    CWnd* control = GetDlgItem(controlId);
    const QWidget* widget = control ? control->GetWidget() : nullptr;
    if (!widget || !GetWidget())
        return {};
    // Mapped through the widgets, because the frames are painted in the page's own coordinates.
    const QPoint at = widget->mapTo(GetWidget(), QPoint(0, 0));
    return {at.x(), at.y(), at.x() + widget->width(), at.y() + widget->height()};
}

bool CDataGuidePage::OnPaint(QPainter& painter)
{
    CDC dc(&painter);
    CBrush black(RGB(0, 0, 0));
    CPen thick(PS_SOLID, kThickPen, RGB(0, 0, 0));
    CPen* oldPen = dc.SelectObject(&thick);
    const CWellData* well = currentwell::Record();
    const bool drav = CWFBasePropertySheet::DravShown();
    for (std::size_t i = 0; i < kPictures.size(); ++i) {
        const Picture& p = kPictures[i];
        if (IsTransient(p.controlId) && !drav)
            continue;
        if (!m_pictures[i].IsWindow() || !m_pictures[i].IsWindowVisible())
            continue;
        CRect r = PictureRect(p.controlId);
        // One pixel outside the control, as a child widget covers what its parent paints beneath
        // it. A control spanning 10 to 108 across gets its frame from 9 to 109.
        r = {r.left - 1, r.top - 1, r.right + 1, r.bottom + 1};
        dc.FillRect({r.left, r.top, r.right, r.top + 1}, &black);
        dc.FillRect({r.left, r.bottom - 1, r.right, r.bottom}, &black);
        dc.FillRect({r.left, r.top, r.left + 1, r.bottom}, &black);
        dc.FillRect({r.right - 1, r.top, r.right, r.bottom}, &black);
        // The thick outline is added over the thin one, so dropping a pick leaves the thin frame.
        if (well && well->HasGuideAnalysis(p.analysis)) {
            dc.MoveTo(r.left, r.top);
            dc.LineTo(r.right, r.top);
            dc.LineTo(r.right, r.bottom);
            dc.LineTo(r.left, r.bottom);
            dc.LineTo(r.left, r.top);
        }
    }
    // The pen is destroyed before the dc, being declared after it, so it must not still be
    // selected then.
    dc.SelectObject(oldPen);
    return true;
}

// The record's list is the toggle's state: a first click on 1260 adds "BHP", a second removes it.
// An unknown control or a missing well changes nothing.
void CDataGuidePage::OnPictureClicked(int controlId)
{
    if (IsTransient(controlId) && !CWFBasePropertySheet::DravShown())
        return;
    const Picture* picture = nullptr;
    for (const Picture& p : kPictures)
        if (p.controlId == controlId)
            picture = &p;
    CWellData* well = currentwell::Record();
    if (!picture || !well)
        return;
    if (well->HasGuideAnalysis(picture->analysis))
        well->RemoveGuideAnalysis(picture->analysis);
    else
        well->AddGuideAnalysis(picture->analysis);
    // The pick is part of the well data: leaving without saving asks.
    currentwell::MarkChanged();
    if (CWFBasePropertySheet* sheet = GetWFSheet())
        sheet->UpdateGuideTabs();
    Invalidate();
}

BOOL CDataGuidePage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    // STN_CLICKED is zero, the same as BN_CLICKED, so the id must also be that of a picture; other
    // clicks go to the base page.
    if (HIWORD(wParam) == STN_CLICKED && GetPicture(id)) {
        OnPictureClicked(id);
        return TRUE;
    }
    return CWFBasePropertyPage::OnCommand(wParam, lParam);
}
