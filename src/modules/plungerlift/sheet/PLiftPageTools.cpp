/*
 * Small helpers for the plunger-lift pages, each working on the window it is given and keeping no
 * state between calls. They walk up the parents to a view, swap a placeholder for its rectangle,
 * unpack a scroll message and show or hide a note.
 */
#include "modules/plungerlift/sheet/PLiftPageTools.h"

#include "app/shell/CkovView.h"
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"
#include "platform/ui/controls/CScrollBar.h"

namespace pliftpagetools {

int ShowPrintPreview(CWnd* from)
{
    for (CWnd* w = from; w; w = w->GetParent())
        if (auto* view = dynamic_cast<CkovView*>(w)) {
            view->OnFilePrintPreview();
            return 1;
        }
    return 0;
}

CRect TakePlace(CWnd& parent, int placeholderId)
{
    CWnd* place = parent.GetDlgItem(placeholderId);
    if (!place)
        return {};
    const CRect r = place->GetWindowRect();
    // The client corner in screen coordinates is the offset to take off: an item at screen left
    // 250 in a client area starting at 200 gets left 50.
    const CPoint origin = parent.ClientToScreen({0, 0});
    place->ShowWindow(SW_HIDE);
    return CRect{r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y};
}

bool ForwardHScroll(const CScrollBar& bar, UINT message, WPARAM wParam, LPARAM lParam,
                    const std::function<void(int code, int thumb)>& onScroll)
{
    if (message != WM_HSCROLL || reinterpret_cast<const CScrollBar*>(lParam) != &bar)
        return false;
    // The high word is read as signed, so 0xFFFF arrives as -1.
    onScroll(LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
    return true;
}

bool ShowInputsNote(CWnd& page, int noteId, const CPLiftTestAnalysis* analysis)
{
    const std::string note = analysis ? analysis->GetInputsNote() : std::string();
    CWnd* item = page.GetDlgItem(noteId);
    if (!item)
        return false;
    item->SetWindowText(note);
    item->ShowWindow(note.empty() ? SW_HIDE : SW_SHOW);
    return !note.empty();
}

} // namespace pliftpagetools
