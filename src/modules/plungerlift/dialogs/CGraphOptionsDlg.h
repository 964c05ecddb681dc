#pragma once
// "Graph Options": which of the three recorded traces the plunger-lift graphs draw, and which
// kind is drawn in front. The choices live in the analysis, so every graph that reads them
// follows; the pages that open the dialog redraw when it ends with OK.
#include "platform/ui/dialogs/CDialog.h"

class CPLiftTestAnalysis;

class CGraphOptionsDlg : public CDialog {
public:
    enum {
        IDD = 413,
        IDC_SHOW_GROUP = 3701,
        IDC_TUBING = 3697,
        IDC_CASING = 3700,
        IDC_ACOUSTIC = 3136,
        IDC_FRONT_GROUP = 3784,
        IDC_PRESSURE_FRONT = 3785,
        IDC_ACOUSTIC_FRONT = 3786,
    };

    explicit CGraphOptionsDlg(CWnd* parent = nullptr);
    static DialogTemplate MakeTemplate();

    // The Plunger Fall page's graphs have no casing trace: the box shows its state, fixed.
    void SetCasingAllowed(bool allowed) { m_bCasingAllowed = allowed; }

    CPLiftTestAnalysis* m_pAnalysis = nullptr;  // set before DoModal; not owned

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    bool m_bCasingAllowed = true;
};
