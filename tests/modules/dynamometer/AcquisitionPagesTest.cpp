// The dynamometer acquisition pages that are not plain live channels, and what the sheets do
// around them: the polished-rod transducer's zero wizard and the rod's scaling, the
// counterbalance methods with the static-load page, the valve instructions, the record-length
// dialog, and the analysis of a running recording in a second copy of the program.
#include "AcqSheetFixture.h"

#include "modules/dynamometer/acquisition/pages/CCBEAcqMethodsPage.h"
#include "modules/dynamometer/acquisition/pages/CCBEStaticLoadPage.h"
#include "modules/dynamometer/acquisition/pages/CDynPRTAcqInstructPage.h"
#include "modules/dynamometer/acquisition/pages/CValveAcqInstructPage.h"
#include "framework/datainfo/CDataInfo.h"
#include "model/test/CDataSet.h"
#include "platform/ui/controls/CButton.h"
#include "platform/sys/files/FileUtil.h"
#include "setup/prtzero/CCaptureParamsDlg.h"

#include <QTest>

namespace {

using dynacqtest::AcquisitionSheet;
using Page = dynacqtest::Page;

// Stands for a value nobody entered. It serves both as input (a well without a polished rod) and
// as an expected result (no counterbalance load stored), and the plain == tests below rely on it
// comparing equal to itself.
constexpr double kMissing = CDataInfo::kMissingDouble;

// ---- the polished-rod transducer -----------------------------------------------------------

TEST_F(AcquisitionSheet, ThePolishedRodZeroWizardScalesTheLoadByTheRodOnlyWhenFinished)
{
    UseK3();
    const struct {
        const char* name;
        double diameter;  // the well's polished rod before
        INT_PTR result;   // the wizard's answer
        // A finished wizard files the rod's diameter over 1.25 in: 1.5 / 1.25 = 1.2. Without a rod
        // in the well 1.25 in is assumed, which gives 1.0. After Cancel the 1.5 that Sensor() put
        // there remains.
        double c0;        // the sensor manager's coefficient 0 after
    } cases[] = {
        {"finished, 1.5 in rod", 1.5, CDynPRTAcqInstructPage::kFinish, 1.2},
        {"finished, no rod", kMissing, CDynPRTAcqInstructPage::kFinish, 1.0},
        // Cancel changes nothing: the coefficient stays, no 1.25 in rod is filed.
        {"cancelled, no rod", kMissing, IDCANCEL, 1.5},
    };
    // Numbers the sensors and wells so that no case meets the coefficients an earlier one changed;
    // the value 1 also picks the case that gets a picture.
    int serial = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The sheet of the case before has to go first: the wizard hook still set at this point
        // refers to that case's list, which no longer exists.
        m_sheet.reset();
        std::vector<int> shown;  // the zeroed flag of each opening
        // Stands in for the real wizard: an opening is noted with the flag it was given and
        // answered at once with the case's result, so no dialog waits for input.
        CDynPRTAcqInstructPage::SetZeroWizard([&](CWnd*, int zeroed) {
            shown.push_back(zeroed);
            return c.result;
        });
        const std::string name = "PR800" + std::to_string(++serial);
        CSensor* sensor = Sensor(name.c_str());  // coefficients 0 and 1: 1.5
        CWellData* well = NewWell(("PRT WELL " + name).c_str());
        ASSERT_NE(well, nullptr);
        // Set before the sheet is made, because the wizard opens and the rod is used as soon as
        // the sheet is first shown.
        well->m_pdoPolishRodDia = c.diameter;

        CDynPRTAcqSheet& sheet = Make<CDynPRTAcqSheet>();
        QApplication::processEvents();
        EXPECT_EQ(Tabs(), (std::vector<std::string>{"Instruction", "Load", "Acceleration", "Power", "Current"}));
        ASSERT_EQ(shown, std::vector<int>{0}) << "opened by itself on the first showing";
        EXPECT_DOUBLE_EQ(sensor->GetCoefficient(0), c.c0);
        if (c.diameter == kMissing)
            EXPECT_EQ(well->m_pdoPolishRodDia, kMissing) << "the well's rod stays unset";
        else
            EXPECT_EQ(well->m_pdoPolishRodDia, c.diameter);
        // The display restarts on the Load page with a test scaled by the rod.
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        ASSERT_NE(sheet.GetAcqSet(), nullptr);
        // The channel's slope is the sensor's coefficient 1 times the ratio now in coefficient 0:
        // 1.2 * 1.5 = 1.8 and 1.0 * 1.5 = 1.5 for the finished cases, 1.5 * 1.5 = 2.25 after
        // Cancel.
        EXPECT_DOUBLE_EQ(sheet.GetAcqSet()->FindChannel("LOAD")->GetCoefficient(1), c.c0 * 1.5);
        EXPECT_TRUE(m_da->IsAcqRunning());
        EXPECT_EQ(Text(ChannelPage(1), Page::IDC_STATUS), "DISPLAYING Data, Press START button to start recording.");
        EXPECT_TRUE(PumpUntil([&] { return sheet.GetAcqSet()->FindChannel("LOAD")->GetSignalCount() > 30; }));

        // Showing the page again opens nothing; the button does, without the warning page
        // once the wizard was finished.
        sheet.SetActivePage(0);
        // Runs the events of the page's second showing, so that an opening that was merely posted
        // would be counted too.
        QApplication::processEvents();
        EXPECT_EQ(shown.size(), 1u);
        sheet.GetPageAt(0)->SendMessage(WM_COMMAND, MAKEWPARAM(CDynPRTAcqInstructPage::IDC_CALIBRATE, BN_CLICKED), 0);
        // The flag tells the wizard whether an earlier run was finished: after kFinish the click
        // passes 1, after Cancel it passes 0 again, giving {0, 1} or {0, 0}.
        const int zeroed = c.result == CDynPRTAcqInstructPage::kFinish ? 1 : 0;
        EXPECT_EQ(shown, (std::vector<int>{0, zeroed}));
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        if (serial == 1)
            Picture(sheet.GetPageAt(0), "prt_instruction");
    }
    // The hook is static and its lambda holds references to variables of the loop; left in place,
    // it could be called by a later test after they are gone.
    CDynPRTAcqInstructPage::SetZeroWizard({});
}

