#pragma once
// How many shots the time plots show: a whole number from 1 to the highest shot index.
#include "platform/ui/dialogs/CDialog.h"

class CDRAVTestAnalysis;

class CNumberOfShotEntriesDlg : public CDialog {
public:
    enum { IDD = 371, IDC_VALUE = 3460 };
    // Mended: 0 is refused, so the note names 1 as the smallest value.
    static constexpr const char* kRangeNote = "Enter a value that is between 1 and %d.";

    explicit CNumberOfShotEntriesDlg(CWnd* parent = nullptr);
    static DialogTemplate MakeTemplate();

    // The highest shot index (shot count - 1).
    int GetHighest() const;

    int m_nValue = 0;
    CDRAVTestAnalysis* m_pAnalysis = nullptr;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};
