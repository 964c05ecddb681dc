#pragma once
// "Gas Analysis": the produced gas described by an entered gravity with its impurities, or by
// a full composition from which the gravity follows. Every value is bound to the session's
// well record and changes it when committed; only the option to use these properties for
// the bottom-hole pressures waits for OK.
#include "platform/ui/dialogs/CDialog.h"

#include <string>

class CGasAnalysisDlg : public CDialog {
public:
    static constexpr int IDD = 252;
    static constexpr int IDC_ENTERED = 2581;
    static constexpr int IDC_COMPOSITION = 2584;
    static constexpr int IDC_GRAVITY = 1598;
    static constexpr int kComponentEdits[7] = {1764, 1766, 1768, 2979, 2980, 2981, 2982};
    static constexpr int IDC_C6 = 1776;
    static constexpr int IDC_CO2 = 2976;
    static constexpr int IDC_N2 = 2977;
    static constexpr int IDC_H2S = 2978;
    static constexpr int IDC_TOTAL = 2589;
    static constexpr int IDC_CALC_GRAVITY = 1599;
    static constexpr int IDC_NOTE = 2590;
    static constexpr int IDC_USE_FOR_BHP = 4129;
    static constexpr const char* kNoComposition =
        "Note: No gas composition entered. Please correct before continuing.";
    static constexpr const char* kOverfull =
        "Note: The sum of the gas components is greater than 100.  Please correct before continuing.";

    explicit CGasAnalysisDlg(CWnd* parent = nullptr);
    ~CGasAnalysisDlg() override;

    void UpdateMethod();
    // 1 when the input is acceptable, 0 when a note is shown.
    int CheckGasGravity();
    const std::string& GetNote() const { return m_strNote; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    static DialogTemplate MakeTemplate();
    static int OnMethodChanged(intptr_t self, int reason);
    static int OnValueChanged(intptr_t self, int reason);
    bool IsEnteredMethod() const;
    void OnDestroy();

    std::string m_strNote;
    CWnd* m_pImpurityEdits[3] = {};  // CO2, N2, H2S
};
