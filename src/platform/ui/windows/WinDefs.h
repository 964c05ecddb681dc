#pragma once
// The message, notification, style and result numbers of the window layer. They keep the
// values the program was designed with, because message numbers travel between windows and
// are compared as numbers (WM_USER + 100 is 1124 everywhere).
#include <cstdint>

using UINT = unsigned int;
using BOOL = int;
using WORD = uint16_t;
using DWORD = uint32_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using UINT_PTR = uintptr_t;
using INT_PTR = intptr_t;
using DWORD_PTR = uintptr_t;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

constexpr WORD LOWORD(uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
constexpr WPARAM MAKEWPARAM(unsigned lo, unsigned hi) { return static_cast<WPARAM>((lo & 0xFFFF) | ((hi & 0xFFFF) << 16)); }
constexpr LPARAM MAKELPARAM(int lo, int hi) { return static_cast<LPARAM>(static_cast<uint32_t>((lo & 0xFFFF) | ((hi & 0xFFFF) << 16))); }
// Signed coordinates packed into a mouse message's lParam.
constexpr int GET_X_LPARAM(LPARAM l) { return static_cast<int16_t>(l & 0xFFFF); }
constexpr int GET_Y_LPARAM(LPARAM l) { return static_cast<int16_t>((l >> 16) & 0xFFFF); }

// Window messages.
enum : UINT {
    WM_NULL = 0x0000, WM_CREATE = 0x0001, WM_DESTROY = 0x0002, WM_SIZE = 0x0005,
    WM_ACTIVATE = 0x0006, WM_SETFOCUS = 0x0007, WM_KILLFOCUS = 0x0008, WM_ENABLE = 0x000A,
    WM_SETTEXT = 0x000C, WM_GETTEXT = 0x000D, WM_PAINT = 0x000F, WM_CLOSE = 0x0010,
    WM_SYSCOLORCHANGE = 0x0015, WM_DISPLAYCHANGE = 0x007E, WM_SHOWWINDOW = 0x0018, WM_SETCURSOR = 0x0020, WM_NOTIFY = 0x004E,
    WM_KEYDOWN = 0x0100, WM_KEYUP = 0x0101, WM_CHAR = 0x0102,
    WM_INITDIALOG = 0x0110, WM_COMMAND = 0x0111, WM_TIMER = 0x0113, WM_MENUSELECT = 0x011F,
    WM_MOUSEMOVE = 0x0200, WM_LBUTTONDOWN = 0x0201, WM_LBUTTONUP = 0x0202, WM_LBUTTONDBLCLK = 0x0203,
    WM_RBUTTONDOWN = 0x0204, WM_RBUTTONUP = 0x0205,
    WM_USER = 0x0400,
    // Registered messages (RegisterWindowMessage) are numbered from here up.
    WM_REGISTERED_FIRST = 0xC000,
};

// Mouse-message key flags (wParam).
enum : UINT { MK_LBUTTON = 0x0001, MK_RBUTTON = 0x0002, MK_SHIFT = 0x0004, MK_CONTROL = 0x0008 };

// Virtual keys (WM_KEYDOWN wParam).
enum : UINT {
    VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11,
    VK_ESCAPE = 0x1B, VK_SPACE = 0x20, VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23,
    VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28,
    VK_INSERT = 0x2D, VK_DELETE = 0x2E, VK_F1 = 0x70, VK_F2, VK_F3, VK_F4, VK_F5, VK_F6, VK_F7, VK_F8,
};

// Control notification codes (high word of WM_COMMAND's wParam, or NMHDR::code).
enum : UINT {
    BN_CLICKED = 0, BN_SETFOCUS = 6, BN_KILLFOCUS = 7,
    EN_SETFOCUS = 0x0100, EN_KILLFOCUS = 0x0200, EN_CHANGE = 0x0300,
    CBN_SELCHANGE = 1, CBN_DBLCLK = 2, CBN_SETFOCUS = 3, CBN_KILLFOCUS = 4, CBN_EDITCHANGE = 5,
    LBN_SELCHANGE = 1, LBN_DBLCLK = 2, LBN_SETFOCUS = 4, LBN_KILLFOCUS = 5,
    STN_CLICKED = 0,
};
// WM_NOTIFY codes of common controls (negative, carried in an unsigned field).
constexpr UINT NM_CLICK = static_cast<UINT>(-2);
constexpr UINT NM_DBLCLK = static_cast<UINT>(-3);
constexpr UINT NM_RCLICK = static_cast<UINT>(-5);
constexpr UINT LVN_ITEMCHANGED = static_cast<UINT>(-101);
constexpr UINT LVN_COLUMNCLICK = static_cast<UINT>(-108);
constexpr UINT TVN_SELCHANGED = static_cast<UINT>(-402);
constexpr UINT TVN_GETDISPINFO = static_cast<UINT>(-403);
constexpr UINT TVN_ITEMEXPANDED = static_cast<UINT>(-406);

// Window and control styles.
enum : DWORD {
    WS_CHILD = 0x40000000, WS_VISIBLE = 0x10000000, WS_DISABLED = 0x08000000,
    WS_GROUP = 0x00020000, WS_TABSTOP = 0x00010000,
    BS_DEFPUSHBUTTON = 0x0001, BS_NOTIFY = 0x4000,
    ES_CENTER = 0x0001, ES_RIGHT = 0x0002, ES_MULTILINE = 0x0004, ES_PASSWORD = 0x0020, ES_READONLY = 0x0800,
    ES_NUMBER = 0x2000,
    CBS_SIMPLE = 0x0001, CBS_DROPDOWN = 0x0002, CBS_DROPDOWNLIST = 0x0003,
    SS_CENTER = 0x0001, SS_RIGHT = 0x0002, SS_NOPREFIX = 0x0080, SS_NOTIFY = 0x0100,
    LBS_SORT = 0x0002, LBS_MULTIPLESEL = 0x0008, LBS_EXTENDEDSEL = 0x0800,
    LVS_REPORT = 0x0001, LVS_SINGLESEL = 0x0004, LVS_SHOWSELALWAYS = 0x0008,
    LVS_NOCOLUMNHEADER = 0x4000,
};
// Tree-view styles.
enum : DWORD {
    TVS_HASBUTTONS = 0x0001, TVS_HASLINES = 0x0002, TVS_LINESATROOT = 0x0004,
    TVS_SHOWSELALWAYS = 0x0020,
};
// List-view extended styles.
enum : DWORD { LVS_EX_CHECKBOXES = 0x0004, LVS_EX_FULLROWSELECT = 0x0020 };

// List-view item states and search flags.
enum : UINT {
    LVIS_FOCUSED = 0x0001, LVIS_SELECTED = 0x0002, LVIS_STATEIMAGEMASK = 0xF000,
    LVNI_ALL = 0x0000, LVNI_FOCUSED = 0x0001, LVNI_SELECTED = 0x0002,
};
constexpr UINT INDEXTOSTATEIMAGEMASK(UINT i) { return i << 12; }
// List-view image lists and item fields.
enum : int { LVSIL_NORMAL = 0, LVSIL_SMALL = 1, LVSIL_STATE = 2 };
enum : UINT { LVIF_TEXT = 0x0001, LVIF_IMAGE = 0x0002, LVIF_PARAM = 0x0004, LVIF_STATE = 0x0008 };

// Tree-view image list, item fields and states, expand actions, hit-test flags.
enum : int { TVSIL_NORMAL = 0, I_IMAGECALLBACK = -1 };
enum : UINT {
    TVIF_TEXT = 0x0001, TVIF_IMAGE = 0x0002, TVIF_PARAM = 0x0004, TVIF_STATE = 0x0008,
    TVIF_SELECTEDIMAGE = 0x0020,
    TVIS_SELECTED = 0x0002, TVIS_EXPANDED = 0x0020,
    TVE_COLLAPSE = 0x0001, TVE_EXPAND = 0x0002, TVE_TOGGLE = 0x0003,
    TVHT_NOWHERE = 0x0001, TVHT_ONITEMICON = 0x0002, TVHT_ONITEMLABEL = 0x0004,
    TVHT_ONITEM = TVHT_ONITEMICON | TVHT_ONITEMLABEL,
};

// Animation-control styles and Play arguments: frame 0xFFFF is the last one, repeat count
// 0xFFFF repeats without end.
enum : DWORD { ACS_CENTER = 0x0001, ACS_TRANSPARENT = 0x0002, ACS_AUTOPLAY = 0x0004 };
enum : UINT { ACS_LASTFRAME = 0xFFFF, ACS_REPEATFOREVER = 0xFFFF };

// Folder-chooser flags.
enum : UINT {
    BIF_RETURNONLYFSDIRS = 0x0001, BIF_DONTGOBELOWDOMAIN = 0x0002, BIF_STATUSTEXT = 0x0004,
    BIF_EDITBOX = 0x0010, BIF_NEWDIALOGSTYLE = 0x0040,
};

// ShowWindow commands.
enum : int { SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOW = 5 };

// Button check states.
enum : int { BST_UNCHECKED = 0, BST_CHECKED = 1, BST_INDETERMINATE = 2 };

// Dialog and message-box results.
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

// Property-sheet buttons: their command ids (a wizard that finishes ends with ID_WIZFINISH),
// the wizard-button flags of SetWizardButtons and the PressButton numbers.
enum : int { ID_APPLY_NOW = 0x3021, ID_WIZBACK = 0x3023, ID_WIZNEXT = 0x3024, ID_WIZFINISH = 0x3025 };
enum : DWORD { PSWIZB_BACK = 0x1, PSWIZB_NEXT = 0x2, PSWIZB_FINISH = 0x4, PSWIZB_DISABLEDFINISH = 0x8 };
enum : int {
    PSBTN_BACK = 0, PSBTN_NEXT = 1, PSBTN_FINISH = 2, PSBTN_OK = 3, PSBTN_APPLYNOW = 4,
    PSBTN_CANCEL = 5,
};

// HTML help commands.
enum : UINT { HH_DISPLAY_TOPIC = 0x0000, HH_HELP_CONTEXT = 0x000F };

// Accelerator entry flags.
enum : uint8_t { FVIRTKEY = 0x01, FSHIFT = 0x04, FCONTROL = 0x08, FALT = 0x10 };

// Message-box types: buttons, icon and default button.
enum : UINT {
    MB_OK = 0x0000, MB_OKCANCEL = 0x0001, MB_ABORTRETRYIGNORE = 0x0002, MB_YESNOCANCEL = 0x0003,
    MB_YESNO = 0x0004, MB_RETRYCANCEL = 0x0005, MB_TYPEMASK = 0x000F,
    MB_ICONHAND = 0x0010, MB_ICONSTOP = 0x0010, MB_ICONERROR = 0x0010, MB_ICONQUESTION = 0x0020,
    MB_ICONEXCLAMATION = 0x0030, MB_ICONWARNING = 0x0030, MB_ICONINFORMATION = 0x0040,
    MB_ICONASTERISK = 0x0040, MB_ICONMASK = 0x00F0,
    MB_DEFBUTTON1 = 0x0000, MB_DEFBUTTON2 = 0x0100, MB_DEFBUTTON3 = 0x0200, MB_DEFMASK = 0x0F00,
    MB_APPLMODAL = 0x0000, MB_SYSTEMMODAL = 0x1000, MB_TASKMODAL = 0x2000, MB_MODEMASK = 0x3000,
};

// Combo and list-box error result.
enum : int { CB_ERR = -1, LB_ERR = -1 };

// Popup menus.
enum : UINT {
    MF_STRING = 0x0000, MF_GRAYED = 0x0001, MF_DISABLED = 0x0002, MF_CHECKED = 0x0008,
    MF_SEPARATOR = 0x0800,
    TPM_LEFTALIGN = 0x0000, TPM_LEFTBUTTON = 0x0000, TPM_RIGHTBUTTON = 0x0002,
    TPM_RETURNCMD = 0x0100,
};

class CWnd;

// Header of a WM_NOTIFY message: the sending control, its id and the notification code.
struct NMHDR {
    CWnd* hwndFrom = nullptr;
    UINT_PTR idFrom = 0;
    UINT code = 0;
};

// WM_NOTIFY record of list-view clicks: the item index in iItem (-1 for none).
struct NMITEMACTIVATE {
    NMHDR hdr;
    int iItem = -1;
    int iSubItem = 0;
    UINT uKeyFlags = 0;
};

// WM_NOTIFY record of list-view state changes (LVN_ITEMCHANGED: uChanged LVIF_STATE with the
// old and new LVIS_ bits) and column clicks (LVN_COLUMNCLICK: the column in iSubItem).
struct NMLISTVIEW {
    NMHDR hdr;
    int iItem = -1;
    int iSubItem = 0;
    UINT uNewState = 0;
    UINT uOldState = 0;
    UINT uChanged = 0;
    LPARAM lParam = 0;
};

// A tree item is named by an opaque handle; null is none. The four special values stand for
// the root (as parent) and for the insert positions first, last and sorted.
struct TREEITEM_;
using HTREEITEM = TREEITEM_*;
inline HTREEITEM const TVI_ROOT = reinterpret_cast<HTREEITEM>(~uintptr_t{0xFFFF});
inline HTREEITEM const TVI_FIRST = reinterpret_cast<HTREEITEM>(~uintptr_t{0xFFFE});
inline HTREEITEM const TVI_LAST = reinterpret_cast<HTREEITEM>(~uintptr_t{0xFFFD});
inline HTREEITEM const TVI_SORT = reinterpret_cast<HTREEITEM>(~uintptr_t{0xFFFC});

struct TVITEM {
    UINT mask = 0;
    HTREEITEM hItem = nullptr;
    UINT state = 0;
    UINT stateMask = 0;
    int iImage = 0;
    int iSelectedImage = 0;
    LPARAM lParam = 0;
};
// TVN_SELCHANGED: the item losing and the one taking the selection.
struct NMTREEVIEW {
    NMHDR hdr;
    UINT action = 0;
    TVITEM itemOld;
    TVITEM itemNew;
};
// TVN_GETDISPINFO: the parent fills the fields of item.mask (images of an item inserted with
// I_IMAGECALLBACK); item.state tells whether the item is expanded.
struct NMTVDISPINFO {
    NMHDR hdr;
    TVITEM item;
};

// A message as it is about to be dispatched; PreTranslateMessage may change or swallow it.
struct MSG {
    CWnd* hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// PeekMessage: leave the message queued, or take it out.
enum : UINT { PM_NOREMOVE = 0x0000, PM_REMOVE = 0x0001 };

struct CPoint {
    int x = 0;
    int y = 0;
};

struct CRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};
