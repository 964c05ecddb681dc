#pragma once
// The program's one top-level window. Docked on its left it carries one bar per mode with the
// mode radio buttons, the step buttons and a marker beside the shown step; it owns the menu,
// the accelerator keys and the step and mode commands, and it receives the program's user
// messages: the step gate (1125), mode switching (1126), the step marker (1128), print
// requests (1135) and the scheduler's ticks and events (1234, 1236), whose keys it hands to
// the scheduler. Its client area is the view, which hosts the sheet of the current step.
#include "framework/AppMessages.h"
#include "app/shell/FrameServices.h"
#include "platform/ui/resources/AcceleratorTable.h"
#include "platform/ui/dialogs/CDialogBar.h"
#include "platform/ui/windows/CWnd.h"

#include <QPixmap>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CkovView;
class QMenu;

class CMainFrame : public CWnd {
public:
    // Messages (lParam carries the value).
    static constexpr UINT kViewStepMessage = appmsg::kViewStep;
    static constexpr UINT kGoToStepMessage = appmsg::kGoToStep;
    static constexpr UINT kSelectModeMessage = appmsg::kSelectMode;
    static constexpr UINT kStepMarkerMessage = appmsg::kStepMarker;
    static constexpr UINT kPrintRequestMessage = appmsg::kPrintRequest;
    static constexpr UINT kSchedulerTickMessage = appmsg::kSchedulerData;
    static constexpr UINT kSchedulerEventMessage = appmsg::kSchedulerEvent;
    static constexpr UINT kAnalyzeWhileAcquiringMessage = 1368;   // to the view's sheet
    static constexpr int kTicksDroppedPerEvent = 20;
    static constexpr double kMinAcqSecondsToAnalyze = 60.0;

    // Resources.
    static constexpr UINT kBarId = 345;
    static constexpr int kAcquireBarTemplate = 255;
    static constexpr int kRecallBarTemplate = 256;
    static constexpr UINT kMarkerBitmap = 257;
    static constexpr UINT kMainMenu = 110;
    static constexpr UINT kRecallStepMenu = 114;
    static constexpr UINT kAcceleratorTable = 110;
    static constexpr UINT kInvalidModeString = 1066;

    // Bar items.
    static constexpr int IDC_ACQUIRE_MODE = 1040;
    static constexpr int IDC_RECALL_MODE = 1049;

    // Commands.
    enum : UINT {
        ID_ACQUIRE_MODE = 32771, ID_RECALL_MODE = 32772,
        ID_ACQ_SETUP = 32774, ID_ACQ_WELLFILE = 32776, ID_ACQ_SELTEST = 32778,
        ID_ACQ_ACQUIRE = 32780, ID_ACQ_ANALYZE = 32781,
        ID_RCL_DATAFILE = 32783, ID_RCL_SELTEST = 32784, ID_RCL_ANALYZE = 32785,
        ID_KEY_F2 = 32790, ID_KEY_F6 = 32794, ID_KEY_F7 = 32795, ID_KEY_F8 = 32796,
        ID_PREV_PAGE = 32806, ID_NEXT_PAGE = 32807, ID_CONTEXT_HELP = 32819,
        ID_FILE_PRINT = 57607, ID_FILE_PRINT_PREVIEW = 57609, ID_FILE_PRINT_SETUP = 57606,
        ID_APP_EXIT = 57665, ID_APP_ABOUT = 57664,
        // Tools and Help.
        ID_DATA_EXPORT = 32828, ID_WORD_REPORT = 32832, ID_BATCH_PRINT = 32820, ID_BATCH_FILE_EXPORT = 32865,
        ID_CONVERT_DOS = 32810, ID_BATCH_WELL_CONVERSION = 32823, ID_EXPORT_DYN = 32815,
        ID_EXPORT_BWH = 32814, ID_EXPORT_D01 = 32825, ID_EXPORT_VALVE = 32826, ID_EXPORT_POWER = 32827,
        ID_EXPORT_WELL_FILE = 32831, ID_WORK_AREA_PATHS = 32811, ID_GRAPH_PARAMETERS = 32812,
        ID_REPORT_PREFERENCES = 32822, ID_LIBRARY = 32813, ID_DATA_UNITS = 32816, ID_HELP_MANUAL = 32862,
        ID_USER_HELP_LEVEL = 32808,
        // Switches between the instrument and the simulated one (until the setup's
        // communication settings offer the choice).
        ID_SIMULATED_INSTRUMENT = 32870,
    };
    static constexpr const char* kHelpFile = "KOVHelp.chm";
    static constexpr const char* kHandOverExportText = "The current session will be closed in order to enter the data export.";
    // The smallest display the program is laid out for.
    static constexpr int kMinDisplayWidth = 800;
    static constexpr int kMinDisplayHeight = 600;
    static constexpr int kMinDisplayBits = 8;

