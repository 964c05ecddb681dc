/*
 * Adds a choice of column separator to the base export dialog. Each click on a radio button is
 * written straight to m_bTabSpacing, and other commands go to the base class.
 */
#include "app/dialogs/CExportAnalysisPlotsDlg.h"

CExportAnalysisPlotsDlg::CExportAnalysisPlotsDlg(CToolsHost& host, CWnd* parent)
    : CBaseExportDlg(host, MakeTemplate(), parent)
{
    m_strExt = "txt";
}

DialogTemplate CExportAnalysisPlotsDlg::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t = CBaseExportDlg::MakeTemplate();
    t.id = IDD;
    t.caption = "Export Analysis Plots";
    // Placed after the base template's first three items, so the base must keep at least three for
    // this position to be valid.
    t.items.insert(t.items.begin() + 3, {
        {IDC_TAB_SPACING, K::RadioButton, "Tab Spacing for Export File", WS_GROUP},
        {IDC_COMMA_SPACING, K::RadioButton, "Comma Spacing for Export File"},
    });
    return t;
}

BOOL CExportAnalysisPlotsDlg::OnInitDialog()
{
    CBaseExportDlg::OnInitDialog();
    // Marks tabs, in step with the initial 1 in m_bTabSpacing.
    CheckRadioButton(IDC_TAB_SPACING, IDC_COMMA_SPACING, IDC_TAB_SPACING);
    return TRUE;
}

BOOL CExportAnalysisPlotsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_TAB_SPACING: m_bTabSpacing = 1; return TRUE;
        case IDC_COMMA_SPACING: m_bTabSpacing = 0; return TRUE;
        default: break;
        }
    }
    return CBaseExportDlg::OnCommand(wParam, lParam);
}
