#pragma once
// The short "Saving file(s)..." note shown after a data set was saved: a small animation and a
// line of text for the display time, then it closes by itself (as cancelled). It shows no real
// progress.
#include "platform/ui/controls/CAnimateCtrl.h"
#include "platform/ui/dialogs/CDialog.h"

class CFileSaveProgressDlg : public CDialog {
public:
    enum { IDD = 266, IDC_PLACEHOLDER = 2681, IDC_ANIMATION = 2682, IDR_SAVE_CLIP = 268 };
    enum : UINT_PTR { kCloseTimer = 101 };

    explicit CFileSaveProgressDlg(CWnd* parent = nullptr);

    static DialogTemplate MakeTemplate();

    // How long the note stays up, in milliseconds; set before DoModal.
    UINT m_displayMs = 0;

    CAnimateCtrl& Animation() { return m_animate; }
    const CRect& AnimationRect() const { return m_animateRect; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    UINT_PTR m_timer = 0;
    CAnimateCtrl m_animate;
    CRect m_animateRect;
    DWORD m_animateStyle = WS_CHILD | WS_VISIBLE | ACS_CENTER;
};
