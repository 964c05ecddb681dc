#pragma once
// What the module's live acquisition pages share: the instrument's three states as the
// acquisition manager reports them, and the small control steps their status updates take.
#include <vector>

class CBase_Page;
class CBaseChannelGraph;
class CChannel;
class CWnd;

namespace acqpage {

struct InstrumentState {
    bool connected = false;
    bool running = false;    // acquisition runs (implies connected)
    bool capturing = false;  // a capture runs (implies running)
    // The acquisition manager's answers now; all false without one.
    static InstrumentState Read();
};

// Enables or disables the page's control when it exists.
void Enable(CWnd* page, int controlId, bool on);
// Gives the control the keyboard focus when the page is its sheet's active page.
void FocusIfActive(CBase_Page* page, int controlId);
// "ERROR: *** Tarnivo connection failed!"" without a link, "Press RESET ..." when stopped,
// else empty: the texts the live pages share.
const char* StoppedText(const InstrumentState& state);

// Reads up to values.size() new engineering values of the channel of the page's sheet's set
// and pushes them to the graph (its load axis following them); the count read, 0 without the
// channel or new values. The channel read comes back in channel.
int PushNewLoads(CBase_Page* page, int channelId, CBaseChannelGraph& graph, std::vector<double>& values,
                 CChannel*& channel);

} // namespace acqpage
