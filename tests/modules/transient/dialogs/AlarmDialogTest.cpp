// The alarm dialogs of liquid-level tracking: the settings' validation and what they store,
// the stored choices shown again, the test window logged nowhere, the alarm window's log
// entry stamped at the raise, the log in a fixed-pitch font; their pictures.
#include "modules/transient/dialogs/CLLTAcqAlarmDlg.h"
#include "modules/transient/dialogs/CLLTAlarmLogDlg.h"
#include "modules/transient/series/CLLTMgr.h"
#include "modules/transient/dialogs/CLLTSysAlarmDlg.h"

#include "framework/data/DataFramework.h"
#include "model/test/CXData.h"
#include "platform/sys/CProgramClock.h"
#include "platform/ui/lists/CComboBox.h"
#include "platform/ui/dialogs/UiScript.h"
#include "support/TestOutput.h"

#include <QApplication>
#include <QFont>
#include <QWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

void SavePicture(QWidget* widget, const std::string& name)
{
    widget->show();
    QApplication::processEvents();
    const std::string dir = testsupport::SharedDir("transient");
    EXPECT_TRUE(widget->grab().toImage().save(QString::fromStdString(dir + "/" + name)));
}

struct AlarmDialogs : ::testing::Test {
    UiScript script;
    CLLTMgr* mgr = nullptr;
    CAlarm* alarm = nullptr;

    void SetUp() override
    {
        CProgramClock::SetStepped(COleDateTime(2026, 3, 1, 14, 5, 9));
        CreateSampleHeap();
        InitDataFramework();
        mgr = CLLTMgr::CreateLLTMgr();
        mgr->CreateSessionTest();
        alarm = mgr->GetAlarm();
    }
    void TearDown() override
    {
        CLLTMgr::DeleteLLTMgr();
        ShutdownDataFramework();
        DestroySampleHeap();
        CProgramClock::SetRunning();
    }
    // Opens the settings with the choices made inside, then OK; the result.
    int Settings(const std::function<void(CDialog&)>& inside)
    {
        script.QueueDialog([inside](CDialog& d) {
            inside(d);
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            if (!d.HasEnded())
                d.EndDialog(IDCANCEL);
        });
        CLLTAcqAlarmDlg dlg;
        return static_cast<int>(dlg.DoModal());
    }
    static void Choose(CDialog& d, int id, const std::string& text)
    {
        auto* combo = dynamic_cast<CComboBox*>(d.GetDlgItem(id));
        ASSERT_NE(combo, nullptr);
        ASSERT_GE(combo->SelectString(-1, text), 0) << text;
    }
    static std::string Chosen(CDialog& d, int id)
    {
        auto* combo = dynamic_cast<CComboBox*>(d.GetDlgItem(id));
        return combo ? combo->GetLBText(combo->GetCurSel()) : std::string();
    }
};

TEST_F(AlarmDialogs, TheSettingsValidateBeforeTheyStore)
{
    struct Case {
        const char* shallow;
        const char* deep;
        int actionId;
        const char* action;
        const char* message;  // null: stored
    } cases[] = {
        {"", "3000", CLLTAcqAlarmDlg::IDC_ACTION_1, "Beep", CLLTAcqAlarmDlg::kNoShallow},
        {"2000", "", CLLTAcqAlarmDlg::IDC_ACTION_3, "Visual", CLLTAcqAlarmDlg::kNoDeep},
        {"3100", "3000", CLLTAcqAlarmDlg::IDC_ACTION_2, "Beep", CLLTAcqAlarmDlg::kBoundsReversed},
        {"3000", "3000", CLLTAcqAlarmDlg::IDC_ACTION_2, "Beep", nullptr},  // equal bounds are fine
        {"3100", "", CLLTAcqAlarmDlg::IDC_ACTION_2, "Ignore", nullptr},    // nothing enabled: nothing checked
    };
    for (const Case& c : cases) {
        const size_t before = script.Boxes().size();
        const int result = Settings([&](CDialog& d) {
            d.SetDlgItemText(CLLTAcqAlarmDlg::IDC_SHALLOW, c.shallow);
            d.SetDlgItemText(CLLTAcqAlarmDlg::IDC_DEEP, c.deep);
            Choose(d, c.actionId, c.action);
        });
        if (c.message) {
            EXPECT_EQ(result, IDCANCEL) << c.message;
            ASSERT_EQ(script.Boxes().size(), before + 1);
            EXPECT_EQ(script.Boxes()[before].text, c.message);
        } else {
            EXPECT_EQ(result, IDOK) << c.shallow;
            EXPECT_EQ(script.Boxes().size(), before);
        }
    }
    EXPECT_EQ(alarm->GetActionFlags(), 0);  // the last one: every range ignored
    EXPECT_EQ(alarm->GetLowBound(), 3100.0);
    EXPECT_EQ(alarm->GetHighBound(), kMissingValue);
    EXPECT_EQ(mgr->GetTestAnalysis()->m_dShallowBound, 3100.0);
}

