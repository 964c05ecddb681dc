#pragma once
// The registry of the bound controls and the protocol the framework talks to them in.
//
// Every bound control registers under up to three keys: its parent window (dialog or page),
// its data object and its data object's unit category. A broadcast keyed by any of them
// refreshes the controls of that key, each once. Controls registered under no key receive
// every keyed broadcast. The manager also owns the controls made by CreateBoundControl until
// DeleteControlsOf deletes them, and keeps the rule that makes forms safe to leave: before
// input goes elsewhere, the bound control that last had the focus commits its text, and a
// refused value drops that input.
//
// One manager serves the program (InitDataFramework creates it); its state lives from its
// creation to its deletion. User-interface thread only.
#include "platform/core/CObject.h"
#include "platform/ui/windows/WinDefs.h"

#include <QCursor>

#include <cstddef>
#include <map>
#include <memory>
#include <set>

class CDataObject;
class CWnd;
class InputGuard;

// Re-read the data object and show it; result 0.
constexpr UINT WM_DO_UPDATE = WM_USER + 2001;
// Store the shown text if it changed. wParam: low word shows a box on a validation failure,
// high word beeps. Nonzero when accepted (or nothing to store), 0 when refused.
constexpr UINT WM_DO_COMMIT = WM_USER + 2002;
// Bind to a data-object cell and register; lParam points to a BindInfo. Result 0.
constexpr UINT WM_DO_BIND = WM_USER + 2003;

// Lives on the sender's stack for the duration of a WM_DO_BIND.
struct BindInfo {
    CWnd* pParent = nullptr;
    int nControlId = 0;
    CDataObject* pDataObject = nullptr;
    int nIndex = 0;
};

class CControlManager : public CObject {
public:
    CControlManager();
    // Removes the hook and empties the registry; control objects still alive are left alone.
    ~CControlManager() override;
    CControlManager(const CControlManager&) = delete;
    CControlManager& operator=(const CControlManager&) = delete;

    // The program's manager: none before CreateControlManager and after DeleteControlManager.
    static CControlManager* GetControlManager();
    // Creates the manager when there is none; returns it.
    static CControlManager* CreateControlManager();
    static void DeleteControlManager();

    // Adds the control to the key's set (made on first use) and to the set of all controls.
    // A null key is the "no key" set.
    static void RegisterControl(const void* key, CWnd* control);
    // Takes the control out of every set; sets left empty are removed with their keys.
    static void UnregisterControl(CWnd* control);
    // Forgets the control's parent, unregisters it and stops it being the focus control.
    // Every bound control's destructor calls it.
    static void RemoveControl(CWnd* control);

    // The data object is going: every control bound to it lets go of it (it then shows and
    // stores nothing), so no focus change or commit reaches the freed object. Every data
    // object's destructor calls it.
    static void ForgetDataObject(const CDataObject* dataObject);

    // Sends (send 1) or posts (send 0) the message to the key's controls and those under no
    // key, each once, skipping `skip`; with no key to every registered control, none skipped.
    static void Broadcast(const void* key, UINT message, CWnd* skip, int send);

    // Sends WM_DO_BIND with the four values; returns the send's result.
    static LRESULT BindControl(CWnd* control, CDataObject* dataObject, int controlId, CWnd* parent, int index);
    // A control of the class (which must derive from CWnd) taking over the parent's item with
    // that id, bound to the cell and owned here until DeleteControlsOf(parent). None when the
    // class cannot be created.
    static CWnd* CreateBoundControl(const CRuntimeClass* cls, CDataObject* dataObject, int controlId,
                                    CWnd* parent, int index);
    // Deletes every control CreateBoundControl made for this parent.
    static void DeleteControlsOf(CWnd* parent);

    static void SetBusy(int flag);
    static int IsBusy();
    // Busy for one scope: set on construction, cleared on every way out of it.
    class BusyScope {
    public:
        BusyScope() { SetBusy(1); }
        ~BusyScope() { SetBusy(0); }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;
    };

    // The bound edit or combo that last received the focus; none when it was destroyed.
    static void SetFocusControl(CWnd* control);
    static CWnd* GetFocusControl();
    // 1 when there is no focus control (or its window is gone) or a commit is running;
    // otherwise the focus control's WM_DO_COMMIT result with the two flags.
    static int CommitFocusControl(int showBox, int beep);
    // Asked before input leaves the focused field: 0 drops the input.
    static int MsgFilterHookProc();

    // The cursor the unit controls show.
    static QCursor GetUnitCursor();

    // For inspection: the keys in the registry, the controls under a key, all controls.
    static std::size_t GetKeyCount();
    static std::size_t GetControlCount(const void* key);
    static std::size_t GetRegisteredCount();
    static bool HasEmptySets();
    static std::size_t GetOwnedCount();

private:
    std::map<const void*, std::set<CWnd*>> m_registry;
    std::set<CWnd*> m_all;
    std::map<CWnd*, CWnd*> m_parents;
    int m_bBusy = 0;
    CWnd* m_pFocusControl = nullptr;
    std::unique_ptr<InputGuard> m_pHook;
    QCursor m_cursor;
};