// ---- counterbalance methods --------------------------------------------------------------

TEST_F(AcquisitionSheet, CbeMethodsTwoAndThreeMeasureTheStaticLoadAndAcceptTheLastOne)
{
    UseK3();
    // A polished-rod transducer: its coefficient 0 is a diameter ratio, not an offset.
    CSensor* sensor = Sensor("PR9001");
    sensor->SetCoefficient(0, 1.2);
    sensor->SetCoefficient(1, 10.0);
    CWellData* well = NewWell("CBE WELL");
    ASSERT_NE(well, nullptr);
    well->GetBeamPump().SetCBEMethod(2);
    well->GetBeamPump().SetStrokeLength(100.0);
    // A sheet has pages only when its sub-type is the one selected in the session, so this comes
    // before Make, as do the method and the stroke, which decide the tab title and the distance.
    m_session->SetValue("DYNAMOMETER", "CBE");
    CDynCBEAcqSheet& sheet = Make<CDynCBEAcqSheet>();
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"CBE Methods", "[2]  CBE Measure At Static Load"}));
    CWnd* methods = sheet.GetPageAt(0);
    EXPECT_EQ(Text(methods, CCBEAcqMethodsPage::IDC_TEXT2),
              "Obtain counterbalance effect load after clamping polished rod on upstroke at 90 degrees (level) cranks.");
    EXPECT_EQ(static_cast<CButton*>(methods->GetDlgItem(CCBEAcqMethodsPage::IDC_METHOD2))->GetCheck(), BST_CHECKED);
    EXPECT_FALSE(methods->GetDlgItem(CCBEAcqMethodsPage::IDC_METHOD4)->IsWindowEnabled());
    Picture(methods, "cbe_methods");

    sheet.SetActivePage(1);
    QApplication::processEvents();
    auto* page = dynamic_cast<CCBEStaticLoadPage*>(sheet.GetPageAt(1));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Text(page, CCBEStaticLoadPage::IDC_TITLE), "Instructions for Method 2");
    EXPECT_EQ(Text(page, CCBEStaticLoadPage::IDC_TEXT).substr(0, 34), "Stop the polished on the upstroke ");
    EXPECT_EQ(Text(page, CCBEStaticLoadPage::IDC_DIST), "50") << "half the measured stroke";
    ASSERT_NE(sheet.GetTest(), nullptr);
    EXPECT_EQ(sheet.GetTest()->GetSubType(), "CBE");
    EXPECT_TRUE(m_da->IsAcqRunning());
    // Nothing measured yet: Accept is off and stores nothing.
    EXPECT_FALSE(Enabled(page, CCBEStaticLoadPage::IDC_ACCEPT));
    // Called directly, past the disabled button, to show that the handler itself refuses to store
    // a load while none is measured.
    page->OnAcceptLoad();
    EXPECT_EQ(well->GetBeamPump().GetCBE(), kMissing);
    ASSERT_TRUE(PumpUntil([&] { return page->HasMeasuredLoad(); }));
    EXPECT_TRUE(Enabled(page, CCBEStaticLoadPage::IDC_ACCEPT));
    page->GetGraph()->UpdateLocked();
    Picture(page, "cbe_static_load");
    // Each value shows its unit.
    for (int unit : {CCBEStaticLoadPage::IDC_DIST_UNIT, CCBEStaticLoadPage::IDC_STATIC_UNIT,
                     CCBEStaticLoadPage::IDC_MEASURED_UNIT})
        EXPECT_FALSE(Text(page, unit).empty()) << unit;

    // Hand-fed updates after the instrument stopped: the last value of the last update, as
    // the channel's calibration gives it.
    m_da->StopAcq();
    // Takes in whatever came before the stop. From here on the live instrument adds nothing, so
    // the page's next values are the ones fed below.
    page->UpdateStaticLoad();
    CChannel* load = sheet.GetAcqSet()->FindChannelById(10);
    // The first two go in as one update and the third as another. The page must end on the value
    // for 0.7, not on the 0.5 of the first update and not on a mean of them.
    const double bridge[] = {0.4, 0.5, 0.7};
    double engineering[3];
    load->ApplyCalibration(bridge, engineering, 3);
    load->GetEngineeringData()->UpdateDoubles(engineering, 2);
    page->UpdateStaticLoad();
    load->GetEngineeringData()->UpdateDoubles(engineering + 2, 1);
    page->UpdateStaticLoad();
    EXPECT_DOUBLE_EQ(page->GetMeasuredLoad(), engineering[2]);
    // Slope times bridge plus offset would be 10 * 0.7 + 1.2 = 8.2 less the zero offset. That
    // formula adds the diameter ratio as if it were a load, so the result has to differ from it.
    EXPECT_NE(engineering[2], 10.0 * 0.7 + 1.2 - sensor->GetZeroOffset()) << "not the raw coefficients";
    page->OnAcceptLoad();
    EXPECT_DOUBLE_EQ(well->GetBeamPump().GetCBE(), engineering[2]);

    // Method 3: the display and the instrument stop, a new page of method 3 takes the place.
    m_da->StartAcq();
    // The instrument is running again at this point, so that the change of method has something to
    // stop.
    sheet.SetActivePage(0);
    QApplication::processEvents();
    // The click goes through the native window and not straight to a handler, so its point is the
    // button's centre mapped into window coordinates. This covers the way from the mouse to the
    // well's stored method.
    QWidget* radio = methods->GetDlgItem(CCBEAcqMethodsPage::IDC_METHOD3)->GetWidget();
    QTest::mouseClick(radio->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      radio->mapTo(radio->window(), radio->rect().center()));
    QApplication::processEvents();
    EXPECT_EQ(well->GetBeamPump().GetCBEMethod(), 3);
    EXPECT_FALSE(m_da->IsConnected()) << "the instrument stopped";
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"CBE Methods", "[3]  CBE Measure At Static Load"}));
    sheet.SetActivePage(1);
    QApplication::processEvents();
    EXPECT_EQ(Text(sheet.GetPageAt(1), CCBEStaticLoadPage::IDC_TITLE), "Instructions for Method 3");
    EXPECT_TRUE(m_da->IsAcqRunning()) << "the new page started the instrument again";

    // Any other method changes nothing.
    sheet.SetCbeMethod(7);
    EXPECT_EQ(sheet.GetCbeMethod(), 3);
    EXPECT_EQ(Tabs().size(), 2u);
}