    struct MenuItem {
        UINT id = 0; // 0: a separator
        std::string text;
    };
    struct MenuPopup {
        std::string text;
        std::vector<MenuItem> items;
    };

    // Sets the global frame pointer. The services must outlive the frame.
    explicit CMainFrame(const FrameServices& services);
    ~CMainFrame() override;

    // Makes the window, both bars, the menu and the view; FALSE when a bar cannot be made.
    BOOL Create();
    CkovView* GetView() const { return m_pView.get(); }

    LRESULT OnGoToStep(LPARAM step);
    LRESULT OnSelectMode(LPARAM mode);
    LRESULT OnSchedulerTick(LPARAM key);
    LRESULT OnSchedulerEvent(LPARAM key);
    LRESULT OnAnalysisClose();

    void ActivateModeBar();
    void RebuildStepMenu();
    void ShowStepMarker();
    void UpdateAcquireButton();
    void ShowCurrentModeBar(int show);
    bool CanAnalyzeWhileAcquiring() const;

    // 1 when the display meets 800 x 600 and 8 bits per pixel. With advice asked for (and the
    // profile's ScreenSizeDlg option on) a display that does not shows the advice dialog.
    int CheckDisplay(int advice);
    // The screen now: the frame's services when they tell, else Qt's primary screen; bits
    // are -1 for a frame without a window.
    static FrameServices::Display CurrentDisplay(const CMainFrame* frame);

    // Closing: true when the window may close (the session offered its saves and they did
    // not fail; the acquisition rules allowed it).
    bool OnClose();
    bool CanCloseInAcquireMode();
    // The view's Print (message 1135 and Ctrl+P from a sheet).
    LRESULT OnPrintRequest();
    // The window's title from the session.
    void UpdateFrameTitle();
    // The text of the status bar's permanent field ("" hides it).
    void SetStatusText(const std::string& text);
    std::string GetStatusText() const;
    // Before a command that needs the session closed: asks the question when something is
    // open and closes it; false when the operator cancelled.
    bool HandOverSession(const std::string& question);

    // The enabling rule of a command (menu item, bar button and accelerator alike); true for
    // commands without one.
    bool IsCommandEnabled(UINT command) const;
    // Applies the enabling rules to the shown bar's buttons and the menu's items.
    void UpdateControls();

    CDialogBar& AcquireBar() { return m_wndAcquireBar; }
    CDialogBar& RecallBar() { return m_wndRecallBar; }
    CDialogBar* CurrentBar() const { return m_pCurrentBar; }
    const std::vector<MenuPopup>& Menu() const { return m_menu; }
    // The bitmap of a resource id (null pixmap when unknown).
    QPixmap Bitmap(UINT id) const;

    // The resources of the frame: bar templates, menus and the accelerator table 110.
    static DialogTemplate BarTemplate(int templateId);
    static std::vector<MenuPopup> LoadMenu(UINT menuId);
    static void RegisterAccelerators();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // Ends the program's message loop (the services' quit, else the application's).
    void QuitProgram();
    void ShowModeButtons();
    void SwitchMode(int mode, const std::function<bool()>& close);
    // The field being edited commits before the frame takes its page away (a step, a mode, the
    // window closing), as leaving it would: a value typed and never left is kept, and one the
    // field refuses keeps the operator where he is. False then.
    static bool CommitFieldBeforeLeaving();
    void OnAcquireMode();
    void OnRecallMode();
    void OnAnalyzeTest();
    // The Tools and Help commands; false for a command that is none of them.
    bool OnToolsCommand(UINT id);
    void PostStepToView(int step);
    BOOL CreateBar(CDialogBar& bar, int templateId);
    void RenderMenu();
    void SetButtonBitmap(CDialogBar& bar, int id, UINT bitmap);
    int Mode() const;
    int Disabled() const;

    std::map<UINT, QPixmap> m_bitmaps; // the sixteen button bitmaps and the marker
    CDialogBar m_wndAcquireBar;
    CDialogBar m_wndRecallBar;
    CDialogBar* m_pCurrentBar = nullptr;
    int m_nScreenWidth = -1;
    int m_nScreenHeight = -1;
    int m_nScreenBits = -1;

    const FrameServices& m_services;
    std::unique_ptr<CkovView> m_pView;
    std::vector<MenuPopup> m_menu;
    std::vector<QMenu*> m_menuWidgets;
    HACCEL m_hAccel = nullptr;
    UINT m_analysisCloseMessage = 0;
    class QLabel* m_pStatusLabel = nullptr;
};

// The program's main window while it exists.
extern CMainFrame* g_pMainFrame;
