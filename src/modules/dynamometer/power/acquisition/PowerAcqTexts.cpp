/*
 * Holds the wording and dialog layouts of the power acquisition and warning pages and hands them
 * to the shared template store and string table. Text runs Register before its lookup, so whoever
 * asks for a string also gets the layouts registered. Register does its work once per process and
 * starts with dynacq's own registration. StyleFont stands apart: it changes a live control and
 * touches none of the stored texts.
 */
#include "modules/dynamometer/power/acquisition/PowerAcqTexts.h"

#include "app/sheets/CBase_Page.h"
#include "modules/dynamometer/acquisition/DynAcqTexts.h"
#include "modules/dynamometer/power/acquisition/CPwrAcqInstructPage.h"
#include "modules/dynamometer/power/acquisition/CPwrAcqPage.h"
#include "modules/dynamometer/power/acquisition/CPwrWarningPage.h"
#include "platform/ui/resources/DialogResources.h"
#include "platform/ui/dialogs/DialogTemplate.h"
#include "platform/ui/windows/CWnd.h"
#include "platform/ui/resources/StringTable.h"

#include <QFont>
#include <QWidget>

#include <mutex>

namespace poweracq {

// Readable without Register, as it is a plain constant. The line breaks are set by hand: a break
// followed by a tab continues an item under its own text, so rewording an item means placing its
// breaks again.
const char* const kWarningPage2 =
    "Use of the power probe will expose you to DANGEROUS HIGH VOLTAGE electricity. Do not proceed unless you can "
    "answer YES to each of the following:\r\n\r\n*\tYou have been properly trained and educated in the use of power "
    "probe.\r\n\tYou have read and understand the Electrical Measurements section of the operating \r\n\tmanual.\r\n*"
    "\tYou will follow proper safety procedures.  Ostrivane Company recommends the use \r\n\tof lineman's gloves with "
    "leather protectors.\r\n*\tYou have inspected the well-site and electrical power enclosure and wet or moist "
    "\r\n\tconditions are not present at this time.\r\n*\tMaximum voltage does not exceed 600 VAC.\r\n*\tMaximum "
    "current does not exceed 300 amps AC.\r\n*\tYou are in good physical and mental condition today, and you are not "
    "under the \r\n\tunfluence if alcohol or drugs of any sort.\r\n*\tThe equipment will be used for its intended "
    "purposes only.";

namespace {

using K = DialogItemKind;
constexpr int kWidth = 420;
constexpr int kHeight = 236;
using dynacq::AddNavButtons;

// The chart is kWidth - 14 = 406 wide, which leaves 7 on either side. BEGIN (13 to 163) and END
// (167 to 293) lie inside the group box, which spans 7 to 299, so widening a button means checking
// all three.
DialogTemplate PowerPage()
{
    using P = CPwrAcqPage;
    DialogTemplate t;
    t.id = P::kTemplate;
    t.cx = kWidth;
    t.cy = kHeight;
    t.items = {
        {P::IDC_CHART, K::GroupBox, "", 0, 7, 3, kWidth - 14, 150},
        {P::IDC_STATUS, K::Edit, "", ES_READONLY, 7, 157, kWidth - 14, 12},
        {P::IDC_GROUP, K::GroupBox, "Collect Two Strokes of Power Data", 0, 7, 172, 292, 40},
        {P::IDC_BEGIN, K::PushButton, "  &BEGIN:  Weights Are At Top of Rotaion", 0, 13, 184, 150, 16},
        {P::IDC_END, K::PushButton, "  &END:   After TWO Full Rotations", 0, 167, 184, 126, 16},
        {P::IDC_RESET, K::PushButton, "R&eset", 0, 308, 178, 64, 14},
        {P::IDC_RESCALE, K::PushButton, "Rescale &Graph", 0, 308, 196, 64, 14},
    };
    // The assignment above replaces the whole item list, so whatever is added to the template has
    // to come after it.
    AddNavButtons(t);
    return t;
}

DialogTemplate InstructPage()
{
    using P = CPwrAcqInstructPage;
    DialogTemplate t;
    t.id = P::kTemplate;
    t.cx = kWidth;
    t.cy = kHeight;
    t.items = {
        {P::IDC_TITLE, K::Static, "INSTRUCTIONS FOR POWER ACQUISITION", 0, 7, 6, kWidth - 14, 16},
        {P::IDC_TEXT, K::Edit, "", ES_MULTILINE | ES_READONLY, 7, 26, kWidth - 14, 184},
    };
    AddNavButtons(t);
    return t;
}

// One layout serves the three pages, which differ only in the template id. The picture is centred:
// (320 - 40) / 2 = 140. The navigation buttons of the two acquisition pages are not added here.
DialogTemplate WarningPage(int id)
{
    using P = CPwrWarningPage;
    DialogTemplate t;
    t.id = id;
    t.caption = "Power Warning";
    t.cx = 320;
    t.cy = 210;
    t.items = {
        {P::IDC_PICTURE, K::Static, "", 0, 140, 4, 40, 28},
        {P::IDC_HEADING, K::Static, "!!!!! CAUTION !!!!!", 0, 7, 34, 306, 16},
        {P::IDC_TEXT, K::Edit, "", ES_MULTILINE | ES_READONLY, 7, 54, 306, 150},
    };
    return t;
}

} // namespace

void Register()
{
    // Threads that arrive during the first call wait until it has finished, so none looks up a
    // text in a half-filled table.
    static std::once_flag done;
    std::call_once(done, [] {
        dynacq::Register();
        DialogResources::Add(PowerPage());
        DialogResources::Add(InstructPage());
        for (int id : {CPwrWarningPage::kTemplate1, CPwrWarningPage::kTemplate2, CPwrWarningPage::kTemplate3})
            DialogResources::Add(WarningPage(id));
        // Listed below under two ids, so an edit here changes the instruction page's text and the
        // warning's third page together.
        static const char* const kConnect =
            "Stop the pumping unit before connecting the power sensor.  Disconnect the main power switch.  Then, open "
            "the electrical box carefully.  Attach the left power current transducer downstrream of the main power "
            "switch around the left wire.  The side with the lavel should be toward the power line or source.  The "
            "black side of the power transuder should be toward the motor.  THe right power current transducer should "
            "be clamped around the right wire noting the orientation as previously described.  The 3 voltage probes "
            "shold be attached as designated to the left, center, and right voltage wires downstream of the main power "
            "switch.  Refer to the operating manual for details.";
        StringTable::AddMissing({
            {kRecording, "RECORDING Data, Press END when weights are at the top of the stroke after two rotations."},
            {kDisplaying, "DISPLAYING Data, Press BEGIN when weights are at the exact top of the rotation."},
            {kInstructions, kConnect},
            {kWarningPage3, kConnect},
            {kWarningPage1,
             "Power measurements generally require the operator to open the electrical switch box.  The operator is "
             "this exposed to DANGEROUS HIGH VOLTAGE electricity. This procedure is dangerous unless the operator "
             "exercises caution and follows the recommended procedure in the operating manual. \r\n\r\n\r\nThese "
             "measurements SHOULD NOT BE PERFORMED WHEN: \r\n\r\nThe operator has not been properly trained or "
             "educated. \r\n\r\nThe operator has not read and understood the Electrical Measurements section of the "
             "operating manual.\r\n\r\nThe operator is not in proper condition to operate safely. "},
            {kWarningCaption, "(unused)"},
            {kTabInstruction, "Instruction"},
            {kTabPower, "Power"},
        });
    });
}

void StyleFont(CWnd* page, int controlId, QFont& font, int pixels, int weight)
{
    // A missing page, control or widget ends the call with font unchanged.
    CWnd* item = page ? page->GetDlgItem(controlId) : nullptr;
    QWidget* widget = item ? item->GetWidget() : nullptr;
    if (!widget)
        return;
    // Starting from the widget's own font keeps its family and other attributes; only size and
    // weight are replaced. The weight is cast as it stands, so it must be on QFont's own scale.
    font = widget->font();
    font.setPixelSize(pixels);
    font.setWeight(static_cast<QFont::Weight>(weight));
    widget->setFont(font);
}

std::string Text(UINT id)
{
    Register();
    return StringTable::Load(id);
}

} // namespace poweracq