// The link is good while the sheet is made, so both tabs appear; the failure comes when the second
// page opens. It is reported in a box and the page is taken out of the sheet, with no test left
// behind.
TEST_F(AcquisitionSheet, ALinkLostBeforeTheStaticLoadPageOpensLeavesOnlyTheMethods)
{
    UseK3();
    Sensor("HT9101");
    CWellData* well = NewWell("CBE WELL 2");
    ASSERT_NE(well, nullptr);
    well->GetBeamPump().SetCBEMethod(3);
    m_session->SetValue("DYNAMOMETER", "CBE");
    CDynCBEAcqSheet& sheet = Make<CDynCBEAcqSheet>();
    ASSERT_EQ(sheet.GetPageCount(), 2);
    // The open connection is closed and the simulator stopped, so the page has to connect anew and
    // nothing answers.
    m_da->StopQZ();
    m_sim->Stop();
    // Must exist before the page is shown: it deals with the message box that comes up meanwhile
    // and keeps its text for the check below.
    UiScript script;
    sheet.SetActivePage(1);
    QApplication::processEvents();
    EXPECT_EQ(script.BoxTexts(), std::vector<std::string>{"Unable to establish connection with Tarnivo!\n\n[Envoke Wizard]"});
    EXPECT_EQ(Tabs(), std::vector<std::string>{"CBE Methods"});
    EXPECT_EQ(sheet.GetTest(), nullptr);
}

