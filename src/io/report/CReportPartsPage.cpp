/*
 * Turns a table of report parts into a wizard page of check boxes, and the boxes checked into
 * option bits. The constructor builds the dialog from the table. Activation enables the boxes by
 * the found flags in the batch printer, so those must be set before the page is shown, and Next
 * writes the bits back. Without a batch printer the boxes are disabled and nothing is stored.
 */
#include "io/report/CReportPartsPage.h"

#include "io/batchprint/CBatchPrint_Mgr.h"

// The base is built before the members, so MakeTemplate reads the table before it is moved into
// m_Parts.
CReportPartsPage::CReportPartsPage(int id, const char* caption, int allId, const char* allText, uint32_t clearMask,
                                   std::vector<Part> parts)
    : CReportPageBase(MakeTemplate(id, caption, allId, allText, parts)), m_allId(allId), m_clearMask(clearMask),
      m_Parts(std::move(parts))
{
}

DialogTemplate CReportPartsPage::MakeTemplate(int id, const char* caption, int allId, const char* allText,
                                              const std::vector<Part>& parts)
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = id;
    t.caption = caption;
    t.cx = 320;
    t.cy = 200;
    t.items = {{IDC_PROMPT, K::Static, "", 0, 12, 8, 296, 20}, {allId, K::CheckBox, allText, 0, 20, 34, 200, 12}};
    // The parts under the print-all box in one column, the kinds of their own beside them.
    int y = 52, yOwn = 34;
    // Parts under the box stand at y = 52, 68, 84 and so on, those beside it at 34, 54 and so on.
    for (const Part& part : parts) {
        if (part.underAll) {
            t.items.push_back({part.id, K::CheckBox, part.text, 0, 40, y, 150, 12});
            y += 16;
        } else {
            t.items.push_back({part.id, K::CheckBox, part.text, 0, 200, yOwn, 110, 12});
            yOwn += 20;
        }
    }
    return t;
}

BOOL CReportPartsPage::OnSetActive()
{
    SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
    CBatchPrint_Mgr* batch = Batch();
    bool any = false;
    for (const Part& part : m_Parts) {
        const bool found = batch && batch->*part.found;
        any = any || found;
        Enable(part.id, found);
    }
    // The print-all box goes with the kind its parts belong to.
    bool allFound = false;
    // Counts only the parts under the box: where just a valve test is found, the valve box is
    // enabled and print-all stays disabled.
    for (const Part& part : m_Parts)
        if (part.underAll)
            allFound = allFound || (batch && batch->*part.found);
    Enable(m_allId, allFound);
    SetDlgItemText(IDC_PROMPT, any ? kChoose : kNothingFound);
    return CReportPageBase::OnSetActive();
}

LRESULT CReportPartsPage::OnWizardNext()
{
    if (CBatchPrint_Mgr* batch = Batch()) {
        // Only this page's bits are replaced. With options 0x35, a mask of 0x0F and a checked part
        // of 0x02, 0x30 is kept and 0x32 is stored.
        uint32_t options = batch->GetPrintOptions() & ~m_clearMask;
        for (const Part& part : m_Parts)
            if (IsDlgButtonChecked(part.id))
                options |= part.bit;
        batch->SetPrintOptions(options);
    }
    return CReportPageBase::OnWizardNext();
}

BOOL CReportPartsPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        const int id = LOWORD(wParam);
        if (id == m_allId) {
            const int state = IsDlgButtonChecked(m_allId) ? BST_CHECKED : BST_UNCHECKED;
            for (const Part& part : m_Parts)
                if (part.underAll)
                    CheckDlgButton(part.id, state);
            return TRUE;
        }
        // Parts beside the print-all box are left out, as it does not speak for them.
        for (const Part& part : m_Parts)
            if (part.id == id && part.underAll && !IsDlgButtonChecked(id))
                CheckDlgButton(m_allId, BST_UNCHECKED);
    }
    return CReportPageBase::OnCommand(wParam, lParam);
}
