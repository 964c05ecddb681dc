/*
 * Lays out the two acquisition dialogs and adds them, with the page captions, to the program's
 * resources. Register is the entry point and builds both templates by value. Each template lists
 * its own controls first, then the shared clock group, the acquisition buttons and the navigation
 * buttons. Controls common to both pages take their ids from CPLiftAcqBasePage, the others from
 * the page's own class.
 */
#include "modules/plungerlift/acquisition/PLiftTemplates.h"

#include "app/sheets/CBase_Page.h"
#include "modules/plungerlift/acquisition/CPLiftAcousticPage.h"
#include "modules/plungerlift/acquisition/CPLiftAllChannelsPage.h"
#include "modules/plungerlift/acquisition/CPLiftCasingPresPage.h"
#include "modules/plungerlift/acquisition/CPLiftTubingPresPage.h"
#include "platform/ui/resources/DialogResources.h"
#include "platform/ui/resources/StringTable.h"

#include <mutex>

namespace plifttemplates {

namespace {

using K = DialogItemKind;
using B = CPLiftAcqBasePage;
// The graph frames are 420 wide and start at 5, which leaves a margin of 5 on either side.
constexpr int kWidth = 430;

void AddCurrentGroup(DialogTemplate& t, int x, int y)
{
    // Positions are offsets from the group's corner, so both pages share one layout. Called with
    // 140, 242 the group ends at x = 272, just left of the Start button at 276; on the other page
    // it ends at 362, before the buttons at 365.
    t.items.push_back({B::IDC_CURRENT, K::GroupBox, "Current", 0, x, y, 132, 36});
    t.items.push_back({B::IDC_CLOCK_LABEL, K::Static, "Clock Time", 0, x + 4, y + 11, 48, 8});
    t.items.push_back({B::IDC_CLOCK, K::Edit, "", ES_READONLY, x + 53, y + 9, 50, 12});
    t.items.push_back({B::IDC_CLOCK_UNIT, K::Static, "h:m:s", 0, x + 106, y + 11, 24, 8});
    t.items.push_back({B::IDC_ELAPSED_LABEL, K::Static, "Elapsed Time", 0, x + 4, y + 24, 48, 8});
    t.items.push_back({B::IDC_ELAPSED, K::Edit, "", ES_READONLY, x + 53, y + 22, 50, 12});
    t.items.push_back({B::IDC_ELAPSED_UNIT, K::Static, "h:m:s", 0, x + 106, y + 24, 24, 8});
}

} // namespace

DialogTemplate ChannelPage()
{
    using P = CPLiftChannelPage;
    DialogTemplate t;
    t.id = P::kTemplate;
    t.cx = kWidth;
    t.cy = 300;
    // The wide frame takes the full row. The two lower frames share the next one: 5 + 207 ends at
    // 212, the second starts at 218 and ends at 425, flush with the frame above.
    t.items = {
        {P::IDC_CONTINUOUS_FRAME, K::Static, "", 0, 5, 5, 420, 116},
        {P::IDC_SNAPSHOT_FRAME, K::Static, "", 0, 5, 124, 207, 116},
        {P::IDC_REALTIME_FRAME, K::Static, "", 0, 218, 124, 207, 116},
        {P::IDC_VALUE_LABEL, K::Static, "Pressure", 0, 5, 248, 36, 8},
        {P::IDC_VALUE, K::Edit, "", ES_READONLY, 42, 246, 56, 12},
        {P::IDC_VALUE_UNIT, K::Static, "psi", 0, 101, 248, 30, 8},
        {B::IDC_ANNOTATE, K::PushButton, "Annotate...", 0, 5, 264, 60, 14},
    };
    AddCurrentGroup(t, 140, 242);
    // Two columns of two buttons, 276 to 348 and 353 to 425, so the right edge lines up with the
    // graph frames.
    t.items.push_back({B::IDC_START, K::PushButton, "Start Acquiring", 0, 276, 244, 72, 14});
    t.items.push_back({B::IDC_STOP, K::PushButton, "Stop Acquiring", 0, 276, 262, 72, 14});
    t.items.push_back({B::IDC_RESTART, K::PushButton, "Restart", 0, 353, 244, 72, 14});
    t.items.push_back({B::IDC_RESCALE, K::PushButton, "Rescale", 0, 353, 262, 72, 14});
    CBase_Page::AddNavButtons(t, 282, 5);
    return t;
}

DialogTemplate AllChannelsPage()
{
    using P = CPLiftAllChannelsPage;
    DialogTemplate t;
    t.id = P::kTemplate;
    t.cx = kWidth;
    t.cy = 300;
    // The graph ends at y = 217 and the scroll strip fills 219 to 229, so the range row can start
    // at 234. The button row ends with Annotate at x = 225, which leaves room for the clock group
    // at 230.
    t.items = {
        {P::IDC_GRAPH_FRAME, K::Static, "", 0, 5, 5, 433 - 13, 212},
        {P::IDC_SCROLL, K::Static, "", 0, 5, 219, 420, 10},
        {P::IDC_RANGE_LABEL, K::Static, "X -Axis Range", 0, 5, 236, 50, 8},
        {P::IDC_RANGE, K::Edit, "", 0, 56, 234, 56, 12},
        {P::IDC_UNITS, K::Static, "units", 0, 115, 236, 52, 8},
        {P::IDC_FULL_TRACE, K::PushButton, "Full Trace", 0, 5, 250, 50, 14},
        {P::IDC_OPTIONS, K::PushButton, "Options", 0, 58, 250, 50, 14},
        {P::IDC_EXPORT, K::PushButton, "Export...", 0, 111, 250, 50, 14},
        {P::IDC_AXES_NOTE, K::Static, "  Left Axis :       Pressure\nRight Axis :       Acoustic", 0, 5, 266, 160, 16},
        {B::IDC_ANNOTATE, K::PushButton, "Annotate...", 0, 170, 250, 55, 14},
    };
    AddCurrentGroup(t, 230, 232);
    // One column here: buttons 14 high at steps of 16 leave gaps of 2, and 365 + 60 again ends at
    // 425.
    t.items.push_back({B::IDC_START, K::PushButton, "Start Acquiring", 0, 365, 232, 60, 14});
    t.items.push_back({B::IDC_STOP, K::PushButton, "Stop Acquiring", 0, 365, 248, 60, 14});
    t.items.push_back({B::IDC_RESTART, K::PushButton, "Restart", 0, 365, 264, 60, 14});
    CBase_Page::AddNavButtons(t, 282, 5);
    return t;
}

void Register()
{
    static std::once_flag done;
    // Concurrent callers wait until the first has finished, so nobody returns before the resources
    // are complete. If the body throws, the flag stays unset and the next call tries again.
    std::call_once(done, [] {
        CBase_Page::RegisterTemplates();
        DialogResources::Add(ChannelPage());
        DialogResources::Add(AllChannelsPage());
        // The first four captions belong to page classes. The last has none of its own: the sheet
        // gives it to a plain CBase_Page when no signal is switched on.
        StringTable::AddMissing({
            {CPLiftTubingPresPage::kCaption, "Tubing Pressure"},
            {CPLiftCasingPresPage::kCaption, "Casing Pressure"},
            {CPLiftAcousticPage::kCaption, "Acoustic"},
            {CPLiftAllChannelsPage::kCaption, "Raw Data"},
            {kIncompleteCaption, "Incomplete"},
        });
    });
}

} // namespace plifttemplates
