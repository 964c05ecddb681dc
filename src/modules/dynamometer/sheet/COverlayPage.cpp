/*
 * Steps through the strokes of a test, laying their surface cards over one another. The position
 * is one index kept in the analysis: strokes 1 up to that index are shown over stroke 0, which no
 * handler here hides. The button handlers change the plot and the index together and then call
 * UpdateCounter, which derives the button states and the counter text from the index and the
 * stroke count.
 */
#include "modules/dynamometer/sheet/COverlayPage.h"

#include "modules/dynamometer/analysis/CDynTestAnalysis.h"
#include "modules/dynamometer/graphs/stroke/COverlayGraph.h"
#include "modules/dynamometer/sheet/DynAnalTemplates.h"

#include "app/graphs/CExQCGraph.h"
#include "framework/controls/CControlManager.h"
#include "framework/controls/CExEdit.h"

#include <cstdio>

COverlayPage::COverlayPage(int templateId, UINT captionId, CTest* test)
    : CDynAnalPage(templateId, captionId, test, kHelpContext)
{
}

// The header only forward declares the graph type, so the destructor has to be defined here, where
// the type is complete.
COverlayPage::~COverlayPage()
{
    CControlManager::DeleteControlsOf(this);
    m_pGraph.reset();
}

DialogTemplate COverlayPage::MakeTemplate()
{
    using K = DialogItemKind;
    using namespace dynanaltemplates;
    DialogTemplate t;
    t.id = kTemplate;
    t.cx = kPageWidth;
    t.cy = kPageHeight;
    t.items = {
        {IDC_TITLE, K::Static, "", SS_CENTER, 4, 2, 434, 9},
        {IDC_GRAPH_FRAME, K::Static, "", SS_CENTER | SS_NOTIFY, 4, 12, 434, 218},
        {IDC_BEGIN, K::PushButton, "|<   &Beg. Stroke", 0, 6, 236, 64, 14},
        {IDC_PREVIOUS, K::PushButton, "<<  &Previous", 0, 74, 236, 60, 14},
        {0, K::Static, "Stroke", 0, 142, 239, 24, 8},
        {IDC_INDEX, K::Static, "", SS_RIGHT, 166, 239, 20, 8},
        {0, K::Static, "of", 0, 190, 239, 10, 8},
        {IDC_COUNT, K::Static, "", 0, 202, 239, 20, 8},
        {IDC_NEXT, K::PushButton, "&Next  >> ", 0, 228, 236, 60, 14},
        {IDC_SHOW_ALL, K::PushButton, "&Show All  >|", 0, 292, 236, 64, 14},
        {0, K::Static, "SN", 0, 364, 239, 12, 8},
        {IDC_SENSOR_SERIAL, K::Static, "", 0, 378, 239, 60, 8},
        {0, K::Static, "Comment", 0, 6, 260, 36, 8},
        {IDC_COMMENT, K::Edit, "", 0, 44, 258, 394, 12},
    };
    CBase_Page::AddNavButtons(t, kNavRow);
    return t;
}

BOOL COverlayPage::OnInitDialog()
{
    CDynAnalPage::OnInitDialog();
    CDynTestAnalysis* a = GetDynAnalysis();
    if (!a)
        return TRUE;
    m_pGraph = std::make_unique<COverlayGraph>(a);
    // Not read again later: Next and ShowAll take this count as their upper bound for as long as
    // the page lives.
    m_nStrokes = a->GetStrokeCount();
    if (m_nStrokes > 0)
        if (CWnd* frame = GetDlgItem(IDC_GRAPH_FRAME))
            m_pGraph->Create(frame);
    UpdateCounter();
    ShowSensorSerial();
    Bind(RUNTIME_CLASS(CExEdit), a->FindDataObject("m_pdoOverlayComment"), IDC_COMMENT);
    RefreshBound();
    return TRUE;
}

BOOL COverlayPage::OnSetActive()
{
    const BOOL result = CDynAnalPage::OnSetActive();
    SetItemText(IDC_TITLE, "OVERLAY of Load (K-Lbs) vs Position (in)");
    return result;
}

int COverlayPage::Index() const
{
    const CDynTestAnalysis* a = GetDynAnalysis();
    return a ? a->GetOverlayStrokeIndex() : 0;
}

void COverlayPage::SetIndex(int index)
{
    if (CDynTestAnalysis* a = GetDynAnalysis())
        a->SetOverlayStrokeIndex(index);
}

void COverlayPage::Previous()
{
    const int i = Index();
    if (i <= 0)
        return;
    // Stroke i is the topmost one shown. From index 3, stroke 3 goes and strokes 0 to 2 stay.
    if (m_pGraph)
        m_pGraph->HideStroke(i);
    SetIndex(i - 1);
    UpdateCounter();
}

void COverlayPage::Next()
{
    const int i = Index();
    // With no strokes the bound is -1, so even index 0 stops here.
    if (i >= m_nStrokes - 1)
        return;
    SetIndex(i + 1);
    if (m_pGraph)
        m_pGraph->ShowStroke(i + 1);
    UpdateCounter();
}

void COverlayPage::Beginning()
{
    const int last = Index();
    // Starts at 1 to leave the first card standing; at index 0 the loop does not run.
    if (m_pGraph)
        for (int i = 1; i <= last; ++i)
            m_pGraph->HideStroke(i);
    SetIndex(0);
    UpdateCounter();
}

void COverlayPage::ShowAll()
{
    if (m_pGraph)
        for (int i = 1; i < m_nStrokes; ++i)
            m_pGraph->ShowStroke(i);
    // An empty test keeps index 0 rather than -1.
    SetIndex(m_nStrokes > 0 ? m_nStrokes - 1 : 0);
    UpdateCounter();
}

void COverlayPage::UpdateCounter()
{
    const int i = Index();
    EnableItem(IDC_PREVIOUS, i > 0);
    EnableItem(IDC_BEGIN, i > 0);
    EnableItem(IDC_NEXT, i < m_nStrokes - 1);
    EnableItem(IDC_SHOW_ALL, i < m_nStrokes - 1);
    char text[16];
    // The index counts from 0 and the counter from 1: index 2 among five strokes reads "3" of "5".
    std::snprintf(text, sizeof text, "%d", i + 1);
    SetItemText(IDC_INDEX, text);
    std::snprintf(text, sizeof text, "%d", m_nStrokes);
    SetItemText(IDC_COUNT, text);
    // Moves the focus off a button that may just have been disabled: to Previous at the last
    // stroke, to Next at the first. With a single stroke Previous is disabled too, and the enabled
    // test leaves the focus alone.
    if (i == m_nStrokes - 1) {
        if (CWnd* w = GetDlgItem(IDC_PREVIOUS); w && w->IsWindowEnabled())
            w->SetFocus();
    } else if (i == 0) {
        if (CWnd* w = GetDlgItem(IDC_NEXT))
            w->SetFocus();
    }
}

BOOL COverlayPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_PREVIOUS: Previous(); return TRUE;
        case IDC_NEXT: Next(); return TRUE;
        case IDC_BEGIN: Beginning(); return TRUE;
        case IDC_SHOW_ALL: ShowAll(); return TRUE;
        case IDC_GRAPH_FRAME:
            // A click on the frame is the graph's; nothing else opens.
            return TRUE;
        default: break;
        }
    }
    return CDynAnalPage::OnCommand(wParam, lParam);
}
