/*
 * Shows one graph at a time in a single frame and lets the operator switch between them with a
 * list. The graphs are all created once when the dialog is initialised, in the same order as the
 * names in the list, so one index identifies both. A change of selection or units goes through
 * ShowSelected, which detaches the graph on display and creates the selected one in the frame.
 * Channels without samples get no entry, and the derived curves need at least one located stroke.
 */
#include "modules/dynamometer/sheet/CDynProcessedDataPage.h"

#include "modules/dynamometer/analysis/CDynTestAnalysis.h"
#include "modules/dynamometer/graphs/record/CAnnoStrokesGraph.h"
#include "modules/dynamometer/graphs/record/CFilteredAccelDataGraph.h"
#include "modules/dynamometer/graphs/record/CPositionDataGraph.h"
#include "modules/dynamometer/graphs/record/CVelocityDataGraph.h"
#include "modules/dynamometer/sheet/DynAnalTemplates.h"

#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CTest.h"
#include "platform/ui/lists/CComboBox.h"

CDynProcessedDataPage::CDynProcessedDataPage(int templateId, UINT captionId, CTest* test)
    : CDynAnalPage(templateId, captionId, test, kHelpContext)
{
}

// The graphs are destroyed in the destructor body, ahead of the base class and the frame control
// they were created in.
CDynProcessedDataPage::~CDynProcessedDataPage() { m_graphs.clear(); }

DialogTemplate CDynProcessedDataPage::MakeTemplate()
{
    using K = DialogItemKind;
    using namespace dynanaltemplates;
    DialogTemplate t;
    t.id = kTemplate;
    t.cx = kPageWidth;
    t.cy = kPageHeight;
    t.items = {
        {IDC_GRAPH_FRAME, K::Static, "", SS_CENTER, 4, 4, 434, 250},
        {0, K::Static, "Select Graph:", 0, 6, 262, 50, 8},
        {IDC_GRAPH_LIST, K::ComboBox, "", CBS_DROPDOWNLIST, 58, 260, 110, 100},
        {IDC_ENGINEERING_UNITS, K::CheckBox, "Show data in Engineering Units (e.g., lbs, in, etc...)", 0, 184, 261, 250, 10},
    };
    CBase_Page::AddNavButtons(t, kNavRow);
    return t;
}

// An index out of range, including the initial -1, gives null. ShowSelected relies on this the
// first time, when no graph is on display yet.
CAnnoStrokesGraph* CDynProcessedDataPage::GetGraph(int i) const
{
    return i >= 0 && i < static_cast<int>(m_graphs.size()) ? m_graphs[static_cast<size_t>(i)].get() : nullptr;
}

// Fills m_names and m_graphs side by side, then copies the names to the list. Both vectors must
// grow together, because a list position is used directly as a graph index.
void CDynProcessedDataPage::BuildGraphList()
{
    CDynTestAnalysis* a = GetDynAnalysis();
    CAcqSet* set = m_pTest ? m_pTest->FindAcqSet("DYNA") : nullptr;
    const auto add = [this](const char* name, std::unique_ptr<CAnnoStrokesGraph> graph) {
        // A guard on the total; the calls below add at most seven graphs against a limit of ten.
        if (static_cast<int>(m_graphs.size()) >= kMaxGraphs)
            return;
        m_names.push_back(name);
        m_graphs.push_back(std::move(graph));
    };
    // Treats a channel that is absent and one that has no samples alike, so neither leads to an
    // empty graph.
    const auto channel = [set](const char* name) -> CChannel* {
        CChannel* c = set ? set->FindChannel(name) : nullptr;
        return c && c->GetSignalCount() > 0 ? c : nullptr;
    };
    if (CChannel* c = channel("LOAD"))
        add("Load", std::make_unique<CAnnoStrokesGraph>(a, c));
    // The acceleration channel supplied by the analysis takes precedence, and the recorded "ACCEL"
    // channel is used only when that one is missing or empty. Either way there is at most one
    // "Acceleration" entry.
    if (CChannel* c = a ? a->GetAccelChannel() : nullptr; c && c->GetSignalCount() > 0)
        add("Acceleration", std::make_unique<CAnnoStrokesGraph>(a, c));
    else if (CChannel* recorded = channel("ACCEL"))
        add("Acceleration", std::make_unique<CAnnoStrokesGraph>(a, recorded));
    if (CChannel* c = channel("CURRENT"))
        add("Current", std::make_unique<CAnnoStrokesGraph>(a, c));
    if (CChannel* c = channel("POWER")) {
        auto graph = std::make_unique<CAnnoStrokesGraph>(a, c);
        graph->m_bZeroLine = 1;
        add("Power", std::move(graph));
    }
    // These three graphs get only the analysis and no channel, so they depend on the strokes it
    // has located.
    if (a && a->GetStrokeCount() > 0) {
        add("Position", std::make_unique<CPositionDataGraph>(a));
        add("Velocity", std::make_unique<CVelocityDataGraph>(a));
        add("Filtered Acceleration", std::make_unique<CFilteredAccelDataGraph>(a));
    }
    auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_GRAPH_LIST));
    if (list) {
        list->ResetContent();
        for (const std::string& name : m_names)
            list->AddString(name);
    }
    // Without strokes the units box is hidden and the graphs keep their own default. With strokes
    // the box and the flag of each graph are switched on together, so that what the box says
    // matches what is drawn.
    const bool strokes = a && a->GetStrokeCount() > 0;
    ShowItem(IDC_ENGINEERING_UNITS, strokes);
    if (strokes) {
        SetCheck(IDC_ENGINEERING_UNITS, true);
        for (auto& graph : m_graphs)
            graph->m_bEngineeringUnits = 1;
    }
}

