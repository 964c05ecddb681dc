#pragma once
// "About KOV": a small animation, the build text, the maker's contact line and a button that
// opens the maker's web address.
#include "platform/ui/controls/CAnimateCtrl.h"
#include "platform/ui/dialogs/CDialog.h"

class CAboutDlg : public CDialog {
public:
    enum {
        IDD = 100,
        IDC_PLACEHOLDER = 2681, IDC_ANIMATION = 2682, IDC_BUILD = 2457, IDC_CONTACT = 2453,
        IDC_WEB_LINK = 2659,
    };
    static constexpr UINT IDR_ABOUT_CLIP = 268;
    static constexpr UINT IDS_CONTACT = 1013;
    static constexpr UINT IDS_WEB_ADDRESS = 21519;

    explicit CAboutDlg(CWnd* parent = nullptr);
    ~CAboutDlg() override;

    static DialogTemplate MakeTemplate();
    const CAnimateCtrl& Animation() const { return m_animate; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CAnimateCtrl m_animate;
};