TEST_F(AlarmDialogs, StoredChoicesComeBackOnReopening)
{
    ASSERT_EQ(Settings([](CDialog& d) {
                  d.SetDlgItemText(CLLTAcqAlarmDlg::IDC_SHALLOW, "2000");
                  d.SetDlgItemText(CLLTAcqAlarmDlg::IDC_DEEP, "3000");
                  Choose(d, CLLTAcqAlarmDlg::IDC_ACTION_3, "Beep and Visual");
                  Choose(d, CLLTAcqAlarmDlg::IDC_RELAY_3, "On");
                  Choose(d, CLLTAcqAlarmDlg::IDC_ACTION_1, "Visual");
              }),
              IDOK);
    EXPECT_EQ(alarm->GetActionFlags(), CAlarm::kHighEnabled | CAlarm::kHighBeep | CAlarm::kHighVisual |
                                           CAlarm::kHighRelay | CAlarm::kLowEnabled | CAlarm::kLowVisual);
    EXPECT_EQ(mgr->GetTestAnalysis()->m_dDeepBound, 3000.0);
    script.QueueDialog([](CDialog& d) {
        EXPECT_EQ(Chosen(d, CLLTAcqAlarmDlg::IDC_ACTION_3), "Beep and Visual");
        EXPECT_EQ(Chosen(d, CLLTAcqAlarmDlg::IDC_RELAY_3), "On");
        EXPECT_EQ(Chosen(d, CLLTAcqAlarmDlg::IDC_ACTION_1), "Visual");
        EXPECT_EQ(Chosen(d, CLLTAcqAlarmDlg::IDC_RELAY_1), "Off");
        EXPECT_EQ(Chosen(d, CLLTAcqAlarmDlg::IDC_ACTION_2), "Ignore");
        EXPECT_EQ(d.GetDlgItemText(CLLTAcqAlarmDlg::IDC_SHALLOW), "2000");
        EXPECT_EQ(d.GetDlgItemText(CLLTAcqAlarmDlg::IDC_SHALLOW_UNIT), "ft");
        SavePicture(d.GetWidget(), "llt_acq_alarm_settings.png");
        d.EndDialog(IDCANCEL);
    });
    CLLTAcqAlarmDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(AlarmDialogs, TheTestWindowIsLoggedNowhereAndARaisedAlarmIsLoggedAtItsRaise)
{
    script.QueueDialog([](CDialog& d) {
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CLLTAcqAlarmDlg::IDC_TEST_ALARM, BN_CLICKED), 0);
        auto& settings = static_cast<CLLTAcqAlarmDlg&>(d);
        ASSERT_NE(settings.GetTestWindow(), nullptr);
        EXPECT_EQ(settings.GetTestWindow()->GetDlgItemText(CLLTSysAlarmDlg::IDC_NAME), "Test Alarm");
        d.EndDialog(IDCANCEL);
    });
    {
        CLLTAcqAlarmDlg dlg;
        dlg.DoModal();
    }
    EXPECT_EQ(mgr->GetTestAnalysis()->m_strAlarmLog, "");

    alarm->SetLowBound(2000.0);
    alarm->SetHighBound(3000.0);
    alarm->SetActionFlags(CAlarm::kHighVisual | CAlarm::kHighEnabled);
    alarm->SetValue(3150.5);
    auto window = std::make_unique<CLLTSysAlarmDlg>(alarm->GetName(), alarm->GetAlarmText(), CLLTSysAlarmDlg::kUserAlarm,
                                                    nullptr);
    window->Create(nullptr);
    EXPECT_EQ(window->GetDlgItemText(CLLTSysAlarmDlg::IDC_TEXT), alarm->GetAlarmText());
    SavePicture(window->GetWidget(), "llt_acq_alarm_window.png");
    CProgramClock::Advance(600);  // disposed of later: the stamp is still the raise
    window.reset();
    EXPECT_EQ(mgr->GetTestAnalysis()->m_strAlarmLog,
              "\r\nMarch 01, 2026 - 14:05:09\r\n" + std::string(52, '-') + "\r\n\r\n" + alarm->GetAlarmText() + "\r\n");

    script.QueueDialog([](CDialog& d) {
        CWnd* log = d.GetDlgItem(CLLTAlarmLogDlg::IDC_LOG);
        ASSERT_NE(log, nullptr);
        EXPECT_EQ(log->GetWidget()->font().family(), "Courier New");
        EXPECT_NE(d.GetDlgItemText(CLLTAlarmLogDlg::IDC_LOG).find("Liquid Depth is too Deep:"), std::string::npos);
        SavePicture(d.GetWidget(), "llt_acq_alarm_log.png");
        d.EndDialog(IDOK);
    });
    CLLTAlarmLogDlg log;
    EXPECT_EQ(log.DoModal(), IDOK);
}

} // namespace
