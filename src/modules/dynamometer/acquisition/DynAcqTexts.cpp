/*
 * Holds the acquisition screens' layouts and wording and puts them into the program's shared
 * resources. Small builder functions each return one dialog template, made from a common page
 * size, a list of controls and a bottom row of page buttons. Register hands these templates, the
 * module's pictures and the texts over in a single run. Text and Format call it before each
 * lookup, so a text can be asked for at any time, whereas code that opens one of the dialogs needs
 * Register or Text to have run first.
 */
#include "modules/dynamometer/acquisition/DynAcqTexts.h"

#include "app/sheets/CBase_Page.h"
#include "modules/dynamometer/acquisition/pages/CBaseDynAcqChannelPage.h"
#include "modules/dynamometer/acquisition/pages/CCBEAcqMethodsPage.h"
#include "modules/dynamometer/acquisition/pages/CCBEStaticLoadPage.h"
#include "modules/dynamometer/acquisition/pages/CDynPRTAcqInstructPage.h"
#include "modules/dynamometer/acquisition/pages/CValveAcqInstructPage.h"
#include "modules/dynamometer/acquisition/DynAcqPictures.h"
#include "platform/ui/resources/DialogResources.h"
#include "platform/ui/dialogs/DialogTemplate.h"
#include "platform/ui/resources/StringTable.h"

#include <cstdio>
#include <mutex>

