/*
 * Shows the picked graph object in a small read-only window whose rows change with the object's
 * kind. CreateHidden comes first, then ShowObject after each pick; ShowObject reads the shared
 * info and analysis through pointers, fills the fields and lets ShowRows choose which are visible.
 * Closing only hides the window, so the same one serves later picks.
 */
#include "modules/plungerlift/dialogs/CGraphObjectProperties.h"

#include "modules/plungerlift/analysis/CAnnotation.h"
#include "modules/plungerlift/analysis/CCollarMarker.h"
#include "modules/plungerlift/dialogs/CGraphObjectInfo.h"
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"

#include <cstdio>

namespace {

std::string Number(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%f", value);
    return text;
}

} // namespace

CGraphObjectProperties::CGraphObjectProperties() : CDialog(MakeTemplate()) {}

DialogTemplate CGraphObjectProperties::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = kTitle;
    // 250 x 120 pixels.
    t.cx = 166;
    // The template counts in dialog units: with this font's usual 6 x 13 base, 166 * 6 / 4 = 249
    // and 74 * 13 / 8 = 120 pixels.
    t.cy = 74;
    t.fontName = "MS Sans Serif";
    t.fontPointSize = 8;
    // The description rows and the velocity and depth rows share the same area (both labels start
    // at y = 25), so ShowRows must not be asked for both groups at once.
    t.items = {
        {IDC_NAME_LABEL, K::Static, "Name:", 0, 3, 3, 40, 9},
        {IDC_NAME, K::Edit, "", ES_READONLY, 46, 1, 115, 10},
        {IDC_POSITION_LABEL, K::Static, "Position:", 0, 3, 14, 40, 9},
        {IDC_POSITION, K::Edit, "", ES_READONLY, 46, 12, 115, 10},
        {IDC_DESCRIPTION_LABEL, K::Static, "Description:", 0, 3, 25, 54, 9},
        {IDC_DESCRIPTION, K::Edit, "", ES_READONLY | ES_MULTILINE, 3, 36, 158, 20},
        {IDC_VELOCITY_LABEL, K::Static, "Velocity:", 0, 3, 25, 40, 9},
        {IDC_VELOCITY, K::Edit, "", ES_READONLY, 46, 23, 115, 10},
        {IDC_DEPTH_LABEL, K::Static, "Depth:", 0, 3, 36, 40, 9},
        {IDC_DEPTH, K::Edit, "", ES_READONLY, 46, 34, 115, 10},
    };
    return t;
}

BOOL CGraphObjectProperties::CreateHidden(CWnd* parent)
{
    if (!Create(parent))
        return FALSE;
    if (QWidget* w = GetWidget()) {
        // A tool window: it stays beside its owner and out of the task bar.
        w->setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        w->setAttribute(Qt::WA_ShowWithoutActivating);
        w->hide();
    }
    ShowRows(false, false, false);
    return TRUE;
}

void CGraphObjectProperties::ShowRows(bool name, bool description, bool details)
{
    auto show = [this](int id, bool on) {
        if (CWnd* item = GetDlgItem(id))
            item->ShowWindow(on ? SW_SHOW : SW_HIDE);
    };
    for (int id : {IDC_NAME_LABEL, IDC_NAME, IDC_POSITION_LABEL, IDC_POSITION})
        show(id, name);
    for (int id : {IDC_DESCRIPTION_LABEL, IDC_DESCRIPTION})
        show(id, description);
    for (int id : {IDC_VELOCITY_LABEL, IDC_VELOCITY, IDC_DEPTH_LABEL, IDC_DEPTH})
        show(id, details);
}

void CGraphObjectProperties::ShowObject()
{
    if (!IsWindow())
        return;
    // Needs an object as well as the valid flag, since even the cursor kind takes its position
    // from the object's index.
    if (!m_pInfo || !m_pInfo->m_bValid || !m_pInfo->m_pObject) {
        ShowWindow(SW_HIDE);
        return;
    }
    // Shown without taking the focus from the page (the window is made not to activate).
    ShowWindow(SW_SHOW);
    const CAnnotation& object = *m_pInfo->m_pObject;
    // With an analysis the sample index is shown as its formatted time; without one the bare
    // number is shown, so sample 1500 reads "1500".
    const std::string position = m_pAnalysis ? m_pAnalysis->FormatTime(object.GetIndex(), true)
                                             : std::to_string(object.GetIndex());
    // Cleared first because the kinds fill different fields; otherwise a collar's velocity would
    // linger in its hidden field after a later pick.
    for (int id : {IDC_NAME, IDC_POSITION, IDC_DESCRIPTION, IDC_VELOCITY, IDC_DEPTH})
        SetDlgItemText(id, "");
    switch (m_pInfo->m_nKind) {
    case CGraphObjectInfo::kCycleMarker:
        SetName(object.GetLabel());
        SetPosition(position);
        SetDescription(object.GetDescription());
        ShowRows(true, true, false);
        break;
    case CGraphObjectInfo::kAnnotation:
    case CGraphObjectInfo::kEcho:
        SetName(object.GetLabel());
        SetPosition(position);
        ShowRows(true, false, false);
        break;
    case CGraphObjectInfo::kCollar: {
        SetName(object.GetLabel());
        SetPosition(position);
        // The kind is only a tag, so the object's type is checked too: if it is not a
        // CCollarMarker, the velocity and depth rows appear blank.
        if (const auto* collar = dynamic_cast<const CCollarMarker*>(&object)) {
            SetVelocity(Number(collar->m_dVelocity));
            SetDepth(Number(collar->m_dDepth));
        }
        ShowRows(true, false, true);
        break;
    }
    case CGraphObjectInfo::kCursor:
        SetName("Cursor");
        SetPosition(position);
        ShowRows(true, false, false);
        break;
    default:
        ShowRows(false, false, false);
        break;
    }
}

LRESULT CGraphObjectProperties::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The flag behind m_pShown, when set, tells its holder that the window is gone from view.
    // Returning 0 without calling the base keeps WM_CLOSE from ending the dialog.
    if (message == WM_CLOSE) {
        // Closing hides the window; the sheet keeps it for the next pick.
        if (m_pShown)
            *m_pShown = 0;
        ShowWindow(SW_HIDE);
        return 0;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}