BOOL CDynProcessedDataPage::OnInitDialog()
{
    // The base goes first because the list and the frame are looked up as dialog items right
    // afterwards.
    CDynAnalPage::OnInitDialog();
    BuildGraphList();
    // Returning here leaves both indices at -1, and the frame stays empty.
    if (m_graphs.empty())
        return TRUE;
    if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_GRAPH_LIST)))
        list->SetCurSel(0);
    m_nSelected = 0;
    ShowSelected();
    return TRUE;
}

// Replaces the graph in the frame by the selected one. It is also called with the same index to
// redraw after a units change: the graph is then detached and created again.
void CDynProcessedDataPage::ShowSelected()
{
    // The old graph has to leave first, since both use the same frame.
    if (CAnnoStrokesGraph* shown = GetGraph(m_nShown))
        shown->Detach();
    CAnnoStrokesGraph* selected = GetGraph(m_nSelected);
    if (!selected)
        return;
    if (CWnd* frame = GetDlgItem(IDC_GRAPH_FRAME))
        selected->Create(frame);
    // Updated last, so the next call detaches the graph that is really in the frame.
    m_nShown = m_nSelected;
}

// Selects a graph from code. An index without a graph changes nothing; otherwise the list, the
// selected index and the drawing are brought into step here.
void CDynProcessedDataPage::SelectGraph(int i)
{
    if (!GetGraph(i))
        return;
    if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_GRAPH_LIST)))
        list->SetCurSel(i);
    m_nSelected = i;
    ShowSelected();
}

void CDynProcessedDataPage::SetEngineeringUnits(bool on)
{
    SetCheck(IDC_ENGINEERING_UNITS, on);
    // The flag is set on all graphs and not just the visible one, so the choice still holds when
    // another graph is selected.
    for (auto& graph : m_graphs)
        graph->m_bEngineeringUnits = on ? 1 : 0;
    ShowSelected();
}

BOOL CDynProcessedDataPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The low word of wParam is the control's id and the high word its notification code; other
    // notifications of the list go on to the base class.
    if (LOWORD(wParam) == IDC_GRAPH_LIST && HIWORD(wParam) == CBN_SELCHANGE) {
        if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_GRAPH_LIST)); list && list->GetCurSel() >= 0) {
            m_nSelected = list->GetCurSel();
            ShowSelected();
        }
        return TRUE;
    }
    if (LOWORD(wParam) == IDC_ENGINEERING_UNITS && HIWORD(wParam) == BN_CLICKED) {
        SetEngineeringUnits(IsChecked(IDC_ENGINEERING_UNITS));
        return TRUE;
    }
    return CDynAnalPage::OnCommand(wParam, lParam);
}
