#include "modules/gda/GdaTemplates.h"

#include "app/sheets/CBase_Page.h"
#include "modules/gda/CGdaAcqQCPage.h"
#include "platform/ui/DialogResources.h"
#include "platform/ui/StringTable.h"

#include <mutex>

namespace gdatemplates {

namespace {

using K = DialogItemKind;
constexpr int kWidth = 430;

void AddNavButtons(DialogTemplate& t, int y)
{
    t.items.push_back({CBase_Page::IDC_PAGE_UP, K::PushButton, "< Pg Up", 0, 5, y, 50, 14});
    t.items.push_back({CBase_Page::IDC_PAGE_HELP, K::PushButton, "?", 0, kWidth / 2 - 10, y, 20, 14});
    t.items.push_back({CBase_Page::IDC_PAGE_DOWN, K::PushButton, "Pg Dwn >", 0, kWidth - 55, y, 50, 14});
}

} // namespace

DialogTemplate AcqQCPage()
{
    using P = CGdaAcqQCPage;
    DialogTemplate t;
    t.id = P::kTemplate;
    t.cx = kWidth;
    t.cy = 300;
    t.items = {
        {P::IDC_RECORD_GRAPH, K::Static, "", 0, 5, 5, 420, 116},
        {P::IDC_SNAPSHOT_GRAPH, K::Static, "", 0, 5, 124, 207, 116},
        {P::IDC_REALTIME_GRAPH, K::Static, "", 0, 218, 124, 207, 116},
        {P::IDC_STATUS, K::Edit, "", ES_READONLY, 5, 246, 265, 12},
        {P::IDC_START, K::PushButton, "[Alt-&S]   START", 0, 276, 244, 72, 14},
        {P::IDC_STOP, K::PushButton, "[Alt-&Q]  STOP", 0, 276, 262, 72, 14},
        {P::IDC_RESET, K::PushButton, "R&eset", 0, 353, 244, 72, 14},
        {P::IDC_RESCALE, K::PushButton, "Rescale &Graph", 0, 353, 262, 72, 14},
    };
    AddNavButtons(t, 282);
    return t;
}

void Register()
{
    static std::once_flag done;
    std::call_once(done, [] {
        CBase_Page::RegisterTemplates();
        DialogResources::Add(AcqQCPage());
        StringTable::AddMissing({
            {CGdaAcqQCPage::kCaption, "GDA"},
            {kMessageCaption, "Message"},
            {CGdaAcqQCPage::kStatusNoLink, "ERROR: *** Tarnivo connection failed!\""},
            {CGdaAcqQCPage::kStatusNotRunning, "Press RESET button to start DISPLAYING Data again."},
            {CGdaAcqQCPage::kStatusRecording, "RECORDING Data, Press STOP button to stop recording."},
            {CGdaAcqQCPage::kStatusDisplaying, "DISPLAYING Data, Press START button to start recording."},
            {1522, "NOTE:\r\n\r\nUnable to establish connection with Tarnivo!\r\n\r\nReturn to 'F2 - SETUP', "
                   "Equipment Check and select Trouble Shoot Wizard."},
        });
    });
}

} // namespace gdatemplates
