#pragma once
// Chooses the instrument model and, for the serial models, the port and the two data-mode
// options. Choosing a model builds its driver at once; OK stores everything in the profile,
// Cancel goes back to the model (and a driver of it) the dialog opened with.
#include "platform/ui/dialogs/CDialog.h"

#include <string>

class CCommParamsDlg : public CDialog {
public:
    static constexpr int IDD = 137;
    enum : int {
        IDC_MODEL = 2267,
        IDC_PORT_LABEL = 2021,
        IDC_COMM_GROUP = 2442,
        IDC_PORT = 2029,
        IDC_MODE_GROUP = 2638,
        IDC_VECTOR_EXCITATION = 2641,
        IDC_FRAME_CORRECTION = 2643,
    };

    explicit CCommParamsDlg(CWnd* parent = nullptr);

    static DialogTemplate MakeTemplate();
    const std::string& GetOriginalModel() const { return m_strOriginal; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;

private:
    void OnModelChange();
    void UpdateControls();

    std::string m_strOriginal;
};