namespace dynacq {

namespace {

using K = DialogItemKind;
// The layouts below keep a margin of 7 at both sides, so a full-width control is kWidth - 14 = 406
// wide and ends at 413. Changing the width moves the controls computed from it, but not those with
// plain numbers.
constexpr int kWidth = 420;
// The page buttons start at 236 - 18 = 218, so a page's own controls have to end above that; the
// lowest ones here end at 214.
constexpr int kHeight = 236;

DialogTemplate Page(int id, const char* caption)
{
    return PageTemplate(id, caption);
}

// The load, acceleration, power and current pages all derive from the class whose template id this
// carries, and differ only in the caption, channel and help topic they pass to it. A change to
// this layout therefore has to suit all four.
DialogTemplate ChannelPage()
{
    using P = CBaseDynAcqChannelPage;
    DialogTemplate t;
    t.id = P::kTemplate;
    t.caption = "Base Page";
    t.cx = kWidth;
    t.cy = kHeight;
    // The sample-rate controls (x 76 to 187) and the measured-load controls (x 74 to 197) take up
    // the same strip to the right of Reset, so the two sets would overlap if shown together; the
    // load ones are set apart by their trailing flag. The rate box's height of 80 includes its
    // dropped-down list, as usual for a Windows combo box, which is why it reaches past the bottom
    // of the page.
    t.items = {
        {P::IDC_CHART, K::GroupBox, "", 0, 7, 3, kWidth - 14, 150},
        {P::IDC_STATUS, K::Edit, "", ES_READONLY, 7, 157, kWidth - 14, 12},
        {P::IDC_TIMED_RECORD, K::PushButton, "[Alt-&D] Record 1 Minute(s) of Data...", 0, 7, 176, 176, 14},
        {P::IDC_RECORD_LENGTH, K::PushButton, "...", 0, 186, 176, 18, 14},
        {P::IDC_RESET, K::PushButton, "R&eset", 0, 7, 196, 60, 14},
        {P::IDC_RATE_LABEL, K::Static, "Sample Rate", 0, 76, 199, 44, 10},
        {P::IDC_RATE, K::ComboBox, "", CBS_DROPDOWNLIST, 120, 197, 50, 80},
        {P::IDC_RATE_UNIT, K::Static, "Hz", 0, 173, 199, 14, 10},
        {P::IDC_LOAD_LABEL, K::Static, "Measured Load", 0, 74, 199, 58, 10, true},
        {P::IDC_LOAD_VALUE, K::Edit, "", ES_READONLY, 134, 197, 44, 12, true},
        {P::IDC_LOAD_UNIT, K::Static, "lbs", 0, 181, 199, 16, 10, true},
        {P::IDC_MANUAL_GROUP, K::GroupBox, "Manual Data Recording", 0, 226, 172, kWidth - 233, 40},
        {P::IDC_START, K::PushButton, "[Alt-&S]  START", 0, 234, 186, 84, 16},
        {P::IDC_STOP, K::PushButton, "[Alt-&Q]   STOP", 0, 322, 186, 84, 16},
    };
    AddNavButtons(t);
    return t;
}

DialogTemplate PrtInstructPage()
{
    using P = CDynPRTAcqInstructPage;
    // Both controls are centred by arithmetic: the picture runs from 60 to 360 and the button from
    // 70 to 350 on a page 420 wide. A new x needs the width reduced by twice its value.
    DialogTemplate t = Page(P::kTemplate, "Instruction");
    t.items = {
        {P::IDC_PICTURE, K::Static, "", 0, 60, 6, kWidth - 120, 160},
        {P::IDC_CALIBRATE, K::PushButton, "INSTALLATION AND CALLIBRATION OF Polished Rod Transducer", 0, 70, 176,
         kWidth - 140, 22},
    };
    // The buttons go in after the items are assigned, because the assignment replaces the whole
    // list and would discard buttons added before it. The other builders keep the same order.
    AddNavButtons(t);
    return t;
}

DialogTemplate CbeMethodsPage()
{
    using P = CCBEAcqMethodsPage;
    DialogTemplate t = Page(P::kTemplate, "CBE Methods");
    // The text column is 420 - 100 - 7 = 313 wide, which ends it at the common right margin of
    // 413.
    const int textX = 100, textW = kWidth - textX - 7;
    // WS_GROUP stands on the first radio button only, which by Windows convention makes the four
    // methods one group with a single choice; setting it on a later button would split them. The
    // description controls start empty, and their wording is kept in the string table under
    // kCbeMethod1 to kCbeMethod4.
    t.items = {
        {P::IDC_TITLE, K::Static, "Counter Balance Effect Load Acquisition", 0, 7, 5, kWidth - 14, 12},
        {P::IDC_SELECT, K::Static, "Select A Method:", 0, 7, 22, 90, 10},
        {P::IDC_METHOD1, K::RadioButton, "Method 1 ( Alt-&1)", WS_GROUP, 12, 38, 84, 12},
        {P::IDC_TEXT1, K::Static, "", 0, textX, 36, textW, 30},
        {P::IDC_METHOD2, K::RadioButton, "Method 2 ( Alt-&2)", 0, 12, 74, 84, 12},
        {P::IDC_TEXT2, K::Static, "", 0, textX, 72, textW, 22},
        {P::IDC_METHOD3, K::RadioButton, "Method 3 ( Alt-&3)", 0, 12, 102, 84, 12},
        {P::IDC_TEXT3, K::Static, "", 0, textX, 100, textW, 22},
        {P::IDC_METHOD4, K::RadioButton, "Method 4 ( Alt-&4)", 0, 12, 130, 84, 12, true},
        {P::IDC_TEXT4, K::Static, "", 0, textX, 128, textW, 30, true},
        {P::IDC_NOTE, K::Static, "(NOTE: Full instructions for each method displayed after choice)", 0, 7, 170,
         kWidth - 14, 10},
    };
    AddNavButtons(t);
    return t;
}

DialogTemplate CbeStaticLoadPage()
{
    using P = CCBEStaticLoadPage;
    DialogTemplate t = Page(P::kTemplate, "CBE Static Load");
    // The right column starts at 214 and is 420 - 214 - 7 = 199 wide, so it also ends at 413. The
    // left column ends at 207, which leaves a gap of 7 between the two. Fields inside the unit
    // group start at 214 + 64 = 278 and are 199 - 72 = 127 wide, ending 8 short of the frame.
    const int right = 214, rightW = kWidth - right - 7;
    // The unit controls are texts that offer the category's units when clicked.
    t.items = {
        {P::IDC_TITLE, K::Static, "Instructions", 0, 7, 4, 200, 12},
        {P::IDC_TEXT, K::Static, "", 0, 7, 18, 200, 86},
        {P::IDC_UNIT_GROUP, K::GroupBox, "Surface Unit Information", 0, right, 2, rightW, 102},
        {P::IDC_MFG_LABEL, K::Static, "Manufactuer", 0, right + 6, 15, 56, 10},
        {P::IDC_MFG, K::Edit, "", 0, right + 64, 13, rightW - 72, 12},
        {P::IDC_API_LABEL, K::Static, "Unit API", 0, right + 6, 31, 56, 10},
        {P::IDC_API, K::Edit, "", 0, right + 64, 29, rightW - 72, 12},
        {P::IDC_DIST_LABEL, K::Static,
         "Assuming cranks at 90 degrees (level), measured distance of polished rod from bottom is:", 0, right + 6, 46,
         rightW - 12, 26},
        {P::IDC_DIST, K::Edit, "", 0, right + 64, 74, 60, 12},
        {P::IDC_DIST_UNIT, K::Static, "", SS_NOTIFY, right + 128, 76, 56, 10},
        {P::IDC_STATIC_LABEL, K::Static, "Static Load", 0, 7, 112, 56, 10},
        {P::IDC_STATIC_LOAD, K::Edit, "", 0, 64, 110, 60, 12},
        {P::IDC_STATIC_UNIT, K::Static, "", SS_NOTIFY, 128, 112, 56, 10},
        {P::IDC_MEASURED_LABEL, K::Static, "Measured Load", 0, 7, 128, 56, 10},
        {P::IDC_MEASURED, K::Edit, "", ES_READONLY, 64, 126, 60, 12},
        {P::IDC_MEASURED_UNIT, K::Static, "", SS_NOTIFY, 128, 128, 56, 10},
        {P::IDC_ACCEPT, K::PushButton, "[Alt-&1]  Accept Load", 0, 7, 146, 177, 16},
        {P::IDC_CHART, K::GroupBox, "", 0, right, 108, rightW, 104},
    };
    AddNavButtons(t);
    return t;
}

DialogTemplate ValveInstructPage()
{
    using P = CValveAcqInstructPage;
    DialogTemplate t = Page(P::kTemplate, "Instruction");
    // The two boxes share the page height: the upper ends at 106 and the lower at 214, just above
    // the page buttons. ES_MULTILINE is needed for the long instructions to wrap, since a plain
    // Windows edit control shows one line.
    t.items = {
        {P::IDC_TRAVELING_LABEL, K::Static, "INSTRUCTIONS FOR TRAVELING VALVE TEST", 0, 7, 4, kWidth - 14, 10},
        {P::IDC_TRAVELING, K::Edit, "", ES_MULTILINE | ES_READONLY, 7, 16, kWidth - 14, 90},
        {P::IDC_STANDING_LABEL, K::Static, "INSTRUCTIONS FOR STANDING VALVE TEST", 0, 7, 112, kWidth - 14, 10},
        {P::IDC_STANDING, K::Edit, "", ES_MULTILINE | ES_READONLY, 7, 124, kWidth - 14, 90},
    };
    AddNavButtons(t);
    return t;
}

} // namespace

// The result has no controls yet. Fill in the items first and call AddNavButtons last.
DialogTemplate PageTemplate(int id, const char* caption)
{
    DialogTemplate t;
    t.id = id;
    t.caption = caption;
    t.cx = kWidth;
    t.cy = kHeight;
    return t;
}

void AddNavButtons(DialogTemplate& t)
{
    // The row is placed from the template's own height, so cy must be set before this call; at the
    // module's height of 236 it lands at 218.
    CBase_Page::AddNavButtons(t, t.cy - 18);
}

void Register()
{
    // The function-local flag makes the whole block run once, even when several threads arrive
    // together; the others wait until it is finished. An exception would leave the flag unset, and
    // the next call would start again from the first line of the block.
    static std::once_flag done;
    // Nothing called in this block may lead back to Register or Text, because entering call_once
    // again on the same flag from inside it can deadlock.
    std::call_once(done, [] {
        CBase_Page::RegisterTemplates();
        DialogResources::Add(ChannelPage());
        DialogResources::Add(PrtInstructPage());
        DialogResources::Add(CbeMethodsPage());
        DialogResources::Add(CbeStaticLoadPage());
        DialogResources::Add(ValveInstructPage());
        // The picture ids are declared beside the text ids, and the drawings are added here so
        // that one call makes a page's template, pictures and texts available together. The
        // pictures have their own once-flag, so a separate earlier call does not matter.
        dynpictures::Register();
        // Texts meant for Format must keep exactly one conversion that takes a double, such as
        // %.1f; a %d or %s there would be undefined behaviour, and a literal percent sign has to
        // be doubled. An ampersand in a button text marks the access key by Windows convention, so
        // "&D" answers to Alt-D.
        StringTable::AddMissing({
            {kCommunicationProblem,
             "PROBLEM IN COMMUNICATION WITH TARNIVO!!!\n\n\nPlease select 'F2 - Setup', then Equipment Check "
             "tab.\nUse the Communication Check Wizard to trouble shoot\nthe problem."},
            {kRecordingSeconds, "RECORDING %.1f Seconds of Data, Press STOP to record less."},
            {kRecordingMinutes, "RECORDING %.1f Minute(s) of Data, Press STOP to record less."},
            {kRecording, "RECORDING Data, Press STOP button to stop recording."},
            {kDisplaying, "DISPLAYING Data, Press START button to start recording."},
            {kPressReset, "Press RESET button to start DISPLAYING Data again."},
            {kConnectionFailed, "ERROR: *** Tarnivo connection failed!\""},
            {kRecordSecondsButton, "[Alt-&D] Record %.1f Seconds of Data..."},
            {kRecordMinutesButton, "[Alt-&D] Record %.1f Minute(s) of Data..."},
            {kNoSensor, "NOTE:\r\n\r\nBefore data can be acquired a Sensor must be selected.\r\nReturn to 'F2 - SETUP', "
                        "Sensor DYN and select a sensor."},
            {kNoConnection, "NOTE:\r\n\r\nUnable to establish connection with Tarnivo!\r\n\r\nReturn to 'F2 - SETUP', "
                            "Equipment Check and select Trouble Shoot Wizard."},
            {kNoCoefficients, "NOTE:\r\n\r\nThis test requires sensor coefficients 1,2,6, and\r\na transducer zero "
                              "offset.\r\nReturn to 'F2 - SETUP', Sensor DYN and check that all are entered."},
            {kCbeNoConnection, "Unable to establish connection with Tarnivo!\n\n[Envoke Wizard]"},
            {kTabMessage, "Message"},
            {kTabLoad, "Load"},
            {kTabAcceleration, "Acceleration"},
            {kTabPower, "Power"},
            {kTabCurrent, "Current"},
            {kTabCbeOverTime, "[1]  CBE Measured Over Time"},
            {kTabInstruction, "Instruction"},
            {kTabCbeMethods, "CBE Methods"},
            {kTabCbeStatic2, "[2]  CBE Measure At Static Load"},
            {kTabCbeStatic3, "[3]  CBE Measure At Static Load"},
            {kCbeMethod1, "Obtain counterbalance effect load by stopping the unit on the upstroke with the cranks level.  "
                          "Using the brake, maintain level cranks and note elapsed time when unit reaches equilibrium."},
            {kCbeMethod2, "Obtain counterbalance effect load after clamping polished rod on upstroke at 90 degrees "
                          "(level) cranks."},
            {kCbeMethod3, "Obtain counterbalance effect load after chaining polished rod clamp to wellhead on down "
                          "stroke at 90 degrees (level) cranks."},
            {kCbeMethod4, "Obtain counterbalance effect load after stopping unit at 90 degrees (level) cranks, "
                          "releasing the brake and allowing unit to settle at equilibrium (least accurate). "},
            {kCbeMethod2Title, "Instructions for Method 2"},
            {kCbeMethod2Text, "Stop the polished on the upstroke at 90 degrees (level) cranks Place a polished rod clamp "
                              "to prevent downward polished rod movement.  Use a spacer if necessary.\r\n\r\nNOTE: "
                              "Reading from load transducer is constantly updated."},
            {kCbeMethod3Title, "Instructions for Method 3"},
            {kCbeMethod3Text, "Stop the polished on the downstroke at 90 degrees (level) cranks Chain a polished rod "
                              "clamp to the wellhead to prevent upware polished rod movement.\r\n\r\nNOTE: Reading "
                              "from load transducer is constantly updated."},
            {kTravelingValve,
             "Pump unit.  Stop unit smoothly and slowly when the polished rod is on the upstroke and is in the upper "
             "half of the upstroke.  The polished rod is lifting the buoyant rod weight plus the fluid load.  When "
             "fluid leaks past the traveling valve or the plunger, a decrease in polished rod load occurs.  A rapid "
             "decrease in the poslished rod load indicates a leaky traveling valve or plunger.  View the downhole "
             "card.  If a full pump card is obtained, very little leakage occurs before a decrease in load is "
             "observed.  If the downhole pump card shows little fluid entry, more fluid can leak past the plunger and "
             "traveling valve before a decrease in load is observed."},
            {kStandingValve,
             "Pump unit.  Stop unit smoothly and slowly when the polished rod is on the downstroke and is in the lower "
             "half of the downstroke.  If the downhole card indicates low pump fillage, the polished rod must be "
             "stopped near the very bottom on the downstroke,  The fluid load is supported by the standing valve.  If "
             "the standing valve leaks and will not support the fluid load, the fluid load is transferred to the "
             "traveling valve (only if the traveling valve does not leak) and an increase in the polished rod load "
             "occurs."},
        });
    });
}

std::string Text(UINT id)
{
    // Registering on each lookup costs little after the first time, and it frees callers from any
    // start-up order.
    Register();
    return StringTable::Load(id);
}

std::string Format(UINT id, double value)
{
    // The pattern is held in a local string so that the pointer given to snprintf stays valid
    // during the call. For kRecordMinutesButton and 1.5 the result is "[Alt-&D] Record 1.5
    // Minute(s) of Data...".
    const std::string pattern = Text(id);
    char text[256];
    // The size limit cuts a longer result to 255 characters plus the terminator instead of running
    // past the buffer. The value is rounded to one decimal, so 45.26 shows as 45.3. An id whose
    // text has no conversion comes back as it is, within that limit, because surplus arguments are
    // ignored.
    std::snprintf(text, sizeof text, pattern.c_str(), value);
    return text;
}

} // namespace dynacq
