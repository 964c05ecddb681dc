#pragma once
// "Export Analysis Plots": the export dialog for a text file of plot data, with the choice of
// tab or comma spacing, which the caller reads after OK.
#include "app/dialogs/CBaseExportDlg.h"

class CExportAnalysisPlotsDlg : public CBaseExportDlg {
public:
    enum { IDD = 360, IDC_TAB_SPACING = 3419, IDC_COMMA_SPACING = 3420 };

    explicit CExportAnalysisPlotsDlg(CToolsHost& host, CWnd* parent = nullptr);

    static DialogTemplate MakeTemplate();

    int m_bTabSpacing = 1; // 1 tabs, 0 commas

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Its own caption and prompt stay as the template has them.
    void ShowTitleAndPrompt() override {}
};
