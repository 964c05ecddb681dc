#pragma once
// What the pages of the selection and conversion wizards share whatever base they are built
// on: the opening of their templates (the page's id and caption on 320 by 200 dialog units,
// its items still to come), the wizard's buttons, enabling one of their controls and their
// bold titles.
#include "platform/ui/dialogs/CPropertyPage.h"
#include "platform/ui/dialogs/CPropertySheet.h"
#include "platform/ui/dialogs/DialogTemplate.h"

#include <QFont>
#include <QWidget>

#include <string>
#include <utility>

namespace wizardpage {

inline DialogTemplate Template(int id, std::string caption)
{
    DialogTemplate t;
    t.id = id;
    t.caption = std::move(caption);
    t.cx = 320;
    t.cy = 200;
    return t;
}

inline void SetButtons(const CPropertyPage& page, DWORD flags)
{
    if (CPropertySheet* sheet = page.GetParentSheet())
        sheet->SetWizardButtons(flags);
}

inline void Enable(const CWnd& page, int id, bool on)
{
    if (CWnd* item = page.GetDlgItem(id))
        item->EnableWindow(on ? TRUE : FALSE);
}

// Draws the page's control (a title) in a bold copy of its font, pixels high.
inline void SetBoldFont(const CWnd& page, int id, int pixels)
{
    if (CWnd* item = page.GetDlgItem(id); item && item->GetWidget()) {
        QFont bold = item->GetWidget()->font();
        bold.setBold(true);
        bold.setPixelSize(pixels);
        item->GetWidget()->setFont(bold);
    }
}

} // namespace wizardpage
