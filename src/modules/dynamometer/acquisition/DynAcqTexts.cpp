#include "modules/dynamometer/acquisition/DynAcqTexts.h"

#include "app/sheets/CBase_Page.h"
#include "modules/dynamometer/acquisition/CBaseDynAcqChannelPage.h"
#include "platform/ui/DialogResources.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/StringTable.h"

#include <cstdio>
#include <mutex>

namespace dynacq {

namespace {

using K = DialogItemKind;
constexpr int kWidth = 420;
constexpr int kHeight = 236;

DialogTemplate ChannelPage()
{
    using P = CBaseDynAcqChannelPage;
    DialogTemplate t;
    t.id = P::kTemplate;
    t.caption = "Base Page";
    t.cx = kWidth;
    t.cy = kHeight;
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

} // namespace

void AddNavButtons(DialogTemplate& t)
{
    CBase_Page::AddNavButtons(t, t.cy - 18);
}

void Register()
{
    static std::once_flag done;
    std::call_once(done, [] {
        CBase_Page::RegisterTemplates();
        DialogResources::Add(ChannelPage());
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
        });
    });
}

std::string Text(UINT id)
{
    Register();
    return StringTable::Load(id);
}

std::string Format(UINT id, double value)
{
    const std::string pattern = Text(id);
    char text[256];
    std::snprintf(text, sizeof text, pattern.c_str(), value);
    return text;
}

} // namespace dynacq
