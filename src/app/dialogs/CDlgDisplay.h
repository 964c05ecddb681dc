#pragma once
// "KOV -- Recommended Display Settings": shown when the screen is smaller than 800 x 600 or
// shows fewer than 256 colours. It says what the display is now and, once the frame finds
// the display good, that the settings are optimal. Only one is open at a time.
#include "platform/ui/dialogs/CDialog.h"

class CMainFrame;

class CDlgDisplay : public CDialog {
public:
    enum {
        IDD = 299,
        IDC_MESSAGE = 2238, IDC_OPTIMAL = 2248, IDC_ADVICE_1 = 3080, IDC_ADVICE_2 = 3081, IDC_PICTURE = 3082,
        IDC_CURRENT = 3078, IDC_DISPLAY_SETTINGS = 3077,
    };

    explicit CDlgDisplay(CMainFrame* frame = nullptr, CWnd* parent = nullptr);
    ~CDlgDisplay() override;

    static DialogTemplate MakeTemplate();
    // True while a display dialog is open.
    static bool IsOpen();

    // Shows the current settings, or that they are optimal now.
    void Refresh();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CMainFrame* m_frame;
    bool m_marked = false;
};
