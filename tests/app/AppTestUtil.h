#pragma once
// Helpers for the application layer's widget tests on the offscreen platform.
#include "platform/ui/windows/CWnd.h"
#include "support/UiTestUtil.h"

#include <vector>

namespace apptest {

// The offscreen helpers every widget test shares.
using uitest::ShowActive;
using uitest::WaitFor;

// A parent window that keeps the list-view click notifications it receives.
class NotifyRecorder : public CWnd {
public:
    struct Note {
        CWnd* from = nullptr;
        UINT_PTR id = 0;
        UINT code = 0;
        int item = -2;
        WPARAM wParam = 0;
    };
    std::vector<Note> notes;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY) {
            const auto* info = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
            // Only the clicks: the list also reports every change of an item's state.
            if (info->hdr.code != NM_CLICK && info->hdr.code != NM_RCLICK)
                return 0;
            notes.push_back({info->hdr.hwndFrom, info->hdr.idFrom, info->hdr.code, info->iItem, wParam});
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

} // namespace apptest
