#pragma once
// Before the shot traces are reprocessed: what will happen from the selected entry on, and
// whether the soft shots are then interpolated from the hard ones. A soft shot selected has
// no trace to start from: only Cancel leads out.
#include "platform/ui/dialogs/CDialog.h"

class CDRAVTestAnalysis;

class CExtProcessOptionsDlg : public CDialog {
public:
    enum { IDD = 314, IDC_TEXT = 3229, IDC_INTERPOLATE = 3233 };

    explicit CExtProcessOptionsDlg(CDRAVTestAnalysis* analysis, CWnd* parent = nullptr);
    static DialogTemplate MakeTemplate();

    // The note for the selected entry.
    static std::string NoteFor(int index, bool hardShot);

    CDRAVTestAnalysis* m_pAnalysis;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Refused while the selected entry keeps no trace.
    void OnOK() override;

private:
    bool m_bHardShot = false;
};
