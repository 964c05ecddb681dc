/*
 * Offers four export layouts as radio buttons and turns the button clicked into a number from 0 to
 * 3. OnInitDialog sets both the buttons and m_nLayout to 0, OnCommand keeps the number in step
 * with each click, and OnOK passes it to the analysis with the path from the file chooser. The
 * analysis does the writing.
 */
#include "modules/transient/dialogs/CDravExportDlg.h"

#include "app/dialogs/CExportFileDialog.h"
#include "modules/transient/analysis/CDRAVTestAnalysis.h"

namespace {

// A button's position here is the layout number given to Export, so the order is part of that
// contract: IDC_DELTA_MINUTES stands third and gives 2. The loops below run to a fixed 4 and must
// change with this list.
constexpr int kLayoutIds[] = {CDravExportDlg::IDC_STANDARD, CDravExportDlg::IDC_DELTA_HOURS,
                              CDravExportDlg::IDC_DELTA_MINUTES, CDravExportDlg::IDC_SHOT_TABLE};

} // namespace

CDravExportDlg::CDravExportDlg(CDRAVTestAnalysis* analysis, CWnd* parent)
    : CDialog(MakeTemplate(), parent), m_pAnalysis(analysis)
{
}

DialogTemplate CDravExportDlg::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "BHP Data Export";
    t.cx = 300;
    t.cy = 140;
    t.fontName = "MS Sans Serif";
    t.fontPointSize = 8;
    t.items = {
        {-1, K::GroupBox, "Export Format", 0, 7, 7, 286, 100},
        {IDC_STANDARD, K::RadioButton, "Standard BHP Format", WS_GROUP, 14, 20, 200, 10},
        {IDC_STANDARD_COLUMNS, K::Static,
         "Time (dec minutes),  Casing Pres. (psig),  Liq. Level (ft md),  BHP (psia),  Liq. After Flow (bbl/d),  Gas "
         "After Flow (mcf/d)",
         0, 26, 32, 262, 18},
        {IDC_DELTA_HOURS, K::RadioButton, "Delta Time (decimal hours) and BHP (psia)", 0, 14, 56, 200, 10},
        {IDC_DELTA_MINUTES, K::RadioButton, "Delta Time (decimal minutes) and BHP (psia)", 0, 14, 72, 200, 10},
        {IDC_SHOT_TABLE, K::RadioButton, "Shot Entry Table", 0, 14, 88, 200, 10},
        {IDOK, K::PushButton, "Export", BS_DEFPUSHBUTTON, 182, 118, 52, 15},
        {IDCANCEL, K::PushButton, "Cancel", 0, 241, 118, 52, 15},
    };
    return t;
}

BOOL CDravExportDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_nLayout = 0;  // always opens on the standard layout
    for (int i = 0; i < 4; ++i)
        CheckDlgButton(kLayoutIds[i], i == 0 ? 1 : 0);
    return TRUE;
}

BOOL CDravExportDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED)
        for (int i = 0; i < 4; ++i)
            if (LOWORD(wParam) == kLayoutIds[i]) {
                // Only the number is recorded here; nothing is exported until OnOK. Clicks on
                // other controls, Export and Cancel among them, match no entry and go on to the
                // base class.
                m_nLayout = i;
                return TRUE;
            }
    return CDialog::OnCommand(wParam, lParam);
}

void CDravExportDlg::OnOK()
{
    CExportFileDialog chooser(FALSE, "txt", "", CFileDialog::OFN_HIDEREADONLY | CFileDialog::OFN_OVERWRITEPROMPT,
                              kFilter, this);
    if (chooser.DoModal() != IDOK)
        return;  // the dialog stays open with its layout
    if (m_pAnalysis)
        (void)m_pAnalysis->Export(chooser.GetPathName(), m_nLayout);
    CDialog::OnOK();
}
