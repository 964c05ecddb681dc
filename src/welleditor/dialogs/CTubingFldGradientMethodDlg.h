#pragma once
// "Tubing Fluid Gradient Method": the gradient calculated from the production, or one the
// operator enters; the choice is written into the well record at each click.
#include "platform/ui/dialogs/CDialog.h"

#include <memory>

class CDataObject;
class CGroupObject;

class CTubingFldGradientMethodDlg : public CDialog {
public:
    static constexpr int IDD = 381;
    static constexpr int IDC_CALC = 3654;
    static constexpr int IDC_ENTERED = 3655;
    static constexpr int IDC_CALC_VALUE = 3656;
    static constexpr int IDC_ENTERED_VALUE = 3657;
    static constexpr int IDC_CALC_UNIT = 3658;
    static constexpr int IDC_ENTERED_UNIT = 3659;
    static constexpr int IDC_NOTE = 3660;

    explicit CTubingFldGradientMethodDlg(CWnd* parent = nullptr);
    ~CTubingFldGradientMethodDlg() override;

    double GetCalculatedGradient() const { return m_dCalcGradient; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    static DialogTemplate MakeTemplate();
    void ShowMethod();
    void SetMethod(const char* method);
    void OnDestroy();

    double m_dCalcGradient = 0;
    std::unique_ptr<CGroupObject> m_pGroup;
    CDataObject* m_pdoCalcTbgGrdntMthd = nullptr;
};
