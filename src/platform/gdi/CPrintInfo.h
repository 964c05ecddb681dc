#pragma once
// What a print job tells the code that draws its pages: the page being printed, the page
// range, whether it is a preview, and the drawing rectangle of the page in logical units.
#include "platform/ui/windows/WinDefs.h"

struct CPrintInfo {
    static constexpr UINT kUnknownMaxPage = 0xFFFF;

    UINT m_nCurPage = 1;
    BOOL m_bPreview = 0;
    // Cleared by the page code to end a job whose page count is not known in advance.
    BOOL m_bContinuePrinting = 1;
    CRect m_rectDraw;
    void* m_lpUserData = nullptr;

    void SetMinPage(UINT page) { m_nMinPage = page; }
    void SetMaxPage(UINT page) { m_nMaxPage = page; }
    UINT GetMinPage() const { return m_nMinPage; }
    UINT GetMaxPage() const { return m_nMaxPage; }

private:
    UINT m_nMinPage = 1;
    UINT m_nMaxPage = kUnknownMaxPage;
};