// ---- the valve check -----------------------------------------------------------------------

TEST_F(AcquisitionSheet, TheValveSheetLeadsWithBothChecksInstructions)
{
    UseK3();
    Sensor("HT9201");
    m_session->SetValue("DYNAMOMETER", "VALVE");
    CDynValveAcqSheet& sheet = Make<CDynValveAcqSheet>();
    CWnd* page = sheet.GetPageAt(0);
    ASSERT_NE(dynamic_cast<CValveAcqInstructPage*>(page), nullptr);
    // rfind with position 0 can match only at the start, so a result of 0 means the text begins
    // with this phrase. The phrase is long enough to include upstroke or downstroke, the word that
    // tells the two instructions apart.
    EXPECT_EQ(Text(page, CValveAcqInstructPage::IDC_TRAVELING).rfind(
                  "Pump unit.  Stop unit smoothly and slowly when the polished rod is on the upstroke and", 0),
              0u);
    EXPECT_EQ(Text(page, CValveAcqInstructPage::IDC_STANDING).rfind(
                  "Pump unit.  Stop unit smoothly and slowly when the polished rod is on the downstroke and", 0),
              0u);
    EXPECT_TRUE(m_da->IsAcqRunning()) << "the valve sheet starts the display itself";
    Picture(page, "valve_instruction");
}

// ---- record length and analysis while acquiring ----------------------------------------------

