#pragma once
// The client area of the main window. It hosts exactly one sheet at a time, the sheet of the
// current mode, step and module, built on message 1124: a step number goes to that step (a
// step already shown is not rebuilt), a negative value rebuilds the current step, 999
// destroys the sheet.
#include "app/shell/FrameServices.h"
#include "platform/ui/CWnd.h"

#include <memory>
#include <string>

class CBasePropertySheet;
class CMainFrame;

class CkovView : public CWnd {
public:
    static constexpr UINT kStepMessage = WM_USER + 100; // 1124
    static constexpr LPARAM kDestroySheet = 999;

    CkovView(const FrameServices& services, CMainFrame* frame);
    ~CkovView() override;

    // Makes the view's window inside the parent's widget.
    BOOL Create(QWidget* parent);
    // Builds the sheet of the current step.
    void OnInitialUpdate();

    LRESULT OnStepMessage(LPARAM lParam);
    // 1 when the step changed and the sheet was rebuilt, else 0.
    int SetStep(int step);
    // 1 when a sheet was built and shown.
    int BuildSheet();
    void DestroySheet();
    CBasePropertySheet* GetSheet() const { return m_pSheet.get(); }
    int IsBatchPrinting() const { return m_bBatchPrinting; }

    // The sheet class for the mode, step and module; empty when the pair has no sheet.
    std::string SheetClassFor(int mode, int step, const std::string& module) const;
    // The sheet gets the focus the first time the view is activated.
    void OnActivateView(bool activate);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    int m_bFirstActivation = 1;
    int m_bBatchPrinting = 0;
    std::unique_ptr<CBasePropertySheet> m_pSheet;
    const FrameServices& m_services;
    CMainFrame* m_frame;
};
