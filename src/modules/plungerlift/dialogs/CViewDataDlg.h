#pragma once
// "Velocity and Depth Graph": the modeless window of the Plunger Fall page over the collars'
// fall velocity and depth. A click on the graph picks a collar and the four texts describe it;
// a double click hands the collar to the Plunger Fall page and hides the window, which the
// page shows again. Export writes the collar table, Print previews the View Data page, and the
// velocity axis can be turned upside down (here and on the Plots page). The graph is rebuilt on
// every show, resize and inversion, and is never smaller than 150 x 120 pixels.
#include "platform/ui/dialogs/CDialog.h"

#include <functional>
#include <memory>

class CPLiftTestAnalysis;
class CViewDataGraph;

class CViewDataDlg : public CDialog {
public:
    enum {
        IDD = 401,
        IDC_GRAPH = 1103,
        IDC_EXPORT = 1389,
        IDC_PRINT = 3747,
        IDC_INVERT = 3958,
        IDC_COLLAR = 3912,
        IDC_DEPTH = 3127,
        IDC_VELOCITY = 3125,
        IDC_ELAPSED = 2557,
    };

    explicit CViewDataDlg(CWnd* parent = nullptr);
    ~CViewDataDlg() override;
    static DialogTemplate MakeTemplate();

    CPLiftTestAnalysis* m_pAnalysis = nullptr;  // set before Create; not owned
    CWnd* m_pOwnerPage = nullptr;               // the Plunger Fall page; not owned
    // The owner page's taking of a double-clicked collar (it checks that it is in front).
    std::function<void()> m_onCollarPicked;

    void OnOK() override;
    // The client size changed (the graph follows, at least 150 x 120).
    void OnSize(int cx, int cy);
    void OnShowWindow(bool show);
    void RebuildGraph();
    LRESULT OnGraphNotify();
    LRESULT OnGraphDblClk();
    virtual void OnExport();
    virtual void OnPrint();
    virtual void OnInvertVelocity();

    // The graph's rectangle for a client size.
    static CRect GraphRect(int cx, int cy);
    CViewDataGraph* GetGraph() const { return m_pGraph.get(); }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void MakeGraph();

    std::unique_ptr<CViewDataGraph> m_pGraph;
    std::unique_ptr<class QObject> m_pWatcher;  // resize and show of the window
    bool m_bInitialized = false;
};