TEST_F(AcquisitionSheet, TheRecordLengthDialogSetsTheNextTimedRecording)
{
    UseK3();
    Sensor("HT9301");
    CDynHTAcqSheet& sheet = Make<CDynHTAcqSheet>();
    Page* load = ChannelPage(0);
    UiScript script;
    // The dialog shows the time category's unit: 45 s, or 0.75 of a minute.
    std::string shown;
    // A field showing 1 is taken as one minute, so 0.75 is typed (0.75 * 60 = 45 s); with any
    // other text the unit is taken as seconds and 45 is typed. Both ways lead to the same length.
    script.QueueDialog([&](CDialog& dlg) {
        shown = dlg.GetDlgItemText(CCaptureParamsDlg::IDC_TIME);
        dlg.SetDlgItemText(CCaptureParamsDlg::IDC_TIME, shown == "1" ? "0.75" : "45");
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    // Answers are used in the order queued, and both are in place before the first click because
    // the dialog opens and closes within that SendMessage.
    script.QueueDialog([](CDialog& dlg) { dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); });
    load->SendMessage(WM_COMMAND, MAKEWPARAM(Page::IDC_RECORD_LENGTH, BN_CLICKED), 0);
    EXPECT_NEAR(sheet.GetRecordLength(), 45.0, 1e-4) << "shown: " << shown;
    EXPECT_EQ(Text(load, Page::IDC_TIMED_RECORD), "[Alt-&D] Record 45.0 Seconds of Data...");
    load->SendMessage(WM_COMMAND, MAKEWPARAM(Page::IDC_RECORD_LENGTH, BN_CLICKED), 0);
    // Proves that the second click did open the dialog; an unchanged length alone would also
    // follow from a click that did nothing.
    EXPECT_EQ(script.Dialogs(), (std::vector<int>{CCaptureParamsDlg::IDD, CCaptureParamsDlg::IDD}));
    EXPECT_NEAR(sheet.GetRecordLength(), 45.0, 1e-4) << "Cancel keeps the length";
}

// The helper started as the second program leaves its command line in a status file, from which
// the test learns the path of the copy. Meanwhile the sheet must keep capturing into its own test.
TEST_F(AcquisitionSheet, AnalysisWhileAcquiringStartsTheChildOnACopyAndTheRecordingGoesOn)
{
    // The process number keeps test runs side by side out of each other's folder. The session's
    // messages and the helper's status file share it.
    const std::string runtime = testsupport::FreshDir("dq" + std::to_string(::getpid() % 100000));
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    m_session->SetMessageFolder(runtime + "/");
    m_session->SetProgramPath(BRINDLEMARK_SYS_HELPER);
    UseK3();
    Sensor("HT9401");
    ASSERT_NE(NewWell("CHILD WELL"), nullptr);
    // Nothing is loaded yet, so a data set found after the message must have been made by it.
    EXPECT_EQ(m_session->GetDataSet(), nullptr);
    CDynHTAcqSheet& sheet = Make<CDynHTAcqSheet>();
    CChannel* load = sheet.GetAcqSet()->FindChannel("LOAD");
    sheet.StartRecording();
    ASSERT_TRUE(PumpUntil([&] { return load->GetSignalCount() > 60; }));

    EXPECT_EQ(sheet.SendMessage(CDynBaseAcqSheet::kAnalyzeWhileAcquiring), 0);
    ASSERT_TRUE(m_session->HasAnalysisChild());
    CDataSet* dataSet = m_session->GetDataSet();
    ASSERT_NE(dataSet, nullptr) << "a new numbered data set";
    EXPECT_EQ(dataSet->GetTestCount(), 0) << "the recording went into the copy only";
    std::string status;
    ASSERT_TRUE(files::ReadFile(runtime + "/analysis-child.status", status));
    // Skips the 6 characters of " args "; what follows is the command line, its arguments joined
    // by bars.
    const std::string args = status.substr(status.find(" args ") + 6);
    SCOPED_TRACE(args);
    EXPECT_EQ(args.substr(0, 9), "/analyze=");
    // The recording is the copy's only test, at index 0.
    EXPECT_NE(args.find(".tmp|/cleanup|/module=DYNAMOMETER|/test=0"), std::string::npos) << args;
    // The path lies between the 9 characters of "/analyze=" and the first bar: in
    // /analyze=/a/b.tmp|/cleanup the bar is at 17, so 17 - 9 = 8 characters are taken.
    const std::string copy = args.substr(9, args.find('|') - 9);
    EXPECT_TRUE(files::Exists(copy));

    // The recording goes on undisturbed.
    EXPECT_TRUE(m_da->IsCapturing());
    // Counted anew after the child has started, so the 30 further samples, one second at 30 Hz,
    // must have come while it existed.
    const int before = load->GetSignalCount();
    EXPECT_TRUE(PumpUntil([&] { return load->GetSignalCount() > before + 30; }));
    // The recording ends before its sheet is destroyed, and the child is ended last, when nothing
    // captures any more.
    sheet.StopAcquisition();
    m_sheet.reset();
    m_session->EndAnalysisChild();
    ::unsetenv("XDG_RUNTIME_DIR");
}

} // namespace
