/*
 * Gives the live pages one reading of the instrument's state, null-tolerant control helpers, and
 * the step that moves fresh channel values into a graph. A page reads InstrumentState, passes it
 * to StoppedText and sets its buttons through Enable. PushNewLoads finds the channel through page,
 * sheet and set, and gives up quietly where a link is null.
 */
#include "modules/dynamometer/acquisition/pages/AcqPageKit.h"

#include "app/sheets/CBasePropertySheet.h"
#include "app/sheets/CBase_Page.h"
#include "app/graphs/CBaseChannelGraph.h"
#include "instrument/CDA_Mgr.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "modules/dynamometer/acquisition/sheets/CDynBaseAcqSheet.h"
#include "modules/dynamometer/acquisition/DynAcqTexts.h"

#include <string>

namespace acqpage {

InstrumentState InstrumentState::Read()
{
    InstrumentState state;
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    state.connected = da && da->IsConnected();
    // Each flag builds on the one before, so da is dereferenced only after the null check, and
    // capturing cannot be true while running is false.
    state.running = state.connected && da->IsAcqRunning();
    state.capturing = state.running && da->IsCapturing();
    return state;
}

void Enable(CWnd* page, int controlId, bool on)
{
    if (CWnd* item = page ? page->GetDlgItem(controlId) : nullptr)
        item->EnableWindow(on ? TRUE : FALSE);
}

void FocusIfActive(CBase_Page* page, int controlId)
{
    CBasePropertySheet* sheet = page ? page->GetBaseSheet() : nullptr;
    if (!sheet || sheet->GetActivePage() != page)
        return;
    if (CWnd* item = page->GetDlgItem(controlId))
        item->SetFocus();
}

const char* StoppedText(const InstrumentState& state)
{
    // Static strings are filled on the first call, so the returned pointers stay valid until
    // program exit.
    static const std::string failed = dynacq::Text(dynacq::kConnectionFailed);
    static const std::string reset = dynacq::Text(dynacq::kPressReset);
    if (!state.connected)
        return failed.c_str();
    if (!state.running)
        return reset.c_str();
    return "";
}

int PushNewLoads(CBase_Page* page, int channelId, CBaseChannelGraph& graph, std::vector<double>& values,
                 CChannel*& channel)
{
    // The channel pointer is set before the early returns, so a caller may get a channel together
    // with a count of 0. The vector is never resized; only its first n entries are new.
    auto* sheet = page ? dynamic_cast<CDynBaseAcqSheet*>(page->GetBaseSheet()) : nullptr;
    CAcqSet* set = sheet ? sheet->GetAcqSet() : nullptr;
    channel = set ? set->FindChannelById(channelId) : nullptr;
    if (!channel || values.empty())
        return 0;
    const int n = channel->ReadEngineering(values.data(), static_cast<int32_t>(values.size()));
    if (n <= 0)
        return 0;
    graph.AddData(values.data(), n);
    graph.Rescale();
    return n;
}

} // namespace acqpage
