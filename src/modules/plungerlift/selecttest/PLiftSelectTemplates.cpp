/*
 * Builds the two plunger-lift dialog templates in code, one for recalled tests and one for a new
 * test, and hands them and their pages to the program. Register adds both templates to the dialog
 * resources, after the templates and resources of the base pages that they build on. Registered
 * wraps that call in an expression that yields a template id. AddPages is a separate step that
 * enters a factory for each page under the plunger-lift module. Both templates share one size and
 * end with the same button row.
 */
#include "modules/plungerlift/selecttest/PLiftSelectTemplates.h"

#include "app/sheets/CBase_Page.h"
#include "modules/plungerlift/selecttest/CNT_PLIFTTests_Page.h"
#include "modules/plungerlift/selecttest/CRM_PLIFTTests_Page.h"
#include "platform/ui/resources/DialogResources.h"
#include "selection/selecttest/CBase_SelectTests_Page.h"
#include "selection/selecttest/SelectTestPages.h"

#include <memory>

#include <mutex>

namespace pliftselecttemplates {

namespace {

using K = DialogItemKind;
constexpr int kWidth = 420;
constexpr int kHeight = 218;

// The buttons stand in one row with gaps of 5 units: 7 + 100 = 107, so the next starts at 112; 112
// + 70 = 182, so the last starts at 187. With infoHidden the Acquisition Info button stays in the
// template and is only hidden.
void AddTestButtons(DialogTemplate& t, bool infoHidden)
{
    using P = CBase_SelectTests_Page;
    t.items.push_back({P::IDC_EDIT_DESC, K::PushButton, "&Edit Test Description... ", 0, 7, 182, 100, 14});
    t.items.push_back({P::IDC_DELETE, K::PushButton, "&Delete Test", 0, 112, 182, 70, 14});
    DialogItem info{P::IDC_ACQ_INFO, K::PushButton, "Acquisition Info...", 0, 187, 182, 80, 14};
    info.hidden = infoHidden;
    t.items.push_back(info);
    CBase_Page::AddNavButtons(t, 200);
}

} // namespace

DialogTemplate RecallPage()
{
    using P = CRM_PLIFTTests_Page;
    DialogTemplate t;
    t.id = P::kTemplate;
    t.caption = "Plunger Lift";
    t.cx = kWidth;
    t.cy = kHeight;
    t.items = {
        {-1, K::Static, "Date:", 0, 7, 10, 48, 9},
        {P::IDC_DATE, K::Edit, "", ES_READONLY, 58, 8, 70, 13},
        {-1, K::Static, "Time:", 0, 7, 28, 48, 9},
        {P::IDC_TIME, K::Edit, "", ES_READONLY, 58, 26, 70, 13},
        {-1, K::Static, "Duration:", 0, 7, 46, 48, 9},
        {P::IDC_DURATION, K::Edit, "", ES_READONLY, 58, 44, 70, 13},
        {-1, K::Static, "h:m:s", 0, 132, 46, 30, 9},
        {-1, K::Static, "Description:", 0, 7, 64, 48, 9},
        {P::IDC_DESCRIPTION, K::Edit, "", ES_READONLY, 58, 62, 120, 13},
        {-1, K::Static, "Sample Rate:", 0, 7, 82, 48, 9},
        {P::IDC_SAMPLE_RATE, K::Edit, "", ES_READONLY, 58, 80, 70, 13},
        {P::IDC_HOOKUP_FRAME, K::Static, "", 0, 190, 8, 223, 166},
    };
    AddTestButtons(t, false);
    return t;
}

DialogTemplate NewTestPage()
{
    using P = CNT_PLIFTTests_Page;
    DialogTemplate t;
    t.id = P::kTemplate;
    t.caption = "Dialog";
    t.cx = kWidth;
    t.cy = kHeight;
    // Built apart from the list so that its hidden flag can be set first. It lies right of the
    // group box, which ends at 7 + 256 = 263, and above the test list at 108.
    DialogItem placeholder{P::IDC_HOOKUP_FRAME, K::Static, "", 0, 268, 4, 145, 100};
    placeholder.hidden = true;
    // WS_GROUP on "Tubing" opens the radio group, so the two gun buttons after it must stay behind
    // it in this order, without the style, to exclude each other.
    t.items = {
        {-1, K::GroupBox, "Select Data to Acquire", 0, 7, 2, 256, 50},
        {P::IDC_ACOUSTIC, K::CheckBox, "Acoustic Data", 0, 14, 13, 90, 10},
        {P::IDC_TUBING, K::CheckBox, "Tubing Pressure Data", 0, 14, 25, 90, 10},
        {P::IDC_CASING, K::CheckBox, "Casing Pressure Data", 0, 14, 37, 90, 10},
        {P::IDC_TUBING_SERIAL_LABEL, K::Static, "Serial No.", 0, 110, 26, 40, 9},
        {P::IDC_TUBING_SERIAL, K::Edit, "", ES_READONLY, 152, 24, 100, 12},
        {P::IDC_CASING_SERIAL_LABEL, K::Static, "Serial No.", 0, 110, 38, 40, 9},
        {P::IDC_CASING_SERIAL, K::Edit, "", ES_READONLY, 152, 36, 100, 12},
        {-1, K::Static, "Gun Connected:", 0, 7, 58, 56, 9},
        {P::IDC_GUN_TUBING, K::RadioButton, "Tubing", WS_GROUP, 66, 57, 45, 10},
        {P::IDC_GUN_CASING, K::RadioButton, "Casing", 0, 114, 57, 45, 10},
        {P::IDC_GUN_NONE, K::RadioButton, "Not Connected", 0, 162, 57, 70, 10},
        {-1, K::Static, "Sample Rate:", 0, 7, 74, 48, 9},
        {P::IDC_SAMPLE_RATE, K::ComboBox, "", CBS_DROPDOWNLIST, 56, 72, 44, 60},
        {-1, K::Static, "Hz", 0, 103, 74, 12, 9},
        {P::IDC_DELTA_TIME_LABEL, K::Static, "Delta Time Axis:", 0, 124, 74, 60, 9},
        {P::IDC_DELTA_TIME, K::Edit, "", 0, 186, 72, 40, 12},
        {P::IDC_DELTA_TIME_UNIT, K::Static, "sec", 0, 229, 74, 20, 9},
        {P::IDC_ZERO_RATE, K::Static, "Zeroed at XXX.XX Hz", SS_CENTER, 7, 90, 256, 9},
        placeholder,
        {CBase_SelectTests_Page::IDC_TEST_LIST, K::ListView, "",
         LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL | WS_TABSTOP, 7, 108, 406, 68},
    };
    AddTestButtons(t, true);
    return t;
}

void Register()
{
    // Later calls do nothing, and a call from another thread waits until the first has finished,
    // so no caller goes on with half of the templates added.
    static std::once_flag done;
    std::call_once(done, [] {
        CBase_Page::RegisterTemplates();
        CBase_SelectTests_Page::RegisterResources();
        DialogResources::Add(RecallPage());
        DialogResources::Add(NewTestPage());
    });
}

int Registered(int templateId)
{
    Register();
    return templateId;
}

void AddPages()
{
    using Pages = SelectTestPages;
    // The lambdas name the base type as their result, so both give the same pointer type while
    // building different pages. No page is made until a factory is run.
    Pages::Add(Pages::Module::PlungerLift, Pages::Sheet::Recall,
               [] { return std::unique_ptr<CBase_Page>(std::make_unique<CRM_PLIFTTests_Page>()); });
    Pages::Add(Pages::Module::PlungerLift, Pages::Sheet::Acquire,
               [] { return std::unique_ptr<CBase_Page>(std::make_unique<CNT_PLIFTTests_Page>()); });
}

} // namespace pliftselecttemplates
