#pragma once
// How long a dynamometer test is recorded: the time is typed in the display unit of the time
// category and stored in seconds. It must be more than 0; text, 0 and negative times are
// refused and the time keeps its value.
#include "platform/ui/dialogs/CDialog.h"

#include <memory>

class CDataObject;

class CCaptureParamsDlg : public CDialog {
public:
    static constexpr int IDD = 232;
    enum : int { IDC_TIME = 2628, IDC_UNITS = 2629 };

    explicit CCaptureParamsDlg(CWnd* parent = nullptr);
    ~CCaptureParamsDlg() override;

    static DialogTemplate MakeTemplate();

    // Seconds: set before the dialog is shown, read after OK.
    double m_dCaptureTime = 0.0;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnInitDialog() override;
    // Takes what was typed (Enter on the default button moves no focus); a refused time keeps
    // the dialog open.
    void OnOK() override;

private:
    void DeleteDataObject();

    CDataObject* m_pdoCaptureTime = nullptr;
};
