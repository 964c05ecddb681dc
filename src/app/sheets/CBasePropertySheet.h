#pragma once
// The base of every sheet of a step. It owns its pages (up to 50, deleted with the sheet),
// marks the tab of the page in front with an image, loads the sheet keys (table 117: steps,
// modes, print, page up and down, help) and hands step, mode and print requests to the main
// window as posted messages, so they run after the key's own handling has returned.
#include "framework/AppMessages.h"
#include "platform/ui/resources/AcceleratorTable.h"
#include "platform/ui/lists/CImageList.h"
#include "platform/ui/dialogs/CPropertySheet.h"
#include "platform/ui/windows/WindowHandle.h"

#include <array>
#include <functional>
#include <memory>

class CBase_Page;

// What a sheet needs of the session around it. The view fills it when it builds the sheet:
// the main window, and the mode manager's mode, step and remembered pages. A sheet without a
// host posts nothing and remembers no page.
struct SheetHost {
    WindowHandle mainWindow;
    std::function<int()> getMode;                                  // 0 acquire, 1 recall
    std::function<int(int mode)> getStep;
    std::function<int(int mode, int step, int page)> setActivePage;

    // A host over any mode manager with GetMode, GetStep and SetActivePage.
    template <class ModeManager>
    static SheetHost For(WindowHandle mainWindow, ModeManager& modes)
    {
        return {mainWindow, [&modes] { return modes.GetMode(); },
                [&modes](int mode) { return modes.GetStep(mode); },
                [&modes](int mode, int step, int page) { return modes.SetActivePage(mode, step, page); }};
    }
};

class CBasePropertySheet : public CPropertySheet {
public:
    static constexpr int kMaxPages = 50;
    static constexpr UINT kAcceleratorTable = 117;
    static constexpr UINT kTabBitmap = 213;
    static constexpr int kTabTextMax = 79;
    // Messages to the main window, the value in lParam: a step (0-4), a mode (0 acquire, 1
    // recall), print.
    static constexpr UINT kStepMessage = appmsg::kGoToStep;
    static constexpr UINT kModeMessage = appmsg::kSelectMode;
    static constexpr UINT kPrintMessage = appmsg::kPrintRequest;

    CBasePropertySheet(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);
    CBasePropertySheet(const std::string& caption, CWnd* parent = nullptr, UINT selectPage = 0);
    // Deletes the image list and every recorded page.
    ~CBasePropertySheet() override;

    void SetHost(SheetHost host) { m_host = std::move(host); }
    const SheetHost& GetHost() const { return m_host; }
    // The host's mode and step (0 without a host).
    int CurrentMode() const;
    int CurrentStep(int mode) const;

    // 1 when recorded and added; 0 for null, a page already in the sheet, or a 51st page.
    int AddPage(CBase_Page* page);
    CPropertyPage* GetPageAt(int index) const { return GetPage(index); }
    int GetRecordedCount() const { return m_nPages; }
    CBase_Page* GetRecordedPage(int slot) const;

    void RemovePagesAfterFirst() { RemovePagesAfter(1); }
    void RemovePagesAfterSecond() { RemovePagesAfter(2); }
    void RemovePagesAfterThird() { RemovePagesAfter(3); }
    void RemoveLastPage();
    void RemovePageAt(int index);
    void SetPageTitle(int index, const std::string& title);
    void SetPageTitleOf(CBase_Page* page, const std::string& title);

    virtual void LoadAccelerators(UINT tableId);
    virtual void SetTabImages();
    virtual int NextPage();
    virtual int PrevPage();
    virtual void MarkActiveTab();

    BOOL PreTranslateMessage(MSG* msg) override;
    HACCEL GetAccelerators() const { return m_hAccel; }
    CImageList* GetTabImageList() const { return m_pImageList.get(); }

    // The tab images (12 by 12 each, magenta where transparent): 0 plain, 1 the marker of
    // the page in front, 2 the mark of a page that holds a field the data guide asks for.
    static QImage TabBitmap();
    // Adds accelerator table 117 to the program's tables.
    static void RegisterAccelerators();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void RemovePagesAfter(int keep);
    void DeleteSlot(int slot);
    static std::string TabText(const std::string& text);

    HACCEL m_hAccel = nullptr;
    int m_nPages = 0;
    std::array<CBase_Page*, kMaxPages> m_pPages{};
    std::unique_ptr<CImageList> m_pImageList;
    SheetHost m_host;
};
